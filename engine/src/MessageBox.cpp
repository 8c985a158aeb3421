/*
 * Reports a message box by logging it, recording it and passing it to a handler if one is set; no
 * window is opened here. The record and the handler share one mutex, and the handler receives its
 * text from local copies.
 */
#include "engine/MessageBox.h"

#include "engine/Log.h"

#include <mutex>

namespace engine {

namespace {
using Handler = std::function<void(const std::string&, const std::string&)>;

std::mutex g_mutex;
std::vector<std::pair<std::string, std::string>> g_record;
Handler g_handler;
constexpr std::size_t kMaxRecorded = 1000;

std::string orEmpty(const char* s, const char* what) {
    // A null pointer must not reach std::string, so it becomes an empty text and a log line naming
    // the argument.
    if (s)
        return s;
    log("engine: messageBox with a null %s; hint: pass \"\" for none", what);
    return "";
}
} // namespace

void messageBox(const char* text, const char* title) {
    std::string titleText = orEmpty(title, "title");
    std::string bodyText = orEmpty(text, "text");
    log("[message box] %s: %s", titleText.c_str(), bodyText.c_str());
    Handler handler;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        // At 1000 entries the oldest 500 are dropped together.
        if (g_record.size() >= kMaxRecorded)
            g_record.erase(g_record.begin(), g_record.begin() + kMaxRecorded / 2);
        g_record.emplace_back(titleText, bodyText);
        // Copied under the lock, so setMessageBoxHandler may replace the original while this copy
        // runs.
        handler = g_handler;
    }
    // Called outside the lock so the handler may show another box.
    if (handler)
        handler(titleText, bodyText);
}

std::vector<std::pair<std::string, std::string>> messageBoxRecord() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_record;
}

void clearMessageBoxRecord() {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_record.clear();
}

void setMessageBoxHandler(Handler handler) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_handler = std::move(handler);
}

} // namespace engine

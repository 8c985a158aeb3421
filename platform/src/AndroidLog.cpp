/*
 * Turns printf-style calls into stored lines and engine log output. A message is formatted first,
 * stored under one mutex, and passed to the engine log once that mutex is free again. The readers
 * scan the same list under the mutex and hand back copies or a yes/no answer, so no caller holds a
 * reference into it.
 */
#include "platform/AndroidLog.h"

#include "engine/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace platform {

namespace {

std::mutex g_mutex;
std::vector<AndroidLogLine> g_lines;
constexpr std::size_t kMaxLines = 10000;

char priorityLetter(int priority) {
    // Indexed directly by priority, so the order matters: 4 gives 'I', 6 gives 'E'; 0 and 1 both
    // give '?'.
    static const char kLetters[] = "??VDIWEFS";
    if (priority < 0 || priority > ANDROID_LOG_SILENT)
        return '?';
    return kLetters[priority];
}

std::string formatLine(const char* format, va_list args) {
    // The measuring pass uses up the list it is given, so it runs on a copy and leaves args intact
    // for the second pass.
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (n <= 0)
        return {};
    // One extra character holds the terminator vsnprintf writes; the resize below drops it again.
    std::string text(static_cast<std::size_t>(n) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), format, args);
    text.resize(static_cast<std::size_t>(n));
    return text;
}

} // namespace

int androidLogPrint(int priority, const char* tag, const char* format, ...) {
    std::string text;
    if (format) {
        va_list args;
        va_start(args, format);
        text = formatLine(format, args);
        va_end(args);
    }
    AndroidLogLine line{priority, tag ? tag : "", text};
    std::string printed = std::string(1, priorityLetter(priority)) + "/" + line.tag + ": " + text;
    // Trailing newlines are cut from the printed form only; the stored line and the returned
    // length keep them.
    while (!printed.empty() && printed.back() == '\n')
        printed.pop_back();
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        // At 10000 lines the oldest 5000 go at once, so the costly shift at the front is rare.
        if (g_lines.size() >= kMaxLines)
            g_lines.erase(g_lines.begin(), g_lines.begin() + kMaxLines / 2);
        g_lines.push_back(std::move(line));
    }
    engine::logText(printed);
    return static_cast<int>(text.size());
}

std::vector<AndroidLogLine> AndroidLog::lines() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_lines;
}

std::vector<std::string> AndroidLog::texts(const std::string& tag) {
    std::lock_guard<std::mutex> lock(g_mutex);
    std::vector<std::string> out;
    for (const AndroidLogLine& line : g_lines)
        if (line.tag == tag)
            out.push_back(line.text);
    return out;
}

bool AndroidLog::contains(const std::string& needle) {
    std::lock_guard<std::mutex> lock(g_mutex);
    for (const AndroidLogLine& line : g_lines)
        if (line.text.find(needle) != std::string::npos || line.tag.find(needle) != std::string::npos)
            return true;
    return false;
}

void AndroidLog::clear() {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_lines.clear();
}

} // namespace platform

/*
 * Writes log lines to stdout and keeps them in memory, where they can be copied or searched later.
 * log formats its arguments through formatText and hands the result to logText, which echoes and
 * records it. One mutex guards both the list and the echo switch; formatting is done before it is
 * taken.
 */
#include "engine/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace engine {

namespace {
std::mutex g_logMutex;
std::vector<std::string> g_lines;
bool g_echo = true;
constexpr std::size_t kMaxRecorded = 20000;
} // namespace

void logText(const std::string& text) {
    std::lock_guard<std::mutex> lock(g_logMutex);
    if (g_echo) {
        std::fwrite(text.data(), 1, text.size(), stdout);
        if (text.empty() || text.back() != '\n')
            std::fputc('\n', stdout);
        std::fflush(stdout);
    }
    // At 20000 lines the oldest 10000 go together, so the costly shift to the front is paid once
    // per 10000 lines.
    if (g_lines.size() >= kMaxRecorded)
        g_lines.erase(g_lines.begin(), g_lines.begin() + kMaxRecorded / 2);
    g_lines.push_back(text);
}

std::string formatText(const char* format, va_list args) {
    // Nearly every line fits here, so it is formatted once rather than measured first.
    char buffer[512];
    // The first pass uses up the copy, because args is needed again for text of 512 bytes or more.
    va_list copy;
    va_copy(copy, args);
    const int n = std::vsnprintf(buffer, sizeof buffer, format, copy);
    va_end(copy);
    if (n <= 0)
        return {};
    const auto length = static_cast<std::size_t>(n);
    if (length < sizeof buffer)
        return std::string(buffer, length);
    // The extra byte is for the terminator vsnprintf writes; resize drops it.
    std::string text(length + 1, '\0');
    std::vsnprintf(text.data(), text.size(), format, args);
    text.resize(length);
    return text;
}

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = formatText(format, args);
    va_end(args);
    logText(text);
}

std::vector<std::string> logRecord() {
    std::lock_guard<std::mutex> lock(g_logMutex);
    return g_lines;
}

void clearLogRecord() {
    std::lock_guard<std::mutex> lock(g_logMutex);
    g_lines.clear();
}

bool logContains(const std::string& needle) {
    std::lock_guard<std::mutex> lock(g_logMutex);
    for (const auto& line : g_lines)
        if (line.find(needle) != std::string::npos)
            return true;
    return false;
}

void setLogEcho(bool echo) {
    std::lock_guard<std::mutex> lock(g_logMutex);
    g_echo = echo;
}

} // namespace engine

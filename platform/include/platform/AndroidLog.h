#pragma once
// The Android log as native code writes to it: printf-style lines with a priority and a tag.
// Each line is recorded and printed through the engine's log as "D/tag: text". Never fails.

#include <string>
#include <vector>

namespace platform {

enum AndroidLogPriority {
    ANDROID_LOG_UNKNOWN = 0,
    ANDROID_LOG_DEFAULT,
    ANDROID_LOG_VERBOSE,
    ANDROID_LOG_DEBUG,
    ANDROID_LOG_INFO,
    ANDROID_LOG_WARN,
    ANDROID_LOG_ERROR,
    ANDROID_LOG_FATAL,
    ANDROID_LOG_SILENT,
};

// A null tag or format counts as "". Returns the number of characters of the line.
int androidLogPrint(int priority, const char* tag, const char* format, ...) __attribute__((format(printf, 3, 4)));

struct AndroidLogLine {
    int priority = ANDROID_LOG_UNKNOWN;
    std::string tag;
    std::string text;
};

// Control and record for tests and the host.
class AndroidLog {
public:
    static std::vector<AndroidLogLine> lines();
    // The lines with this tag, texts only.
    static std::vector<std::string> texts(const std::string& tag);
    static bool contains(const std::string& needle);
    static void clear();
};

} // namespace platform

#pragma once
// The engine's log: printf-style, one line per call on standard output. Tests can read the
// lines back through logRecord().

#include <cstdarg>
#include <string>
#include <vector>

namespace engine {

void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
// printf-style formatting into a string (the log and String::createWithFormat share it).
std::string formatText(const char* format, va_list args);
// Writes text as given (no formatting).
void logText(const std::string& text);

// Every line logged since the last clear, thread-safe.
std::vector<std::string> logRecord();
void clearLogRecord();
bool logContains(const std::string& needle);
// Printing to stdout can be switched off (tests that log a lot); lines are still recorded.
void setLogEcho(bool echo);

} // namespace engine

#pragma once
// The platform's message box: here it logs "[message box] title: text", records the pair and
// hands it to the host's handler when one is set. A null text or title counts as "" (with a
// hint in the log). Thread-safe.

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

void messageBox(const char* text, const char* title);

// (title, text) of the message boxes shown since the last clear (the most recent 1000 or so),
// oldest first.
std::vector<std::pair<std::string, std::string>> messageBoxRecord();
void clearMessageBoxRecord();

// Called after each message box is logged and recorded; an empty function removes the handler.
void setMessageBoxHandler(std::function<void(const std::string& title, const std::string& text)> handler);

} // namespace engine

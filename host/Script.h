#pragma once
// The input script: one command a line, points in design space (y up), times in game seconds.
//
//   wait SECONDS | tap X Y | drag X1 Y1 X2 Y2 [STEPS] | key back|menu | type TEXT | return
//   shot NAME | background | foreground | # comment

#include <string>
#include <vector>

namespace host {

enum class CommandKind { Wait, Tap, Drag, Key, Type, Return, Shot, Background, Foreground };

struct Command {
    CommandKind kind = CommandKind::Wait;
    int line = 0;
    double seconds = 0;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int steps = 5;
    // Key name, typed text or screenshot name.
    std::string text;
};

// False with "LINE: what is wrong" in `error` at the first bad line.
bool parseScript(const std::string& text, std::vector<Command>& commands, std::string& error);
bool loadScript(const std::string& path, std::vector<Command>& commands, std::string& error);

// Names a screenshot can have: letters, digits, '-', '_' and '.', not starting with '.'.
bool isShotName(const std::string& name);

} // namespace host

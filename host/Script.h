#pragma once
// The input script: one command a line, points in design space (y up), times in game seconds.
//
//   wait SECONDS | tap X Y | drag X1 Y1 X2 Y2 [STEPS] | key back|menu | type TEXT | return
//   shot NAME | background | foreground | # comment
//   tap-node TAG/TAG/...          tap the centre of the node at that path of child tags (a button:
//                                 the middle of its picture inside the window)
//   wait-scene N|next [TIMEOUT]   until scene number N runs, or any newer scene than the last wait's
//   wait-request ID [TIMEOUT]     until a request with that action ID has gone out
//   wait-text TAG/TAG/... TEXT [TIMEOUT]  until the label at that path shows, holding TEXT
//   wait-guide C_S [TIMEOUT]      until the tutorial stands at chapter C, step S with its overlay shown
//   wait-saved N [TIMEOUT]        until the tutorial chapter stored in the client's own "loginsrv.bin" is N
//   tap-guide                     tap the middle of the tutorial overlay's target inside the window
//                                 (anywhere for a speech)
//   press-node TAG/TAG/...        press the button at that path as a release on it does, for a button that
//                                 placeholder art draws under another node (a disabled one fails the run)
//   control {JSON}                post the object to the scripted server's control channel (/_control)
//
// A wait's TIMEOUT (default 30 game seconds) running out fails the run, as does a tag path that
// finds no node or a hidden one.

#include <string>
#include <vector>

namespace host {

enum class CommandKind {
    Wait,
    Tap,
    Drag,
    Key,
    Type,
    Return,
    Shot,
    Background,
    Foreground,
    TapNode,
    WaitScene,
    WaitRequest,
    WaitText,
    WaitGuide,
    WaitSaved,
    TapGuide,
    PressNode,
    Control
};

inline constexpr double kDefaultWaitTimeout = 30;
// wait-scene next: any scene newer than the one the previous wait-scene ended on.
inline constexpr int kNextScene = -1;

struct Command {
    CommandKind kind = CommandKind::Wait;
    int line = 0;
    // wait's length, or the time-out of wait-scene and wait-request.
    double seconds = 0;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int steps = 5;
    // tap-node's, press-node's and wait-text's path of child tags from the running scene.
    std::vector<int> tags;
    // wait-text's "message-box" in place of a path: the texts of the message boxes shown so far.
    bool messageBox = false;
    // wait-scene's number (or kNextScene), wait-request's action ID, wait-guide's and wait-saved's chapter.
    int number = 0;
    // wait-guide's step within the chapter.
    int schedule = 0;
    // Key name, typed text, screenshot name, the text wait-text waits for or control's JSON object.
    std::string text;
};

// False with "LINE: what is wrong" in `error` at the first bad line.
bool parseScript(const std::string& text, std::vector<Command>& commands, std::string& error);
bool loadScript(const std::string& path, std::vector<Command>& commands, std::string& error);

// Names a screenshot can have: letters, digits, '-', '_' and '.', not starting with '.'.
bool isShotName(const std::string& name);

} // namespace host

/*
 * Turns the text of an input script into a list of Command values and stops at the first bad line.
 * loadScript reads the file and passes its text to parseScript, which hands each line that is
 * neither blank nor a comment to parseLine. That picks the command by its first word and checks
 * what follows, with a helper for each wait that has a subject. Problems travel upward as text: an
 * empty string means a good line, otherwise parseScript puts the line number before the message
 * and loadScript the path before that.
 */
#include "Script.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace host {

namespace {

// The error messages below spell these limits out as text (1000, 32, 65535 and 127), so a changed
// limit needs its message changed as well.
constexpr int kMaxDragSteps = 1000;
constexpr std::size_t kMaxTagDepth = 32;
constexpr int kMaxActionId = 65535;
// A tutorial chapter goes to the server as one signed byte.
constexpr int kMaxChapter = 127;

// from_chars stops at the first character that does not fit, so the ptr test is what refuses
// "12px". It also accepts "inf" and "nan", which isfinite turns away. A failed call may still have
// written to out.
bool toFloat(const std::string& word, float& out) {
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

bool toDouble(const std::string& word, double& out) {
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

// "1.5" stops at the dot and is refused, and so is a leading '+'. A number too large for int comes
// back as an error, not as a wrapped value.
bool toInt(const std::string& word, int& out) {
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, out);
    return ec == std::errc() && ptr == end;
}

std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;)
        out.push_back(w);
    return out;
}

// The rest of the line after the command word, with one separating space dropped.
std::string restAfterWord(const std::string& line) {
    std::size_t start = line.find_first_not_of(" \t");
    std::size_t space = line.find_first_of(" \t", start);
    if (space == std::string::npos)
        return {};
    // Only one separator goes: with two spaces after the word, "type  hi" yields " hi". Blanks at
    // the end of the line stay as well.
    return line.substr(space + 1);
}

// "0/3/7": whole numbers (negative allowed) between single slashes.
bool parseTagPath(const std::string& text, std::vector<int>& tags) {
    std::size_t start = 0;
    // A path of exactly 32 tags returns true from inside the loop at its last part; with a 33rd
    // the loop runs out and the path is refused. Tags are appended, so the vector has to be empty
    // on entry.
    while (tags.size() < kMaxTagDepth) {
        const std::size_t slash = text.find('/', start);
        const std::string part = text.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        int tag = 0;
        // An empty part comes from a doubled, leading or trailing slash, as in "0//7" or "3/".
        if (part.empty() || !toInt(part, tag))
            return false;
        tags.push_back(tag);
        if (slash == std::string::npos)
            return true;
        start = slash + 1;
    }
    return false;
}

// The optional TIMEOUT after a wait's subject.
bool parseTimeout(const std::vector<std::string>& w, Command& c) {
    // The counts include the command word: "wait-scene 4" has two words and keeps the default of
    // 30, "wait-scene 4 10" has three and gets 10. Zero is refused here, though a plain wait
    // accepts it.
    c.seconds = kDefaultWaitTimeout;
    if (w.size() == 2)
        return true;
    return w.size() == 3 && toDouble(w[2], c.seconds) && c.seconds > 0;
}

std::string parseWaitScene(const std::vector<std::string>& w, Command& c) {
    c.kind = CommandKind::WaitScene;
    const std::string usage = "wait-scene wants a scene number or next, then an optional TIMEOUT in seconds (above 0)";
    if (w.size() < 2 || !parseTimeout(w, c))
        return usage;
    if (w[1] == "next") {
        c.number = kNextScene;
        return {};
    }
    // Refusing negative numbers also keeps a typed -1 from being taken for kNextScene.
    if (!toInt(w[1], c.number) || c.number < 0)
        return usage;
    return {};
}

std::string parseWaitRequest(const std::vector<std::string>& w, Command& c) {
    c.kind = CommandKind::WaitRequest;
    if (w.size() < 2 || !parseTimeout(w, c) || !toInt(w[1], c.number) || c.number < 0 || c.number > kMaxActionId)
        return "wait-request wants an action ID (0 to 65535), then an optional TIMEOUT in seconds (above 0)";
    return {};
}

std::string parseWaitGuide(const std::vector<std::string>& w, Command& c) {
    c.kind = CommandKind::WaitGuide;
    const std::string usage = "wait-guide wants a chapter and step such as 4_0, then an optional TIMEOUT in seconds "
                              "(above 0)";
    if (w.size() < 2 || !parseTimeout(w, c))
        return usage;
    // "4_0" splits at index 1 into chapter 4 and step 0. A second bar, as in "4_0_1", fails
    // because "0_1" is not a whole number.
    const std::size_t bar = w[1].find('_');
    if (bar == std::string::npos || !toInt(w[1].substr(0, bar), c.number) || !toInt(w[1].substr(bar + 1), c.schedule) ||
        c.number < 0 || c.schedule < 0)
        return usage;
    return {};
}

std::string parseWaitSaved(const std::vector<std::string>& w, Command& c) {
    c.kind = CommandKind::WaitSaved;
    if (w.size() < 2 || !parseTimeout(w, c) || !toInt(w[1], c.number) || c.number < 0 || c.number > kMaxChapter)
        return "wait-saved wants a chapter (0 to 127), then an optional TIMEOUT in seconds (above 0)";
    return {};
}

std::string parseWaitText(const std::vector<std::string>& w, Command& c) {
    c.kind = CommandKind::WaitText;
    c.seconds = kDefaultWaitTimeout;
    const std::string usage = "wait-text wants a path of child tags (or message-box), a text without spaces, then "
                              "an optional TIMEOUT in seconds (above 0)";
    // The subject takes two words here, so the time-out is the fourth word and parseTimeout's
    // counts would not fit.
    if (w.size() != 3 && w.size() != 4)
        return usage;
    // With "message-box" the path is not parsed and tags stays empty, so messageBox has to be
    // tested before tags is used.
    c.messageBox = w[1] == "message-box";
    if (!c.messageBox && !parseTagPath(w[1], c.tags))
        return usage;
    if (w.size() == 4 && (!toDouble(w[3], c.seconds) || c.seconds <= 0))
        return usage;
    c.text = w[2];
    return {};
}

// Reads w[1] to w[count] without checking, so callers test the word count first. A count of 2
// fills x1 and y1, 4 fills both points; targets has room for no more.
bool parsePoints(const std::vector<std::string>& w, std::size_t count, Command& c) {
    float* targets[] = {&c.x1, &c.y1, &c.x2, &c.y2};
    for (std::size_t i = 0; i < count; ++i)
        if (!toFloat(w[i + 1], *targets[i]))
            return false;
    return true;
}

// An empty result means the line is good.
std::string parseLine(const std::string& line, Command& c) {
    // The words choose and check the command, but type and control go back to the raw line,
    // because splitting loses the spacing inside their text.
    const std::vector<std::string> w = words(line);
    const std::string& verb = w[0];
    if (verb == "wait") {
        c.kind = CommandKind::Wait;
        if (w.size() != 2 || !toDouble(w[1], c.seconds) || c.seconds < 0)
            return "wait wants one number of seconds (0 or more)";
        return {};
    }
    if (verb == "tap") {
        c.kind = CommandKind::Tap;
        if (w.size() != 3 || !parsePoints(w, 2, c))
            return "tap wants X Y in design points";
        return {};
    }
    if (verb == "tap-node") {
        c.kind = CommandKind::TapNode;
        if (w.size() != 2 || !parseTagPath(w[1], c.tags))
            return "tap-node wants a path of child tags such as 0/3/7 (at most 32)";
        return {};
    }
    if (verb == "press-node") {
        c.kind = CommandKind::PressNode;
        if (w.size() != 2 || !parseTagPath(w[1], c.tags))
            return "press-node wants a path of child tags such as 0/3/7 (at most 32)";
        return {};
    }
    if (verb == "wait-scene")
        return parseWaitScene(w, c);
    if (verb == "wait-request")
        return parseWaitRequest(w, c);
    if (verb == "wait-text")
        return parseWaitText(w, c);
    if (verb == "wait-guide")
        return parseWaitGuide(w, c);
    if (verb == "wait-saved")
        return parseWaitSaved(w, c);
    if (verb == "drag") {
        c.kind = CommandKind::Drag;
        if ((w.size() != 5 && w.size() != 6) || !parsePoints(w, 4, c))
            return "drag wants X1 Y1 X2 Y2 [STEPS] in design points";
        // With five words this test is skipped and steps keeps the default set in Command.
        if (w.size() == 6 && (!toInt(w[5], c.steps) || c.steps < 1 || c.steps > kMaxDragSteps))
            return "drag's STEPS is a whole number from 1 to 1000";
        return {};
    }
    if (verb == "key") {
        c.kind = CommandKind::Key;
        if (w.size() != 2 || (w[1] != "back" && w[1] != "menu"))
            return "key wants back or menu";
        c.text = w[1];
        return {};
    }
    if (verb == "type") {
        c.kind = CommandKind::Type;
        c.text = restAfterWord(line);
        if (c.text.empty())
            return "type wants the text to type";
        return {};
    }
    if (verb == "control") {
        c.kind = CommandKind::Control;
        c.text = restAfterWord(line);
        // Trailing blanks have to go before the last character is compared with '}'. Only the
        // outer braces are checked; the JSON between them is not parsed here.
        while (!c.text.empty() && (c.text.back() == ' ' || c.text.back() == '\t'))
            c.text.pop_back();
        if (c.text.size() < 2 || c.text.front() != '{' || c.text.back() != '}')
            return "control wants a JSON object such as {\"reset\": true}";
        return {};
    }
    if (verb == "shot") {
        c.kind = CommandKind::Shot;
        if (w.size() != 2 || !isShotName(w[1]))
            return "shot wants one NAME of letters, digits, '-', '_' or '.'";
        c.text = w[1];
        return {};
    }
    const struct {
        const char* name;
        CommandKind kind;
    } bare[] = {{"return", CommandKind::Return},
                {"background", CommandKind::Background},
                {"tap-guide", CommandKind::TapGuide},
                {"foreground", CommandKind::Foreground}};
    // The name is matched before the word count, so "return now" is told that return takes nothing
    // after it instead of being called unknown.
    for (const auto& b : bare) {
        if (verb != b.name)
            continue;
        c.kind = b.kind;
        if (w.size() != 1)
            return verb + " takes nothing after it";
        return {};
    }
    return "unknown command \"" + verb + "\"";
}

} // namespace

// Accepts 1 to 100 characters. Since '/' is not in the set and a leading '.' is refused, a name
// can be neither a path with directories nor "..".
bool isShotName(const std::string& name) {
    if (name.empty() || name[0] == '.' || name.size() > 100)
        return false;
    for (char ch : name) {
        const bool ok = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '-' ||
                        ch == '_' || ch == '.';
        if (!ok)
            return false;
    }
    return true;
}

bool parseScript(const std::string& text, std::vector<Command>& commands, std::string& error) {
    std::istringstream in(text);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        // Blank and comment lines count too, so the number in an error matches the one an editor
        // shows.
        ++number;
        // loadScript reads in binary mode, so a CRLF file leaves a '\r' here that would otherwise
        // end up in the text of type.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::size_t first = line.find_first_not_of(" \t");
        // '#' starts a comment only as the first character after blanks: "type #1" types "#1".
        if (first == std::string::npos || line[first] == '#')
            continue;
        // A fresh Command for each line gives parseTagPath its empty vector. It joins the list
        // only once the line is good; after a failure, commands still holds those from the lines
        // before.
        Command c;
        c.line = number;
        const std::string problem = parseLine(line, c);
        if (!problem.empty()) {
            error = std::to_string(number) + ": " + problem;
            return false;
        }
        commands.push_back(c);
    }
    return true;
}

bool loadScript(const std::string& path, std::vector<Command>& commands, std::string& error) {
    std::error_code ec;
    // Opening a directory for reading can succeed on Linux and would then look like an empty
    // script. With ec the test does not throw, and a missing path falls through to the open check
    // below.
    if (std::filesystem::is_directory(path, ec)) {
        error = "the script " + path + " is a directory, not a file";
        return false;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot read the script " + path;
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
    if (!parseScript(text.str(), commands, error)) {
        // The message ends up as "run.txt:12: tap wants X Y in design points".
        error = path + ":" + error;
        return false;
    }
    return true;
}

} // namespace host

/*
 * Reads the command line into an Options struct and holds the help text. parseOptions walks the
 * arguments once, splits each into name and value, and asks takesValue whether it goes to
 * applyValue or applyFlag. The small parsers below it accept a text only as a whole and report by
 * returning false; the message for the user is put together in applyValue and parseOptions. The
 * first bad argument ends the walk, and what earlier arguments set stays in the struct.
 */
#include "Options.h"

#include <charconv>
#include <cmath>
#include <map>

namespace host {

namespace {

// The limit also stands as the literal 8192 in applyValue's message for --window; change both
// together.
constexpr int kMaxWindowSide = 8192;

// from_chars skips no blanks and takes no plus sign, and requiring ptr to reach the end refuses
// "12px". A minus sign is accepted, so callers check the range. A number too large for int comes
// back as an error code.
bool parseInt(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

// from_chars also reads "inf" and "nan" as doubles, hence the isfinite test. Exponents work: "1e2"
// is 100 seconds.
bool parseSeconds(const std::string& text, double& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty() && std::isfinite(out) && out >= 0;
}

bool parseWindow(const std::string& text, Options& options) {
    // "640x960" splits into 640 and 960; with "640x960x2" the second half is "960x2", which
    // parseInt refuses.
    const std::size_t x = text.find('x');
    if (x == std::string::npos)
        return false;
    int w = 0;
    int h = 0;
    if (!parseInt(text.substr(0, x), w) || !parseInt(text.substr(x + 1), h))
        return false;
    if (w <= 0 || h <= 0 || w > kMaxWindowSide || h > kMaxWindowSide)
        return false;
    // Written only after both sides have passed, so a bad size leaves the previous one in place.
    options.windowWidth = w;
    options.windowHeight = h;
    return true;
}

// Applies an option that takes a value; false with `error` set when the value is bad.
bool applyValue(const std::string& name, const std::string& value, Options& options, std::string& error) {
    if (name == "--window") {
        if (parseWindow(value, options))
            return true;
        error = "--window wants WIDTHxHEIGHT in pixels (1 to 8192 each), not \"" + value + "\"";
        return false;
    }
    if (name == "--seconds") {
        double seconds = 0;
        if (parseSeconds(value, seconds)) {
            options.seconds = seconds;
            return true;
        }
        error = "--seconds wants a number of seconds of 0 or more, not \"" + value + "\"";
        return false;
    }
    if (name == "--until-request") {
        int id = 0;
        // The range is that of the unsigned 16-bit action ID which decodeBatch in Relay.cpp reads
        // from a request.
        if (parseInt(value, id) && id >= 0 && id <= 65535) {
            options.untilRequest = id;
            return true;
        }
        error = "--until-request wants an action ID (0 to 65535), not \"" + value + "\"";
        return false;
    }
    if (name == "--server") {
        std::string hostName;
        int port = 0;
        // Parsed only to check the form: the host and port are dropped here and the URL is kept as
        // it was typed.
        if (parseServerUrl(value, hostName, port)) {
            options.server = value;
            return true;
        }
        error = "--server wants http://HOST:PORT/, not \"" + value + "\"";
        return false;
    }
    // Reached by the plain text options only, which have no parser of their own to refuse an empty
    // value such as "--shots=".
    if (value.empty()) {
        error = name + " wants a value";
        return false;
    }
    // at() throws for a name that is not in the map, so a name added to takesValue needs either a
    // branch above or an entry here.
    std::map<std::string, std::string*> texts = {{"--resources", &options.resources},
                                                 {"--writable", &options.writable},
                                                 {"--script", &options.script},
                                                 {"--shots", &options.shots},
                                                 {"--until-scene", &options.untilScene}};
    *texts.at(name) = value;
    return true;
}

bool takesValue(const std::string& name) {
    static const char* const kNames[] = {"--window", "--resources", "--writable",    "--server",       "--script",
                                         "--shots",  "--seconds",   "--until-scene", "--until-request"};
    for (const char* known : kNames)
        if (name == known)
            return true;
    return false;
}

bool applyFlag(const std::string& name, Options& options) {
    if (name == "--realtime")
        options.realtime = true;
    else if (name == "--shot-on-scene-change")
        options.shotOnSceneChange = true;
    else if (name == "--quiet")
        options.quiet = true;
    else if (name == "--help" || name == "-h")
        options.help = true;
    else
        return false;
    return true;
}

} // namespace

// Options are applied in order on top of what the struct already holds, so when one is repeated
// the last value wins.
bool parseOptions(const std::vector<std::string>& args, Options& options, std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::string value;
        bool inlineValue = false;
        // Both "--name value" and "--name=value".
        const std::size_t eq = name.find('=');
        // The cut is at the first equals sign, so a value may hold more of them. Without the
        // leading "--" the argument stays whole: "-h=1" ends up as an unknown option.
        if (name.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
            inlineValue = true;
        }
        if (!takesValue(name)) {
            // A flag given a value, as in "--quiet=1", is refused and not quietly switched on. The
            // message quotes args[i] because name has lost its value by now.
            if (inlineValue || !applyFlag(name, options)) {
                error = "unknown option \"" + args[i] + "\"";
                return false;
            }
            continue;
        }
        if (!inlineValue) {
            if (i + 1 >= args.size()) {
                error = name + " wants a value";
                return false;
            }
            // Whatever comes next is the value, even with a leading dash: "--seconds -1" gets as
            // far as parseSeconds and its message. Advancing i keeps the loop from reading the
            // value as an option.
            value = args[++i];
        }
        if (!applyValue(name, value, options, error))
            return false;
    }
    return true;
}

bool parseServerUrl(const std::string& url, std::string& hostName, int& port) {
    const std::string scheme = "http://";
    if (url.rfind(scheme, 0) != 0)
        return false;
    std::string rest = url.substr(scheme.size());
    const std::size_t slash = rest.find('/');
    if (slash != std::string::npos)
        rest = rest.substr(0, slash);
    // The last colon is the one before the port, so "[::1]:8080" gives the host "[::1]", brackets
    // kept. A colon at position 0 means an empty host.
    const std::size_t colon = rest.rfind(':');
    if (colon == std::string::npos || colon == 0)
        return false;
    int parsed = 0;
    if (!parseInt(rest.substr(colon + 1), parsed) || parsed <= 0 || parsed > 65535)
        return false;
    hostName = rest.substr(0, colon);
    port = parsed;
    return true;
}

// The defaults quoted here are typed by hand; the window size, for one, repeats the initialisers
// in Options.h and has to follow them.
std::string usageText() {
    return "usage: kestrel_host [options]\n"
           "  --window WxH            window size in pixels (default 640x960)\n"
           "  --resources DIR         packaged files (default: the repository's assets/); its\n"
           "                          placeholder-sizes.txt sizes the placeholders of missing art\n"
           "  --writable DIR          the game's writable directory (default: a fresh one per run)\n"
           "  --server URL            the game server, http://HOST:PORT/ (the scripted server)\n"
           "  --realtime              run on the wall clock (default: virtual time, as fast as it can)\n"
           "  --script FILE           input script: wait S, tap X Y, drag X1 Y1 X2 Y2 [STEPS], key back|menu,\n"
           "                          type TEXT, return, shot NAME, background, foreground, # comment,\n"
           "                          tap-node TAG/TAG/... (the centre of the node at that path of child\n"
           "                          tags from the running scene, for a button the middle of its picture\n"
           "                          inside the window; a missing or hidden node fails the run),\n"
           "                          wait-scene N|next [TIMEOUT] (until scene number N runs, or a scene\n"
           "                          newer than the last wait-scene's), wait-request ID [TIMEOUT] (until a\n"
           "                          request with that action ID has gone out, to any server),\n"
           "                          wait-text TAG/TAG/... TEXT [TIMEOUT] (until the label at that path\n"
           "                          shows, its text holding TEXT, which has no spaces; any label kind,\n"
           "                          rich text and popups too; the path message-box waits for a message\n"
           "                          box); a wait\n"
           "                          that runs past TIMEOUT game seconds (default 30) fails the run.\n"
           "                          type goes into the edit box or text field being edited.\n"
           "                          press-node TAG/TAG/... presses the button at that path as a release\n"
           "                          on it does (for a button drawn under another node),\n"
           "                          control {JSON} posts the object to the server's /_control (the\n"
           "                          scripted server's control channel); an answer other than 200 fails\n"
           "                          the run.\n"
           "  --shots DIR             where screenshots go (PNG)\n"
           "  --shot-on-scene-change  a screenshot at each scene change\n"
           "  --seconds N             run length in game seconds (default 10, or the script's length)\n"
           "  --until-scene NAME      end when this scene (class name or scene number) runs\n"
           "  --until-request ID      end when a request with this action ID has gone out\n"
           "  --quiet                 only the host's lines, not the game's log\n";
}

} // namespace host

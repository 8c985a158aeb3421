#pragma once
// The host's command line.

#include <optional>
#include <string>
#include <vector>

namespace host {

struct Options {
    int windowWidth = 640;
    int windowHeight = 960;
    std::string resources;
    // Empty: a fresh directory per run under the build tree.
    std::string writable;
    std::string server;
    bool realtime = false;
    std::string script;
    // Empty: next to the default writable directory.
    std::string shots;
    bool shotOnSceneChange = false;
    // Unset: 10 s, or the script's length when there is a script.
    std::optional<double> seconds;
    std::string untilScene;
    std::optional<int> untilRequest;
    bool quiet = false;
    bool help = false;
};

// False with a message in `error` for an unknown option, a missing or bad value.
bool parseOptions(const std::vector<std::string>& args, Options& options, std::string& error);
std::string usageText();

// "http://HOST:PORT[/...]" into its host and port; false when it is not of that form.
bool parseServerUrl(const std::string& url, std::string& hostName, int& port);

} // namespace host

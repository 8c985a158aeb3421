// kestrel_host: the game on this machine, booted through the phone's entry points.
#include "Host.h"
#include "Options.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    host::Options options;
    std::string error;
    // Bad arguments print the error and usage to stderr and return kBadUsage; requested help goes
    // to stdout and counts as clean. In both cases main returns before a Host is created.
    if (!host::parseOptions(args, options, error)) {
        std::fprintf(stderr, "kestrel_host: %s\n%s", error.c_str(), host::usageText().c_str());
        return host::Host::kBadUsage;
    }
    if (options.help) {
        std::fputs(host::usageText().c_str(), stdout);
        return host::Host::kClean;
    }
    host::Host session(options);
    return session.run();
}

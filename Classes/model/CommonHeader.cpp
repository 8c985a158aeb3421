#include "model/CommonHeader.h"

#include <cstdio>

std::string FIT_STR(const char* name, const char* extension, bool hiRes) {
    char buffer[128];
    // Passing null to %s is undefined, hence the empty strings.
    std::snprintf(buffer, sizeof buffer, hiRes ? "%s@2x.%s" : "%s.%s", name ? name : "", extension ? extension : "");
    return buffer;
}

std::string FIT_STR2X(const char* name, const char* extension) {
    return FIT_STR(name, extension, true);
}

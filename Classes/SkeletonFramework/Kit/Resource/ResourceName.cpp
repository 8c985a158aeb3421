/*
 * Checks resource names and maps accepted ones to a flattened path in the writable directory.
 */
#include "SkeletonFramework/Kit/Resource/ResourceName.h"

#include "engine/FileUtils.h"

using namespace engine;

bool isPlainResourceName(const std::string& name) {
    if (name.empty() || name.front() == '/')
        return false;
    // The test is on the text, not on path parts, so "a..b" is refused as well.
    if (name.find("..") != std::string::npos)
        return false;
    return name.find('\\') == std::string::npos && name.find('\0') == std::string::npos;
}

std::string downloadedCopyPath(const std::string& name) {
    if (!isPlainResourceName(name))
        return {};
    std::string flat = name;
    // Later slashes stay: "a/b/c.png" becomes "a_b/c.png".
    const std::size_t slash = flat.find('/');
    if (slash != std::string::npos)
        flat[slash] = '_';
    return FileUtils::getInstance()->getWritablePath() + flat;
}

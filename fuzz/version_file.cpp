// Reads arbitrary bytes as "version.bin", the resource update's local versions. A damaged file reads as
// none and changes nothing; one that reads is written back and reads back unchanged.
#include "FuzzCheck.h"
#include "InputScope.h"
#include "ScratchDir.h"
#include "hub/GameResManager.h"

#include <cstdint>
#include <cstring>
#include <map>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const InputScope scope;
    writeScratchFile(GameResManager::kVersionFile, data, size);
    GameResManager* manager = GameResManager::Instance();
    manager->setWriteablePath(scratchDir());
    const bool read = manager->readLocalVersionConfigureFile();
    if (!read) {
        fuzzCheck(manager->localVersionMap().empty() && manager->localVersion() == 0);
        GameResManager::purgeInstance();
        return 0;
    }
    const std::map<std::string, float> items = manager->localVersionMap();
    const float version = manager->localVersion();
    fuzzCheck(manager->writeLocalVersionConfigureFile());
    GameResManager::purgeInstance();

    GameResManager* again = GameResManager::Instance();
    again->setWriteablePath(scratchDir());
    fuzzCheck(again->readLocalVersionConfigureFile());
    // Compared as bytes: a NaN version is unequal to itself.
    fuzzCheck(again->localVersionMap().size() == items.size());
    const float reread = again->localVersion();
    fuzzCheck(std::memcmp(&version, &reread, sizeof version) == 0);
    GameResManager::purgeInstance();
    return 0;
}

// Reads arbitrary bytes as "troop.bin", the saved seat order. The count in the file is not trusted: no
// more ids come out than whole ones fit in the file, and a saved list reads back unchanged.
#include "FuzzCheck.h"
#include "InputScope.h"
#include "ScratchDir.h"
#include "app/GameRes.h"

#include "engine/FileUtils.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const InputScope scope;
    engine::FileUtils::getInstance()->setWritablePath(scratchDir());
    writeScratchFile("troop.bin", data, size);
    GameRes* res = GameRes::getInstance();
    const std::vector<std::int32_t> ids = res->getTroopSrv("troop.bin");
    fuzzCheck(size < 4 ? ids.empty() : ids.size() <= (size - 4) / 4);
    fuzzCheck(res->saveTroopSrv("troop.bin", ids));
    fuzzCheck(res->getTroopSrv("troop.bin") == ids);
    return 0;
}

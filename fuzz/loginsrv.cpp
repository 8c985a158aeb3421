// Decodes arbitrary bytes as "loginsrv.bin", the way a damaged or foreign file would be read. Whatever
// the bytes, decoding stays inside them, and a record that can be saved reads back unchanged.
#include "InputScope.h"
#include "app/GameRes.h"
#include "net/ByteArray.h"

#include "engine/Log.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

void check(bool ok) {
    if (!ok)
        std::abort();
}

// The key for sealed passwords lives here; made once per run and removed at exit.
const std::string& keyDirectory() {
    static const std::string dir = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "fuzz-loginsrv-XXXXXX").string();
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        check(::mkdtemp(name.data()) != nullptr);
        static const std::string made = std::string(name.data()) + "/";
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(made, ec);
        });
        return made;
    }();
    return dir;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const InputScope scope;
    GameRes* res = GameRes::getInstance();

    ByteArray in(static_cast<unsigned int>(size));
    in.copy(data, static_cast<int>(size));
    const Loginsrv decoded = res->decodeLoginsrv(in, keyDirectory());
    check(in.rd_ptr() >= in.base() && in.rd_ptr() <= in.end());

    ByteArray out(0);
    if (!GameRes::encodeLoginsrv(decoded, keyDirectory(), out))
        return 0;
    ByteArray again(0);
    again.copy(out.base(), static_cast<int>(out.wr_ptr() - out.base()));
    check(res->decodeLoginsrv(again, keyDirectory()) == decoded);
    check(!again.failed());
    return 0;
}

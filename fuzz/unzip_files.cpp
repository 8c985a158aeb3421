// Unpacks arbitrary bytes as a downloaded archive, after reading them into memory. Whatever the bytes,
// nothing lands outside the destination folder, nothing beyond the cap is written or read, a refused
// archive stays in place, and what is unpacked is what was read.
#include "InputScope.h"
#include "app/ZipUtils.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr std::uint64_t kCap = 4 * 1024 * 1024;

void check(bool ok) {
    if (!ok)
        std::abort();
}

const fs::path& root() {
    static const fs::path dir = [] {
        std::string pattern = (fs::temp_directory_path() / "fuzz-unzip-XXXXXX").string();
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        check(::mkdtemp(name.data()) != nullptr);
        static const fs::path made = name.data();
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(made, ec);
        });
        return made;
    }();
    return dir;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const InputScope scope;
    const fs::path dest = root() / "dest";
    std::error_code ec;
    fs::remove_all(root(), ec);
    fs::create_directories(dest / "sub");
    const fs::path zip = dest / "in.zip";
    std::ofstream(zip, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    std::map<std::string, std::string> contents;
    const bool read = getZipFileDatas(zip.string(), contents, nullptr, false, nullptr, kCap);
    check(read || contents.empty());
    std::uint64_t held = 0;
    for (const auto& [name, bytes] : contents)
        held += bytes.size();
    check(held <= kCap);
    check(fs::exists(zip));

    int done = 0;
    const bool ok = unzipFilesToPath(zip.string(), dest.string() + "/", done, true, nullptr, nullptr, kCap);
    check(ok == (done == 1));
    check(ok != fs::exists(zip));
    std::uint64_t written = 0;
    for (const auto& item : fs::recursive_directory_iterator(root())) {
        // A part "..", not a name that merely starts with two dots ("..(x" is a file in dest).
        const fs::path rel = fs::relative(item.path(), dest);
        check(rel.empty() || *rel.begin() != "..");
        if (item.is_regular_file() && item.path() != zip)
            written += item.file_size();
    }
    check(written <= kCap);
    // Both read every filled entry whole; only the unpacking can fail on top, at a missing folder.
    check(read || !ok);
    if (!ok)
        return 0;
    for (const auto& [name, bytes] : contents) {
        // An entry named like the archive is deleted with it.
        if (dest / name == zip)
            continue;
        std::ifstream in(dest / name, std::ios::binary);
        check(std::string(std::istreambuf_iterator<char>(in), {}) == bytes);
    }
    return 0;
}

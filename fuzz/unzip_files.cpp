// Unpacks arbitrary bytes as a downloaded archive, after reading them into memory. Whatever the bytes,
// nothing lands outside the destination folder, nothing beyond the cap is written or read, a refused
// archive stays in place, and what is unpacked is what was read.
#include "InputScope.h"
#include "ScratchDir.h"
#include "app/ZipUtils.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr std::uint64_t kCap = 4 * 1024 * 1024;

// One folder for the whole run, in memory where there is one; each input starts it empty but for "sub".
const fs::path& root() {
    static const fs::path dir = fs::path(scratchDir()) / "unzip";
    return dir;
}

// Whatever the last input left in the folder, collected first: a directory is not emptied while it is read.
void removeAllIn(const fs::path& dir, const fs::path& keep = {}) {
    std::error_code ec;
    std::vector<fs::path> found;
    for (const auto& item : fs::directory_iterator(dir, ec))
        if (item.path() != keep)
            found.push_back(item.path());
    for (const fs::path& path : found)
        fs::remove_all(path, ec);
}

void emptyDest(const fs::path& dest) {
    std::error_code ec;
    const fs::path sub = dest / "sub";
    if (!fs::is_directory(sub, ec))
        fs::remove_all(sub, ec);
    removeAllIn(dest, sub);
    removeAllIn(sub);
    fs::create_directories(sub, ec);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const InputScope scope;
    const fs::path dest = root() / "dest";
    emptyDest(dest);
    const fs::path zip = dest / "in.zip";
    std::ofstream(zip, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    std::map<std::string, std::string> contents;
    const bool read = getZipFileDatas(zip.string(), contents, nullptr, false, nullptr, kCap);
    fuzzCheck(read || contents.empty());
    std::uint64_t held = 0;
    for (const auto& [name, bytes] : contents)
        held += bytes.size();
    fuzzCheck(held <= kCap);
    fuzzCheck(fs::exists(zip));

    int done = 0;
    const bool ok = unzipFilesToPath(zip.string(), dest.string() + "/", done, true, nullptr, nullptr, kCap);
    fuzzCheck(ok == (done == 1));
    fuzzCheck(ok != fs::exists(zip));
    std::uint64_t written = 0;
    for (const auto& item : fs::recursive_directory_iterator(root())) {
        // A part "..", not a name that merely starts with two dots ("..(x" is a file in dest).
        const fs::path rel = fs::relative(item.path(), dest);
        fuzzCheck(rel.empty() || *rel.begin() != "..");
        if (item.is_regular_file() && item.path() != zip)
            written += item.file_size();
    }
    fuzzCheck(written <= kCap);
    // Both read every filled entry whole; only the unpacking can fail on top, at a missing folder.
    fuzzCheck(read || !ok);
    if (!ok)
        return 0;
    for (const auto& [name, bytes] : contents) {
        // An entry named like the archive is deleted with it.
        if (dest / name == zip)
            continue;
        std::ifstream in(dest / name, std::ios::binary);
        fuzzCheck(std::string(std::istreambuf_iterator<char>(in), {}) == bytes);
    }
    return 0;
}

#pragma once
// "version.bin" for the resource update's tests, written and read from its byte layout: the local
// version (a little-endian float), a count, then each key and its version.

#include "hub/GameResManager.h"
#include "net/ByteArray.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <string>

namespace test_support {

struct VersionFile {
    float local = 0;
    std::map<std::string, float> entries;
};

inline void writeVersionFile(const std::string& dir, const VersionFile& file) {
    ByteArray out(1024);
    out.write_float(file.local);
    out.write_int(static_cast<std::int32_t>(file.entries.size()));
    for (const auto& [key, version] : file.entries) {
        out.write_string(key);
        out.write_float(version);
    }
    std::ofstream(dir + GameResManager::kVersionFile, std::ios::binary).write(out.base(), out.wr_ptr() - out.base());
}

inline VersionFile readVersionFile(const std::string& dir) {
    std::ifstream in(dir + GameResManager::kVersionFile, std::ios::binary);
    const std::string bytes(std::istreambuf_iterator<char>(in), {});
    ByteArray buffer(static_cast<unsigned int>(bytes.size()));
    buffer.copy(bytes.data(), static_cast<int>(bytes.size()));
    VersionFile file;
    file.local = buffer.read_float();
    const int count = buffer.read_int();
    for (int i = 0; i < count && !buffer.failed(); ++i) {
        std::string key = buffer.read_string();
        file.entries[key] = buffer.read_float();
    }
    EXPECT_FALSE(buffer.failed()) << "version.bin of " << bytes.size() << " bytes";
    return file;
}

} // namespace test_support

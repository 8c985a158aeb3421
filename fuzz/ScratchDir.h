#pragma once
// A directory of one fuzz run's own, made on first use and removed at exit, for targets whose reader takes a
// file rather than bytes. In memory (/dev/shm) where there is one: the writers sync every file they save.

#include "FuzzCheck.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

inline const std::string& scratchDir() {
    static const std::string dir = [] {
        std::error_code ec;
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                               ? std::filesystem::path("/dev/shm")
                                               : std::filesystem::temp_directory_path();
        std::string pattern = (base / "fuzz-scratch-XXXXXX").string();
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        fuzzCheck(::mkdtemp(name.data()) != nullptr);
        static const std::string made = std::string(name.data()) + "/";
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(made, ec);
        });
        return made;
    }();
    return dir;
}

// The bytes as the named file in the scratch directory.
inline void writeScratchFile(const std::string& name, const std::uint8_t* data, std::size_t size) {
    std::ofstream out(scratchDir() + name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    fuzzCheck(static_cast<bool>(out));
}

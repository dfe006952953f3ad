#pragma once
// Whole-file reads and writes for the tools beside the comparison scripts. Each says what went
// wrong on stderr.
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>

namespace dalmiro::bench {

inline bool WriteWholeFile(const char* path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        std::cerr << "cannot write " << path << "\n";
        return false;
    }
    return true;
}

inline std::optional<std::string> ReadWholeFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.eof() && !in) {
        std::cerr << "cannot read " << path << "\n";
        return std::nullopt;
    }
    return bytes;
}

} // namespace dalmiro::bench

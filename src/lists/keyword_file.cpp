#include "lists/keyword_file.h"

#include <istream>
#include <iterator>
#include <ostream>

namespace dalmiro {

void WriteKeywordFile(std::ostream& out, std::span<const Text> keywords) {
    Text buffer;
    constexpr std::size_t kChunk = 1 << 16;
    for (const Text& keyword : keywords) {
        buffer += keyword;
        buffer += "\r\n";
        if (buffer.size() >= kChunk) {
            out.write(buffer.data(), static_cast<std::streamsize>(buffer.size()));
            buffer.clear();
        }
    }
    out.write(buffer.data(), static_cast<std::streamsize>(buffer.size()));
}

std::vector<Text> ReadKeywordLines(std::string_view bytes) {
    const std::size_t end = bytes.find_first_of(std::string_view("\0\x1A", 2));
    if (end != std::string_view::npos) {
        bytes = bytes.substr(0, end);
    }
    std::vector<Text> keywords;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t lineFeed = bytes.find('\n', start);
        const bool broken = lineFeed != std::string_view::npos;
        if (!broken) {
            lineFeed = bytes.size();
        }
        std::size_t lineEnd = lineFeed;
        if (broken && lineEnd > start && bytes[lineEnd - 1] == '\r') {
            --lineEnd;
        }
        keywords.emplace_back(bytes.substr(start, lineEnd - start));
        start = lineFeed + 1;
    }
    return keywords;
}

std::vector<Text> ReadKeywordFile(std::istream& in) {
    const Text bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return ReadKeywordLines(bytes);
}

} // namespace dalmiro

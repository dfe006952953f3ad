#include "lists/keyword_file.h"

#include "util/text_file.h"

#include <istream>
#include <iterator>
#include <ostream>

namespace dalmiro {
namespace {

constexpr std::string_view kFileEnds("\0\x1A", 2);
constexpr std::string_view kFullWidthSpace = "\xA1\xA1"; // U+3000 in GBK

// Nothing but spaces, tabs and full-width spaces (read as GBK characters, so the second byte of
// another character never counts).
bool IsBlank(std::string_view line) {
    for (std::size_t i = 0; i < line.size();) {
        if (line[i] == ' ' || line[i] == '\t') {
            ++i;
        } else if (line.substr(i, 2) == kFullWidthSpace) {
            i += 2;
        } else {
            return false;
        }
    }
    return true;
}

} // namespace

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

std::vector<Text> ReadKeywordLines(std::string_view bytes, std::size_t most) {
    // The encoding is judged by the text before the end of the file: what follows a Ctrl-Z is no
    // part of it. A byte-order mark holds neither a zero byte nor a Ctrl-Z.
    const std::string_view beforeEnd = bytes.substr(0, bytes.find_first_of(kFileEnds));
    Text text = TextFileToGbk(bytes, DetectTextFileEncoding(beforeEnd));
    text.resize(std::min(text.size(), text.find_first_of(kFileEnds)));

    std::vector<Text> keywords;
    const std::string_view all(text);
    std::size_t start = 0;
    while (start < all.size() && keywords.size() < most) {
        std::size_t end = all.find_first_of("\r\n", start);
        if (end == std::string_view::npos)
            end = all.size();
        const std::string_view line = all.substr(start, end - start);
        if (!IsBlank(line))
            keywords.emplace_back(line);
        start = all.compare(end, 2, "\r\n") == 0 ? end + 2 : end + 1;
    }
    return keywords;
}

std::vector<Text> ReadKeywordFile(std::istream& in) {
    const Text bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return ReadKeywordLines(bytes);
}

} // namespace dalmiro

// The keyword-file reader of both lists' imports (ReadKeywordLines, ReadKeywordFile). What must
// hold: the stream reader and the byte reader agree; no keyword holds a line break, a zero byte or
// a Ctrl-Z, and none is blank; the keywords are the lines of the text (decoded as its encoding
// says, up to the first zero character or Ctrl-Z) that are not blank; writing them as a keyword
// file and reading that gives them back, whenever the file written reads as GBK.
//
// Input: the file's bytes.
#include "fuzz_check.h"
#include "lists/keyword_file.h"
#include "util/text_file.h"

#include <cstdint>
#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace dalmiro;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::vector<Text> keywords = ReadKeywordLines(bytes);

    std::istringstream in{std::string(bytes)};
    FUZZ_CHECK(ReadKeywordFile(in) == keywords);

    constexpr std::string_view kEnds("\0\x1A", 2);
    for (const Text& keyword : keywords) {
        FUZZ_CHECK(keyword.find_first_of(std::string_view("\r\n\0\x1A", 4)) == std::string::npos);
        FUZZ_CHECK(keyword.find_first_not_of(" \t") != std::string::npos);
    }

    // The lines again, by another route: every line break made one LF, then split at LF.
    Text text =
        TextFileToGbk(bytes, DetectTextFileEncoding(bytes.substr(0, bytes.find_first_of(kEnds))));
    text = text.substr(0, text.find_first_of(kEnds));
    std::string lineFeeds;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            lineFeeds += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            lineFeeds += text[i];
        }
    }
    std::string joined;
    for (const Text& keyword : keywords)
        joined += keyword + '\n';
    std::string nonBlank;
    std::istringstream lines(lineFeeds);
    for (std::string line; std::getline(lines, line);) {
        // A blank line is spaces, tabs and GBK full-width spaces (A1 A1) only.
        std::string rest = line;
        for (std::size_t at = 0; (at = rest.find("\xA1\xA1", at)) != std::string::npos;)
            rest.replace(at, 2, " ");
        if (rest.find_first_not_of(" \t") != std::string::npos)
            nonBlank += line + '\n';
    }
    FUZZ_CHECK(joined == nonBlank);

    std::ostringstream out;
    WriteKeywordFile(out, keywords);
    if (DetectTextFileEncoding(out.str()) == TextFileEncoding::Gbk)
        FUZZ_CHECK(ReadKeywordLines(out.str()) == keywords);
    return 0;
}

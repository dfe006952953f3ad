// The keyword-file reader of both lists' imports (ReadKeywordLines, ReadKeywordFile). What must
// hold: the stream reader and the byte reader agree; no keyword holds a line feed, a zero byte or
// a Ctrl-Z; the keywords are the lines of the text before the first zero byte or Ctrl-Z, each
// without the CR before its LF; writing them as a keyword file and reading that gives them back.
//
// Input: the file's bytes.
#include "fuzz_check.h"
#include "lists/keyword_file.h"

#include <cstdint>
#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace dalmiro;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::vector<Text> keywords = ReadKeywordLines(bytes);

    std::istringstream in{std::string(bytes)};
    FUZZ_CHECK(ReadKeywordFile(in) == keywords);

    const std::string_view text =
        bytes.substr(0, std::min(bytes.size(), bytes.find_first_of(std::string_view("\0\x1A", 2))));
    // The text again from the keywords: each followed by its line end, the last one's only when
    // the text has it.
    std::string joined;
    for (const Text& keyword : keywords) {
        FUZZ_CHECK(keyword.find_first_of(std::string_view("\n\0\x1A", 3)) == std::string::npos);
        joined += keyword;
        joined += '\n';
    }
    std::string lineFeeds(text);
    for (std::size_t at = 0; (at = lineFeeds.find("\r\n", at)) != std::string::npos;) {
        lineFeeds.erase(at, 1);
    }
    if (!text.ends_with('\n') && !joined.empty()) {
        joined.pop_back();
    }
    FUZZ_CHECK(joined == lineFeeds);

    std::ostringstream out;
    WriteKeywordFile(out, keywords);
    FUZZ_CHECK(ReadKeywordLines(out.str()) == keywords);
    return 0;
}

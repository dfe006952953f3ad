/*
 * Reads the status code of the last reply in a raw header block, where a redirect chain leaves one
 * status line per reply. Each line starting with "HTTP/" overwrites the result, so the last such
 * line decides, even when it is malformed and gives 0.
 */
#include "client/http_status.h"

#include <algorithm>

namespace dalmiro {

namespace {

// "HTTP/1.1 200 OK" gives 200; a malformed status line gives 0.
int StatusOfLine(std::string_view line) {
    const auto space = line.find(' ');
    // At least three characters must follow the first space: "HTTP/1.1 20" has its space at 8 and
    // size 11, below 12, so it gives 0.
    if (space == std::string_view::npos || line.size() < space + 4)
        return 0;
    const std::string_view code = line.substr(space + 1, 3);
    if (!std::all_of(code.begin(), code.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return 0;
    return (code[0] - '0') * 100 + (code[1] - '0') * 10 + (code[2] - '0');
}

} // namespace

int FinalHttpStatus(std::string_view headers) {
    int status = 0;
    std::size_t start = 0;
    while (start < headers.size()) {
        std::size_t end = headers.find('\n', start);
        if (end == std::string_view::npos)
            end = headers.size();
        const std::string_view line = headers.substr(start, end - start);
        // "HTTP/1.1 302 Found" and later "HTTP/1.1 200 OK" leave 200.
        if (line.starts_with("HTTP/"))
            status = StatusOfLine(line);
        start = end + 1;
    }
    return status;
}

} // namespace dalmiro

// Reading the cookies a reply sets out of its raw header block (CollectReplyCookies) and filing
// each setting as a cookie for the host (CookieFromSetting), then writing it as the cookie
// store's line and reading that back. What must hold: one item per Set-Cookie line, each the
// line's setting up to its first ";"; a cookie is only ever filed for the host or a domain the
// host belongs to, under a path that starts with "/", with a name; and the store's line gives
// the same cookie back, or is refused as a whole.
//
// Input: a byte choosing the host the reply came from, then the header block.
#include "fuzz_check.h"
#include "net/cookie_share.h"
#include "net/cookie_store.h"
#include "net/reply_cookies.h"

#include <cstdint>
#include <vector>

namespace dalmiro::fuzz {
namespace {

constexpr std::string_view kHosts[] = {"127.0.0.1", "backoffice.example", "a.b.backoffice.example",
                                       "localhost"};
constexpr std::int64_t kNow = 1'700'000'000;

bool BelongsTo(std::string_view host, std::string_view domain) {
    return host == domain || (host.size() > domain.size() && host.ends_with(domain) &&
                              host[host.size() - domain.size() - 1] == '.');
}

void CheckCookie(std::string_view host, std::string_view setting) {
    const std::optional<Cookie> cookie = net::CookieFromSetting(host, setting, kNow);
    if (!cookie) {
        return;
    }
    FUZZ_CHECK(!cookie->name.empty());
    FUZZ_CHECK(BelongsTo(host, cookie->domain));
    FUZZ_CHECK(cookie->path.starts_with('/'));
    FUZZ_CHECK(cookie->expires >= 0);
    const std::string line = net::NetscapeLine(*cookie);
    bool plain = true;
    for (const std::string* field :
         {&cookie->domain, &cookie->path, &cookie->name, &cookie->value}) {
        plain = plain && field->find_first_of(std::string_view("\t\r\n\0", 4)) == std::string::npos;
    }
    FUZZ_CHECK(line.empty() != plain);
    if (!line.empty()) {
        const std::optional<Cookie> back = net::ParseNetscapeLine(line);
        FUZZ_CHECK(back.has_value() && *back == *cookie);
    }
}

} // namespace
} // namespace dalmiro::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace dalmiro;
    using namespace dalmiro::fuzz;
    FuzzInput input(data, size);
    const std::string_view host = kHosts[input.Byte() % std::size(kHosts)];
    const std::string_view block = input.Rest();

    const net::ReplyCookies cookies = net::CollectReplyCookies(block);
    std::size_t itemsLength = 0;
    for (const std::string& setting : cookies.settings) {
        FUZZ_CHECK(block.find(setting) != std::string_view::npos);
        FUZZ_CHECK(setting.find_first_of("\r\n") == std::string::npos);
        const std::string_view item = std::string_view(setting).substr(0, setting.find(';'));
        FUZZ_CHECK(cookies.items.compare(itemsLength, item.size() + 1, std::string(item) + ";") ==
                   0);
        itemsLength += item.size() + 1;
        CheckCookie(host, setting);
    }
    FUZZ_CHECK(cookies.items.size() == itemsLength);
    return 0;
}

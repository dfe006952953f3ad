#include "net/hosts.h"

#include <optional>

namespace dalmiro {

std::string Hosts::SignInUrl() const {
    return backOffice + "/#!/login";
}
std::string Hosts::AnnouncementUrl() const {
    return maker + "/notice.htm";
}
std::string Hosts::WebsiteUrl() const {
    return maker + "/";
}
std::string Hosts::ContactUrl() const {
    return maker + "/contact.htm";
}
std::string Hosts::CounterUrl() const {
    return maker + "/counter.htm";
}
std::string Hosts::StatusPictureUrl() const {
    return maker + "/status.gif";
}

namespace {

char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Whether the address starts with the scheme (lower case, with its "://"), ASCII case ignored,
// and has something after it.
bool StartsWithScheme(std::string_view url, std::string_view scheme) {
    if (url.size() <= scheme.size())
        return false;
    for (size_t i = 0; i < scheme.size(); ++i)
        if (LowerAscii(url[i]) != scheme[i])
            return false;
    return true;
}

// Where a web address leads: its scheme, host (both in lower case) and port.
struct WebOrigin {
    std::string scheme;
    std::string host;
    int port = 0;
    bool operator==(const WebOrigin&) const = default;
};

// The origin of an http:// or https:// address, read strictly; none for an address that is not
// one or that could be read in more than one way.
std::optional<WebOrigin> OriginOf(std::string_view url) {
    // Browsers drop or escape blanks and control characters and read "\" as "/" in web
    // addresses; an address that needs any of that is not taken.
    for (const char c : url)
        if (static_cast<unsigned char>(c) <= ' ' || c == '\x7f' || c == '\\')
            return std::nullopt;
    WebOrigin origin;
    if (StartsWithScheme(url, "http://")) {
        origin.scheme = "http";
        origin.port = 80;
    } else if (StartsWithScheme(url, "https://")) {
        origin.scheme = "https";
        origin.port = 443;
    } else {
        return std::nullopt;
    }
    url.remove_prefix(origin.scheme.size() + 3);
    std::string_view authority = url.substr(0, url.find_first_of("/?#"));
    if (const size_t colon = authority.find(':'); colon != std::string_view::npos) {
        const std::string_view port = authority.substr(colon + 1);
        if (port.empty() || port.size() > 5 ||
            port.find_first_not_of("0123456789") != std::string_view::npos)
            return std::nullopt;
        origin.port = std::stoi(std::string(port));
        if (origin.port == 0 || origin.port > 65535)
            return std::nullopt;
        authority = authority.substr(0, colon);
    }
    if (authority.empty())
        return std::nullopt;
    for (const char c : authority) {
        const char lower = LowerAscii(c);
        if (!((lower >= 'a' && lower <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '-'))
            return std::nullopt; // "@" of user info, "%", "[", non-ASCII, ...
        origin.host += lower;
    }
    return origin;
}

} // namespace

bool IsWebAddress(std::string_view url) {
    return StartsWithScheme(url, "http://") || StartsWithScheme(url, "https://");
}

bool IsOnHostOf(std::string_view url, std::string_view base) {
    const std::optional<WebOrigin> origin = OriginOf(url);
    return origin && origin == OriginOf(base);
}

std::string WithoutTrailingSlashes(std::string url) {
    while (!url.empty() && url.back() == '/')
        url.pop_back();
    return url;
}

Hosts DefaultHosts() {
    Hosts hosts;
    hosts.backOffice = "http://subway.simba.taobao.com";
    hosts.suggest = "http://suggest.taobao.com";
    hosts.search = "http://s.taobao.com";
    hosts.images = "http://img.taobaocdn.com";
    hosts.items = "http://item.taobao.com";
    hosts.maker = "http://www.dalmiro.net";
    return hosts;
}

Hosts HostsAt(const std::string& baseUrl) {
    const std::string base = WithoutTrailingSlashes(baseUrl);
    Hosts hosts;
    hosts.backOffice = base;
    hosts.suggest = base;
    hosts.search = base;
    hosts.images = base;
    hosts.items = base;
    hosts.maker = base + "/maker";
    return hosts;
}

} // namespace dalmiro

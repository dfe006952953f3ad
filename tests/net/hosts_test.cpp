// Which addresses an outside page names count as the maker's own: the scheme, host and port of
// the configured address, read the way no browser could read as another host.
#include "net/hosts.h"

#include <gtest/gtest.h>

#include <string>

namespace dalmiro {
namespace {

// A URL matches only with the same scheme, host and port as the base, on any path. Case
// differences in scheme and host and an explicit :80 still match, while userinfo, backslashes,
// escaped dots, a trailing dot, an empty, out-of-range or hexadecimal port, a missing scheme and
// any blank or control character make it fail, as does an empty URL.
TEST(IsOnHostOf, TakesOnlyTheConfiguredSchemeHostAndPort) {
    const std::string maker = DefaultHosts().maker; // http://www.dalmiro.net
    const std::string simulated = "http://127.0.0.1:4321/maker";
    const struct {
        std::string url;
        std::string base;
        bool on;
    } cases[] = {
        {"http://www.dalmiro.net/setup-1.6.exe", maker, true},
        {"http://www.dalmiro.net", maker, true},
        {"HTTP://WWW.Dalmiro.NET/Setup.exe", maker, true},
        {"http://www.dalmiro.net:80/setup.exe", maker, true},
        {"http://www.dalmiro.net?v=1.6", maker, true},
        {"http://www.dalmiro.net#download", maker, true},
        {"http://www.dalmiro.net/下载/淘词助手.exe", maker, true},
        {"http://127.0.0.1:4321/other/setup.exe", simulated, true}, // any path on the host
        // Another host, however it is dressed.
        {"http://www.dalmiro.net.evil.example/setup.exe", maker, false},
        {"http://evil.example/www.dalmiro.net/setup.exe", maker, false},
        {"http://evil.example/?http://www.dalmiro.net", maker, false},
        {"http://dalmiro.net/setup.exe", maker, false},
        {"http://download.www.dalmiro.net/setup.exe", maker, false},
        {"http://www.dalmiro.net@evil.example/setup.exe", maker, false},
        {"http://www.dalmiro.net:80@evil.example/", maker, false},
        {"http://user@www.dalmiro.net/setup.exe", maker, false},
        {"http://evil.example\\@www.dalmiro.net/", maker, false},
        {"http://www.dalmiro.net\\.evil.example/", maker, false},
        {"http://www.dalmiro.net%2eevil.example/", maker, false},
        {"http://www%2edalmiro.net/", maker, false},
        {"http://www.dalmiro.net./setup.exe", maker, false},
        {"http://[::1]/setup.exe", maker, false},
        // Another scheme or port.
        {"https://www.dalmiro.net/setup.exe", maker, false},
        {"ftp://www.dalmiro.net/setup.exe", maker, false},
        {"file://www.dalmiro.net/setup.exe", maker, false},
        {"javascript://www.dalmiro.net/%0aalert(1)", maker, false},
        {"//www.dalmiro.net/setup.exe", maker, false},
        {"www.dalmiro.net/setup.exe", maker, false},
        {"http://www.dalmiro.net:8080/setup.exe", maker, false},
        {"http://www.dalmiro.net:/setup.exe", maker, false},
        {"http://www.dalmiro.net:99999/setup.exe", maker, false},
        {"http://www.dalmiro.net:0x50/setup.exe", maker, false},
        {"http://127.0.0.1/maker/setup.exe", simulated, false},
        {"http://127.0.0.1:4322/maker/setup.exe", simulated, false},
        {"http://localhost:4321/maker/setup.exe", simulated, false},
        // Blanks and control characters that a browser would drop or escape.
        {" http://www.dalmiro.net/setup.exe", maker, false},
        {"http://www.dalmiro.net /setup.exe", maker, false},
        {"http://www.dalmiro.net/set up.exe", maker, false},
        {"http://www.dal\tmiro.net/setup.exe", maker, false},
        {"http://www.dalmiro.net/setup.exe\n", maker, false},
        {"http://", maker, false},
        {"", maker, false},
    };
    // Each URL is checked on its own against its base, and the trace names both so that a failure
    // points at the case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url + " on " + c.base);
        EXPECT_EQ(IsOnHostOf(c.url, c.base), c.on);
    }
}

} // namespace
} // namespace dalmiro

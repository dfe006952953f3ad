/*
 * Gives the simulator tests their HTTP plumbing. SetUp starts the server on a free port before
 * each test, and Get and Post each open a new httplib client to that port, send no-compression
 * headers and an optional cookie, and fold the reply into an HttpResult. RawGet speaks HTTP over a
 * bare socket, so a test can see the raw bytes and whether the connection was reset. MatchGroups
 * and Between convert a UTF-8 reply to GBK, run the client's own pattern or marker cut on it, and
 * convert the result back. SignIn takes a session straight from the server, while SignInOverHttp
 * goes through the login form.
 */
#include "sim_fixture.h"

#include "util/gbk_find.h"
#include "util/regex_matcher.h"
#include "util/text.h"
#include "util/url_encode.h"

#include <httplib.h>

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

namespace dalmiro::sim::test {
namespace {

// The Cookie header is added only for a non-empty cookie, so requests made without signing in
// carry none.
httplib::Headers RequestHeaders(const std::string& cookie) {
    // Like the program's client: no compressed replies.
    httplib::Headers headers{{"Accept-Encoding", "identity"}};
    if (!cookie.empty()) {
        headers.emplace("Cookie", cookie);
    }
    return headers;
}

HttpResult ToResult(const httplib::Result& res) {
    HttpResult out;
    // With no response at all, as when the connection fails, ok stays false and the other fields
    // keep their defaults.
    if (!res) {
        return out;
    }
    out.ok = true;
    out.status = res->status;
    out.body = res->body;
    out.setCookie = res->get_header_value("Set-Cookie");
    out.location = res->get_header_value("Location");
    out.contentType = res->get_header_value("Content-Type");
    return out;
}

// Milliseconds are split into seconds and microseconds; for example, 2500 gives 2 s and 500000 µs.
void SetTimeout(httplib::Client& client, int timeoutMs) {
    client.set_read_timeout(timeoutMs / 1000, (timeoutMs % 1000) * 1000);
    // Redirects are not followed, so a test sees the status and the Location header as the server
    // sent them.
    client.set_follow_location(false);
}

} // namespace

std::vector<std::vector<std::string>> MatchGroups(std::string_view pattern,
                                                  const std::string& utf8Reply) {
    RegexMatcher matcher;
    std::vector<std::vector<std::string>> matches;
    // The reply is read as GBK, the way the client reads it, and the captures are converted back
    // to UTF-8; a rejected pattern fails the test and yields an empty list.
    if (!matcher.Create(pattern, Utf8ToGbk(utf8Reply))) {
        ADD_FAILURE() << "pattern rejected: " << pattern;
        return matches;
    }
    // Matches and groups are counted from 1, and each inner vector holds one match's groups in
    // order.
    for (int m = 1; m <= matcher.MatchCount(); ++m) {
        std::vector<std::string> groups;
        for (int g = 1; g <= matcher.SubMatchCount(); ++g) {
            groups.push_back(GbkToUtf8(matcher.SubMatchText(m, g)));
        }
        matches.push_back(std::move(groups));
    }
    return matches;
}

std::string Between(const std::string& utf8Reply, std::string_view anchor, std::string_view left,
                    std::string_view right) {
    int position = 1;
    Text cut = ExtractBetween(Utf8ToGbk(utf8Reply), position, Gbk(anchor), Gbk(left), Gbk(right),
                              LetterCase::Ignore, CutFrom::AfterLeftMarker);
    return GbkToUtf8(cut);
}

std::string EncodeAll(std::string_view bytes) {
    // The client's byte-for-byte encoder; it treats the bytes as they are, whatever their charset.
    return PercentEncodeGbk(bytes);
}

void SimFixture::SetUp() {
    ASSERT_TRUE(server.Start());
}

HttpResult SimFixture::Get(const std::string& target, const std::string& cookieValue,
                           int timeoutMs) {
    // A new client for each call means calls made from several threads share no client object.
    httplib::Client client("127.0.0.1", server.Port());
    SetTimeout(client, timeoutMs);
    return ToResult(client.Get(target.c_str(), RequestHeaders(cookieValue)));
}

HttpResult SimFixture::Post(const std::string& target, const std::string& body,
                            const std::string& cookieValue, int timeoutMs) {
    httplib::Client client("127.0.0.1", server.Port());
    SetTimeout(client, timeoutMs);
    return ToResult(client.Post(target.c_str(), RequestHeaders(cookieValue), body,
                                "application/x-www-form-urlencoded"));
}

RawResult SimFixture::RawGet(const std::string& target) {
    RawResult out;
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) {
        ADD_FAILURE() << "no socket";
        return out;
    }
    // A ten-second receive limit keeps a server that never answers from blocking the read forever.
    timeval limit{10, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(server.Port()));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ADD_FAILURE() << "cannot connect";
        close(fd);
        return out;
    }
    // Connection: close asks the server to close after its reply, which ends the read loop below
    // when recv returns 0.
    std::string request = "GET " + target +
                          " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(server.Port()) +
                          "\r\nConnection: close\r\n\r\n";
    // MSG_NOSIGNAL makes a write to a closed connection fail with an error instead of raising
    // SIGPIPE.
    send(fd, request.data(), request.size(), MSG_NOSIGNAL);
    char buffer[65536];
    while (true) {
        ssize_t n = recv(fd, buffer, sizeof buffer, 0);
        if (n > 0) {
            out.bytes.append(buffer, static_cast<std::size_t>(n));
            continue;
        }
        // reset is set only for ECONNRESET; a clean close or a receive timeout ends the loop with
        // reset false and whatever bytes arrived.
        out.reset = n < 0 && errno == ECONNRESET;
        break;
    }
    close(fd);
    return out;
}

std::string SimFixture::SignInOverHttp() {
    SimAccount account = server.Data().Account();
    HttpResult r = Post("/login.htm", "loginId=" + EncodeAll(account.loginId) +
                                          "&password=" + EncodeAll(account.password));
    // Only the name=value pair before the first ';' is kept; without a Set-Cookie header the
    // result is empty.
    std::string pair = r.setCookie.substr(0, r.setCookie.find(';'));
    return pair;
}

void SimFixture::SignIn() {
    // Takes a session directly from the server instead of through the login form, then builds the
    // cookie in the name=id form that RequestHeaders sends.
    std::string id = server.SignIn();
    cookie = std::string(kSessionCookieName) + "=" + id;
    token = server.TokenOf(id);
}

} // namespace dalmiro::sim::test

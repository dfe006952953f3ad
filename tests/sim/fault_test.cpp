// Each misbehaviour switch does what it says, on the path it is set for only.
#include "sim_fixture.h"

#include "client/reply_patterns.h"

#include <chrono>
#include <future>

namespace dalmiro::sim::test {
namespace {

// A suggestion request with an encoded query and a callback name. Every fault here is set on its
// path, "/sug".
const std::string kSuggest = "/sug?q=%E8%BF%9E%E8%A1%A3%E8%A3%99&callback=jsonp12556";

// The Content-Length a raw reply declares, and the body bytes that followed the header.
std::pair<std::size_t, std::size_t> DeclaredAndReceived(const std::string& raw) {
    // This returns {0, 0} when the blank line or the header field is missing. It also returns {0,
    // 0} when "Content-Length: " is found only after the header, in the body.
    std::size_t headerEnd = raw.find("\r\n\r\n");
    std::size_t at = raw.find("Content-Length: ");
    if (headerEnd == std::string::npos || at == std::string::npos || at > headerEnd) {
        return {0, 0};
    }
    // 16 is the length of "Content-Length: ". stoul stops at the "\r", so "Content-Length:
    // 120\r\n" gives 120.
    std::size_t declared = std::stoul(raw.substr(at + 16));
    // The 4 bytes of "\r\n\r\n" are not body. Everything after them counts as received.
    return {declared, raw.size() - headerEnd - 4};
}

class Faults : public SimFixture {
  protected:
    void SetUp() override {
        SimFixture::SetUp();
        // This reply comes from the server with no fault set, and every test measures against it.
        // A non-empty body keeps those comparisons from passing on nothing.
        normal = Get(kSuggest).body;
        ASSERT_FALSE(normal.empty());
    }
    std::string normal;
};

TEST_F(Faults, ErrorStatusAnswersTheStatusWithAPage) {
    // Each SetFault on "/sug" replaces the one before it, as each status check in the loop shows.
    for (int status : {500, 503, 404}) {
        server.SetFault("/sug", Fault::ErrorStatus(status));
        HttpResult r = Get(kSuggest);
        EXPECT_EQ(r.status, status);
        EXPECT_NE(r.body.find(std::to_string(status)), std::string::npos);
        EXPECT_TRUE(MatchGroups(patterns::kCompletions, r.body).empty());
    }
    EXPECT_EQ(Get("/maker/").status, 200) << "other paths unaffected";
    server.ClearFault("/sug");
    // Clearing the fault gives back the exact reply from before, byte for byte.
    EXPECT_EQ(Get(kSuggest).body, normal);
}

TEST_F(Faults, TruncatedReplyDeclaresMoreThanItSends) {
    server.SetFault("/sug", Fault::Truncated());
    RawResult raw = RawGet(kSuggest);
    auto [declared, received] = DeclaredAndReceived(raw.bytes);
    EXPECT_EQ(declared, normal.size());
    // The body is cut to half the declared length with integer division: a 1001-byte reply sends
    // 500 bytes.
    EXPECT_EQ(received, normal.size() / 2);
    EXPECT_FALSE(Get(kSuggest).ok) << "a client sees an incomplete reply";
}

TEST_F(Faults, OversizedReplyKeepsItsRecordsAndSaysItsLengthOrNot) {
    for (BodyLength length : {BodyLength::Announced, BodyLength::Unannounced}) {
        const bool announced = length == BodyLength::Announced;
        SCOPED_TRACE(announced ? "announced" : "unannounced");
        // 3u << 20 is 3 MiB, which is 3,145,728 bytes. The padded body still begins with the
        // normal reply, and it yields 10 completion records.
        server.SetFault("/sug", Fault::Oversized(3u << 20, length));
        HttpResult r = Get(kSuggest);
        ASSERT_EQ(r.status, 200);
        EXPECT_TRUE(r.ok);
        EXPECT_EQ(r.body.size(), 3u << 20);
        EXPECT_EQ(r.body.substr(0, normal.size()), normal);
        EXPECT_EQ(MatchGroups(patterns::kCompletions, r.body).size(), 10u);

        const std::string raw = RawGet(kSuggest).bytes;
        const std::string header = raw.substr(0, raw.find("\r\n\r\n"));
        // The header has either Content-Length or chunked encoding, never both. Which one depends
        // on the BodyLength setting.
        EXPECT_EQ(header.find("Content-Length: ") != std::string::npos, announced);
        EXPECT_EQ(header.find("Transfer-Encoding: chunked") != std::string::npos, !announced);
    }
}

TEST_F(Faults, InvalidBytesSurroundAndSplitTheReply) {
    server.SetFault("/sug", Fault::InvalidBytes());
    HttpResult r = Get(kSuggest);
    ASSERT_EQ(r.status, 200);
    // kInvalidBytes is used as a marker; its bytes play no part in the checks.
    const std::string bad(kInvalidBytes);
    EXPECT_EQ(r.body.substr(0, bad.size()), bad);
    EXPECT_EQ(r.body.substr(r.body.size() - bad.size()), bad);
    std::string cleaned = r.body;
    // at is assigned in the condition, and each pass removes the first remaining copy until none
    // is left.
    for (std::size_t at; (at = cleaned.find(bad)) != std::string::npos;) {
        cleaned.erase(at, bad.size());
    }
    EXPECT_EQ(cleaned, normal);
    // There are three copies: one at the start, one at the end and one splitting the body.
    EXPECT_EQ(r.body.size(), normal.size() + 3 * bad.size());
}

TEST_F(Faults, ResetConnectionSendsNothing) {
    server.SetFault("/sug", Fault::Reset());
    RawResult raw = RawGet(kSuggest);
    // The connection is reset before any byte is sent, and the next request to another path is
    // still answered.
    EXPECT_TRUE(raw.reset);
    EXPECT_EQ(raw.bytes, "");
    EXPECT_FALSE(Get(kSuggest).ok);
    EXPECT_EQ(Get("/maker/").status, 200) << "the server goes on answering";
}

TEST_F(Faults, HangHoldsTheRequestUntilTheServerStops) {
    server.SetFault("/sug", Fault::Hang());
    // The client waits up to 60 seconds, far longer than the wait for the held count, so the
    // request stays open while the server holds it.
    auto held = std::async(std::launch::async, [&] { return Get(kSuggest, "", 60'000); });
    // The limits only keep a broken build from hanging.
    EXPECT_TRUE(server.WaitForHeldRequests(1, std::chrono::seconds(10)));
    // The held request occupies one worker only; the next one to the path is held as well.
    EXPECT_EQ(Get("/maker/").status, 200);
    auto second = std::async(std::launch::async, [&] { return Get(kSuggest, "", 60'000); });
    EXPECT_TRUE(server.WaitForHeldRequests(2, std::chrono::seconds(10)));
    // The futures can only finish after this call, so calling get() before it would block the
    // test.
    server.Stop(); // releases the held requests
    EXPECT_NE(held.get().body, normal);
    EXPECT_NE(second.get().body, normal);
}

TEST_F(Faults, AHangWithAHoldLetsTheRequestGoWithoutItsReply) {
    server.SetFault("/sug", Fault::Hang(200));
    // The parsed form of "hang:200" holds 200 ms, matching Fault::Hang(200).
    EXPECT_EQ(ParseFault("hang:200")->holdMs, 200);
    // The client waits longer than the hold; the limit only keeps a broken build from hanging.
    HttpResult r = Get(kSuggest, "", 60'000);
    EXPECT_EQ(r.status, 503) << "the service let it go; the client did not give up";
    EXPECT_NE(r.body, normal);
    EXPECT_TRUE(MatchGroups(patterns::kCompletions, r.body).empty());
    EXPECT_EQ(Get("/maker/").status, 200) << "the worker that held it answers again";
}

TEST_F(Faults, EmptyReplyIsAWholeReplyWithNothingInIt) {
    // The content type is read before the fault is set, so the empty reply can be compared with
    // the path's normal type.
    const std::string contentType = Get(kSuggest).contentType;
    ASSERT_FALSE(contentType.empty());
    server.SetFault("/sug", Fault::Empty());
    RawResult raw = RawGet(kSuggest);
    auto [declared, received] = DeclaredAndReceived(raw.bytes);
    // Content-Length: 0 is declared, so a client reads a finished reply with an empty body, not a
    // truncated one.
    EXPECT_EQ(declared, 0u);
    EXPECT_EQ(received, 0u);
    HttpResult r = Get(kSuggest);
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, "");
    EXPECT_EQ(r.contentType, contentType) << "the path's own content type";
}

TEST_F(Faults, AFaultForANumberOfRepliesSpoilsThatManyOnAnyPath) {
    Fault fault = Fault::ErrorStatus(502);
    fault.replies = 2;
    // The reply count is shared across paths under "*": the first two requests fail whichever
    // paths they go to, and requests after that get normal replies.
    server.SetFault("*", fault);
    EXPECT_EQ(Get(kSuggest).status, 502);
    EXPECT_EQ(Get("/maker/").status, 502);
    EXPECT_EQ(Get(kSuggest).body, normal);
    EXPECT_EQ(Get("/maker/").status, 200);
}

TEST_F(Faults, DelayedReplyArrivesWhole) {
    server.SetFault("/sug", Fault::Delay(200));
    EXPECT_EQ(Get(kSuggest).body, normal);
    server.SetFault("/sug", Fault::Delay(20'000));
    // The client's 300 ms limit ends long before the 20-second delay, so no reply arrives in time.
    EXPECT_FALSE(Get(kSuggest, "", 300).ok) << "no reply before the delay has passed";
    server.Stop(); // a waiting delay does not hold up the stop
}

TEST_F(Faults, WildcardAppliesToEveryPathUnlessOneIsSetForThePath) {
    server.SetFault("*", Fault::ErrorStatus(502));
    // A path's own fault wins over "*", even a 1 ms delay. The match is exact, so
    // "/maker/notice.htm" still gets the wildcard fault.
    server.SetFault("/maker/", Fault::Delay(1));
    EXPECT_EQ(Get(kSuggest).status, 502);
    EXPECT_EQ(Get("/maker/notice.htm").status, 502);
    EXPECT_EQ(Get("/maker/").status, 200);
    // ClearFaults removes the wildcard too, unlike ClearFault for one path.
    server.ClearFaults();
    EXPECT_EQ(Get(kSuggest).status, 200);
}

TEST_F(Faults, FailedBackOfficeCallsChangeNothing) {
    SignIn();
    // A bid update of two keywords: the switches apply to it as to any request.
    SimKeyword keyword = server.Data().Campaigns()[0].items[0].keywords[0];
    SimKeyword other = server.Data().Campaigns()[0].items[0].keywords[1];
    const std::string body = "keywords=" +
                             EncodeAll("[{\"keywordId\":\"" + keyword.keywordId +
                                       "\",\"maxPrice\":999},{\"keywordId\":\"" + other.keywordId +
                                       "\",\"maxPrice\":998}]") +
                             "&token=" + token;
    // An error status or a reset leaves both stored bids unchanged.
    for (Fault fault : {Fault::ErrorStatus(), Fault::Reset()}) {
        server.SetFault("/bidword/updatePrice.htm", fault);
        Post("/bidword/updatePrice.htm", body, cookie);
        EXPECT_EQ(server.Data().FindKeyword(keyword.keywordId)->maxPriceFen, keyword.maxPriceFen);
        EXPECT_EQ(server.Data().FindKeyword(other.keywordId)->maxPriceFen, other.maxPriceFen);
    }
    // A reply mangled on the way out was still carried out.
    server.SetFault("/bidword/updatePrice.htm", Fault::Truncated());
    // The truncated fault spoils only the outgoing reply, so both bids are stored.
    Post("/bidword/updatePrice.htm", body, cookie);
    EXPECT_EQ(server.Data().FindKeyword(keyword.keywordId)->maxPriceFen, 999);
    EXPECT_EQ(server.Data().FindKeyword(other.keywordId)->maxPriceFen, 998);
}

TEST(FaultOption, ParsesTheOptionText) {
    struct Case {
        const char* text;
        bool valid;
        FaultKind kind;
        int delayMs;
        int status;
        std::size_t size;
    } cases[] = {
        {"delay:2000", true, FaultKind::kNone, 2000, 500, 6u << 20},
        {"hang", true, FaultKind::kHang, 0, 500, 6u << 20},
        {"status", true, FaultKind::kErrorStatus, 0, 500, 6u << 20},
        {"status:503", true, FaultKind::kErrorStatus, 0, 503, 6u << 20},
        {"truncate", true, FaultKind::kTruncate, 0, 500, 6u << 20},
        {"oversize", true, FaultKind::kOversize, 0, 500, 6u << 20},
        {"oversize:1024", true, FaultKind::kOversize, 0, 500, 1024},
        {"oversize-chunked:2048", true, FaultKind::kOversize, 0, 500, 2048},
        {"oversize-chunked:x", false, FaultKind::kNone, 0, 0, 0},
        {"invalid", true, FaultKind::kInvalidBytes, 0, 500, 6u << 20},
        {"reset", true, FaultKind::kReset, 0, 500, 6u << 20},
        {"delay:500+truncate", true, FaultKind::kTruncate, 500, 500, 6u << 20},
        {"", false, FaultKind::kNone, 0, 0, 0},
        {"delay", false, FaultKind::kNone, 0, 0, 0},
        {"delay:-1", false, FaultKind::kNone, 0, 0, 0},
        {"delay:1x", false, FaultKind::kNone, 0, 0, 0},
        {"status:42", false, FaultKind::kNone, 0, 0, 0},
        {"hang:1", true, FaultKind::kHang, 0, 500, 6u << 20},
        {"hang:x", false, FaultKind::kNone, 0, 0, 0},
        {"empty", true, FaultKind::kEmpty, 0, 500, 6u << 20},
        {"empty:1", false, FaultKind::kNone, 0, 0, 0},
        {"explode", false, FaultKind::kNone, 0, 0, 0},
        {"reset+", false, FaultKind::kNone, 0, 0, 0},
    };
    for (const Case& c : cases) {
        std::optional<Fault> f = ParseFault(c.text);
        ASSERT_EQ(f.has_value(), c.valid) << c.text;
        if (!f) {
            continue;
        }
        EXPECT_EQ(f->kind, c.kind) << c.text;
        EXPECT_EQ(f->delayMs, c.delayMs) << c.text;
        EXPECT_EQ(f->status, c.status) << c.text;
        EXPECT_EQ(f->size, c.size) << c.text;
        // Only texts starting with "oversize-chunked" give an Unannounced length. Every other
        // valid text gives an announced one.
        EXPECT_EQ(f->length == BodyLength::Unannounced,
                  std::string_view(c.text).starts_with("oversize-chunked"))
            << c.text;
    }
}

} // namespace
} // namespace dalmiro::sim::test

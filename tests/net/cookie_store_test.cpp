/*
 * Exercises the process-wide cookie store through InsertCookie, RemoveCookie, AllCookies and
 * ClearCookies, together with the cookie share from net::ProcessCookieShare and the Netscape line
 * conversion. The store is global state, so the fixture empties it around every test, and the
 * removal test empties it again for each case. Inserting a cookie with the same domain, path and
 * name replaces the earlier one. Cookies that cannot be written as one tab-separated line are
 * refused. Listeners added with AddCookieListener hear only of cookies stored through the share
 * and announced by ReportChanges, and only when a cookie is new or its value changed; direct
 * inserts and removals stay silent.
 */
#include "net/cookie_share.h"
#include "net/cookie_store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>

namespace dalmiro {
namespace {

// Sets only domain, name and value. Every other field keeps the Cookie default, which the
// NetscapeLine test shows as host-only, path "/", not secure, not HttpOnly and expiry 0.
Cookie MakeCookie(std::string domain, std::string name, std::string value) {
    Cookie c;
    c.domain = std::move(domain);
    c.name = std::move(name);
    c.value = std::move(value);
    return c;
}

class CookieStoreTest : public ::testing::Test {
  protected:
    // The store outlives each test, so clearing it on both sides keeps one test's cookies from
    // reaching the next.
    void SetUp() override { ClearCookies(); }
    void TearDown() override { ClearCookies(); }
};

// Each cookie differs in one way: domain-wide scope, a non-default path, the secure and HttpOnly
// flags with an expiry, or an empty value. Each must come back equal in every field compared by
// operator==.
TEST_F(CookieStoreTest, InsertedCookiesComeBackWithEveryField) {
    Cookie hostOnly = MakeCookie("shop.example.com", "sid", "abc");
    Cookie wide = MakeCookie("example.com", "cna", "x y");
    wide.hostOnly = false;
    wide.path = "/list";
    Cookie guarded = MakeCookie("example.com", "tk", "7");
    guarded.httpOnly = true;
    guarded.secure = true;
    // 4,000,000,000 is above 2,147,483,647, the largest signed 32-bit value, so the expiry must be
    // kept at full width to compare equal.
    guarded.expires = 4'000'000'000;
    // An empty value is accepted; only an empty domain or name is refused, as the next test shows.
    Cookie empty = MakeCookie("example.com", "blank", "");
    const std::vector<Cookie> inserted = {hostOnly, wide, guarded, empty};
    for (const Cookie& c : inserted) {
        InsertCookie(c);
    }
    std::vector<Cookie> all = AllCookies();
    // The size is checked first, so a duplicate or an extra cookie fails even when every find
    // below succeeds.
    ASSERT_EQ(all.size(), inserted.size());
    for (const Cookie& c : inserted) {
        SCOPED_TRACE(c.name);
        EXPECT_NE(std::find(all.begin(), all.end(), c), all.end());
    }
}

TEST_F(CookieStoreTest, SameDomainPathAndNameReplacesAndClearEmpties) {
    InsertCookie(MakeCookie("h.com", "a", "1"));
    // Same domain, default path "/" and name: "2" replaces "1" instead of adding a second cookie.
    InsertCookie(MakeCookie("h.com", "a", "2"));
    Cookie otherPath = MakeCookie("h.com", "a", "3");
    otherPath.path = "/x";
    // Path "/x" is a separate slot, so the store ends with 2 cookies, not 3 and not 1.
    InsertCookie(otherPath);
    std::vector<Cookie> all = AllCookies();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_NE(std::find(all.begin(), all.end(), MakeCookie("h.com", "a", "2")), all.end());
    EXPECT_NE(std::find(all.begin(), all.end(), otherPath), all.end());
    ClearCookies();
    EXPECT_TRUE(AllCookies().empty());
}

// A tab would split a field, CR or LF would end the line, and an empty domain or name would leave
// a field blank, so none of these may be filed.
TEST_F(CookieStoreTest, CookiesTheLineFormatCannotCarryAreRefused) {
    InsertCookie(MakeCookie("h.com", "a", "tab\there"));
    InsertCookie(MakeCookie("h.com", "b", "line\r\nbreak"));
    InsertCookie(MakeCookie("", "c", "1"));
    InsertCookie(MakeCookie("h.com", "", "1"));
    // A zero byte would end the line the cookie engine reads: "zero" or "cut" would be filed.
    InsertCookie(MakeCookie("h.com", std::string("zero\0name", 9), "1"));
    // The length argument 9 keeps the zero byte inside the string; a plain literal would stop at
    // it and lose the case.
    InsertCookie(MakeCookie("h.com", "d", std::string("cut\0value", 9)));
    // Nothing is filed, including no cookie cut short at the zero byte.
    EXPECT_TRUE(AllCookies().empty());
}

TEST_F(CookieStoreTest, ListenersHearOfReplyCookiesButNotOfInsertedOnes) {
    std::vector<Cookie> heard;
    const int id = AddCookieListener([&heard](const Cookie& c) { heard.push_back(c); });
    const auto store = net::ProcessCookieShare();

    // A direct insert is not announced, even after ReportChanges runs.
    InsertCookie(MakeCookie("h.com", "browser", "1"));
    store->ReportChanges();
    EXPECT_TRUE(heard.empty());

    // A cookie stored through the share is announced at the next ReportChanges, exactly once.
    store->Store(MakeCookie("h.com", "reply", "1"));
    store->ReportChanges();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0], MakeCookie("h.com", "reply", "1"));

    // Unchanged: nothing new. Changed value: told again.
    store->ReportChanges();
    EXPECT_EQ(heard.size(), 1u);
    // The same slot with a new value counts as a change and is announced again.
    store->Store(MakeCookie("h.com", "reply", "2"));
    store->ReportChanges();
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[1].value, "2");

    // Once removed, the listener hears of nothing further, even of a new cookie.
    RemoveCookieListener(id);
    store->Store(MakeCookie("h.com", "later", "1"));
    store->ReportChanges();
    EXPECT_EQ(heard.size(), 2u);
}

// The browser view drops a cookie (signing out, switching account) or hands over one that has
// expired: the store gives up the cookie of that slot, and only that one.
TEST_F(CookieStoreTest, RemovalsTakeOnlyTheirOwnCookie) {
    // The non-default path "/bp" lets the "another path" case differ from the held cookie.
    Cookie held = MakeCookie("shop.example.com", "sid", "s1");
    held.path = "/bp";
    // Same slot as held, but secure, HttpOnly and with an expiry, so that removal is shown to
    // ignore those flags.
    Cookie guarded = held;
    guarded.secure = true;
    guarded.httpOnly = true;
    guarded.expires = 4'000'000'000;
    // Copies held and applies one edit, so each given cookie differs from held only in the fields
    // named by its case.
    auto changed = [&held](auto change) {
        Cookie c = held;
        change(c);
        return c;
    };
    // Remove calls RemoveCookie; InsertExpired inserts a cookie whose expiry is already past,
    // which must empty that slot instead of filing the cookie.
    enum class Way { Remove, InsertExpired };
    const struct {
        const char* name;
        Cookie stored;
        Way way;
        Cookie given;
        // True when the stored cookie must survive the removal.
        bool stays;
    } cases[] = {
        {"removed as held", held, Way::Remove, held, false},
        {"removed with its flags unknown to the notice", guarded, Way::Remove,
         changed([](Cookie& c) { c.secure = false; }), false},
        {"a newer value stays", held, Way::Remove, changed([](Cookie& c) { c.value = "old"; }),
         true},
        {"another path stays", held, Way::Remove, changed([](Cookie& c) { c.path = "/"; }), true},
        {"another scope stays", held, Way::Remove, changed([](Cookie& c) { c.hostOnly = false; }),
         true},
        {"another host stays", held, Way::Remove,
         changed([](Cookie& c) { c.domain = "example.com"; }), true},
        {"expired, any value", guarded, Way::InsertExpired, changed([](Cookie& c) {
             // The value differs from the stored one and expiry 1 is long past, yet the slot is
             // emptied: an expired insert removes the cookie whatever its value, unlike
             // RemoveCookie with a different value.
             c.value = "deleted";
             c.expires = 1;
         }),
         false},
        {"expired a moment ago", held, Way::InsertExpired,
         changed([](Cookie& c) { c.expires = std::time(nullptr) - 1; }), false},
        {"expired on another path", held, Way::InsertExpired, changed([](Cookie& c) {
             // A different path is a different slot, so the stored cookie stays, and the expected
             // size of 2 shows the expired cookie is not filed either.
             c.path = "/";
             c.expires = 1;
         }),
         true},
    };
    std::vector<Cookie> heard;
    const int id = AddCookieListener([&heard](const Cookie& c) { heard.push_back(c); });
    // Same host as the cases but a different name. It must survive every case, which shows that a
    // removal takes only its own slot.
    const Cookie bystander = MakeCookie("shop.example.com", "cna", "7");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty store, so one case's removal cannot satisfy the next
        // case.
        ClearCookies();
        InsertCookie(bystander);
        InsertCookie(c.stored);
        if (c.way == Way::Remove) {
            RemoveCookie(c.given);
        } else {
            InsertCookie(c.given);
        }
        std::vector<Cookie> expected = {bystander};
        if (c.stays) {
            expected.push_back(c.stored);
        }
        std::vector<Cookie> all = AllCookies();
        EXPECT_EQ(all.size(), expected.size());
        for (const Cookie& e : expected) {
            EXPECT_NE(std::find(all.begin(), all.end(), e), all.end()) << e.name;
        }
        // Runs ReportChanges after every case, so any notice caused by a removal would reach heard
        // before the final check.
        net::ProcessCookieShare()->ReportChanges();
    }
    RemoveCookieListener(id);
    EXPECT_TRUE(heard.empty()); // the bridge would echo the removal back
}

TEST(NetscapeLine, WritesHostOnlyAndHttpOnlyAsTheCookieEngineReadsThem) {
    Cookie c = MakeCookie("h.com", "a", "1");
    // Fields in order: domain, subdomain flag, path, secure, expiry, name and value. A host-only
    // cookie writes FALSE in the subdomain flag.
    EXPECT_EQ(net::NetscapeLine(c), "h.com\tFALSE\t/\tFALSE\t0\ta\t1");
    c.hostOnly = false;
    c.httpOnly = true;
    c.secure = true;
    c.expires = 99;
    // A domain-wide cookie gets a leading dot and TRUE, and HttpOnly is carried as a "#HttpOnly_"
    // prefix on the domain.
    EXPECT_EQ(net::NetscapeLine(c), "#HttpOnly_.h.com\tTRUE\t/\tTRUE\t99\ta\t1");
    // Parsing restores every field, hostOnly and httpOnly included, from the prefix and the dot.
    EXPECT_EQ(net::ParseNetscapeLine(net::NetscapeLine(c)), c);
    // A plain comment line without the HttpOnly prefix is no cookie.
    EXPECT_EQ(net::ParseNetscapeLine("# Netscape HTTP Cookie File"), std::nullopt);
}

} // namespace
} // namespace dalmiro

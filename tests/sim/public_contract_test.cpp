// The public services' replies: suggestions read with the client's completion pattern, the search
// page's item count cut with its markers, item pages and pictures.
#include "sim_fixture.h"

#include "client/reply_patterns.h"
#include "sim/public_routes.h"
#include "util/gbk_find.h"
#include "util/numbers.h"
#include "util/text.h"

namespace dalmiro::sim::test {
namespace {

// Builds the suggestion request with the keyword percent-encoded byte for byte and the callback
// name jsonp12556, which the tests below expect the reply to open with.
std::string SuggestTarget(const std::string& keyword) {
    return "/sug?code=utf-8&q=" + EncodeAll(keyword) +
           "&_ksTS=1391415790937_12555&callback=jsonp12556&k=1&area=c2c&bucketid=19";
}

std::string SearchTarget(const std::string& keyword) {
    // The search page's query holds the keyword as percent-encoded GBK.
    return "/search?initiative_id=staobaoz_20131208&js=1&q=" + EncodeAll(Utf8ToGbk(keyword));
}

// The item count as the client reads it off the GBK page: the figure closed by the units marker,
// in ten-thousands when that marker is preceded by the 万 of the ten-thousands marker.
long long ReadItemCount(const std::string& gbkPage) {
    // The cut begins at position 1, compares the markers as GBK bytes like the page, and ignores
    // letter case.
    int position = 1;
    Text figure = ExtractBetween(gbkPage, position, Gbk(patterns::kItemCountAnchor),
                                 Gbk(patterns::kItemCountLeft), Gbk(patterns::kItemCountRightUnits),
                                 LetterCase::Ignore, CutFrom::AfterLeftMarker);
    const std::string tenThousands(patterns::kItemCountRightTenThousands);
    const std::string units(patterns::kItemCountRightUnits);
    // The prefix is what the ten-thousands marker holds before the units marker it ends with,
    // found by dropping the units marker's length from its end.
    const Text unit = Gbk(tenThousands.substr(0, tenThousands.size() - units.size()));
    const bool inTenThousands = figure.ends_with(unit);
    // A page showing 12.5万 cuts to 12.5万, which ends with that prefix, so the result is 12.5 ×
    // 10000 = 125000; a page showing 1234 gives 1234 × 1.
    return static_cast<long long>(TextToNumber(figure) * (inTenThousands ? 10000 : 1));
}

using PublicContract = SimFixture;

TEST_F(PublicContract, SuggestionsCarryMarkupAndCounts) {
    const std::string keyword = "连衣裙";
    HttpResult r = Get(SuggestTarget(keyword));
    ASSERT_EQ(r.status, 200);
    // rfind at position 0 checks that the body starts with the callback name and its opening
    // parenthesis.
    EXPECT_EQ(r.body.rfind("jsonp12556(", 0), 0u);
    auto matches = MatchGroups(patterns::kCompletions, r.body);
    auto expected = server.Data().Suggestions(keyword);
    ASSERT_EQ(matches.size(), expected.size());
    // The derived data gives ten suggestions per keyword, so an empty or short list fails here
    // even when both sizes agree.
    ASSERT_EQ(matches.size(), 10u);
    for (std::size_t i = 0; i < matches.size(); ++i) {
        // The pattern's first group holds the typed text, the markup and the highlighted text as
        // one string, so the markup must appear exactly as served.
        EXPECT_EQ(matches[i][0], expected[i].typed + expected[i].open + expected[i].highlighted +
                                     expected[i].close);
        // The service's two spellings of the markup: lower case, or capitals.
        EXPECT_TRUE((expected[i].open == "<b>" && expected[i].close == "<\\/b>") ||
                    (expected[i].open == "<B>" && expected[i].close == "<\\/B>"));
    }
    // The first suggestion's count must appear as a quoted string that closes its entry, such as
    // "123"].
    EXPECT_NE(r.body.find("\"" + std::to_string(expected[0].count) + "\"]"), std::string::npos);
}

TEST_F(PublicContract, SuggestionsServeASetListAndNoneForAnEmptyKeyword) {
    // Set suggestions replace the derived ones; the first two take the default markup, and the
    // third names its own opening and closing text.
    server.Data().SetSuggestions(
        "长裙",
        {{"长裙", "夏", 5}, {"长裙", "显瘦 女", 123456}, {"长裙", "Ins", 7, "<B>", "</b>"}});
    auto set = MatchGroups(patterns::kCompletions, Get(SuggestTarget("长裙")).body);
    ASSERT_EQ(set.size(), 3u);
    // The default markup is lower case, with the slash of the closing tag escaped.
    EXPECT_EQ(set[1][0], "长裙<b>显瘦 女<\\/b>");
    EXPECT_EQ(set[2][0], "长裙<B>Ins</b>") << "markup spelled as set";
    // An empty keyword yields no completions at all.
    EXPECT_TRUE(MatchGroups(patterns::kCompletions, Get(SuggestTarget("")).body).empty());
}

TEST_F(PublicContract, SuggestCallbackIsAPlainNameOnly) {
    // Only a plain name is echoed as the callback; a name holding markup is replaced by jsonp, and
    // with no callback the reply is bare JSON starting with its result member.
    struct Case {
        std::string query;
        std::string start;
    } cases[] = {
        {"callback=jsonp12556", "jsonp12556({"},
        {"callback=%3Cscript%3E", "jsonp({"},
        {"", "{\"result\""},
    };
    for (const Case& c : cases) {
        HttpResult r = Get("/sug?q=" + EncodeAll("裙") + "&" + c.query);
        EXPECT_EQ(r.body.rfind(c.start, 0), 0u) << c.query << ": " << r.body.substr(0, 40);
    }
}

// From 10000 up the count is shown in 万 with one decimal, so 10000 reads 1.0万 and 125000 reads
// 12.5万, while 9999 stays in units; the keyword 一万 puts a 万 on the page, yet its count of 42 must
// still read in units.
TEST_F(PublicContract, SearchPageCountInUnitsAndTenThousands) {
    struct Case {
        std::string keyword;
        long long count;
        std::string shown;
    } cases[] = {
        {"雪纺连衣裙", 1234, "1234"},
        {"碎花长裙", 125000, "12.5万"},
        {"韩版长裙", 10000, "1.0万"},
        {"夏季长裙", 9999, "9999"},
        {"长裙", 0, "0"},
        {"一万", 42, "42"},
    };
    for (const Case& c : cases) {
        server.Data().SetItemCount(c.keyword, c.count);
        HttpResult r = Get(SearchTarget(c.keyword));
        ASSERT_EQ(r.status, 200);
        // The page is declared GBK, matching the GBK keyword in the query.
        EXPECT_NE(r.contentType.find("GBK"), std::string::npos);
        EXPECT_EQ(ItemCountText(c.count), c.shown);
        EXPECT_NE(r.body.find(Utf8ToGbk("共 <span class=\"num\">" + c.shown + "</span> 件宝贝")),
                  std::string::npos)
            << c.keyword;
        // Reading the shown text back must recover the exact count, e.g. 1.0万 gives 10000.
        EXPECT_EQ(ReadItemCount(r.body), c.count) << c.keyword;
        // The first item's buyers are counted in 万 as well, whatever unit the item count has.
        EXPECT_NE(r.body.find(Utf8ToGbk("万</span>人付款")), std::string::npos) << c.keyword;
    }
}

TEST_F(PublicContract, SearchPageWithoutCount) {
    // kNoItemCount makes the page report that nothing was found instead of showing a count.
    server.Data().SetItemCount("无人问津", kNoItemCount);
    HttpResult r = Get(SearchTarget("无人问津"));
    ASSERT_EQ(r.status, 200);
    EXPECT_NE(r.body.find(Utf8ToGbk("没有找到")), std::string::npos);
    // Neither the anchor nor the units marker may appear, so the client's cut has nothing to read
    // a figure from.
    EXPECT_EQ(r.body.find(Utf8ToGbk(std::string(patterns::kItemCountAnchor))), std::string::npos);
    EXPECT_EQ(r.body.find(Utf8ToGbk(std::string(patterns::kItemCountRightUnits))),
              std::string::npos);
}

TEST_F(PublicContract, SearchPageCountsFollowTheKeyword) {
    for (const std::string keyword : {"连衣裙", "雪纺", "碎花半身裙", "T恤", "韩版修身长裙"}) {
        HttpResult r = Get(SearchTarget(keyword));
        // No count is set for these keywords, so the page must show the count derived from the
        // keyword itself.
        EXPECT_EQ(ReadItemCount(r.body), DerivedItemCount(keyword)) << keyword;
        // The page names the keyword, so it was read from the GBK query.
        EXPECT_NE(r.body.find(Utf8ToGbk(keyword)), std::string::npos);
    }
}

TEST_F(PublicContract, SearchPageEscapesTheKeyword) {
    HttpResult r = Get(SearchTarget("<script>\"x"));
    // The keyword must not reach the page raw; its angle brackets and its quote come back as
    // entities.
    EXPECT_EQ(r.body.find("<script>"), std::string::npos);
    EXPECT_NE(r.body.find("&lt;script&gt;&quot;x"), std::string::npos);
}

TEST_F(PublicContract, ItemPagesAndPictures) {
    const SimItem item = server.Data().Campaigns()[0].items[0];
    // The item page must show the item's title and link its picture under the /bao/uploaded
    // prefix.
    HttpResult page = Get("/item.htm?id=" + item.itemId);
    EXPECT_EQ(page.status, 200);
    EXPECT_NE(page.body.find(item.title), std::string::npos);
    EXPECT_NE(page.body.find("/bao/uploaded" + item.imgUrl), std::string::npos);

    HttpResult picture = Get("/bao/uploaded" + item.imgUrl);
    EXPECT_EQ(picture.status, 200);
    EXPECT_EQ(picture.contentType, "image/png");
    // The picture starts with the eight-byte PNG signature.
    EXPECT_EQ(picture.body.substr(0, 8), "\x89PNG\r\n\x1a\n");
    // The same path gives identical bytes on a second request, and another path gives different
    // bytes.
    EXPECT_EQ(Get("/bao/uploaded" + item.imgUrl).body, picture.body);
    EXPECT_NE(Get("/bao/uploaded/i1/other.png").body, picture.body);

    // An empty id or one holding letters is not found, while an all-digit id gets a page.
    EXPECT_EQ(Get("/item.htm?id=").status, 404);
    EXPECT_EQ(Get("/item.htm?id=12ab").status, 404);
    EXPECT_EQ(Get("/item.htm?id=500000000001").status, 200);
}

TEST_F(PublicContract, UnknownPathIsNotFound) {
    EXPECT_EQ(Get("/no/such/page.htm").status, 404);
    // The picture prefix without a file name is not found either.
    EXPECT_EQ(Get("/bao/uploaded/").status, 404);
}

} // namespace
} // namespace dalmiro::sim::test

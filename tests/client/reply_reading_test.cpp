// The pure readings of the public services' replies: a completion without its highlighting, and
// the item count of a search page.
#include "client/item_count.h"
#include "client/suggestions.h"

#include <gtest/gtest.h>

#include <optional>

namespace dalmiro {
namespace {

TEST(WithoutCompletionMarkup, RemovesOpeningThenEscapedClosingTags) {
    const struct {
        const char* completion; // UTF-8; read as GBK
        const char* cleaned;
    } cases[] = {
        {R"(连衣裙<b>夏季<\/b>)", "连衣裙夏季"},
        {R"(<B>长裙<\/B> 女)", "长裙 女"},
        // Only the escaped closing tag is markup; a plain one stays in the word.
        {"裙<b>子</b>", "裙子</b>"},
        // One pass each, opening tags first: what a removal joins is not looked at again...
        {"<<b>b>", "<b>"},
        // ...except that the closing tags are removed after the opening ones.
        {R"(<\<b>/b>)", ""},
        {"没有标记", "没有标记"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GbkToUtf8(WithoutCompletionMarkup(Gbk(c.completion))), c.cleaned) << c.completion;
}

TEST(ItemCountOfPage, ReadsTheCountBetweenItsMarkers) {
    const struct {
        const char* name;
        Text page; // GBK
        std::optional<long long> count;
    } cases[] = {
        {"in units", Gbk(R"(<div class="total">共 <span class="num">1234</span> 件宝贝</div>)"),
         1234},
        {"in ten-thousands", Gbk(R"(共 <span class="num">12.3万</span> 件宝贝)"), 123000},
        {"truncated toward zero", Gbk("共 <span>1.23456万</span> 件宝贝"), 12345},
        {"markers in another letter case", Gbk("共 <SPAN class=n>56</SPAN> 件宝贝"), 56},
        {"the 万 marker in another letter case", Gbk("共 <SPAN>2.5万</SPAN> 件宝贝"), 25000},
        // Only the marker that closes the count decides its unit: a "万<" elsewhere on the page,
        // before or after the count, or a later count in 万, leaves a count in units as it is.
        {"万 after the count", Gbk("共 <span>1234</span> 件宝贝 <em>约1万</em>人付款"), 1234},
        {"万 before the count", Gbk("<em>1万</em> 共 <span>1234</span> 件宝贝"), 1234},
        {"a later count in 万", Gbk("共 <span>1234</span> 件宝贝 共 <span>5万</span> 件宝贝"),
         1234},
        // 万 is a whole character: here the bytes CD F2 before the marker are the second byte of
        // one character and a lone byte, not 万.
        {"GBK character boundaries", Gbk("共 <span>7") + "\x81\xCD\xF2" + Gbk("</span> 件宝贝"), 7},
        {"no closing marker", Gbk("共 <span>789 件"), 789},
        {"万 without its closing marker", Gbk("共 <span>12.3万 件宝贝"), 12},
        {"an empty figure", Gbk("共 <span></span> 件宝贝"), 0},
        {"no 共 <span", Gbk("<span>1234</span> 件宝贝"), std::nullopt},
        {"no '>' after 共 <span", Gbk("<b>1234</b> 件宝贝 共 <span"), std::nullopt},
        {"an empty page", "", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ItemCountOfPage(c.page), c.count) << c.name;
}

} // namespace
} // namespace dalmiro

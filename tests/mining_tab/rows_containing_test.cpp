// Which keywords contain a word: the search of "去除包含关键词".
#include "mining_tab/rows_containing.h"

#include <gtest/gtest.h>

namespace dalmiro {
namespace {

TEST(RowsContaining, AMatchIsExactAndNeverStartsInsideAChineseCharacter) {
    // 癮 is B0 61 in GBK: its second byte is the letter a.
    const Text addicted = "\xB0\x61";
    const struct {
        const char* name;
        std::vector<Text> keywords;
        Text word;
        std::vector<int> rows;
    } cases[] = {
        {"a Chinese word", {Gbk("连衣裙"), Gbk("衬衫"), Gbk("半身裙")}, Gbk("裙"), {0, 2}},
        {"letter case counts", {"Apple", "banana", "APPLE"}, "a", {1}},
        {"adjacent matches", {"xa", "ya", "b", "ab"}, "a", {0, 1, 3}},
        {"a trail byte that looks like the word", {addicted, "a" + addicted}, "a", {1}},
        {"a word of two characters",
         {Gbk("雪纺连衣裙"), Gbk("连衣"), Gbk("衣连")},
         Gbk("连衣"),
         {0, 1}},
        {"an empty keyword contains nothing", {"", "a"}, "a", {1}},
        {"an empty word is contained in nothing", {"", "a"}, "", {}},
        {"no keywords", {}, "a", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RowsContaining(c.keywords, c.word), c.rows);
    }
}

} // namespace
} // namespace dalmiro

// Which bids an undo of the latest batch puts back, from the batch's recorded changes and the
// bids the back office holds now.
#include "ranking_window/batch_bid_undo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dalmiro {
namespace {

// Builds a recorded change of batch 7 with the source "批量出价". oldFen is empty when the bid before
// the batch was not known.
BidChange Changed(std::string keywordId, std::string keyword, std::optional<long long> oldFen,
                  long long newFen) {
    BidChange change;
    change.source = Gbk("批量出价");
    change.batch = 7;
    change.keywordId = std::move(keywordId);
    change.keyword = Gbk(keyword);
    change.oldBidFen = oldFen;
    change.newBidFen = newFen;
    return change;
}

// Converts the UTF-8 literals into the GBK Text that the plan reports keywords in.
std::vector<Text> Keywords(std::initializer_list<const char*> words) {
    std::vector<Text> keywords;
    for (const char* word : words)
        keywords.push_back(Gbk(word));
    return keywords;
}

// A keyword is restored to its first old bid only when its current bid still equals the batch's
// last new bid for it and that old bid is known and lies within 5–9999 fen. For example, "1" set
// 100→120 and then 120→150 is restored to 100 only while it stands at 150. A keyword that is
// missing, changed since, or has an old bid out of range is named in changedSince. One the batch
// left unchanged is skipped silently.
TEST(PlanBidUndo, RestoresOnlyTheKeywordsStillAtTheBatchsBid) {
    const struct {
        const char* name;
        std::vector<BidChange> batch;
        std::map<Text, long long> current;
        std::vector<KeywordBid> restore;
        std::vector<Text> changedSince;
    } cases[] = {
        {"every keyword still as set",
         {Changed("1", "连衣裙", 100, 120), Changed("2", "半身裙", 80, 60)},
         {{"1", 120}, {"2", 60}, {"3", 45}},
         {{"1", 100}, {"2", 80}},
         {}},
        {"one changed since by someone else",
         {Changed("1", "连衣裙", 100, 120), Changed("2", "半身裙", 80, 60),
          Changed("3", "外套", 50, 55)},
         {{"1", 120}, {"2", 75}, {"3", 55}},
         {{"1", 100}, {"3", 50}},
         Keywords({"半身裙"})},
        {"changed since back to the old bid",
         {Changed("1", "连衣裙", 100, 120)},
         {{"1", 100}},
         {},
         Keywords({"连衣裙"})},
        {"gone from the ad group",
         {Changed("1", "连衣裙", 100, 120), Changed("2", "半身裙", 80, 60)},
         {{"2", 60}},
         {{"2", 80}},
         Keywords({"连衣裙"})},
        {"no bid known before the batch",
         {Changed("1", "连衣裙", std::nullopt, 120)},
         {{"1", 120}},
         {},
         Keywords({"连衣裙"})},
        {"a bid before the batch the platform would not take",
         {Changed("1", "连衣裙", 4, 120), Changed("2", "半身裙", 10000, 9999),
          Changed("3", "外套", 5, 50), Changed("4", "长裙", 9999, 50)},
         {{"1", 120}, {"2", 9999}, {"3", 50}, {"4", 50}},
         {{"3", 5}, {"4", 9999}},
         Keywords({"连衣裙", "半身裙"})},
        {"a bid the batch left as it was",
         {Changed("1", "连衣裙", 100, 100), Changed("2", "半身裙", 80, 60)},
         {{"1", 130}, {"2", 60}},
         {{"2", 80}},
         {}},
        {"changed twice: back to before the first, if still at the last",
         {Changed("1", "连衣裙", 100, 120), Changed("2", "半身裙", 80, 60),
          Changed("1", "连衣裙", 120, 150)},
         {{"1", 150}, {"2", 60}},
         {{"1", 100}, {"2", 80}},
         {}},
        {"changed twice, and since",
         {Changed("1", "连衣裙", 100, 120), Changed("1", "连衣裙", 120, 150)},
         {{"1", 120}},
         {},
         Keywords({"连衣裙"})},
        {"no batch", {}, {{"1", 120}}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both lists are compared in order.
        const UndoPlan plan = PlanBidUndo(c.batch, c.current);
        EXPECT_EQ(plan.restore, c.restore);
        EXPECT_EQ(plan.changedSince, c.changedSince);
    }
}

} // namespace
} // namespace dalmiro

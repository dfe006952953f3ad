#pragma once
// The places a watch ("定时查询") compares and the alerts it tells: a keyword's place from a
// ranking look-up, the same place as the history records it and reads it back, and the lines for
// the keywords that meet the merchant's rule against their previous places.
//
// The rule, as the alerts apply it:
// - Only a keyword whose look-up answered in both runs can alert; a keyword with no previous
//   place (never recorded for the item, or its last look-up gave no answer) never alerts, and
//   neither does one whose look-up gave no answer now.
// - "跌 K 名" (fallBy): it was among the ads and now ranks at least K places lower. A keyword that
//   left the ads is told by "leavesAds" alone: how far it fell is not known.
// - "跌出广告位" (leavesAds): it was among the ads and the look-up now lists the ads without it.
// - "差于第 P 名" (worseThan): it was at P or better and now ranks below P, or left the ads. It
//   alerts when the keyword crosses P, not on every run it stays below: a keyword that stays at
//   15 with P = 10 alerts once, when it fell past 10. One newly listed below P has risen, not
//   fallen, and does not alert.
// A keyword that meets several rules gives one line; a keyword listed twice gives one line.
#include "app/context.h"
#include "app/history_records.h"
#include "app/watch_rule.h"
#include "util/text.h"

#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace dalmiro {

// The keyword's place from a look-up that answered with these ads (in display order): its
// position (the last one when it shows more than once), or not among them. A look-up that listed
// no ads at all is no answer, as "重查排名" keeps the rank column then: a reply without a single
// ad says nothing about the item.
WatchPlace LookedUpPlace(const Text& keyword, std::span<const Text> adItemIds,
                         std::string_view itemId);

// The rank the history records for a place: the position in decimal, the not-ranked mark "\"
// when the look-up answered without the item, empty when it gave no answer.
Text RecordedRankText(const WatchPlace& place);
// The place a recorded ranking row tells: a decimal rank is a place among the ads, "\" an answer
// without the item, anything else (empty, a row without a rank) no answer.
WatchPlace RecordedPlace(const HistoryRow& row);

// One GBK line per keyword of `current` (in its order) that meets the rule against its place in
// `previous` (the last one of a keyword listed more than once there): "连衣裙：第 3 名 → 第 12 名",
// "连衣裙：第 3 名 → 不在广告位".
std::vector<Text> WatchAlertLines(const WatchRule& rule, std::span<const WatchPlace> previous,
                                  std::span<const WatchPlace> current);

// The places of the keywords (in their order) as the history last recorded them for the item
// chosen now ("开始查询", "重查排名" or a watch's runs): the previous places of a watch's first
// run, read before that run records its own rows. A keyword never recorded for the item, and
// every keyword while history is off, has no place (not answered). A history fault met here turns
// history off as any fault does and goes to `fault` when given, without a message: a watch opens
// no message box.
std::vector<WatchPlace> LastRecordedPlaces(AppContext& ctx, std::span<const Text> keywords,
                                           std::optional<HistoryFault>* fault = nullptr);

} // namespace dalmiro

/*
 * Turns ranking look-ups and recorded history rows into places, and compares two runs of places
 * into alert lines. LookedUpPlace and RecordedPlace make places, RecordedRankText writes the text
 * RecordedPlace reads back, and LastRecordedPlaces gives a run its previous places from history.
 * WatchAlertLines pairs current and previous places by keyword and applies the rule through
 * MeetsRule.
 */
#include "ranking_window/watch_alerts.h"

#include "app/keyword_history.h"
#include "app/ranking_window_controls.h"
#include "ranking_window/analysis_figures.h"
#include "ranking_window/rank_history.h"
#include "ranking_window/ranking_texts.h"
#include "ranking_window/watch_texts.h"

#include <charconv>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace dalmiro {
namespace {

// "第 3 名" (GBK).
Text PlaceText(int rank) {
    return Gbk(watch_texts::kPlaceHead) + std::to_string(rank) + Gbk(watch_texts::kPlaceTail);
}

// Whether the keyword fell from `was` to `now` as the rule tells. `was` has a rank; `now` answered.
bool MeetsRule(const WatchRule& rule, int was, std::optional<int> now) {
    // A look-up that answered without the keyword means it left the ads: leavesAds alerts, and
    // worseThan alerts when it was at P or better, since leaving counts as falling past P.
    if (!now)
        return rule.leavesAds || (rule.worseThan && was <= *rule.worseThan);
    // Example: fallBy 5, was 3, now 12 gives 12 - 3 = 9, at least 5, so it alerts; now 7 gives 4
    // and does not. A fallBy of 0 or less turns this test off.
    if (rule.fallBy > 0 && *now - was >= rule.fallBy)
        return true;
    // Alerts only on crossing P: was 8 and now 12 with P = 10 alerts; was 15 and now 15 does not.
    return rule.worseThan && was <= *rule.worseThan && *now > *rule.worseThan;
}

} // namespace

WatchPlace LookedUpPlace(const Text& keyword, std::span<const Text> adItemIds,
                         std::string_view itemId) {
    // An empty ad list leaves answered false and no rank, so the alerts never use it as a place.
    WatchPlace place{keyword, !adItemIds.empty(), std::nullopt};
    if (place.answered)
        place.rank = AdPosition(adItemIds, itemId);
    return place;
}

Text RecordedRankText(const WatchPlace& place) {
    if (!place.answered)
        return {};
    if (place.rank)
        return std::to_string(*place.rank);
    return Text(ranking_texts::kNotRanked);
}

WatchPlace RecordedPlace(const HistoryRow& row) {
    WatchPlace place{row.keyword, false, std::nullopt};
    const int index =
        RecordedFigureIndex(HistoryList::Ranking, ranking_window::rank_columns::kRank);
    // A rank column index not found, or a row with too few figures for it, reads as no answer.
    if (index < 0 || index >= static_cast<int>(row.figures.size()))
        return place;
    const Text& text = row.figures[static_cast<std::size_t>(index)];
    if (text == ranking_texts::kNotRanked) {
        place.answered = true;
        return place;
    }
    int rank = 0;
    // The whole text must parse and be above zero: "0", "3a", " 3" or an empty text read as no
    // answer.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), rank);
    if (error == std::errc() && end == text.data() + text.size() && rank > 0) {
        place.answered = true;
        place.rank = rank;
    }
    return place;
}

std::vector<Text> WatchAlertLines(const WatchRule& rule, std::span<const WatchPlace> previous,
                                  std::span<const WatchPlace> current) {
    std::unordered_map<Text, const WatchPlace*> before;
    for (const WatchPlace& place : previous)
        before[place.keyword] = &place; // the last of a keyword listed twice
    std::unordered_set<Text> told;
    std::vector<Text> lines;
    for (const WatchPlace& now : current) {
        if (!now.answered)
            continue;
        const auto was = before.find(now.keyword);
        // Only a previous place with a rank can fall. A previous "\" or a previous look-up with no
        // answer gives no alert.
        if (was == before.end() || !was->second->answered || !was->second->rank)
            continue;
        const int wasRank = *was->second->rank;
        // The told set lets only the first current entry of a keyword that meets the rule give a
        // line.
        if (!MeetsRule(rule, wasRank, now.rank) || !told.insert(now.keyword).second)
            continue;
        lines.push_back(now.keyword + Gbk(watch_texts::kKeywordEnd) + PlaceText(wasRank) +
                        Gbk(watch_texts::kArrow) +
                        (now.rank ? PlaceText(*now.rank) : Gbk(watch_texts::kNotAmongAds)));
    }
    return lines;
}

std::vector<WatchPlace> LastRecordedPlaces(AppContext& ctx, std::span<const Text> keywords,
                                           std::optional<HistoryFault>* fault) {
    std::vector<WatchPlace> places;
    places.reserve(keywords.size());
    const Text item = ChosenItemText(ctx.ui);
    for (const Text& keyword : keywords) {
        std::optional<HistoryRow> row;
        if (ctx.state.history.Enabled()) {
            // Each fault met overwrites the one before in *fault, so the caller sees the latest.
            if (const auto met =
                    ctx.state.history.LastRow(HistoryList::Ranking, keyword, item, row);
                met && fault)
                *fault = met;
        }
        places.push_back(row ? RecordedPlace(*row) : WatchPlace{keyword, false, std::nullopt});
        // Sets the keyword asked about in place of the row's own keyword copied by RecordedPlace,
        // so WatchAlertLines pairs places by the list's text.
        places.back().keyword = keyword;
    }
    return places;
}

} // namespace dalmiro

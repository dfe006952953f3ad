#pragma once
// What the services know about a keyword, derived from the keyword's bytes alone so that every
// run and every test sees the same figures. SimData serves these unless a test has set others.
#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

namespace dalmiro::sim {

// One day of the market analysis. Figures are whole numbers, as the report sends them.
struct SimMarketDay {
    long long impression = 0;
    long long click = 0;
    long long price = 0; // fen
    long long ctr = 0;
    long long competition = 0;
    long long cvr = 0;
    long long avgPrice = 0; // fen
};

// A related word with its figures, each spelled as the tool sends it ("2.35", "0.85").
struct SimRelatedWord {
    std::string word;
    std::string pv;
    std::string click;
    std::string avgPrice;
    std::string competition;
    std::string ctr;
    std::string cvr;
    std::string avgPriceYuan;
};

// A search-suggest completion: what was typed followed by the highlighted rest, and how many
// results the completion finds. The markup around the rest is spelled as the reply carries it: the
// service writes "<b>" and "<\/b>" (JSON's escaped slash), sometimes in capitals.
struct SimSuggestion {
    std::string typed;
    std::string highlighted;
    long long count = 0;
    std::string open = "<b>";
    std::string close = "<\\/b>";
};

inline constexpr int kRankedAdCount = 20;
// An item count that makes the search page show no count at all ("没有找到…"), and no items.
inline constexpr long long kNoItemCount = -1;
inline constexpr int kMarketDayCount = 7;

// Other sellers' ads for the keyword (kRankedAdCount item ids, twelve digits each), before the
// merchant's own items are placed among them.
std::vector<std::string> DerivedOtherAds(const std::string& keyword);
// 1-based position at which the merchant's item shows for the keyword, or 0 when it ranks below
// the listed ads.
int DerivedRankPosition(const std::string& keyword, const std::string& itemId);
// Seven days, newest first, with rates in whole percent, prices in fen and counts as counts; in
// each day every field has a value of its own.
std::vector<SimMarketDay> DerivedMarketDays(const std::string& keyword);

using MarketDayField = long long SimMarketDay::*;
// Makes `field` of every day (newest first) differ from the `others` fields of the same day and
// keeps the days' total: a day whose figure one of its other fields holds gets the next free
// figure above it, and the units it gained are taken back one at a time from other days whose
// figure stays free and at least 1, the oldest day first. So the field's seven-day average, and
// every grade computed from it, stays as it was; only when no day can give a unit back does the
// total grow.
void KeepFieldApart(std::vector<SimMarketDay>& days, MarketDayField field,
                    std::initializer_list<MarketDayField> others);
// Up to 24 related words: an attribute in front of the keyword, then (once those run out) one
// behind it; none for an empty keyword.
std::vector<std::string> DerivedRelatedWords(const std::string& keyword);
// Up to six related words with figures, each figure spelled unlike the others of its word; none
// for an empty keyword.
std::vector<SimRelatedWord> DerivedRelatedWordFigures(const std::string& keyword);
// Ten completions, about one in four with its markup in capitals; none for an empty keyword.
std::vector<SimSuggestion> DerivedSuggestions(const std::string& keyword);
// Items the search page finds: below 10000 any whole number, from 10000 on a multiple of 1000
// (the page shows it in 万 with one decimal); 0 for an empty keyword.
long long DerivedItemCount(const std::string& keyword);
// How many buyers paid for the item listed at `place` (0 first) of a search page, which the page
// prints after the item like an item count: the first has 10000 or more, so that every page with
// items shows a "万<" besides its item count; the others fewer.
long long DerivedDeals(const std::string& itemId, std::size_t place);

} // namespace dalmiro::sim

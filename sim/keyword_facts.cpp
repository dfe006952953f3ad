#include "keyword_facts.h"

#include "sim_text.h"
#include "vocabulary.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>

namespace dalmiro::sim {
namespace {

// The words of `pool` in an order fixed by the keyword, leaving out those the keyword holds.
std::vector<std::string_view> Shuffled(std::span<const std::string_view> pool,
                                       const std::string& keyword, std::string_view salt) {
    std::vector<std::string_view> words;
    for (std::string_view w : pool) {
        if (keyword.find(w) == std::string::npos) {
            words.push_back(w);
        }
    }
    std::stable_sort(words.begin(), words.end(), [&](std::string_view a, std::string_view b) {
        return Derived(keyword + std::string(a), salt, 0, 1'000'000) <
               Derived(keyword + std::string(b), salt, 0, 1'000'000);
    });
    return words;
}

// `value`, or the first whole number above it that none of `taken` is.
long long Unlike(long long value, std::initializer_list<long long> taken) {
    while (std::find(taken.begin(), taken.end(), value) != taken.end()) {
        ++value;
    }
    return value;
}

} // namespace

void KeepFieldApart(std::vector<SimMarketDay>& days, MarketDayField field,
                    std::initializer_list<MarketDayField> others) {
    const auto taken = [others](const SimMarketDay& day, long long value) {
        return std::ranges::any_of(others,
                                   [&](MarketDayField other) { return day.*other == value; });
    };
    const std::size_t count = days.size();
    for (std::size_t d = 0; d < count; ++d) {
        long long owed = 0;
        while (taken(days[d], days[d].*field)) {
            ++(days[d].*field);
            ++owed;
        }
        // The oldest day gives first: the newest day's figures are also shown on their own.
        for (std::size_t g = count; g-- > 0 && owed > 0;) {
            SimMarketDay& giver = days[g];
            while (g != d && owed > 0 && giver.*field > 1 && !taken(giver, giver.*field - 1)) {
                --(giver.*field);
                --owed;
            }
        }
    }
}

std::vector<std::string> DerivedOtherAds(const std::string& keyword) {
    std::vector<std::string> ids;
    for (int i = 0; i < kRankedAdCount; ++i) {
        ids.push_back(Digits(
            Derived(keyword + "#" + std::to_string(i), "ad", 500'000'000'000, 599'999'999'999)));
    }
    return ids;
}

int DerivedRankPosition(const std::string& keyword, const std::string& itemId) {
    long long h = Derived(keyword + "|" + itemId, "rank", 0, 99);
    if (h < 15) {
        return 0;
    }
    return 1 + static_cast<int>(h % kRankedAdCount);
}

std::vector<SimMarketDay> DerivedMarketDays(const std::string& keyword) {
    // Figures as a back office reports them: rates in whole percent (click-through 1 to 12,
    // conversion 1 to 9), prices in fen, competition and impressions as counts.
    std::vector<SimMarketDay> days(kMarketDayCount);
    const long long base = Derived(keyword, "impression", 800, 60'000);
    for (int d = 0; d < kMarketDayCount; ++d) {
        const std::string key = keyword + "#" + std::to_string(d);
        SimMarketDay& day = days[static_cast<std::size_t>(d)];
        day.impression = base * Derived(key, "swing", 80, 120) / 100;
        day.ctr = Derived(key, "ctr", 1, 12);
        day.price = Derived(key, "price", 30, 400);
        day.competition = Derived(key, "competition", 20, 900);
        day.cvr = Derived(key, "cvr", 1, 9);
        day.avgPrice = Derived(key, "avgPrice", 30, 400);
    }
    // Every field of a day differs from the others, so that a figure read from the wrong field
    // shows. The conversion rate and the competition stay as drawn (the grades divide by the one
    // and multiply by the other); the other fields step aside from the figures fixed before
    // them, keeping their week's totals, so the averages and grades are the drawn week's.
    using D = SimMarketDay;
    KeepFieldApart(days, &D::ctr, {&D::cvr, &D::competition});
    KeepFieldApart(days, &D::impression, {&D::ctr, &D::cvr, &D::competition});
    for (SimMarketDay& day : days) {
        // The program reads no click count; a day's count may move on its own.
        day.click = Unlike(day.impression * day.ctr / 100,
                           {day.impression, day.ctr, day.cvr, day.competition});
    }
    KeepFieldApart(days, &D::price, {&D::impression, &D::click, &D::ctr, &D::cvr, &D::competition});
    KeepFieldApart(days, &D::avgPrice,
                   {&D::impression, &D::click, &D::price, &D::ctr, &D::cvr, &D::competition});
    return days;
}

std::vector<std::string> DerivedRelatedWords(const std::string& keyword) {
    constexpr std::size_t kMost = 24;
    std::vector<std::string> words;
    if (keyword.empty()) {
        return words;
    }
    for (std::string_view attr : Shuffled(AttributeWords(), keyword, "related")) {
        words.push_back(std::string(attr) + keyword);
    }
    for (std::string_view attr : Shuffled(AttributeWords(), keyword, "related behind")) {
        if (words.size() == kMost) {
            break;
        }
        words.push_back(keyword + std::string(attr));
    }
    return words;
}

std::vector<SimRelatedWord> DerivedRelatedWordFigures(const std::string& keyword) {
    std::vector<SimRelatedWord> words;
    if (keyword.empty()) {
        return words;
    }
    for (std::string_view attr : Shuffled(AttributeWords(), keyword, "figures")) {
        if (words.size() == 6) {
            break;
        }
        SimRelatedWord w;
        w.word = keyword + std::string(attr);
        // Every figure differs from the others, as in the market records; avgPriceYuan is avgPrice
        // in yuan, so the two differ in their spelling.
        long long avgPrice = Derived(w.word, "avgPrice", 30, 400);
        long long pv = Unlike(Derived(w.word, "pv", 100, 90'000), {avgPrice});
        // hundredths of a percent
        long long ctr = Unlike(Derived(w.word, "ctr", 50, 800), {avgPrice});
        long long click = Unlike(pv * ctr / 10'000, {pv, avgPrice});
        long long competition =
            Unlike(Derived(w.word, "competition", 10, 2'000), {pv, click, avgPrice});
        long long cvr = Unlike(Derived(w.word, "cvr", 20, 600), {ctr, avgPrice});
        w.pv = Digits(pv);
        w.click = Digits(click);
        w.avgPrice = Digits(avgPrice);
        w.competition = Digits(competition);
        w.ctr = TwoDecimals(ctr);
        w.cvr = TwoDecimals(cvr);
        w.avgPriceYuan = TwoDecimals(avgPrice);
        words.push_back(std::move(w));
    }
    return words;
}

std::vector<SimSuggestion> DerivedSuggestions(const std::string& keyword) {
    std::vector<SimSuggestion> list;
    if (keyword.empty()) {
        return list;
    }
    for (std::string_view tail : Shuffled(SuggestTails(), keyword, "suggest")) {
        if (list.size() == 10) {
            break;
        }
        SimSuggestion s;
        s.typed = keyword;
        s.highlighted = std::string(tail);
        s.count = Derived(keyword + s.highlighted, "results", 100, 200'000);
        if (Derived(keyword + s.highlighted, "markup", 0, 3) == 0) {
            s.open = "<B>";
            s.close = "<\\/B>";
        }
        list.push_back(std::move(s));
    }
    return list;
}

long long DerivedItemCount(const std::string& keyword) {
    if (keyword.empty()) {
        return 0;
    }
    if (Derived(keyword, "scale", 0, 99) < 40) {
        return Derived(keyword, "units", 50, 9'999);
    }
    return Derived(keyword, "tenThousands", 11, 9'999) * 1'000;
}

long long DerivedDeals(const std::string& itemId, std::size_t place) {
    return place == 0 ? Derived(itemId, "deals", 10'000, 999'999)
                      : Derived(itemId, "deals", 0, 9'999);
}

} // namespace dalmiro::sim

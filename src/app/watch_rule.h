#pragma once
// A watch ("定时查询") repeats the ranking analysis on a schedule and tells the merchant which
// keywords fell since its previous run. These are the rule the merchant set and a keyword's place
// after one run; ranking_window/watch_alerts.h compares two runs' places by the rule.
#include "util/text.h"

#include <optional>

namespace dalmiro {

// What makes a keyword worth an alert after a watch's run.
struct WatchRule {
    int fallBy = 3;               // falls by at least this many places; 0 = off
    bool leavesAds = true;        // was among the ads, is no longer
    std::optional<int> worseThan; // ranks worse than this place; nullopt = off

    friend bool operator==(const WatchRule&, const WatchRule&) = default;
};

// A keyword's place after one run.
struct WatchPlace {
    Text keyword;
    bool answered = false;   // the look-up answered (false: no data, never alerts)
    std::optional<int> rank; // its place among the ads; nullopt = not among them

    friend bool operator==(const WatchPlace&, const WatchPlace&) = default;
};

// The interval between a watch's runs, in minutes.
inline constexpr int kLeastWatchMinutes = 10;
inline constexpr int kDefaultWatchMinutes = 30;
inline constexpr int kMostWatchMinutes = 24 * 60;

// What the merchant sets when starting a watch ("定时查询").
struct WatchSettings {
    int intervalMinutes = kDefaultWatchMinutes; // kLeastWatchMinutes ... kMostWatchMinutes
    WatchRule rule;

    friend bool operator==(const WatchSettings&, const WatchSettings&) = default;
};

} // namespace dalmiro

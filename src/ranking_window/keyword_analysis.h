#pragma once
#include "app/context.h"
#include "app/history_records.h"
#include "app/watch_rule.h"
#include "net/call_result.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace dalmiro {

// The pause between two keywords of the analysis run, which keeps the run to two back-office
// requests per 2.5 seconds plus their replies.
inline constexpr std::int32_t kAnalysisPauseMicroseconds = 2'500'000;

// "开始查询": for every keyword row of the ranking list, top to bottom, the ranking look-up and the
// seven-day market analysis; writes the item's ad position (when it is among the ads), the
// figures, the ratio, the grade in its colour (the alert for "神祠") and the strength, then
// pauses before the next keyword. The keywords are those listed when the run starts; the item
// looked for is the one chosen when each keyword's replies are in. At the end of the list it says
// so ("友情提示"), or says once what kept the back office from answering.
//
// A keyword whose market data could not be fetched or hold no record gets empty figures, no
// grade and no colour; its rank column keeps its text unless the look-up found the item. A ratio
// or strength with a zero divisor shows the no-ratio mark and gets no grade. A grade cell takes
// the colour of the grade it now shows.
//
// It is the run "开始查询" (app/runs.h): "停止查询" (or "停止获取数据  ") during a keyword ends the
// run after that keyword; during the pause, after the next keyword, whose requests still wait for
// the pause to run its course, and without a further pause. Closing the window, "清空数据" or the
// program ending ends it at once, without another request, and nothing is written into rows that
// no longer hold their keyword. A stopped run shows nothing. Without a page token nothing is sent
// and the merchant is asked to sign in; a refusal for want of a session ends the run with the same
// line. Without a promoted item chosen nothing is sent and the merchant is told to choose one.
void RunKeywordAnalysis(AppContext& ctx);

// Whose pass over the list it is: the merchant's ("开始查询"), or a watch's ("定时查询"), which
// plays no sound, records its rows under "定时查询" and leaves every message to its caller, so
// that it never waits on a click.
enum class PassKind { Merchant, Scheduled };

// How one pass over the list went.
struct AnalysisPass {
    enum class End {
        Done,        // every keyword listed at the start went through, or the run was finished
        Stopped,     // stopped, or a row no longer held its keyword: it shows nothing
        NotSignedIn, // the back office refused for want of a session
    };
    End end = End::Done;
    // The last call that got no answer or was refused.
    std::optional<CallFailure> failure;
    // A history fault met while recording (a scheduled pass only: the merchant's tells it).
    std::optional<HistoryFault> historyFault;
    // The place each analysed keyword's look-up gave, in list order.
    std::vector<WatchPlace> places;
};

// The keyword loop of "开始查询" as `run` (a going Analysis run) holds it, without its checks
// before the start or its messages at the end. A scheduled pass also ends after the keyword in
// hand once `watch` is stopped, as "停止查询" ends it.
AnalysisPass RunAnalysisPass(AppContext& ctx, const RunHandle& run, PassKind kind,
                             const RunHandle* watch = nullptr);

} // namespace dalmiro

#pragma once
// The state of the tab "淘词分析": automatic mining ("自动淘词") and fast mining ("极速") share the
// keyword of the next request and the index of the result list; fast mining keeps its numbering
// and its words for as long as the program runs.
#include "app/keyword_index.h"
#include "util/text.h"

#include <string>
#include <vector>

namespace dalmiro {

struct MiningState {
    // The keyword the next request is about; the runs set it before each step, and it holds the
    // last keyword used when a run ends.
    Text keyword;
    // The rows the current automatic run has added; its next row is numbered one more.
    int rowCounter = 0;
    // The number of the next row fast mining writes (the first is 0). Never reset: it goes on
    // across runs and across "清空数据".
    int fastRowCounter = 0;
    // Every word fast mining wrote as a new row since start-up, in the order written.
    std::vector<Text> fastWords;
    // The result list's row count when the first pass of the latest fast run ended.
    int fastSecondPassCount = 0;
    // Column 1 ("关键词") of the result list. Every command of the tab that adds, removes or
    // clears rows keeps it in step, and a run checks it against the list when it starts.
    KeywordIndex listed;
    // The file the import dialog last confirmed (local file-system encoding); the next import
    // proposes it.
    std::string importFile;
};

} // namespace dalmiro

#pragma once
// "自动淘词": turns the seed typed into the keyword box into candidate keywords, the new rows of
// the result list (number and keyword; "获取数据" fetches their figures afterwards).
//
// Three kinds of run, chosen by the mode radio buttons and, in the long-tail mode, the depth:
//   - broad ("模式一(泛词)"): the seed's related words (the back office's related-word report)
//     go into the first work list; the result is the related words of each of them;
//   - long tail, level one ("一级"): the same work list; the result is the search-suggest
//     completions of each of its words;
//   - long tail, level two ("二级"): the completions of the seed's related words, each once, go
//     into the second work list; the result is the completions of each of those.
// Result rows come in the order their words are first met (work word by work word, within one
// in reply order), numbered 1, 2, 3 … without gaps; a word already listed is left out (byte-exact,
// so letter case counts). Every run starts by emptying the three lists. The long-tail mode with no
// depth chosen starts no run: the lists stay as they are, and one line asks for 一级 or 二级.
//
// The run goes under the run model (app/runs.h): a second mining command, "清空数据" and an
// import are refused while it goes. Events run between its requests and work words, so the window
// stays usable; it sends its requests back to back and ends with its completion message (or the
// sign-in line, mining_tab/mining_outcome.h). Closing the window ends it at its next step, quietly.
#include "app/context.h"

namespace dalmiro {

void MineAutomatically(AppContext& ctx);

} // namespace dalmiro

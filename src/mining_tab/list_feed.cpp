/*
 * Batches rows for one list: Add gathers them and appends at once when kInterval has passed since
 * the last append. Flush, which the destructor also runs, appends whatever remains.
 */
#include "mining_tab/list_feed.h"

#include <iterator>
#include <utility>

namespace dalmiro {

void ListFeed::Add(std::vector<std::vector<Text>> rows) {
    if (waiting_.empty())
        waiting_ = std::move(rows);
    else
        waiting_.insert(waiting_.end(), std::make_move_iterator(rows.begin()),
                        std::make_move_iterator(rows.end()));
    if (SteadyClock::now() - lastAppend_ >= kInterval)
        Flush();
}

void ListFeed::Flush() {
    if (waiting_.empty())
        return;
    ui_.ListAppendRows(list_, std::exchange(waiting_, {}));
    lastAppend_ = SteadyClock::now();
}

} // namespace dalmiro

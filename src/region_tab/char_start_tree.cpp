#include "region_tab/char_start_tree.h"

#include "util/gbk_find.h"

namespace dalmiro {

CharStartTree::CharStartTree(std::string_view text) {
    const auto n = static_cast<std::uint32_t>(text.size());
    const auto width = [&](std::uint32_t i) {
        return static_cast<std::uint32_t>(GbkCharWidth(text, i));
    };

    // Subtree sizes: every child lies before its parent, so one pass forwards adds each finished
    // subtree to its parent.
    size_.assign(n + 1, 1);
    for (std::uint32_t i = 0; i < n; ++i) {
        size_[i + width(i)] += size_[i];
    }
    // Pre-order numbers: parents lie after their children, so one pass backwards numbers the
    // children of each numbered position: i - 1 when it is one byte wide, then i - 2 when it is
    // two bytes wide.
    order_.assign(n + 1, 0);
    for (std::uint32_t i = n; i > 0; --i) {
        std::uint32_t next = order_[i] + 1;
        if (width(i - 1) == 1) {
            order_[i - 1] = next;
            next += size_[i - 1];
        }
        if (i >= 2 && width(i - 2) == 2) {
            order_[i - 2] = next;
        }
    }
    join_.assign(n + 1, n);
    for (std::uint32_t i = n; i > 0; --i) {
        join_[i - 1] = IsGbkTrailByte(static_cast<unsigned char>(text[i - 1])) ? join_[i] : i - 1;
    }
}

} // namespace dalmiro

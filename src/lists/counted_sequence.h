#pragma once
// A sequence of (key, row) pairs read and extended by position: the key at a position and an
// insertion before any position both take O(log n). It lets the column sort follow the probes of
// its binary insertion without shifting a flat list on every insert.
//
// It is a B+-tree whose branches count the entries below each child instead of holding keys:
// finding position i walks down by those counts. Full nodes are split on the way down an
// insertion, so a split never has to climb back up. Leaves are chained left to right for the
// final read-out; the first leaf stays the first one, since a split keeps the left half in place.
//
// The default capacities were measured on 100,000 keys: leaves of 128 to 256 entries and
// branches of 8 to 16 children are equally fast; leaves of 64 or fewer cost more descents.
#include <cstddef>
#include <vector>

namespace dalmiro::lists_detail {

template <int LeafCapacity = 128, int BranchCapacity = 16> class CountedSequence {
    static_assert(LeafCapacity >= 2 && BranchCapacity >= 3);

  public:
    explicit CountedSequence(std::size_t expected = 0) {
        leaves_.reserve(expected / (LeafCapacity / 2) + 1);
        leaves_.emplace_back();
    }

    int Size() const { return size_; }

    // The key at 0-based `position` (0 <= position < Size()).
    double KeyAt(int position) const {
        int node = root_;
        for (int level = height_; level > 0; --level) {
            const Branch& branch = branches_[node];
            int i = 0;
            while (position >= branch.sizes[i]) {
                position -= branch.sizes[i];
                ++i;
            }
            node = branch.children[i];
        }
        return leaves_[node].keys[position];
    }

    // Inserts before 0-based `position` (0 <= position <= Size()); entries from there on move
    // one place back.
    void Insert(int position, double key, int row) {
        if (IsFull(root_, height_)) {
            Branch top;
            top.count = 1;
            top.children[0] = root_;
            top.sizes[0] = size_;
            branches_.push_back(top);
            root_ = static_cast<int>(branches_.size()) - 1;
            ++height_;
        }
        int node = root_;
        for (int level = height_; level > 0; --level) {
            int i = 0;
            {
                const Branch& branch = branches_[node];
                // The first child that can take the position, its end included.
                while (i < branch.count - 1 && position > branch.sizes[i]) {
                    position -= branch.sizes[i];
                    ++i;
                }
            }
            if (IsFull(branches_[node].children[i], level - 1)) {
                SplitChild(node, i, level - 1);
                if (position > branches_[node].sizes[i]) {
                    position -= branches_[node].sizes[i];
                    ++i;
                }
            }
            Branch& branch = branches_[node];
            ++branch.sizes[i];
            node = branch.children[i];
        }
        Leaf& leaf = leaves_[node];
        for (int j = leaf.count; j > position; --j) {
            leaf.keys[j] = leaf.keys[j - 1];
            leaf.rows[j] = leaf.rows[j - 1];
        }
        leaf.keys[position] = key;
        leaf.rows[position] = row;
        ++leaf.count;
        ++size_;
    }

    // The rows in sequence order.
    std::vector<int> Rows() const {
        std::vector<int> rows;
        rows.reserve(static_cast<std::size_t>(size_));
        for (int leaf = 0; leaf != -1; leaf = leaves_[leaf].next) {
            rows.insert(rows.end(), leaves_[leaf].rows, leaves_[leaf].rows + leaves_[leaf].count);
        }
        return rows;
    }

  private:
    struct Leaf {
        int count = 0;
        int next = -1;
        double keys[LeafCapacity];
        int rows[LeafCapacity];
    };
    struct Branch {
        int count = 0;
        int children[BranchCapacity];
        int sizes[BranchCapacity]; // entries below each child
    };

    bool IsFull(int node, int level) const {
        return level == 0 ? leaves_[node].count == LeafCapacity
                          : branches_[node].count == BranchCapacity;
    }

    // Splits child i of `parent` (a node on `childLevel`) into two halves; the right half becomes
    // child i + 1.
    void SplitChild(int parent, int i, int childLevel) {
        const int left = branches_[parent].children[i];
        int right = 0;
        int leftSize = 0;
        int rightSize = 0;
        if (childLevel == 0) {
            leaves_.emplace_back();
            right = static_cast<int>(leaves_.size()) - 1;
            Leaf& from = leaves_[left];
            Leaf& to = leaves_[right];
            const int keep = from.count / 2;
            to.count = from.count - keep;
            for (int j = 0; j < to.count; ++j) {
                to.keys[j] = from.keys[keep + j];
                to.rows[j] = from.rows[keep + j];
            }
            from.count = keep;
            to.next = from.next;
            from.next = right;
            leftSize = from.count;
            rightSize = to.count;
        } else {
            branches_.emplace_back();
            right = static_cast<int>(branches_.size()) - 1;
            Branch& from = branches_[left];
            Branch& to = branches_[right];
            const int keep = from.count / 2;
            to.count = from.count - keep;
            for (int j = 0; j < to.count; ++j) {
                to.children[j] = from.children[keep + j];
                to.sizes[j] = from.sizes[keep + j];
                rightSize += to.sizes[j];
            }
            from.count = keep;
            for (int j = 0; j < keep; ++j) {
                leftSize += from.sizes[j];
            }
        }
        Branch& parentBranch = branches_[parent];
        for (int j = parentBranch.count; j > i + 1; --j) {
            parentBranch.children[j] = parentBranch.children[j - 1];
            parentBranch.sizes[j] = parentBranch.sizes[j - 1];
        }
        parentBranch.children[i + 1] = right;
        parentBranch.sizes[i] = leftSize;
        parentBranch.sizes[i + 1] = rightSize;
        ++parentBranch.count;
    }

    std::vector<Leaf> leaves_;
    std::vector<Branch> branches_;
    int root_ = 0;
    int height_ = 0; // branch levels above the leaves
    int size_ = 0;
};

} // namespace dalmiro::lists_detail

/*
 * Builds the byte trie and its suffix links for PatternAutomaton. Add extends the trie one byte at
 * a time and numbers each new node by the current node count. A node's first child stays in inline
 * fields, and any later children go into a linear-probing table keyed by node and byte. Build then
 * fills the links in depth order.
 */
#include "region_tab/pattern_automaton.h"

namespace dalmiro {
namespace {

constexpr std::uint64_t kHashFactor = 0x9E3779B97F4A7C15ull; // 2^64 / golden ratio
// The table starts with 2^10 = 1024 slots. A slot is the top 10 bits of key * kHashFactor, hence
// the shift of 64 - 10.
constexpr int kInitialBits = 10;

std::uint64_t ChildKey(std::uint32_t node, unsigned char byte) {
    // The + 1 keeps every key nonzero, so node 0 with byte 0 is never taken for a free slot.
    return ((static_cast<std::uint64_t>(node) << 8) | byte) + 1;
}

} // namespace

PatternAutomaton::PatternAutomaton()
    : firstChild_{kNone}, firstChildByte_{0}, hasOtherChildren_{0},
      childKeys_(std::size_t{1} << kInitialBits, 0), childNodes_(childKeys_.size(), 0),
      childShift_(64 - kInitialBits), depth_{0}, isPattern_{0}, parent_{kNone}, edgeByte_{0} {}

std::uint32_t PatternAutomaton::OtherChild(std::uint32_t node, unsigned char byte) const {
    const std::uint64_t key = ChildKey(node, byte);
    const std::size_t mask = childKeys_.size() - 1;
    // Probing wraps with the mask because the size is a power of two. Add keeps the table at most
    // half full, so a miss always reaches a free slot.
    for (std::size_t slot = static_cast<std::size_t>((key * kHashFactor) >> childShift_);;
         slot = (slot + 1) & mask) {
        if (childKeys_[slot] == key) {
            return childNodes_[slot];
        }
        if (childKeys_[slot] == 0) {
            return kNone;
        }
    }
}

void PatternAutomaton::InsertChild(std::uint64_t key, std::uint32_t child) {
    const std::size_t mask = childKeys_.size() - 1;
    std::size_t slot = static_cast<std::size_t>((key * kHashFactor) >> childShift_);
    while (childKeys_[slot] != 0) {
        slot = (slot + 1) & mask;
    }
    childKeys_[slot] = key;
    childNodes_[slot] = child;
    ++childCount_;
}

void PatternAutomaton::GrowChildren() {
    std::vector<std::uint64_t> keys(childKeys_.size() * 2, 0);
    std::vector<std::uint32_t> nodes(keys.size(), 0);
    keys.swap(childKeys_);
    nodes.swap(childNodes_);
    // Twice the slots need one more index bit. Every key is placed again because its slot depends
    // on the shift, and InsertChild counts the keys anew.
    --childShift_;
    childCount_ = 0;
    for (std::size_t slot = 0; slot < keys.size(); ++slot) {
        if (keys[slot] != 0) {
            InsertChild(keys[slot], nodes[slot]);
        }
    }
}

std::uint32_t PatternAutomaton::Add(std::string_view pattern) {
    std::uint32_t node = kRoot;
    for (const char c : pattern) {
        const auto byte = static_cast<unsigned char>(c);
        const std::uint32_t child = Child(node, byte);
        if (child != kNone) {
            node = child;
            continue;
        }
        const auto created = static_cast<std::uint32_t>(depth_.size());
        if (firstChild_[node] == kNone) {
            firstChild_[node] = created;
            firstChildByte_[node] = byte;
        } else {
            // Keep the table at most half full so that probes stay short.
            if ((childCount_ + 1) * 2 > childKeys_.size()) {
                // With 1024 slots, the insert that would make 513 entries doubles the table first:
                // (512 + 1) * 2 = 1026 > 1024.
                GrowChildren();
            }
            InsertChild(ChildKey(node, byte), created);
            hasOtherChildren_[node] = 1;
        }
        // Each per-node vector gains the new node's entry, so all stay indexed by node. Build
        // sizes fallback_ and shorterPattern_ later.
        firstChild_.push_back(kNone);
        firstChildByte_.push_back(0);
        hasOtherChildren_.push_back(0);
        depth_.push_back(depth_[node] + 1);
        isPattern_.push_back(0);
        parent_.push_back(node);
        edgeByte_.push_back(byte);
        node = created;
    }
    if (node != kRoot) {
        isPattern_[node] = 1;
    }
    return node;
}

void PatternAutomaton::Build() {
    const std::size_t count = depth_.size();
    // Counting sort of the nodes by depth.
    std::uint32_t maxDepth = 0;
    for (const std::uint32_t d : depth_) {
        maxDepth = d > maxDepth ? d : maxDepth;
    }
    // firstOfDepth[d + 1] counts the nodes of depth d, and after the prefix sums firstOfDepth[d]
    // is where depth d starts. Depths 0, 1, 1, 2 give starts 0, 1 and 3.
    std::vector<std::uint32_t> firstOfDepth(maxDepth + 2, 0);
    for (const std::uint32_t d : depth_) {
        ++firstOfDepth[d + 1];
    }
    for (std::size_t d = 1; d < firstOfDepth.size(); ++d) {
        firstOfDepth[d] += firstOfDepth[d - 1];
    }
    byDepth_.assign(count, 0);
    for (std::uint32_t node = 0; node < count; ++node) {
        byDepth_[firstOfDepth[depth_[node]]++] = node;
    }

    fallback_.assign(count, kRoot);
    shorterPattern_.assign(count, kNone);
    // Depth order makes the links of every shallower node final before a node is reached.
    for (const std::uint32_t node : byDepth_) {
        if (depth_[node] <= 1) {
            continue; // the root and its children fall back to the root
        }
        const unsigned char byte = edgeByte_[node];
        // The suffix is the longest of the parent's suffixes that has a child on this node's byte.
        // When none has one, the node keeps kRoot.
        std::uint32_t at = fallback_[parent_[node]];
        for (;;) {
            const std::uint32_t child = Child(at, byte);
            if (child != kNone) {
                fallback_[node] = child;
                break;
            }
            if (at == kRoot) {
                break;
            }
            at = fallback_[at];
        }
        const std::uint32_t suffix = fallback_[node];
        // The fallback is shallower, so its shorterPattern_ is already final.
        shorterPattern_[node] = IsPattern(suffix) ? suffix : shorterPattern_[suffix];
    }
    parent_ = {};
    edgeByte_ = {};
}

} // namespace dalmiro

#pragma once
// A multi-pattern matcher over bytes (Aho-Corasick): one pass over a text reports, at every
// position, each added pattern that ends there. Patterns live in a trie; a node stands for the
// bytes on the way to it, and a pattern is the node where its bytes end.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace dalmiro {

class PatternAutomaton {
  public:
    static constexpr std::uint32_t kRoot = 0;
    static constexpr std::uint32_t kNone = UINT32_MAX;

    PatternAutomaton();

    // Adds a pattern (not empty) and returns its node; the same bytes give the same node. Only
    // before Build.
    std::uint32_t Add(std::string_view pattern);
    // Links every node to the longest proper suffix of its bytes that is in the trie.
    void Build();

    // The state after reading `byte` in `state`: the node of the longest suffix of everything
    // read so far that is in the trie. Start with kRoot.
    std::uint32_t Step(std::uint32_t state, unsigned char byte) const {
        for (;;) {
            const std::uint32_t child = Child(state, byte);
            if (child != kNone) {
                return child;
            }
            if (state == kRoot) {
                return kRoot;
            }
            state = fallback_[state];
        }
    }

    std::size_t NodeCount() const { return depth_.size(); }
    std::uint32_t Depth(std::uint32_t node) const { return depth_[node]; }
    bool IsPattern(std::uint32_t node) const { return isPattern_[node] != 0; }
    // The longest proper suffix of the node's bytes that is a pattern, or kNone. Following these
    // from a state lists every pattern that ends where the state was reached.
    std::uint32_t ShorterPattern(std::uint32_t node) const { return shorterPattern_[node]; }
    // The state itself when it is a pattern, else its ShorterPattern.
    std::uint32_t LongestPatternAt(std::uint32_t state) const {
        return IsPattern(state) ? state : shorterPattern_[state];
    }
    // Every node after all nodes of smaller depth, so a table over nodes can be filled from
    // ShorterPattern in this order.
    const std::vector<std::uint32_t>& NodesByDepth() const { return byDepth_; }

  private:
    // A node's first child sits beside it; further children are found by (node, byte) in one
    // open-addressing table. Most nodes of long names have one child, and the nodes of one name
    // are numbered in a row, so walking a name stays in a few cache lines.
    std::uint32_t Child(std::uint32_t node, unsigned char byte) const {
        if (firstChildByte_[node] == byte && firstChild_[node] != kNone) {
            return firstChild_[node];
        }
        return hasOtherChildren_[node] != 0 ? OtherChild(node, byte) : kNone;
    }
    std::uint32_t OtherChild(std::uint32_t node, unsigned char byte) const;
    void InsertChild(std::uint64_t key, std::uint32_t child);
    void GrowChildren();

    std::vector<std::uint32_t> firstChild_; // kNone when the node has no child
    std::vector<unsigned char> firstChildByte_;
    std::vector<std::uint8_t> hasOtherChildren_;
    std::vector<std::uint64_t> childKeys_; // (node << 8 | byte) + 1; 0 marks a free slot
    std::vector<std::uint32_t> childNodes_;
    std::size_t childCount_ = 0;
    int childShift_ = 0;

    std::vector<std::uint32_t> depth_;
    std::vector<std::uint8_t> isPattern_;
    std::vector<std::uint32_t> fallback_; // longest proper suffix in the trie
    std::vector<std::uint32_t> shorterPattern_;
    std::vector<std::uint32_t> byDepth_;
    // The trie edge into each node; dropped after Build.
    std::vector<std::uint32_t> parent_;
    std::vector<unsigned char> edgeByte_;
};

} // namespace dalmiro

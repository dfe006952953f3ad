/*
 * Checks the pattern automaton against std::string::find on random texts. Every pattern is added
 * before Build is called. The text is then fed one byte at a time through Step, starting from
 * kRoot. At each byte, LongestPatternAt and the ShorterPattern chain must name exactly the
 * patterns ending there. A second test adds 5000 patterns sharing the prefix "k" to grow the
 * automaton beyond its first child table.
 */
#include "region_tab/pattern_automaton.h"

#include "region_tab/random_gbk.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace dalmiro {
namespace {

// Every (end position, pattern node) the automaton reports over `text`.
std::set<std::pair<std::size_t, std::uint32_t>> Reported(const PatternAutomaton& automaton,
                                                         const std::string& text) {
    std::set<std::pair<std::size_t, std::uint32_t>> found;
    std::uint32_t state = PatternAutomaton::kRoot;
    for (std::size_t end = 0; end < text.size(); ++end) {
        state = automaton.Step(state, static_cast<unsigned char>(text[end]));
        // The walk starts at the longest pattern ending at `end` and follows ShorterPattern until
        // kNone, so a pattern nested in the end of another is reported too.
        for (std::uint32_t n = automaton.LongestPatternAt(state); n != PatternAutomaton::kNone;
             n = automaton.ShorterPattern(n)) {
            found.insert({end, n});
        }
    }
    return found;
}

TEST(PatternAutomaton, ReportsEveryOccurrenceOfEveryPattern) {
    std::mt19937 random(99);
    for (int round = 0; round < 2000; ++round) {
        const std::string text = testing::RandomPieces(random, 16);
        PatternAutomaton automaton;
        std::map<std::string, std::uint32_t> nodes;
        for (int i = 0; i < 6; ++i) {
            // Even turns cut a byte range out of the text, so most patterns occur; odd turns use
            // random pieces.
            const std::string pattern =
                i % 2 == 0 ? testing::RandomPart(random, text) : testing::RandomPieces(random, 2);
            const std::uint32_t node = automaton.Add(pattern);
            // Adding the same bytes a second time must give back the first node.
            if (const auto known = nodes.find(pattern); known != nodes.end()) {
                ASSERT_EQ(known->second, node) << "the same bytes give the same node";
            }
            nodes[pattern] = node;
        }
        automaton.Build();

        std::set<std::pair<std::size_t, std::uint32_t>> expected;
        for (const auto& [pattern, node] : nodes) {
            EXPECT_EQ(automaton.Depth(node), pattern.size());
            for (std::size_t at = text.find(pattern); at != std::string::npos;
                 at = text.find(pattern, at + 1)) {
                // The position recorded is that of the last byte: "ab" found at 3 ends at 4.
                expected.insert({at + pattern.size() - 1, node});
            }
        }
        ASSERT_EQ(Reported(automaton, text), expected) << testing::Hex(text);
    }
}

TEST(PatternAutomaton, GrowsPastItsFirstTable) {
    // More nodes than the first child table holds, with one shared prefix.
    PatternAutomaton automaton;
    std::vector<std::uint32_t> nodes;
    for (int i = 0; i < 5000; ++i) {
        nodes.push_back(automaton.Add("k" + std::to_string(i)));
    }
    automaton.Build();
    // The last digit of "k<i>" sits at text.size() - 4, because " yy" follows it.
    for (int i = 0; i < 5000; i += 499) {
        const std::string text = "xx k" + std::to_string(i) + " yy";
        EXPECT_EQ(Reported(automaton, text).count({text.size() - 4, nodes[i]}), 1u) << i;
    }
}

} // namespace
} // namespace dalmiro

#include "region_tab/city_ranking.h"

#include "region_tab/char_start_tree.h"
#include "region_tab/pattern_automaton.h"
#include "util/gbk_find.h"

#include <climits>
#include <cstdint>
#include <span>
#include <string>
#include <unordered_map>

namespace dalmiro {
namespace {

constexpr std::uint32_t kNone = PatternAutomaton::kNone;

bool IsAsciiLetter(unsigned char b) {
    const unsigned char lower = b | 0x20;
    return lower >= 'a' && lower <= 'z';
}

// The distinct non-empty lines of the paste. The automaton matches them with ASCII letters
// folded, so names that differ only in letter case share a node; the flags say when a folded
// match needs a second look.
struct Names {
    std::vector<std::string_view> text; // exact bytes, in order of first appearance
    std::vector<std::uint32_t> node;
    // Some byte is an ASCII letter: a folded match may differ from it in letter case.
    std::vector<bool> hasLetter;
    // Some double-byte character has an ASCII letter as its trail byte: counting compares that
    // byte exactly, while the folded match took it either way.
    std::vector<bool> letterTrail;
    std::vector<std::uint32_t> ofLine; // each line's name, or kNone for an empty line
    // The names of each node: byNode[firstOfNode[node] .. firstOfNode[node + 1]).
    std::vector<std::uint32_t> firstOfNode;
    std::vector<std::uint32_t> byNode;

    std::span<const std::uint32_t> AtNode(std::uint32_t n) const {
        return std::span<const std::uint32_t>(byNode).subspan(firstOfNode[n],
                                                              firstOfNode[n + 1] - firstOfNode[n]);
    }
};

Names CollectNames(const std::vector<std::string_view>& lines, PatternAutomaton& automaton) {
    Names names;
    std::unordered_map<std::string_view, std::uint32_t> ids;
    ids.reserve(lines.size());
    names.ofLine.reserve(lines.size());
    std::string folded;
    for (const std::string_view line : lines) {
        if (line.empty()) {
            names.ofLine.push_back(kNone);
            continue;
        }
        const auto [it, inserted] =
            ids.try_emplace(line, static_cast<std::uint32_t>(names.text.size()));
        if (inserted) {
            folded.assign(line);
            bool hasLetter = false;
            for (char& c : folded) {
                hasLetter = hasLetter || IsAsciiLetter(static_cast<unsigned char>(c));
                c = static_cast<char>(FoldAscii(static_cast<unsigned char>(c)));
            }
            bool letterTrail = false;
            for (std::size_t j = 0; j < line.size(); j += GbkCharWidth(line, j)) {
                letterTrail =
                    letterTrail || (GbkCharWidth(line, j) == 2 &&
                                    IsAsciiLetter(static_cast<unsigned char>(line[j + 1])));
            }
            names.text.push_back(line);
            names.node.push_back(automaton.Add(folded));
            names.hasLetter.push_back(hasLetter);
            names.letterTrail.push_back(letterTrail);
        }
        names.ofLine.push_back(it->second);
    }
    automaton.Build();

    names.firstOfNode.assign(automaton.NodeCount() + 1, 0);
    for (const std::uint32_t n : names.node) {
        ++names.firstOfNode[n + 1];
    }
    for (std::size_t n = 1; n < names.firstOfNode.size(); ++n) {
        names.firstOfNode[n] += names.firstOfNode[n - 1];
    }
    names.byNode.assign(names.text.size(), 0);
    std::vector<std::uint32_t> fill(names.firstOfNode.begin(), names.firstOfNode.end() - 1);
    for (std::uint32_t id = 0; id < names.text.size(); ++id) {
        names.byNode[fill[names.node[id]]++] = id;
    }
    return names;
}

// The names kept so far, joined without separators, as the seen-names test reads them: a name
// is seen once it occurs in the joined text at a character start of the reading from the
// text's start, letter case compared exactly. The joined text runs through the automaton as it
// grows; a node all of whose names are seen is skipped from then on.
class SeenNames {
  public:
    SeenNames(const PatternAutomaton& automaton, const Names& names)
        : automaton_(automaton), names_(names), seen_(names.text.size(), false),
          unseen_(automaton.NodeCount(), 0), skip_(automaton.NodeCount(), kNone) {
        for (std::uint32_t n = 0; n < automaton.NodeCount(); ++n) {
            unseen_[n] = static_cast<std::uint32_t>(names.AtNode(n).size());
            skip_[n] = unseen_[n] > 0 ? n : automaton.ShorterPattern(n);
        }
    }

    bool Contains(std::uint32_t name) const { return seen_[name]; }

    void Append(std::string_view line) {
        const std::size_t old = joined_.size();
        joined_ += line;
        startsChar_.resize(joined_.size(), 0);
        // Read on from the last character start: a lead byte that ended the text may now have
        // its trail byte.
        for (std::size_t i = old == 0 ? 0 : lastStart_; i < joined_.size();
             i += GbkCharWidth(joined_, i)) {
            startsChar_[i] = 1;
            lastStart_ = i;
        }
        for (std::size_t end = old; end < joined_.size(); ++end) {
            state_ = automaton_.Step(state_, FoldAscii(static_cast<unsigned char>(joined_[end])));
            for (std::uint32_t n = Unseen(automaton_.LongestPatternAt(state_)); n != kNone;
                 n = Unseen(automaton_.ShorterPattern(n))) {
                Look(n, end + 1 - automaton_.Depth(n));
            }
        }
    }

  private:
    // The first node on the chain of shorter patterns from `n` that still has unseen names.
    std::uint32_t Unseen(std::uint32_t n) {
        while (n != kNone && skip_[n] != n) {
            const std::uint32_t next = skip_[n];
            if (next != kNone && skip_[next] != next) {
                skip_[n] = skip_[next]; // halve the path for the next walk
            }
            n = skip_[n];
        }
        return n;
    }

    // The bytes of node `n`, folded, occur at `start` of the joined text.
    void Look(std::uint32_t n, std::size_t start) {
        if (startsChar_[start] == 0) {
            return;
        }
        for (const std::uint32_t name : names_.AtNode(n)) {
            const std::string_view text = names_.text[name];
            if (seen_[name] ||
                (names_.hasLetter[name] && joined_.compare(start, text.size(), text) != 0)) {
                continue;
            }
            seen_[name] = true;
            if (--unseen_[n] == 0) {
                skip_[n] = automaton_.ShorterPattern(n);
            }
        }
    }

    const PatternAutomaton& automaton_;
    const Names& names_;
    std::vector<bool> seen_;
    std::vector<std::uint32_t> unseen_; // per node: its names not seen yet
    std::vector<std::uint32_t> skip_;   // per node: itself while it has unseen names, else onwards
    Text joined_;
    std::vector<std::uint8_t> startsChar_;
    std::size_t lastStart_ = 0;
    std::uint32_t state_ = PatternAutomaton::kRoot;
};

// The start positions (0-based, increasing) where each wanted name matches the text by the
// search's comparison, whichever reading they belong to: starts[first[name] .. first[name + 1]).
struct MatchStarts {
    std::vector<std::uint32_t> first;
    std::vector<std::uint32_t> starts;

    std::span<const std::uint32_t> Of(std::uint32_t name) const {
        return std::span<const std::uint32_t>(starts).subspan(first[name],
                                                              first[name + 1] - first[name]);
    }
};

MatchStarts FindMatchStarts(std::string_view text, const PatternAutomaton& automaton,
                            const Names& names, const std::vector<bool>& wanted) {
    // Per node, the first node on its chain of shorter patterns that has a wanted name.
    std::vector<std::uint32_t> nextWanted(automaton.NodeCount(), kNone);
    for (const std::uint32_t n : automaton.NodesByDepth()) {
        bool hasWanted = false;
        for (const std::uint32_t name : names.AtNode(n)) {
            hasWanted = hasWanted || wanted[name];
        }
        const std::uint32_t shorter = automaton.ShorterPattern(n);
        nextWanted[n] = hasWanted ? n : (shorter == kNone ? kNone : nextWanted[shorter]);
    }

    struct Found {
        std::uint32_t name;
        std::uint32_t start;
    };
    std::vector<Found> found;
    std::uint32_t state = PatternAutomaton::kRoot;
    for (std::size_t end = 0; end < text.size(); ++end) {
        state = automaton.Step(state, FoldAscii(static_cast<unsigned char>(text[end])));
        for (std::uint32_t n = nextWanted[state]; n != kNone;) {
            const auto start = static_cast<std::uint32_t>(end + 1 - automaton.Depth(n));
            for (const std::uint32_t name : names.AtNode(n)) {
                if (wanted[name] && (!names.letterTrail[name] ||
                                     GbkMatchesAt(text, start, names.text[name], true))) {
                    found.push_back({name, start});
                }
            }
            const std::uint32_t shorter = automaton.ShorterPattern(n);
            n = shorter == kNone ? kNone : nextWanted[shorter];
        }
    }

    // Group by name, keeping each name's starts in increasing order.
    MatchStarts result;
    result.first.assign(names.text.size() + 1, 0);
    for (const Found& f : found) {
        ++result.first[f.name + 1];
    }
    for (std::size_t i = 1; i < result.first.size(); ++i) {
        result.first[i] += result.first[i - 1];
    }
    result.starts.assign(found.size(), 0);
    std::vector<std::uint32_t> fill(result.first.begin(), result.first.end() - 1);
    for (const Found& f : found) {
        result.starts[fill[f.name]++] = f.start;
    }
    return result;
}

// CountOccurrences of one name, from the places its bytes match. A search begun at s finds the
// first match at or after s that is a character start of the reading begun at s. Every search
// begins after the previous one, so the matches are walked once, except after a search from
// p + 1 found nothing: then no match lies on the reading from the start of the text beyond the
// join point after p + 1, and every later search only looks before its own join point.
int CountFromMatches(std::span<const std::uint32_t> matches, const CharStartTree& tree,
                     std::size_t textSize) {
    std::size_t from = 0;
    bool nothingBeyondJoin = false;
    const auto find = [&](std::size_t s) -> std::int64_t {
        if (s >= textSize) {
            return -1;
        }
        while (from < matches.size() && matches[from] < s) {
            ++from;
        }
        const auto begin = static_cast<std::uint32_t>(s);
        const std::uint32_t limit = nothingBeyondJoin ? tree.NextJoin(begin) : UINT32_MAX;
        for (std::size_t j = from; j < matches.size() && matches[j] < limit; ++j) {
            if (tree.StartsCharacter(begin, matches[j])) {
                return matches[j];
            }
        }
        return -1;
    };

    std::int64_t p = find(0);
    if (p < 0) {
        return 0;
    }
    int count = 1;
    for (;;) {
        std::int64_t q = find(static_cast<std::size_t>(p) + 1);
        if (q < 0) {
            nothingBeyondJoin = true;
            q = find(static_cast<std::size_t>(p) + 2);
        }
        if (q < 0) {
            return count;
        }
        ++count;
        p = q;
    }
}

} // namespace

std::vector<RegionRow> CityRows(std::string_view pasted) {
    const Text text = RemoveDigits(pasted);
    if (text.size() > static_cast<std::size_t>(INT_MAX)) {
        return CityRowsPlain(pasted); // beyond the positions of the searches; no paste is this long
    }
    const std::vector<std::string_view> lines = SplitPastedLines(text);
    PatternAutomaton automaton;
    const Names names = CollectNames(lines, automaton);

    // Which lines give a row, in line order.
    std::vector<std::uint32_t> rowLines;
    std::vector<bool> kept(names.text.size(), false);
    {
        SeenNames seen(automaton, names);
        for (std::uint32_t k = 0; k < lines.size(); ++k) {
            const std::uint32_t name = names.ofLine[k];
            if (name == kNone || seen.Contains(name)) {
                continue;
            }
            rowLines.push_back(k);
            kept[name] = true;
            seen.Append(lines[k]);
        }
    }

    // The counts of the names that give rows.
    const MatchStarts matches = FindMatchStarts(text, automaton, names, kept);
    const CharStartTree tree(text);
    std::vector<int> counts(names.text.size(), 0);
    for (std::uint32_t name = 0; name < names.text.size(); ++name) {
        if (kept[name]) {
            counts[name] = CountFromMatches(matches.Of(name), tree, text.size());
        }
    }

    std::vector<RegionRow> rows;
    rows.reserve(rowLines.size());
    for (const std::uint32_t k : rowLines) {
        rows.push_back({static_cast<int>(k) + 1, Text(lines[k]), counts[names.ofLine[k]]});
    }
    return rows;
}

} // namespace dalmiro

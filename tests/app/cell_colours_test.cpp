// The colours of a list's cells: what each cell paints after a sequence of colourings and row
// operations, on a 4-row, 3-column list whose own colours are neither black nor white.
#include "app/cell_colours.h"
#include "support/colour_print.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

namespace dalmiro {
namespace {

using namespace colours;

// The list's own text and background; neither is black nor white, so kPlain's black text and any
// case using kWhite can be told apart from the list's own colours.
constexpr ListPalette kOwn{Rgb(0x1f, 0x2d, 0x3d), Rgb(0xf7, 0xfa, 0xff)};
// A background that differs from kOwn.background, so a kept given background shows in the probe.
constexpr Colour kYellow = Rgb(255, 255, 0);

using Step = std::function<void(CellColours&)>;

// Each helper wraps one CellColours call in a Step, capturing its arguments by value so the case
// tables can hold them; SetColour always passes kOwn as the palette, and an empty back means no
// background was given.
Step SetColour(int row, int column, Colour text, std::optional<Colour> back = {}) {
    return [=](CellColours& list) { list.Set(row, column, text, back, kOwn); };
}
Step Append(int count) {
    return [=](CellColours& list) { list.AppendRows(count); };
}
Step Delete(std::vector<int> rows) {
    return [=](CellColours& list) { list.DeleteRows(rows); };
}
Step Reorder(std::vector<int> order) {
    return [=](CellColours& list) { list.ReorderRows(order); };
}
Step Reset(int rows) {
    return [=](CellColours& list) { list.Reset(rows); };
}

// One expected paint: paint holds what Paint must return for the cell, and empty means Paint
// returns nothing, as it does both for a list never coloured and for a cell outside the rows and
// columns.
struct Probe {
    int row;
    int column;
    std::optional<CellPaint> paint; // none: painted as usual
};

// Expected paint of a cell; without a background it sits on the list's own background.
constexpr CellPaint Painted(Colour text, Colour back = kOwn.background) {
    return {text, back};
}
// Black text, not kOwn.text, on the list's own background.
constexpr CellPaint kPlain = Painted(kBlack); // a cell without colours in a coloured list

TEST(CellColours, WhatEachCellPaints) {
    const struct {
        const char* name;
        // Applied in order to a fresh list of 4 rows and 3 columns; for example Reorder({2, 0, 1,
        // 3}) puts old row 2 at row 0 and old row 0 at row 1, and Delete({1}) moves old row 3 up
        // to row 2, leaving row 3 outside.
        std::vector<Step> steps;
        // Checked after all steps; a list stays coloured once any cell was set, even to its own
        // colours or after all its rows are deleted, and Reset makes it paint as usual again.
        std::vector<Probe> probes;
    } cases[] = {
        {"a list never coloured paints as usual", {}, {{0, 0, {}}, {3, 2, {}}}},
        {"no background: on the list's background",
         {SetColour(1, 2, kGreen)},
         {{1, 2, Painted(kGreen)}, {1, 1, kPlain}, {0, 0, kPlain}, {3, 2, kPlain}}},
        {"a given background is kept",
         {SetColour(0, 1, kRed, kYellow)},
         {{0, 1, Painted(kRed, kYellow)}}},
        {"the same cell twice keeps the later",
         {SetColour(2, 0, kGreen), SetColour(2, 0, kOrange, kWhite)},
         {{2, 0, Painted(kOrange, kWhite)}}},
        {"the list's own text colour removes the entry",
         {SetColour(2, 0, kGreen), SetColour(2, 1, kBlue), SetColour(2, 0, kOwn.text)},
         {{2, 0, kPlain}, {2, 1, Painted(kBlue)}}},
        {"the list's own text and background, given, remove it too",
         {SetColour(2, 0, kGreen), SetColour(2, 0, kOwn.text, kOwn.background)},
         {{2, 0, kPlain}}},
        {"the own text on another background is a colour",
         {SetColour(2, 0, kOwn.text, kYellow)},
         {{2, 0, Painted(kOwn.text, kYellow)}}},
        {"the own colours still make a list coloured",
         {SetColour(0, 0, kOwn.text)},
         {{0, 0, kPlain}, {3, 2, kPlain}}},
        {"cells outside the list are ignored",
         {SetColour(4, 0, kGreen), SetColour(0, 3, kGreen), SetColour(-1, 0, kGreen),
          SetColour(0, -1, kGreen)},
         {{0, 0, {}}, {4, 0, {}}}},
        {"appended rows come uncoloured",
         {SetColour(3, 1, kGreen), Append(2), SetColour(5, 2, kRed)},
         {{3, 1, Painted(kGreen)},
          {4, 1, kPlain},
          {5, 1, kPlain},
          {5, 2, Painted(kRed)},
          {6, 0, {}}}},
        {"deleted rows take their colours with them",
         {SetColour(1, 0, kGreen), SetColour(3, 0, kRed), Delete({1})},
         {{0, 0, kPlain}, {1, 0, kPlain}, {2, 0, Painted(kRed)}, {3, 0, {}}}},
        {"rows deleted before the first colouring still count",
         {Delete({0, 1}), SetColour(3, 0, kGreen), SetColour(1, 0, kGreen)},
         {{1, 0, Painted(kGreen)}, {0, 0, kPlain}, {2, 0, {}}}},
        {"every row deleted",
         {SetColour(0, 0, kGreen), Delete({0, 1, 2, 3}), Append(1)},
         {{0, 0, kPlain}}},
        {"a reorder moves the colours with their rows",
         {SetColour(0, 0, kGreen), SetColour(2, 1, kRed), Reorder({2, 0, 1, 3})},
         {{0, 1, Painted(kRed)}, {1, 0, Painted(kGreen)}, {0, 0, kPlain}, {2, 1, kPlain}}},
        {"an order that is no permutation moves nothing",
         {SetColour(0, 0, kGreen), Reorder({0, 0, 1, 2}), Reorder({1, 0, 2})},
         {{0, 0, Painted(kGreen)}, {1, 0, kPlain}}},
        {"a reorder before the first colouring",
         {Reorder({3, 2, 1, 0}), SetColour(3, 2, kBlue)},
         {{3, 2, Painted(kBlue)}, {0, 2, kPlain}}},
        {"clearing removes the colours: painted as usual again",
         {SetColour(0, 0, kGreen), Reset(0), Append(2)},
         {{0, 0, {}}, {1, 2, {}}}},
        {"all rows replaced: no colours",
         {SetColour(0, 0, kGreen), SetColour(3, 2, kRed), Reset(4)},
         {{0, 0, {}}, {3, 2, {}}}},
        {"coloured again after clearing",
         {SetColour(0, 0, kGreen), Reset(2), SetColour(1, 1, kOrange)},
         {{1, 1, Painted(kOrange)}, {0, 0, kPlain}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new list for each case, constructed as 3 columns by 4 rows, so no colours carry over
        // between cases.
        CellColours list(3, 4);
        for (const Step& step : c.steps)
            step(list);
        // The row and column are streamed so a failing probe names its cell.
        for (const Probe& probe : c.probes)
            EXPECT_EQ(list.Paint(probe.row, probe.column, kOwn), probe.paint)
                << probe.row << "," << probe.column;
    }
}

// Set reports WholeList when it colours a list not yet coloured, even with the list's own colours;
// Cell when an in-range cell's paint changes; None when the cell already paints so, or lies
// outside the list.
TEST(CellColours, EachColouringTellsWhatItChanged) {
    const struct {
        const char* name;
        std::vector<Step> before;
        int row;
        int column;
        Colour text;
        std::optional<Colour> background;
        ColourChange change;
    } cases[] = {
        {"the first cell of a list", {}, 1, 1, kGreen, {}, ColourChange::WholeList},
        {"the list's own colours first", {}, 1, 1, kOwn.text, {}, ColourChange::WholeList},
        {"a second cell", {SetColour(0, 0, kGreen)}, 1, 1, kRed, {}, ColourChange::Cell},
        {"other colours for a cell",
         {SetColour(1, 1, kGreen)},
         1,
         1,
         kGreen,
         kYellow,
         ColourChange::Cell},
        {"the colours it has", {SetColour(1, 1, kGreen)}, 1, 1, kGreen, {}, ColourChange::None},
        {"own colours for a coloured cell",
         {SetColour(1, 1, kGreen)},
         1,
         1,
         kOwn.text,
         {},
         ColourChange::Cell},
        {"own colours for a plain cell",
         {SetColour(0, 0, kGreen)},
         1,
         1,
         kOwn.text,
         {},
         ColourChange::None},
        {"a cell outside", {}, 4, 0, kGreen, {}, ColourChange::None},
        {"the first cell after clearing",
         {SetColour(0, 0, kGreen), Reset(4)},
         0,
         0,
         kGreen,
         {},
         ColourChange::WholeList},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CellColours list(3, 4);
        for (const Step& step : c.before)
            step(list);
        // Removing a coloured cell's entry with the own text colour counts as Cell, while the same
        // on a cell without an entry is None.
        EXPECT_EQ(list.Set(c.row, c.column, c.text, c.background, kOwn), c.change);
        // Any reported change leaves the list coloured; a None case may leave it either way.
        EXPECT_TRUE(list.IsColoured() || c.change == ColourChange::None);
    }
}

// Paint takes the palette at painting time: a cell set without background follows the background
// of whatever palette is passed then, while a given background stays.
TEST(CellColours, ACellWithoutBackgroundFollowsTheListsBackground) {
    CellColours list(3, 4);
    list.Set(0, 0, kGreen, {}, kOwn);
    list.Set(0, 1, kRed, kYellow, kOwn);
    // Differs from kOwn in both colours, so the probes show which palette each colour came from.
    const ListPalette skinned{kBlack, Rgb(0xee, 0xf3, 0xf9)};
    EXPECT_EQ(list.Paint(0, 0, skinned), Painted(kGreen, skinned.background));
    EXPECT_EQ(list.Paint(0, 1, skinned), Painted(kRed, kYellow));
    EXPECT_EQ(list.Paint(0, 2, skinned), Painted(kBlack, skinned.background));
}

// A Colour is an unsigned value with red in the lowest byte, green in the next and blue above it:
// Rgb(0, 128, 0) places 128 in the middle byte, giving 0x008000.
TEST(CellColours, ValuesAreRedInTheLowestByte) {
    EXPECT_EQ(Rgb(0, 128, 0), 0x008000u);
    EXPECT_EQ(kLightBlue, 0xFF8800u);
    EXPECT_EQ(RedOf(kOrange), 255);
    EXPECT_EQ(GreenOf(kOrange), 0x80);
    EXPECT_EQ(BlueOf(kBlue), 255);
    EXPECT_EQ(RedOf(kBlue), 0);
}

} // namespace
} // namespace dalmiro

// Coloured cells as the list really paints them, under the program's skin: the view is grabbed
// and the pixels of each cell looked at. A coloured cell shows its text colour (and a background
// given to it), a plain cell of a coloured list black text on the list's white, and a selected row
// the selection's colours, so that its text stays readable whatever the cell's colour.
#include "app/ranking_window_controls.h"
#include "gui/list_view.h"
#include "gui/qt_colour.h"
#include "gui_fixture.h"
#include "support/colour_print.h"

#include <QImage>

#include <functional>

namespace dalmiro::test {
namespace {

using namespace colours;

constexpr ControlId kList = ranking_window::kRankList;
constexpr Colour kYellow = Rgb(255, 255, 0);

class CellPainting : public GuiFixture {
  protected:
    CellPainting() {
        ui.ApplySkin(6);
        ui.OpenWindow(WindowId::Analysis);
        view = qobject_cast<ListView*>(ui.ControlWidget(kList));
    }
    ~CellPainting() override { ui.ApplySkin(0); }

    // The cell's pixels, as the view paints them now.
    QImage Cell(int row, int column) {
        const QImage shot = view->viewport()->grab().toImage();
        const QRect rect = view->visualRect(view->model()->index(row, column));
        return shot.copy(rect.adjusted(1, 1, -1, -1)); // without the grid lines
    }

    ListView* view = nullptr;
};

int CountPixels(const QImage& image, const std::function<bool(const QColor&)>& wanted) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += wanted(image.pixelColor(x, y)) ? 1 : 0;
    }
    return count;
}

// The colour behind the text: the cell's last column of pixels, where no text reaches.
Colour Background(const QImage& cell) {
    return FromQColor(cell.pixelColor(cell.width() - 1, cell.height() / 2));
}

bool Bluish(const QColor& c) {
    return c.blue() - c.red() > 80 && c.blue() - c.green() > 80;
}
bool Reddish(const QColor& c) {
    return c.red() - c.green() > 80 && c.red() - c.blue() > 80;
}
bool Dark(const QColor& c) {
    return c.red() < 60 && c.green() < 60 && c.blue() < 60;
}
bool Light(const QColor& c) {
    return c.red() > 200 && c.green() > 200 && c.blue() > 200;
}

TEST_F(CellPainting, CellsPaintTheirColoursOnTheSkinnedList) {
    ASSERT_NE(view, nullptr);
    ui.ListAppendRows(kList, {{"1", Gbk("很好很好"), "5.0"},
                              {"2", Gbk("神祠神祠"), "50.0"},
                              {"3", Gbk("高级词"), "10.0"}});
    // The skin's list: dark slate text on white.
    EXPECT_EQ(view->Model().OwnColours(), (ListPalette{Rgb(0x1f, 0x2d, 0x3d), kWhite}));
    ui.SetCellColour(kList, 0, 1, kBlue, std::nullopt);
    ui.SetCellColour(kList, 1, 1, kRed, kYellow);
    ui.SetCellColour(kList, 2, 1, kBlue, kYellow);
    ui.SetListSelectedRow(kList, 2);

    const QImage blue = Cell(0, 1);
    EXPECT_GT(CountPixels(blue, Bluish), 0);
    EXPECT_EQ(Background(blue), kWhite);
    const QImage plain = Cell(0, 2); // not coloured, in a coloured list: black on white
    EXPECT_EQ(CountPixels(plain, Bluish), 0);
    EXPECT_GT(CountPixels(plain, Dark), 0);
    EXPECT_EQ(Background(plain), kWhite);

    const QImage onYellow = Cell(1, 1);
    EXPECT_GT(CountPixels(onYellow, Reddish), 0);
    EXPECT_EQ(Background(onYellow), kYellow);

    // The selected row: the selection's background and light text, not the cell's colours.
    const QImage selected = Cell(2, 1);
    EXPECT_EQ(Background(selected), FromQColor(view->palette().color(QPalette::Highlight)));
    EXPECT_GT(CountPixels(selected, Light), 0);
    EXPECT_EQ(CountPixels(selected, [](const QColor& c) { return c == ToQColor(kYellow); }), 0);
}

} // namespace
} // namespace dalmiro::test

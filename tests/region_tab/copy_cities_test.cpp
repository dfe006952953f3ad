// "复制城市" through the binding table.
#include "support/list_commands_fixture.h"

namespace dalmiro::test {
namespace {

TEST_F(ListCommandsTest, CopyCitiesPutsTheSelectedNamesInListOrderOnTheClipboard) {
    Fill(mw::kRegionList,
         {{"1", "浙江", "30"}, {"2", "杭州", "12"}, {"3", "江苏", "9"}, {"4", "南京", "4"}});
    const struct {
        const char* name;
        std::vector<int> selected;
        std::string clipboard; // UTF-8
    } cases[] = {
        {"rows 3 and 1: row 1 first", {3, 1}, "杭州\r\n南京\r\n"},
        {"one row", {0}, "浙江\r\n"},
        {"no row: the clipboard is emptied", {}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Putting other text on the clipboard first lets the empty selection show that the command
        // clears it.
        h.ui.SetClipboardText("earlier");
        // Rows count from zero, so {3, 1} selects 南京 and 杭州, which still come out in list order.
        h.ui.SelectListRows(mw::kRegionList, c.selected);
        h.ui.SelectMenu(mw::kCopyCitiesMenu);
        // The clipboard holds GBK bytes, so they are converted before being compared with the
        // UTF-8 text.
        EXPECT_EQ(GbkToUtf8(h.ui.ClipboardText()), c.clipboard);
    }
    EXPECT_TRUE(h.ui.Messages().empty());
}

} // namespace
} // namespace dalmiro::test

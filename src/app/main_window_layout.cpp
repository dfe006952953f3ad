// Every control, list column and menu of MainWindow. Geometry is in pixels relative to the parent:
// the window's client area, the tab page (parent kTabs, page in `tab`), or the frame named as
// parent. Control names, menu captions, pages and column positions come from
// app/main_window_controls.h; captions, titles and geometry are written here.
#include "app/layout.h"
#include "app/main_window_controls.h"

#include <array>

// The tables name only the fields a control uses; the others keep their defaults on purpose.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace dalmiro {
namespace {

using namespace main_window;

constexpr auto kTabTitles = [] {
    std::array<std::string_view, kTabCount> titles{};
    titles[kSignInTab] = "登录直通车";
    titles[kCampaignTab] = "直通车分析";
    titles[kMiningTab] = "淘词分析";
    titles[kRegionTab] = "地域排行";
    return titles;
}();
constexpr std::string_view kDepthItems[] = {"一级", "二级"};

// The two hidden work lists of the automatic mining run.
constexpr auto kWorkListColumns = [] {
    std::array<ColumnSpec, work_columns::kCount> columns{};
    columns[work_columns::kNumber] = {"序", 20};
    columns[work_columns::kKeyword] = {"关键词", 50};
    return columns;
}();

constexpr auto kMiningColumns = [] {
    namespace c = mining_columns;
    std::array<ColumnSpec, c::kCount> columns{};
    columns[c::kNumber] = {"序号", 38};
    columns[c::kKeyword] = {"关键词", 120};
    columns[c::kImpressions] = {"展现数", 60};
    columns[c::kItemCount] = {"宝贝数量", 60};
    columns[c::kClickRate] = {"点击率", 55};
    columns[c::kConversionRate] = {"转化率", 55};
    columns[c::kBid] = {"出价", 50};
    columns[c::kPlatformMultiple] = {"倍数| 直通车", 90};
    columns[c::kSearchMultiple] = {"倍数| 淘宝", 90};
    columns[c::kTrafficValue] = {"流量价值", 70};
    return columns;
}();

constexpr auto kRegionColumns = [] {
    namespace c = region_columns;
    std::array<ColumnSpec, c::kCount> columns{};
    columns[c::kNumber] = {"序号", 50};
    columns[c::kName] = {"城市", 100};
    columns[c::kHeat] = {"热度", 120};
    return columns;
}();

// clang-format off
constexpr ControlSpec kControls[] = {
    // On the window itself, outside the tabs.
    {.name = kTabs.name, .kind = ControlKind::TabControl, .geometry = {0, 15, 771, 476},
     .items = kTabTitles},
    {.name = kAnnouncementLink.name, .kind = ControlKind::Hyperlink, .geometry = {-3, 1, 763, 16},
     .caption = "Dalmiro淘词助手免费使用"},
    {.name = kFirstWorkList.name, .kind = ControlKind::ListView, .geometry = {880, 16, 112, 328},
     .columns = kWorkListColumns},
    {.name = kSecondWorkList.name, .kind = ControlKind::ListView, .geometry = {912, 8, 80, 328},
     .columns = kWorkListColumns},

    // Tab 1 "登录直通车". The browser is offset inside its frame so that only the sign-in area
    // shows; start-up loads the sign-in page of the back office in use. When the back office
    // cannot be reached, the view says so in the part that shows.
    {.name = kSignInFrame.name, .kind = ControlKind::GroupBox, .parent = kTabs.name,
     .tab = kSignInTab, .geometry = {10, 23, 745, 301}},
    {.name = kSignInBrowser.name, .kind = ControlKind::BrowserView, .parent = kSignInFrame.name,
     .geometry = {-281, -14, 1058, 360}, .loadFailureNotice = "无法打开直通车后台的登录页面"},
    // Start-up appends the maker's web address of the hosts in use and sets it as the link.
    {.name = kWebsiteLink.name, .kind = ControlKind::Hyperlink, .parent = kTabs.name,
     .tab = kSignInTab, .geometry = {163, 332, 360, 24}, .caption = kWebsiteLinkPrefix},

    // Tab 2 "直通车分析".
    {.name = kBanner.name, .kind = ControlKind::PictureBox, .parent = kTabs.name,
     .tab = kCampaignTab, .geometry = {13, 28, 740, 120}},
    {.name = kBannerTitle.name, .kind = ControlKind::TransparentLabel, .parent = kBanner.name,
     .geometry = {10, 11, 384, 40}, .caption = "Dalmiro淘词助手V1.4"},
    {.name = kBannerSubtitle.name, .kind = ControlKind::TransparentLabel, .parent = kBanner.name,
     .geometry = {92, 60, 608, 48}, .caption = "--淘宝直通车关键词排名数据分析专家"},
    {.name = kCampaignLabel.name, .kind = ControlKind::Label, .parent = kTabs.name,
     .tab = kCampaignTab, .geometry = {13, 158, 56, 15}, .caption = "推广计划："},
    {.name = kCampaignCombo.name, .kind = ControlKind::ComboBox, .parent = kTabs.name,
     .tab = kCampaignTab, .geometry = {72, 156, 240, 20}},
    {.name = kItemLabel.name, .kind = ControlKind::Label, .parent = kTabs.name, .tab = kCampaignTab,
     .geometry = {351, 159, 56, 15}, .caption = "推广宝贝："},
    {.name = kItemCombo.name, .kind = ControlKind::ComboBox, .parent = kTabs.name,
     .tab = kCampaignTab, .geometry = {412, 157, 240, 20}},
    {.name = kGetKeywordsButton.name, .kind = ControlKind::Button, .parent = kTabs.name,
     .tab = kCampaignTab, .geometry = {674, 153, 80, 26}, .caption = "获取关键词"},
    {.name = kInfoFrame.name, .kind = ControlKind::GroupBox, .parent = kTabs.name,
     .tab = kCampaignTab, .geometry = {3, 189, 752, 110}, .caption = "相关信息"},
    {.name = kItemPicture.name, .kind = ControlKind::PictureBox, .parent = kTabs.name,
     .tab = kCampaignTab, .geometry = {11, 203, 85, 85}},
    {.name = kRunLog.name, .kind = ControlKind::EditBox, .parent = kTabs.name, .tab = kCampaignTab,
     .geometry = {104, 203, 643, 85}, .multiline = true},
    {.name = kGetCampaignsButton.name, .kind = ControlKind::Button, .parent = kTabs.name,
     .tab = kCampaignTab, .geometry = {10, 321, 80, 28}, .caption = "获取推广计划"},
    {.name = kGetItemsButton.name, .kind = ControlKind::Button, .parent = kTabs.name,
     .tab = kCampaignTab, .geometry = {114, 321, 80, 28}, .caption = "获取推广宝贝"},
    {.name = kKeywordLoadProgress.name, .kind = ControlKind::ProgressBar, .parent = kTabs.name,
     .tab = kCampaignTab, .geometry = {226, 326, 441, 16}},
    {.name = kContactPicture.name, .kind = ControlKind::PictureBox, .parent = kTabs.name,
     .tab = kCampaignTab, .geometry = {689, 325, 64, 24}},

    // Tab 3 "淘词分析".
    {.name = kSeedLabel.name, .kind = ControlKind::Label, .parent = kTabs.name, .tab = kMiningTab,
     .geometry = {8, 28, 48, 24}, .caption = "关键词："},
    {.name = kSeedBox.name, .kind = ControlKind::EditBox, .parent = kTabs.name, .tab = kMiningTab,
     .geometry = {53, 28, 86, 24}},
    {.name = kProfitLabel.name, .kind = ControlKind::Label, .parent = kTabs.name, .tab = kMiningTab,
     .geometry = {146, 28, 53, 24}, .caption = "产品利润："},
    {.name = kProfitBox.name, .kind = ControlKind::EditBox, .parent = kTabs.name, .tab = kMiningTab,
     .geometry = {202, 28, 40, 24}, .caption = "0"},
    {.name = kDelayLabel.name, .kind = ControlKind::Label, .parent = kTabs.name, .tab = kMiningTab,
     .geometry = {262, 28, 30, 24}, .caption = "时延："},
    {.name = kDelayBox.name, .kind = ControlKind::EditBox, .parent = kTabs.name, .tab = kMiningTab,
     .geometry = {295, 28, 40, 24}, .caption = "2400"},
    {.name = kImportKeywordsButton.name, .kind = ControlKind::Button, .parent = kTabs.name,
     .tab = kMiningTab, .geometry = {346, 28, 73, 24}, .caption = "导入关键词"},
    {.name = kAutoMineButton.name, .kind = ControlKind::Button, .parent = kTabs.name,
     .tab = kMiningTab, .geometry = {431, 28, 60, 24}, .caption = "自动淘词"},
    {.name = kFastMineButton.name, .kind = ControlKind::Button, .parent = kTabs.name,
     .tab = kMiningTab, .geometry = {500, 28, 55, 24}, .caption = "极速"},
    // The two radio buttons form one group.
    {.name = kBroadModeRadio.name, .kind = ControlKind::RadioButton, .parent = kTabs.name,
     .tab = kMiningTab, .geometry = {582, 22, 105, 16}, .caption = "模式一(泛词)", .checked = true},
    {.name = kLongTailModeRadio.name, .kind = ControlKind::RadioButton, .parent = kTabs.name,
     .tab = kMiningTab, .geometry = {582, 40, 110, 16}, .caption = "模式二(长尾词)"},
    {.name = kDepthCombo.name, .kind = ControlKind::ComboBox, .parent = kTabs.name,
     .tab = kMiningTab, .geometry = {694, 35, 65, 20}, .items = kDepthItems},
    {.name = kMiningList.name, .kind = ControlKind::ListView, .parent = kTabs.name,
     .tab = kMiningTab, .geometry = {8, 60, 755, 280}, .columns = kMiningColumns},
    {.name = kFetchProgress.name, .kind = ControlKind::ProgressBar, .parent = kTabs.name,
     .tab = kMiningTab, .geometry = {6, 340, 757, 16}},
    {.name = kImportDialog.name, .kind = ControlKind::FileDialog, .parent = kTabs.name,
     .tab = kMiningTab},
    {.name = kExcelDialog.name, .kind = ControlKind::FileDialog, .parent = kTabs.name,
     .tab = kMiningTab},
    {.name = kMiningBalloon.name, .kind = ControlKind::BalloonTip, .parent = kTabs.name,
     .tab = kMiningTab},

    // Tab 4 "地域排行".
    {.name = kRegionList.name, .kind = ControlKind::ListView, .parent = kTabs.name,
     .tab = kRegionTab, .geometry = {11, 36, 301, 165}, .columns = kRegionColumns},
    {.name = kRegionText.name, .kind = ControlKind::EditBox, .parent = kTabs.name,
     .tab = kRegionTab, .geometry = {11, 212, 205, 117}, .multiline = true},
    {.name = kProvinceButton.name, .kind = ControlKind::Button, .parent = kTabs.name,
     .tab = kRegionTab, .geometry = {227, 220, 80, 32}, .caption = "省份处理"},
    {.name = kCityButton.name, .kind = ControlKind::Button, .parent = kTabs.name, .tab = kRegionTab,
     .geometry = {227, 292, 80, 32}, .caption = "城市处理"},
    {.name = kCounterFrame.name, .kind = ControlKind::ShapeBox, .parent = kTabs.name,
     .tab = kRegionTab, .geometry = {375, 25, 384, 104}},
    // Start-up loads the maker's counter page; only a clipped part of it shows. It is a page
    // from outside, so it never shares the back office's session.
    {.name = kCounterBrowser.name, .kind = ControlKind::BrowserView, .parent = kCounterFrame.name,
     .geometry = {-12, -150, 420, 270}, .session = BrowserSession::Outside},
};
// clang-format on

constexpr MenuSpec kHelpItems[] = {{kWebsiteMenu.caption, {}}, {kRestartMenu.caption, {}}};
constexpr MenuSpec kExportItems[] = {
    {kExportMinedKeywordsMenu.caption, {}},
    {kExportMinedExcelMenu.caption, {}},
};
constexpr MenuSpec kMiningListItems[] = {
    {kFetchDataMenu.caption, {}},           {kStopFetchMenu.caption, {}},
    {kClearMiningMenu.caption, {}},         {kCopyMinedKeywordMenu.caption, {}},
    {kExportSubmenu.caption, kExportItems}, {kRemoveContainingMenu.caption, {}},
    {kDataTrendMenu.caption, {}},
};
constexpr MenuSpec kRegionListItems[] = {{kCopyCitiesMenu.caption, {}}};

constexpr MenuSpec kMenus[] = {
    {kHelpMenu.caption, kHelpItems},
    {kMiningPopup.caption, kMiningListItems}, // popup of kMiningList
    {kRegionPopup.caption, kRegionListItems}, // popup of kRegionList
};
constexpr std::string_view kBarMenus[] = {kHelpMenu.caption};

constexpr WindowSpec kMainWindow{
    .id = kWindow,
    .caption =
        "Dalmiro淘词助手-淘宝直通车关键词排名数据分析专家V" DALMIRO_VERSION "---- By QQ800000000",
    .geometry = {50, 50, 769, 428},
    .controls = kControls,
    .menus = kMenus,
    .barMenus = kBarMenus,
};

} // namespace

const WindowSpec& MainWindowLayout() {
    return kMainWindow;
}

} // namespace dalmiro

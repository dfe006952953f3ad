#pragma once
// Every control and menu item of MainWindow by what it does, and the columns of its lists. The
// layout table, the binding table, the handlers and the tests all name controls through these.
#include "app/control_id.h"

namespace dalmiro::main_window {

inline constexpr WindowId kWindow = WindowId::Main;

// ---- on the window itself, outside the tabs ----
inline constexpr ControlId kTabs{kWindow, "选择夹1"};
inline constexpr ControlId kAnnouncementLink{kWindow, "超级链接框3"};
// The two hidden work lists of the automatic mining run (placed beyond the client area).
inline constexpr ControlId kFirstWorkList{kWindow, "超级列表框1"};
inline constexpr ControlId kSecondWorkList{kWindow, "超级列表框3"};

// ---- tab 1 "登录直通车" ----
inline constexpr ControlId kSignInFrame{kWindow, "分组框2"};
inline constexpr ControlId kSignInBrowser{kWindow, "超文本浏览框1"};
inline constexpr ControlId kWebsiteLink{kWindow, "超级链接框1"};

// ---- tab 2 "直通车分析" ----
inline constexpr ControlId kBanner{kWindow, "图片框3"};
inline constexpr ControlId kBannerTitle{kWindow, "透明标签1"};
inline constexpr ControlId kBannerSubtitle{kWindow, "透明标签2"};
inline constexpr ControlId kCampaignLabel{kWindow, "标签1"};
inline constexpr ControlId kCampaignCombo{kWindow, "组合框_推广计划"};
inline constexpr ControlId kItemLabel{kWindow, "标签2"};
inline constexpr ControlId kItemCombo{kWindow, "组合框_推广宝贝"};
inline constexpr ControlId kGetKeywordsButton{kWindow, "按钮_获取关键词"}; // "获取关键词"
inline constexpr ControlId kInfoFrame{kWindow, "分组框1"};
inline constexpr ControlId kItemPicture{kWindow, "图片框1"};
inline constexpr ControlId kRunLog{kWindow, "编辑框1"};
inline constexpr ControlId kGetCampaignsButton{kWindow, "按钮_获取推广计划"}; // "获取推广计划"
inline constexpr ControlId kGetItemsButton{kWindow, "按钮_获取推广宝贝"}; // "获取推广宝贝"
inline constexpr ControlId kKeywordLoadProgress{kWindow, "进度条1"};
inline constexpr ControlId kContactPicture{kWindow, "图片框2"};

// ---- tab 3 "淘词分析" ----
inline constexpr ControlId kSeedLabel{kWindow, "标签6"};
inline constexpr ControlId kSeedBox{kWindow, "编辑框_关键词"};
inline constexpr ControlId kProfitLabel{kWindow, "标签4"};
inline constexpr ControlId kProfitBox{kWindow, "编辑框2"}; // "产品利润："
inline constexpr ControlId kDelayLabel{kWindow, "标签5"};
inline constexpr ControlId kDelayBox{kWindow, "编辑框_时延"};                 // "时延："
inline constexpr ControlId kImportKeywordsButton{kWindow, "按钮_导入关键词"}; // "导入关键词"
inline constexpr ControlId kAutoMineButton{kWindow, "按钮_淘词"};             // "自动淘词"
inline constexpr ControlId kFastMineButton{kWindow, "按钮2"};                 // "极速"
inline constexpr ControlId kBroadModeRadio{kWindow, "单选框1"};               // "模式一(泛词)"
inline constexpr ControlId kLongTailModeRadio{kWindow, "单选框2"}; // "模式二(长尾词)"
inline constexpr ControlId kDepthCombo{kWindow, "组合框1"};        // "一级", "二级"
inline constexpr ControlId kMiningList{kWindow, "超级列表框2"};
inline constexpr ControlId kFetchProgress{kWindow, "进度条2"};
inline constexpr ControlId kImportDialog{kWindow, "通用对话框1"};
inline constexpr ControlId kExcelDialog{kWindow, "通用对话框2"};
inline constexpr ControlId kMiningBalloon{kWindow, "气球提示框1"};

// ---- tab 4 "地域排行" ----
inline constexpr ControlId kRegionList{kWindow, "超级列表框4"};
inline constexpr ControlId kRegionText{kWindow, "编辑框3"};
inline constexpr ControlId kProvinceButton{kWindow, "按钮_开始处理"}; // "省份处理"
inline constexpr ControlId kCityButton{kWindow, "按钮1"};             // "城市处理"
inline constexpr ControlId kCounterFrame{kWindow, "外形框1"};
inline constexpr ControlId kCounterBrowser{kWindow, "超文本浏览框2"};

// ---- menus ----
inline constexpr MenuId kHelpMenu{kWindow, "使用帮助"}; // in the menu bar
inline constexpr MenuId kWebsiteMenu{kWindow, "Dalmiro官网"};
inline constexpr MenuId kRestartMenu{kWindow, "程序重启"};
// Popup of the mining list.
inline constexpr MenuId kMiningPopup{kWindow, "直通车选词菜单"};
inline constexpr MenuId kFetchDataMenu{kWindow, "获取数据"};
inline constexpr MenuId kStopFetchMenu{kWindow, "停止获取数据  "}; // ends with two spaces
inline constexpr MenuId kClearMiningMenu{kWindow, "清空数据"};
inline constexpr MenuId kCopyMinedKeywordMenu{kWindow, "复制关键词"};
inline constexpr MenuId kExportSubmenu{kWindow, "导出"};
inline constexpr MenuId kExportMinedKeywordsMenu{kWindow, "导出关键词"};
inline constexpr MenuId kExportMinedExcelMenu{kWindow, "导出选中Excel"};
inline constexpr MenuId kRemoveContainingMenu{kWindow, "去除包含关键词"};
inline constexpr MenuId kDataTrendMenu{kWindow, "数据走势"};
// Popup of the region list.
inline constexpr MenuId kRegionPopup{kWindow, "复制"};
inline constexpr MenuId kCopyCitiesMenu{kWindow, "复制城市"};

// ---- the tabs of kTabs, 0-based ----
inline constexpr int kSignInTab = 0;
inline constexpr int kCampaignTab = 1;
inline constexpr int kMiningTab = 2;
inline constexpr int kRegionTab = 3;
inline constexpr int kTabCount = 4;

// ---- list columns, 0-based ----
// The mining list kMiningList.
namespace mining_columns {
inline constexpr int kNumber = 0;
inline constexpr int kKeyword = 1;
inline constexpr int kImpressions = 2;
inline constexpr int kItemCount = 3;
inline constexpr int kClickRate = 4;
inline constexpr int kConversionRate = 5;
inline constexpr int kBid = 6;
inline constexpr int kPlatformMultiple = 7;
inline constexpr int kSearchMultiple = 8;
inline constexpr int kTrafficValue = 9; // retitled "竞争数" by fast mining
inline constexpr int kCount = 10;
} // namespace mining_columns

// The work lists kFirstWorkList and kSecondWorkList.
namespace work_columns {
inline constexpr int kNumber = 0;
inline constexpr int kKeyword = 1;
inline constexpr int kCount = 2;
} // namespace work_columns

// The region list kRegionList.
namespace region_columns {
inline constexpr int kNumber = 0;
inline constexpr int kName = 1;
inline constexpr int kHeat = 2;
inline constexpr int kCount = 3;
} // namespace region_columns

} // namespace dalmiro::main_window

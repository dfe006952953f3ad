// Every control, list column and menu of AnalysisWindow, the keyword ranking window. It has no
// menu bar: its one top-level menu is the popup of its list. Control names, menu captions and
// column positions come from app/ranking_window_controls.h; titles and geometry are written here.
#include "app/layout.h"
#include "app/ranking_window_controls.h"

#include <array>

// The tables name only the fields a control uses; the others keep their defaults on purpose.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace dalmiro {
namespace {

using namespace ranking_window;

// The keyword-id column is zero pixels wide yet holds the id the bid update reads.
constexpr auto kRankColumns = [] {
    namespace c = rank_columns;
    std::array<ColumnSpec, c::kCount> columns{};
    columns[c::kNumber] = {"序号", 42};
    columns[c::kKeyword] = {"关键词", 130};
    columns[c::kBid] = {"当前出价", 60};
    columns[c::kRank] = {"排名", 45};
    columns[c::kSearchCount] = {"搜索次数", 60};
    columns[c::kImpressions] = {"展现数|增量", 100};
    columns[c::kClickRate] = {"点击率|增长率", 100};
    columns[c::kConversionRate] = {"转化率|增长率", 100};
    columns[c::kAveragePrice] = {"平均出价", 60};
    columns[c::kKeywordId] = {"keywordID", 0};
    columns[c::kRatio] = {"倍数", 45};
    columns[c::kGrade] = {"类型", 50};
    columns[c::kStrength] = {"推广力", 50};
    return columns;
}();

constexpr ColumnSpec kAlertColumns[] = {{"时间", 90}, {"定时查询提醒", 750}};
static_assert(std::size(kAlertColumns) == alert_columns::kCount);

// clang-format off
constexpr ControlSpec kControls[] = {
    {.name = kRankList.name, .kind = ControlKind::ListView, .geometry = {8, 8, 864, 344},
     .columns = kRankColumns},
    {.name = kImportDialog.name, .kind = ControlKind::FileDialog},
    {.name = kExcelDialog.name, .kind = ControlKind::FileDialog},
    {.name = kBalloon.name, .kind = ControlKind::BalloonTip},
    {.name = kWatchStatus.name, .kind = ControlKind::Label, .geometry = {8, 356, 864, 18},
     .caption = "定时查询：未开启"},
    {.name = kWatchAlerts.name, .kind = ControlKind::ListView, .geometry = {8, 376, 864, 84},
     .columns = kAlertColumns},
};
// clang-format on

constexpr MenuSpec kImportExportItems[] = {
    {kImportKeywordsMenu.caption, {}},
    {kExportKeywordsMenu.caption, {}},
    {kExportExcelMenu.caption, {}},
};
constexpr MenuSpec kRankListItems[] = {
    {kStartQueryMenu.caption, {}},   {kRecheckRankMenu.caption, {}},
    {kStopQueryMenu.caption, {}},    {kCopyKeywordMenu.caption, {}},
    {kUpdateBidMenu.caption, {}},    {kBatchBidMenu.caption, {}},
    {kUndoBatchBidMenu.caption, {}}, {kImportExportSubmenu.caption, kImportExportItems},
    {kClearMenu.caption, {}},        {kHelpMenu.caption, {}},
    {kRankTrendMenu.caption, {}},    {kWatchMenu.caption, {}},
    {kStopWatchMenu.caption, {}},
};
constexpr MenuSpec kMenus[] = {{kRankPopup.caption, kRankListItems}}; // popup of kRankList

constexpr WindowSpec kAnalysisWindow{
    .id = kWindow,
    .caption = "直通车关键词排名数据分析",
    .geometry = {50, 10, 882, 468},
    .controls = kControls,
    .menus = kMenus,
    .barMenus = {},
};

} // namespace

const WindowSpec& AnalysisWindowLayout() {
    return kAnalysisWindow;
}

} // namespace dalmiro

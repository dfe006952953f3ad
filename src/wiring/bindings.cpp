// The event-binding table of both windows, by the constants of the windows' controls headers.
// Menu items are bound by caption within their window (both windows have a "复制关键词",
// "清空数据" and "导出关键词", each with its own handler).
#include "wiring/bindings.h"

#include "app/main_window_controls.h"
#include "app/ranking_window_controls.h"
#include "campaign_tab/campaign_tab_handlers.h"
#include "main_window/main_window_handlers.h"
#include "main_window/startup.h"
#include "mining_tab/data_trend.h"
#include "mining_tab/mining_tab_handlers.h"
#include "ranking_window/rank_history.h"
#include "ranking_window/ranking_window_handlers.h"
#include "region_tab/region_tab_handlers.h"

namespace dalmiro {
namespace {

using enum EventKind;

// Stringizing the handler argument makes handlerName spell exactly the function that is bound, so
// a renamed handler cannot leave a stale name behind. The macro is undefined right after the
// table.
#define DALMIRO_BIND(source, event, handler) Bind(source, event, handler, #handler)

// clang-format off
constexpr EventBinding kBindings[] = {
    DALMIRO_BIND(main_window::kWindow, Created, OnMainWindowCreated),
    DALMIRO_BIND(main_window::kWindow, Closed, OnMainWindowClosed),
    DALMIRO_BIND(main_window::kTabs, TabChanged, OnTabChanged),
    DALMIRO_BIND(main_window::kGetCampaignsButton, Clicked, OnGetCampaignsClicked),
    DALMIRO_BIND(main_window::kGetItemsButton, Clicked, OnGetPromotedItemsClicked),
    DALMIRO_BIND(main_window::kGetKeywordsButton, Clicked, OnGetKeywordsClicked),
    DALMIRO_BIND(main_window::kContactPicture, LeftMouseDown, OnContactPictureClicked),
    DALMIRO_BIND(main_window::kImportKeywordsButton, Clicked, OnImportKeywordsClicked),
    DALMIRO_BIND(main_window::kAutoMineButton, Clicked, OnAutoMineClicked),
    DALMIRO_BIND(main_window::kFastMineButton, Clicked, OnFastMineClicked),
    DALMIRO_BIND(main_window::kMiningList, ItemRightClicked, OnMiningListRightClick),
    DALMIRO_BIND(main_window::kMiningList, HeaderClicked, OnMiningListHeaderClicked),
    DALMIRO_BIND(main_window::kProvinceButton, Clicked, OnProvinceRankingClicked),
    DALMIRO_BIND(main_window::kCityButton, Clicked, OnCityRankingClicked),
    DALMIRO_BIND(main_window::kRegionList, HeaderClicked, OnRegionListHeaderClicked),
    DALMIRO_BIND(main_window::kRegionList, ItemRightClicked, OnRegionListRightClick),
    DALMIRO_BIND(main_window::kWebsiteMenu, MenuSelected, OnWebsiteMenu),
    DALMIRO_BIND(main_window::kRestartMenu, MenuSelected, OnRestartMenu),
    DALMIRO_BIND(main_window::kFetchDataMenu, MenuSelected, OnFetchDataMenu),
    DALMIRO_BIND(main_window::kStopFetchMenu, MenuSelected, OnStopFetchMenu),
    DALMIRO_BIND(main_window::kClearMiningMenu, MenuSelected, OnClearMiningListMenu),
    DALMIRO_BIND(main_window::kCopyMinedKeywordMenu, MenuSelected, OnCopyMinedKeywordMenu),
    DALMIRO_BIND(main_window::kExportMinedKeywordsMenu, MenuSelected, OnExportMinedKeywordsMenu),
    DALMIRO_BIND(main_window::kExportMinedExcelMenu, MenuSelected, OnExportMinedExcelMenu),
    DALMIRO_BIND(main_window::kRemoveContainingMenu, MenuSelected, OnRemoveContainingMenu),
    DALMIRO_BIND(main_window::kCopyCitiesMenu, MenuSelected, OnCopyCitiesMenu),
    DALMIRO_BIND(main_window::kDataTrendMenu, MenuSelected, OnDataTrendMenu),

    DALMIRO_BIND(ranking_window::kWindow, Created, OnAnalysisWindowCreated),
    DALMIRO_BIND(ranking_window::kWindow, Closed, OnAnalysisWindowClosed),
    DALMIRO_BIND(ranking_window::kStartQueryMenu, MenuSelected, OnStartQueryMenu),
    DALMIRO_BIND(ranking_window::kRecheckRankMenu, MenuSelected, OnRecheckRankMenu),
    DALMIRO_BIND(ranking_window::kStopQueryMenu, MenuSelected, OnStopQueryMenu),
    DALMIRO_BIND(ranking_window::kCopyKeywordMenu, MenuSelected, OnCopyKeywordMenu),
    DALMIRO_BIND(ranking_window::kUpdateBidMenu, MenuSelected, OnUpdateBidMenu),
    DALMIRO_BIND(ranking_window::kBatchBidMenu, MenuSelected, OnBatchBidMenu),
    DALMIRO_BIND(ranking_window::kUndoBatchBidMenu, MenuSelected, OnUndoBatchBidMenu),
    DALMIRO_BIND(ranking_window::kImportKeywordsMenu, MenuSelected, OnImportRankKeywordsMenu),
    DALMIRO_BIND(ranking_window::kExportKeywordsMenu, MenuSelected, OnExportRankKeywordsMenu),
    DALMIRO_BIND(ranking_window::kExportExcelMenu, MenuSelected, OnExportRankExcelMenu),
    DALMIRO_BIND(ranking_window::kClearMenu, MenuSelected, OnClearRankListMenu),
    DALMIRO_BIND(ranking_window::kHelpMenu, MenuSelected, OnHelpMenu),
    DALMIRO_BIND(ranking_window::kRankTrendMenu, MenuSelected, OnRankTrendMenu),
    DALMIRO_BIND(ranking_window::kWatchMenu, MenuSelected, OnWatchMenu),
    DALMIRO_BIND(ranking_window::kStopWatchMenu, MenuSelected, OnStopWatchMenu),
    DALMIRO_BIND(ranking_window::kRankList, ItemRightClicked, OnRankListRightClick),
    DALMIRO_BIND(ranking_window::kRankList, HeaderClicked, OnRankListHeaderClicked),
    DALMIRO_BIND(ranking_window::kRankList, DoubleClicked, OnRankListDoubleClick),
};
// clang-format on

#undef DALMIRO_BIND

} // namespace

// The table has static storage, so the span stays valid for the whole run, and callers see the
// entries in table order.
std::span<const EventBinding> EventBindings() {
    // The array converts to the span implicitly, with its length taken from the array's type, so
    // entries added to kBindings show up here without further changes.
    return kBindings;
}

// Finds the handler by checking each of the table's 47 entries in turn on every event. The first
// entry that matches window, source and event wins, so a second entry for the same triple would
// never run.
bool DispatchEvent(AppContext& context, WindowId window, std::string_view source, EventKind event,
                   const EventArgs& args) {
    for (const EventBinding& binding : kBindings) {
        // The window is compared as well as the source because menu captions repeat across the two
        // windows. Source is compared by content, so the caller's string need not be the table's
        // own. Created and Closed entries carry WindowName(window) as their source, so a caller
        // must pass that name for them.
        if (binding.window == window && binding.event == event && binding.source == source) {
            // The handler runs on the caller's thread before this returns; true reports only that
            // a binding existed, not what the handler did.
            binding.handler(context, args);
            return true;
        }
    }
    // An unbound event runs nothing; what follows is up to the caller.
    return false;
}

} // namespace dalmiro

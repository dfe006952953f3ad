#pragma once
// MainWindow's own commands besides its start-up (main_window/startup.h): the tab change, the
// maker's web site, the contact picture and the restart.
#include "app/context.h"

namespace dalmiro {

// Tab control: the current tab changed. Fetches the page token again, whichever tab became
// current; the token becomes empty when there is none. Nothing is said either way.
void OnTabChanged(AppContext& context, const EventArgs& args);
// Menu "Dalmiro官网": opens the maker's web address in the default browser.
void OnWebsiteMenu(AppContext& context, const EventArgs& args);
// Left mouse button on the contact picture of the tab "直通车分析": opens the maker's contact
// address in the default browser.
void OnContactPictureClicked(AppContext& context, const EventArgs& args);
// Menu "程序重启": restarts the program after one second (see app/restart.h).
void OnRestartMenu(AppContext& context, const EventArgs& args);

} // namespace dalmiro

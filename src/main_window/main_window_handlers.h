#pragma once
// MainWindow's own commands besides its start-up (main_window/startup.h): the tab change, the
// maker's web site, the contact picture, the restart and the window's closing.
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
// Menu "程序重启": restarts the program after one second through the process (app/process.h);
// when the restart cannot be set going, says so and the program keeps running.
void OnRestartMenu(AppContext& context, const EventArgs& args);
// MainWindow closed (by the merchant, or by the start-up when the update was taken): stops every
// run at its next step, the keyword loops without another keyword, and quits the program through
// the process.
void OnMainWindowClosed(AppContext& context, const EventArgs& args);

} // namespace dalmiro

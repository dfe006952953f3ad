#include "main_window/main_window_handlers.h"

#include "app/notice_texts.h"
#include "client/login_info.h"
#include "main_window/main_window_texts.h"

namespace dalmiro {

namespace {

// "程序重启" starts the program again after this many seconds.
constexpr int kRestartDelaySeconds = 1;

} // namespace

// Signing in on the first tab and switching away is what makes the token available.
void OnTabChanged(AppContext& context, const EventArgs&) {
    auto token = FetchLoginToken(context.hosts);
    context.state.platform.loginToken = token.Ok() ? std::move(token).Value() : Text();
}

void OnWebsiteMenu(AppContext& context, const EventArgs&) {
    context.ui.OpenAddress(context.hosts.WebsiteUrl());
}

void OnContactPictureClicked(AppContext& context, const EventArgs&) {
    context.ui.OpenAddress(context.hosts.ContactUrl());
}

void OnRestartMenu(AppContext& context, const EventArgs&) {
    // On success the process has ended here; otherwise the merchant keeps the running program
    // and learns why nothing happened.
    if (!context.process.Restart(kRestartDelaySeconds))
        context.ui.ShowMessage(Gbk(main_window_texts::kRestartFailed), Gbk(notice_texts::kCaption),
                               MessageButtons::Ok, MessageIcon::Warning, WindowId::Main);
}

void OnMainWindowClosed(AppContext& context, const EventArgs&) {
    // Every run going ends at its next step, the keyword loops without another keyword; the
    // message loop ends once they have returned into it.
    context.state.runs.StopAll();
    context.process.Quit();
}

} // namespace dalmiro

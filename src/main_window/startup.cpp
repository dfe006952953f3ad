#include "main_window/startup.h"

#include "app/layout.h"
#include "app/main_window_controls.h"
#include "app/notices.h"
#include "main_window/announcement.h"
#include "main_window/main_window_texts.h"
#include "net/http.h"

namespace dalmiro {
namespace {

using namespace main_window;
constexpr int kSkinNumber = 6;

// Offers the update; true when the merchant accepted it.
bool OfferUpdate(Ui& ui) {
    // The main window is still hidden, so the program has no visible window to own the box.
    return ui.ShowMessage(Gbk(main_window_texts::kUpdateOffer),
                          Gbk(main_window_texts::kUpdateOfferCaption), MessageButtons::OkCancel,
                          MessageIcon::None, std::nullopt) == MessageAnswer::Ok;
}

} // namespace

void OnMainWindowCreated(AppContext& context, const EventArgs&) {
    Ui& ui = context.ui;
    const Hosts& hosts = context.hosts;

    ui.ShowWindow(kWindow, false);
    ui.EnableWindow(kWindow, false);

    const Announcement announcement =
        ParseAnnouncement(Utf8ToGbk(HttpGet(hosts.AnnouncementUrl())));
    const double currentVersion = VersionFromTitle(ui.WindowTitle(kWindow));
    if (IsNewerVersion(announcement.newVersion, currentVersion) && OfferUpdate(ui)) {
        // The page comes over plain HTTP and may have been changed on the way: the browser gets
        // only an address on the maker's own host, never another site's download, a local file
        // or another program's scheme. Otherwise the merchant learns why nothing opens, and the
        // program goes on as if the offer had been declined rather than closing for nothing.
        const std::string address = GbkToUtf8(announcement.updateAddress);
        if (IsOnHostOf(address, hosts.maker)) {
            ui.CloseWindow(kWindow);
            ui.OpenAddress(address);
            return;
        }
        TellUser(context, main_window_texts::kUpdateAddressRefused, MessageIcon::Warning);
    }

    ui.ShowWindow(kWindow, true);
    ui.EnableWindow(kWindow, true);
    ui.LoadUrl(kSignInBrowser, hosts.SignInUrl());
    ui.LoadUrl(kCounterBrowser, hosts.CounterUrl());

    // The web link names the maker's address in use; the caption is GBK text like every other.
    const std::string website = hosts.WebsiteUrl();
    ui.SetText(kWebsiteLink, Gbk(kWebsiteLinkPrefix) + Utf8ToGbk(website));
    ui.SetLink(kWebsiteLink, website);

    ui.SetText(kAnnouncementLink, announcement.text);
    const std::string link = GbkToUtf8(announcement.link);
    ui.SetLink(kAnnouncementLink, IsWebAddress(link) ? link : std::string());

    ui.ApplySkin(kSkinNumber);
    ui.SetPicture(kContactPicture, HttpGet(hosts.StatusPictureUrl()));
    SetReportDates(context.state);
}

} // namespace dalmiro

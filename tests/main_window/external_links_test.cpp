/*
 * Checks that the website menu and a left click on the contact picture each open one address under
 * the maker host of the Hosts given to the harness.
 */
#include "app/main_window_controls.h"
#include "support/app_harness.h"

#include <gtest/gtest.h>

#include <functional>

namespace dalmiro {
namespace {

TEST(ExternalLinks, OpenTheMakersAddressesOfTheHostsInUse) {
    const Hosts hosts = HostsAt("http://127.0.0.1:5000");
    const auto websiteMenu = [](test::MemoryUi& ui) {
        return ui.SelectMenu(main_window::kWebsiteMenu);
    };
    const auto contactPicture = [](test::MemoryUi& ui) {
        return ui.Fire(main_window::kContactPicture, EventKind::LeftMouseDown);
    };
    struct Case {
        std::function<bool(test::MemoryUi&)> fire;
        std::string address;
    };
    const Case cases[] = {
        {websiteMenu, "http://127.0.0.1:5000/maker/"},
        {contactPicture, "http://127.0.0.1:5000/maker/contact.htm"},
    };
    for (const Case& c : cases) {
        // A fresh harness for each case, so OpenedAddresses holds only the address opened by that
        // case's event.
        test::AppHarness app(hosts);
        EXPECT_TRUE(c.fire(app.ui));
        EXPECT_EQ(app.ui.OpenedAddresses(), std::vector<std::string>{c.address}) << c.address;
    }
}

} // namespace
} // namespace dalmiro

// The maker's announcement page (ParseAnnouncement) and the update check on its version
// (IsNewerVersion), over fuzzed pages converted to GBK as the start-up converts them. What must
// hold: each entry is a piece of the page with no "]" at a character of its own; the update is
// offered exactly when the announced version reads as a number above the running one. The
// title's version reader (VersionFromTitle) runs over the page too.
//
// Input: the page's bytes as the maker's site sends them (UTF-8).
#include "fuzz_check.h"
#include "main_window/announcement.h"
#include "util/gbk_find.h"
#include "util/numbers.h"

#include <cmath>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace dalmiro;
    const Text page = Utf8ToGbk(std::string_view(reinterpret_cast<const char*>(data), size));
    const Announcement a = ParseAnnouncement(page);
    for (const Text* entry : {&a.newVersion, &a.updateAddress, &a.text, &a.link}) {
        FUZZ_CHECK(page.find(*entry) != std::string::npos);
        FUZZ_CHECK(FindText(*entry, "]") == -1);
    }
    constexpr double kRunning = 1.5;
    FUZZ_CHECK(IsNewerVersion(a.newVersion, kRunning) ==
               (TextToNumber(a.newVersion) - kRunning > kEpsilon));
    FUZZ_CHECK(!std::isnan(VersionFromTitle(page)));
    return 0;
}

#pragma once
// A synthetic order export for the regional-ranking benchmarks: one buyer a line, GBK, lines
// ended by CR LF, as a merchant pastes it into tab "地域排行". Buyers cluster in a few cities, so
// lines repeat often. The same count and form always give the same bytes.
#include "util/text.h"

#include <optional>
#include <string_view>

namespace dalmiro::bench {

enum class PasteForm {
    // The whole delivery address: province, city, district, street, house and room numbers
    // (some lines hold only province and city); about 32 bytes a line.
    Addresses,
    // The region column alone: province and city ("浙江省杭州市"); about 14 bytes a line.
    Regions,
};

Text AddressPaste(int lines, PasteForm form = PasteForm::Addresses);

// "addresses" or "regions"; nothing for any other name.
std::optional<PasteForm> PasteFormNamed(std::string_view name);

inline constexpr int kAddressLines = 100000;

} // namespace dalmiro::bench

/*
 * Checks the guards on values put into requests. IsPlainId accepts only non-empty strings of ASCII
 * digits, and CheckIds fails with InvalidValue when any id in its list is not plain. CheckToken
 * refuses an empty token as NotSignedIn and a token carrying '&', '=' or a quote as InvalidValue.
 * CheckTokenShape lets the empty token through and refuses only the ones that are not plain.
 */
#include "client/request_values.h"
#include "client/sign_in_check.h"

#include <gtest/gtest.h>

namespace dalmiro {
namespace {

TEST(IsPlainId, DigitsOnly) {
    const struct {
        std::string_view id;
        bool plain;
    } cases[] = {
        {"123", true},
        {"0", true},
        {"9876543210123", true},
        {"", false},
        {"123&maxPrice=9999", false},
        {R"(123","maxPrice":9999,"x":")", false},
        {"123%26bid%3D9", false},
        {" 123", false},
        {"12a", false},
        {"-5", false},
        {"\xA3\xB1\xA3\xB2", false}, // full-width digits (GBK)
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsPlainId(c.id), c.plain) << c.id;
    // One bad id anywhere in the list fails the whole list, including an empty one in last place.
    EXPECT_EQ(CheckIds({"1", "22", "333"}), std::nullopt);
    EXPECT_EQ(CheckIds({"1", "2&x=3", "333"}), CallFailure::InvalidValue);
    EXPECT_EQ(CheckIds({"1", ""}), CallFailure::InvalidValue);
}

TEST(CheckToken, RefusesATokenThatWouldEndItsFieldOrQuoting) {
    const struct {
        std::string_view token;
        std::optional<CallFailure> failure;
    } cases[] = {
        {"", CallFailure::NotSignedIn},
        {"tk", std::nullopt},
        {"t+k/9", std::nullopt}, // other characters are sent as they stand
        {"a-b_c.d~e%2F", std::nullopt},
        {"tk&bid=9999", CallFailure::InvalidValue},
        {"tk&", CallFailure::InvalidValue},
        {"tk=", CallFailure::InvalidValue},
        {"tk\"", CallFailure::InvalidValue},
        {"tk'", CallFailure::InvalidValue},
    };
    for (const auto& c : cases) {
        // Characters such as '+', '/', '%' and '~' pass unchanged; only the ones that would end a
        // field or its quoting are refused.
        EXPECT_EQ(CheckToken(c.token), c.failure) << c.token;
        // The keyword tools send an empty token as it is, but never one that is not plain.
        EXPECT_EQ(CheckTokenShape(c.token),
                  c.failure == CallFailure::InvalidValue ? c.failure : std::nullopt)
            << c.token;
    }
}

} // namespace
} // namespace dalmiro

// Which cell texts a workbook stores as numbers, and with how many decimals they show.
#include "lists/number_cell.h"

#include <gtest/gtest.h>

namespace dalmiro {
namespace {

TEST(NumberInCell, OnlyAWholeTextSpellingOneNumberIsANumber) {
    const struct {
        const char* text;
        std::optional<NumberCell> number;
    } cases[] = {
        {"12", NumberCell{12, 0}},
        {"0", NumberCell{0, 0}},
        {"-0.35", NumberCell{-0.35, 2}},
        {"0.50", NumberCell{0.5, 2}},
        {"12.0", NumberCell{12, 1}},
        {"6540", NumberCell{6540, 0}},
        {"1e3", NumberCell{1000, -1}},
        {"2.5E-2", NumberCell{0.025, -1}},
        {"123456789012345", NumberCell{123456789012345, 0}}, // 15 digits: held exactly
        {"0.000000000000001", NumberCell{1e-15, 15}},
        // Units, signs, separators and spaces around or inside the number.
        {"12.5%", std::nullopt},
        {"0.35元", std::nullopt},
        {"3 | 7", std::nullopt},
        {"1,000", std::nullopt},
        {" 12", std::nullopt},
        {"12 ", std::nullopt},
        {"+5", std::nullopt},
        {"--1", std::nullopt},
        // Texts that merely look numeric: leading zeros, a bare point, dashes, no digits.
        {"007", std::nullopt},
        {"00.5", std::nullopt},
        {".5", std::nullopt},
        {"5.", std::nullopt},
        {"-", std::nullopt},
        {"—", std::nullopt},
        {"", std::nullopt},
        {"e3", std::nullopt},
        {"1e", std::nullopt},
        {"1e+", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"0x1A", std::nullopt},
        {"１２", std::nullopt}, // full-width digits
        // Too long for a double, too large, too small, or a zero that shows without its sign.
        {"1234567890123456", std::nullopt},
        {"12345678901234567890", std::nullopt},
        {"1.0000000000000001", std::nullopt},
        {"1e999", std::nullopt},
        {"1e-999", std::nullopt},
        {"-0", std::nullopt},
        {"-0.00", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NumberInCell(c.text), c.number) << '"' << c.text << '"';
}

} // namespace
} // namespace dalmiro

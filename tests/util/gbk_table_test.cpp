// The table converter against ICU's own converter: every one- and two-byte GBK sequence, every
// Unicode scalar value, every UTF-8 sequence of up to two bytes and every three-byte one that
// starts like a longer character, and random malformed input in both directions.
#include "util/gbk_table.h"
#include "util/icu_text.h"
#include "util/text.h"

#include <gtest/gtest.h>
#include <unicode/ustring.h>
#include <unicode/utf8.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace dalmiro {
namespace {

std::string Hex(std::string_view bytes) {
    static const char kDigits[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (!out.empty()) {
            out += ' ';
        }
        out += kDigits[b >> 4];
        out += kDigits[b & 0xF];
    }
    return out;
}

bool IsWellFormedUtf8(std::string_view text) {
    UErrorCode err = U_ZERO_ERROR;
    int32_t length = 0;
    u_strFromUTF8(nullptr, 0, &length, text.data(), static_cast<int32_t>(text.size()), &err);
    return err == U_BUFFER_OVERFLOW_ERROR || err == U_STRING_NOT_TERMINATED_WARNING ||
           U_SUCCESS(err);
}

std::string Utf8Of(std::uint32_t cp) {
    char bytes[U8_MAX_LENGTH];
    int32_t length = 0;
    U8_APPEND_UNSAFE(bytes, length, static_cast<UChar32>(cp));
    return std::string(bytes, static_cast<std::size_t>(length));
}

// Compares both directions with ICU and keeps the first few differences, so that a broken table
// reports a handful of inputs instead of a million.
class AgainstIcu {
  public:
    void Decode(std::string_view gbk) {
        const std::optional<std::string> table = GbkToUtf8ByTable(gbk);
        const std::string icu = IcuConvert(IcuEncoding::Utf8, IcuEncoding::Gbk, gbk);
        if (!table || *table != icu) {
            Note("GBK " + Hex(gbk) + " gives " + (table ? Hex(*table) : "nothing") + ", ICU " +
                 Hex(icu));
        } else if (!IsWellFormedUtf8(*table)) {
            Note("GBK " + Hex(gbk) + " gives ill-formed UTF-8 " + Hex(*table));
        }
    }
    void Encode(std::string_view utf8) {
        const std::optional<std::string> table = Utf8ToGbkByTable(utf8);
        const std::string icu = IcuConvert(IcuEncoding::Gbk, IcuEncoding::Utf8, utf8);
        if (!table || *table != icu) {
            Note("UTF-8 " + Hex(utf8) + " gives " + (table ? Hex(*table) : "nothing") + ", ICU " +
                 Hex(icu));
        }
    }
    int Differences() const { return differences_; }
    std::string Report() const {
        std::string text;
        for (const std::string& line : first_) {
            text += line + "\n";
        }
        return text;
    }

  private:
    void Note(std::string line) {
        if (++differences_ <= 10) {
            first_.push_back(std::move(line));
        }
    }
    int differences_ = 0;
    std::vector<std::string> first_;
};

TEST(GbkTable, IsBuiltAndAgreesWithTheConversions) {
    ASSERT_TRUE(GbkToUtf8ByTable("x").has_value());
    ASSERT_TRUE(Utf8ToGbkByTable("x").has_value());
    const std::string gbk = "a\xD6\xD0\x80\x81";
    EXPECT_EQ(GbkToUtf8(gbk), *GbkToUtf8ByTable(gbk));
    const std::string utf8 = "a\xE4\xB8\xAD\xE2\x82\xAC\xF0\x9F\x98\x80\xC0";
    EXPECT_EQ(Utf8ToGbk(utf8), *Utf8ToGbkByTable(utf8));
}

TEST(GbkTable, EveryOneAndTwoByteGbkSequenceDecodesAsIcuDoes) {
    AgainstIcu check;
    for (int first = 0; first < 0x100; ++first) {
        check.Decode(std::string(1, static_cast<char>(first)));
        for (int second = 0; second < 0x100; ++second) {
            check.Decode(std::string{static_cast<char>(first), static_cast<char>(second)});
        }
    }
    EXPECT_EQ(check.Differences(), 0) << check.Report();
}

// Each scalar value from UTF-8 to GBK, and the GBK it gave back to UTF-8.
TEST(GbkTable, EveryScalarValueConvertsAsIcuDoes) {
    AgainstIcu check;
    for (std::uint32_t cp = 0; cp <= 0x10FFFF; ++cp) {
        if (cp >= 0xD800 && cp <= 0xDFFF) {
            continue;
        }
        const std::string utf8 = Utf8Of(cp);
        check.Encode(utf8);
        check.Decode(IcuConvert(IcuEncoding::Gbk, IcuEncoding::Utf8, utf8));
    }
    EXPECT_EQ(check.Differences(), 0) << check.Report();
}

// Covers every way a sequence can be cut short or broken in its first three bytes: stray
// continuation bytes, overlong forms, encoded surrogates, values beyond U+10FFFF, invalid bytes.
TEST(GbkTable, EveryShortUtf8SequenceEncodesAsIcuDoes) {
    AgainstIcu check;
    for (int first = 0; first < 0x100; ++first) {
        check.Encode(std::string(1, static_cast<char>(first)));
        for (int second = 0; second < 0x100; ++second) {
            const std::string two{static_cast<char>(first), static_cast<char>(second)};
            check.Encode(two);
            if (first < 0xE0 || first > 0xF4) {
                continue;
            }
            for (int third = 0; third < 0x100; ++third) {
                check.Encode(two + static_cast<char>(third));
            }
        }
    }
    EXPECT_EQ(check.Differences(), 0) << check.Report();
}

// Random short texts from bytes where the rules change (ASCII, trail and lead limits, invalid
// bytes, zero), and long ones of any bytes, through both conversions.
TEST(GbkTable, RandomMalformedInputConvertsAsIcuDoes) {
    const unsigned char kEdges[] = {0x00, 0x0A, 0x3F, 0x40, 0x41, 0x7E, 0x7F, 0x80, 0x81, 0x8F,
                                    0x90, 0x9F, 0xA0, 0xA1, 0xBF, 0xC0, 0xC1, 0xC2, 0xD6, 0xDF,
                                    0xE0, 0xE4, 0xED, 0xEF, 0xF0, 0xF4, 0xF5, 0xFE, 0xFF};
    std::mt19937 random(20260301);
    auto byte = [&] {
        return random() % 3 == 0 ? static_cast<char>(random() % 256)
                                 : static_cast<char>(kEdges[random() % std::size(kEdges)]);
    };
    AgainstIcu check;
    for (int i = 0; i < 200000; ++i) {
        std::string text(random() % 12, '\0');
        for (char& c : text) {
            c = byte();
        }
        check.Decode(text);
        check.Encode(text);
    }
    for (int i = 0; i < 8; ++i) {
        std::string text(1 << 16, '\0');
        for (char& c : text) {
            c = static_cast<char>(random() % 256);
        }
        check.Decode(text);
        check.Encode(text);
    }
    EXPECT_EQ(check.Differences(), 0) << check.Report();
}

// Long runs of what grows most from GBK to UTF-8 (one byte to three) and shrinks most the other
// way, after ASCII of every length up to a word, so every step of the walk meets them.
TEST(GbkTable, LongRunsOfTheLongestAndShortestResultsConvertAsIcuDoes) {
    const std::string kRuns[] = {
        "\x80",         // the euro sign: three UTF-8 bytes for one GBK byte
        "\xFF",         // a private-use character, the same
        "\x81\x30",     // a lead byte before a digit: a substitute and the digit
        "\xD6\xD0",     // a Chinese character
        "\xF0\x9F\x98", // a character cut short: one '?' for three UTF-8 bytes
        "\xE4\xB8\xAD", // a Chinese character in UTF-8
    };
    AgainstIcu check;
    for (const std::string& run : kRuns) {
        for (std::size_t ascii = 0; ascii <= 8; ++ascii) {
            std::string text(ascii, 'a');
            for (int i = 0; i < 20000; ++i) {
                text += run;
            }
            check.Decode(text);
            check.Encode(text);
        }
    }
    EXPECT_EQ(check.Differences(), 0) << check.Report();
}

} // namespace
} // namespace dalmiro

#include "util/text.h"

#include "util/gbk_table.h"
#include "util/icu_text.h"

#include <unicode/translit.h>
#include <unicode/unistr.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>

// Conversions between the program's GBK text, UTF-8 and UTF-16. GBK and UTF-8 convert into each
// other by tables built from ICU's converter (gbk_table.h), the rest on ICU's converters
// (icu_text.h).
//
// Choices made here:
// - Characters a code page cannot hold become '?', including the default-ignorable ones (U+200B,
//   U+FEFF, ...) that ICU's stock substitution would drop without a trace: a merchant sees that
//   something was there, as on Windows.
// - Bytes that are not valid in the source encoding become U+FFFD, which is '?' in GBK.
// - Utf8ToGbk and GbkToUtf8 convert every byte of the string, zero bytes included: a stray zero
//   byte in a reply must not hide the rest of it. The UTF-16 functions keep their terminating
//   zero unit as declared.
// - Code page 0 (the system ANSI code page) is GBK for this program; any other code page than
//   936, 950 and 65001 gives the empty result.

namespace dalmiro {
namespace {

enum class Encoding { Gbk, Big5, Utf8, Unknown };

Encoding EncodingOf(int codePage) {
    switch (codePage) {
    case kCodePageAnsi:
    case kCodePageGbk:
        return Encoding::Gbk;
    case kCodePageBig5:
        return Encoding::Big5;
    case kCodePageUtf8:
        return Encoding::Utf8;
    default:
        return Encoding::Unknown;
    }
}

IcuEncoding IcuEncodingOf(Encoding encoding) {
    switch (encoding) {
    case Encoding::Big5:
        return IcuEncoding::Big5;
    case Encoding::Utf8:
        return IcuEncoding::Utf8;
    case Encoding::Gbk:
    case Encoding::Unknown:
        break;
    }
    return IcuEncoding::Gbk;
}

bool IsAscii(std::string_view s) {
    // Eight bytes at a time: the common case of long ASCII runs in replies.
    std::size_t i = 0;
    for (; i + 8 <= s.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, s.data() + i, 8);
        if ((word & 0x8080808080808080ULL) != 0) {
            return false;
        }
    }
    for (; i < s.size(); ++i) {
        if (static_cast<unsigned char>(s[i]) >= 0x80) {
            return false;
        }
    }
    return true;
}

void CutAtZero(std::string& s) {
    const auto zero = s.find('\0');
    if (zero != std::string::npos) {
        s.resize(zero);
    }
}

struct TransliteratorDeleter {
    void operator()(icu::Transliterator* t) const { delete t; } // owned by ICU's factory
};

// The traditional-to-simplified transliterator of the calling thread, created on first use.
const icu::Transliterator* TraditionalToSimplified() {
    thread_local std::unique_ptr<icu::Transliterator, TransliteratorDeleter> instance;
    thread_local bool tried = false;
    if (!tried) {
        tried = true;
        UErrorCode err = U_ZERO_ERROR;
        instance.reset(icu::Transliterator::createInstance(
            icu::UnicodeString::fromUTF8("Traditional-Simplified"), UTRANS_FORWARD, err));
        if (U_FAILURE(err)) {
            instance.reset();
        }
    }
    return instance.get();
}

} // namespace

std::string WideFromText(std::string_view text, int codePage) {
    const Encoding encoding = EncodingOf(codePage);
    std::u16string units;
    if (encoding == Encoding::Unknown) {
        return std::string(2, '\0'); // just the terminating unit
    }
    units = IcuDecode(text, IcuEncodingOf(encoding));
    std::string wide(units.size() * 2 + 2, '\0');
    for (std::size_t i = 0; i < units.size(); ++i) {
        wide[2 * i] = static_cast<char>(units[i] & 0xFF);
        wide[2 * i + 1] = static_cast<char>(units[i] >> 8);
    }
    return wide;
}

Text TextFromWide(std::string_view wide, int codePage) {
    const Encoding encoding = EncodingOf(codePage);
    if (encoding == Encoding::Unknown) {
        return {};
    }
    std::u16string units;
    units.reserve(wide.size() / 2);
    for (std::size_t i = 0; i + 1 < wide.size(); i += 2) {
        const auto unit = static_cast<char16_t>(static_cast<unsigned char>(wide[i]) |
                                                (static_cast<unsigned char>(wide[i + 1]) << 8));
        if (unit == 0) {
            break;
        }
        units.push_back(unit);
    }
    std::string text = IcuEncode(units, IcuEncodingOf(encoding));
    CutAtZero(text);
    return text;
}

Text Utf8ToGbk(std::string_view utf8) {
    if (IsAscii(utf8)) {
        return Text(utf8); // the same in both; most group texts of replies are ASCII
    }
    if (std::optional<std::string> gbk = Utf8ToGbkByTable(utf8)) {
        return std::move(*gbk);
    }
    return IcuConvert(IcuEncoding::Gbk, IcuEncoding::Utf8, utf8);
}

std::string GbkToUtf8(std::string_view gbk) {
    if (IsAscii(gbk)) {
        return std::string(gbk);
    }
    if (std::optional<std::string> utf8 = GbkToUtf8ByTable(gbk)) {
        return std::move(*utf8);
    }
    return IcuConvert(IcuEncoding::Utf8, IcuEncoding::Gbk, gbk);
}

Text Big5ToSimplifiedGbk(std::string_view big5) {
    if (big5.empty()) {
        return {};
    }
    if (IsAscii(big5)) {
        return std::string(big5);
    }
    const std::u16string units = IcuDecode(big5, IcuEncoding::Big5);
    icu::UnicodeString unicode(units.data(), static_cast<int32_t>(units.size()));
    if (const icu::Transliterator* t = TraditionalToSimplified()) {
        t->transliterate(unicode);
    }
    return IcuEncode(
        std::u16string_view(unicode.getBuffer(), static_cast<std::size_t>(unicode.length())),
        IcuEncoding::Gbk);
}

} // namespace dalmiro

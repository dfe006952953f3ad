/*
 * Converts text between GBK (windows-936), Big5 (windows-950) and UTF-8 through ICU.
 * IcuOpenConverter sets up each converter so that encoding substitutes every unmappable or
 * malformed character. ConverterFor keeps one converter per encoding per thread, opened once and
 * reset before each use, and the three conversion functions take their converters from it. A
 * converter that cannot be opened makes them return an empty result.
 */
#include "util/icu_text.h"

#include <unicode/ucnv_cb.h>

#include <algorithm>
#include <array>
#include <cstdint>

// Converters are opened once per thread and reused: opening one costs far more than converting a
// reply.

namespace dalmiro {
namespace {

// Writes the substitution ('?' for the Chinese code pages) for every unmappable or malformed
// code point. Unlike UCNV_FROM_U_CALLBACK_SUBSTITUTE it does not skip default-ignorables.
void SubstituteEverything(const void* /*context*/, UConverterFromUnicodeArgs* args,
                          const UChar* /*units*/, int32_t /*length*/, UChar32 /*codePoint*/,
                          UConverterCallbackReason reason, UErrorCode* err) {
    // ICU's reasons up to UCNV_IRREGULAR are unassigned, illegal and irregular input; the reset,
    // close and clone calls fall through untouched.
    if (reason <= UCNV_IRREGULAR) {
        *err = U_ZERO_ERROR;
        // The error is cleared first because ICU calls do nothing on a failing code; once the
        // substitute is written, the conversion goes on after it.
        ucnv_cbFromUWriteSub(args, 0, err);
    }
}

// The converter of the calling thread, opened on first use and reset for a new conversion.
UConverter* ConverterFor(IcuEncoding encoding) {
    thread_local std::array<IcuConverterPtr, 3> converters;
    // Remembers a failed open so that it is not retried on every call: the slot stays null, and
    // each later call for that encoding gets nullptr.
    thread_local std::array<bool, 3> tried{};
    const auto index = static_cast<std::size_t>(encoding);
    if (index >= converters.size()) {
        return nullptr;
    }
    if (!tried[index]) {
        tried[index] = true;
        converters[index] = IcuOpenConverter(encoding);
    }
    UConverter* cnv = converters[index].get();
    if (cnv != nullptr) {
        // Resetting drops any state that a previous conversion left behind, such as a half-read
        // character.
        ucnv_reset(cnv);
    }
    return cnv;
}

} // namespace

IcuConverterPtr IcuOpenConverter(IcuEncoding encoding) {
    const char* name = nullptr;
    bool questionMark = true;
    switch (encoding) {
    case IcuEncoding::Gbk:
        name = "windows-936";
        break;
    case IcuEncoding::Big5:
        name = "windows-950";
        break;
    case IcuEncoding::Utf8:
        name = "UTF-8";
        questionMark = false;
        break;
    }
    if (name == nullptr) {
        return nullptr;
    }
    UErrorCode err = U_ZERO_ERROR; // "windows-936" answers U_AMBIGUOUS_ALIAS_WARNING: fine
    IcuConverterPtr cnv(ucnv_open(name, &err));
    if (U_FAILURE(err)) {
        return nullptr;
    }
    if (questionMark) {
        // Its error is checked together with the callback's below: ICU skips the second call if
        // the first one failed, so one check covers both.
        ucnv_setSubstChars(cnv.get(), "?", 1, &err);
    }
    ucnv_setFromUCallBack(cnv.get(), SubstituteEverything, nullptr, nullptr, nullptr, &err);
    if (U_FAILURE(err)) {
        return nullptr;
    }
    return cnv;
}

std::string IcuConvert(IcuEncoding to, IcuEncoding from, std::string_view in) {
    if (in.empty()) {
        return {};
    }
    UConverter* fromCnv = ConverterFor(from);
    if (fromCnv == nullptr) {
        return {};
    }
    UConverter* toCnv = ConverterFor(to);
    if (toCnv == nullptr) {
        return {};
    }
    // A double-byte character becomes at most three UTF-8 bytes; the buffer rarely grows.
    const std::size_t estimate = to == IcuEncoding::Utf8 ? in.size() + in.size() / 2 : in.size();
    // At least 16 bytes, so short inputs need no growing.
    std::string out(std::max<std::size_t>(estimate, 16), '\0');
    std::array<UChar, 4096> pivot;
    UChar* pivotSource = pivot.data();
    UChar* pivotTarget = pivot.data();
    const char* source = in.data();
    const char* const sourceLimit = in.data() + in.size();
    std::size_t written = 0;
    // Only the first call resets both converters and the pivot; the calls after a resize continue
    // from where the previous one stopped.
    bool first = true;
    for (;;) {
        char* target = out.data() + written;
        UErrorCode err = U_ZERO_ERROR;
        ucnv_convertEx(toCnv, fromCnv, &target, out.data() + out.size(), &source, sourceLimit,
                       pivot.data(), &pivotSource, &pivotTarget, pivot.data() + pivot.size(), first,
                       true, &err);
        first = false;
        written = static_cast<std::size_t>(target - out.data());
        // The string doubles (16 bytes become 32) and the loop resumes at `written`; the source
        // and pivot pointers keep their places, so no input is converted twice.
        if (err == U_BUFFER_OVERFLOW_ERROR) {
            out.resize(out.size() * 2);
            continue;
        }
        // Any other error ends the loop, and the function returns what was written so far.
        break;
    }
    out.resize(written);
    return out;
}

std::u16string IcuDecode(std::string_view in, IcuEncoding encoding) {
    std::u16string units;
    if (in.empty()) {
        return units;
    }
    UConverter* cnv = ConverterFor(encoding);
    if (cnv == nullptr) {
        return units;
    }
    // No encoding here needs more units than bytes.
    units.resize(in.size());
    UErrorCode err = U_ZERO_ERROR;
    const int32_t n = ucnv_toUChars(cnv, units.data(), static_cast<int32_t>(units.size()),
                                    in.data(), static_cast<int32_t>(in.size()), &err);
    // On overflow, n holds the full length needed, so the converter is reset and the whole input
    // is decoded again into a buffer of that size.
    if (err == U_BUFFER_OVERFLOW_ERROR) {
        units.resize(static_cast<std::size_t>(n));
        err = U_ZERO_ERROR;
        ucnv_reset(cnv);
        ucnv_toUChars(cnv, units.data(), n, in.data(), static_cast<int32_t>(in.size()), &err);
    }
    if (U_FAILURE(err) && err != U_STRING_NOT_TERMINATED_WARNING) {
        return {};
    }
    // The max keeps a negative count from turning into a huge size.
    units.resize(static_cast<std::size_t>(std::max<int32_t>(n, 0)));
    return units;
}

std::string IcuEncode(std::u16string_view units, IcuEncoding encoding) {
    std::string out;
    if (units.empty()) {
        return out;
    }
    UConverter* cnv = ConverterFor(encoding);
    if (cnv == nullptr) {
        return out;
    }
    out.resize(units.size() * 3); // UTF-8 needs at most three bytes per unit
    UErrorCode err = U_ZERO_ERROR;
    const int32_t n = ucnv_fromUChars(cnv, out.data(), static_cast<int32_t>(out.size()),
                                      units.data(), static_cast<int32_t>(units.size()), &err);
    // A buffer that is filled exactly leaves no room for a terminator; ICU warns about that, but
    // the output is complete.
    if (U_FAILURE(err) && err != U_STRING_NOT_TERMINATED_WARNING) {
        return {};
    }
    out.resize(static_cast<std::size_t>(std::max<int32_t>(n, 0)));
    return out;
}

} // namespace dalmiro

#pragma once
// The code-page conversions on ICU's own converters (windows-936, windows-950, UTF-8), with the
// program's substitution rules. text.h's conversions use them, and the GBK tables are built from
// them and checked against them. Internal to util/ and its tests.
#include <unicode/ucnv.h>

#include <memory>
#include <string>
#include <string_view>

namespace dalmiro {

enum class IcuEncoding { Gbk, Big5, Utf8 };

struct IcuConverterCloser {
    void operator()(UConverter* c) const { ucnv_close(c); }
};
using IcuConverterPtr = std::unique_ptr<UConverter, IcuConverterCloser>;

// A new converter set up as the program uses it: characters the code page cannot hold become '?'
// in GBK and Big5 (default-ignorables too, which ICU's stock substitution drops), malformed bytes
// U+FFFD. Null when ICU cannot open it.
IcuConverterPtr IcuOpenConverter(IcuEncoding encoding);

// The bytes converted from one encoding to the other, every byte of the input included (zero
// bytes too). On an ICU error the bytes converted so far come back.
std::string IcuConvert(IcuEncoding to, IcuEncoding from, std::string_view in);
// The bytes decoded into UTF-16 code units, and UTF-16 code units encoded into bytes.
std::u16string IcuDecode(std::string_view in, IcuEncoding encoding);
std::string IcuEncode(std::u16string_view units, IcuEncoding encoding);

} // namespace dalmiro

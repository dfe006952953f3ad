#pragma once
// GBK <-> UTF-8 by lookup tables. The tables are built once, at first use, by asking ICU's own
// windows-936 converter (set up as icu_text.h does) about every one- and two-byte GBK sequence
// and every character of the Basic Multilingual Plane, so the bytes are ICU's for every input,
// malformed ones included; only the walk over the text is done here. Internal to util/ and its
// tests.
#include <optional>
#include <string>
#include <string_view>

namespace dalmiro {

// Both keep every byte of the input, zero bytes included, and give nothing (nullopt) only when
// the tables could not be built: ICU could not answer, or answered something they cannot hold.
// GbkToUtf8ByTable always gives well-formed UTF-8.
std::optional<std::string> GbkToUtf8ByTable(std::string_view gbk);
std::optional<std::string> Utf8ToGbkByTable(std::string_view utf8);

} // namespace dalmiro

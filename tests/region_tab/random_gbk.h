#pragma once
// Random short texts built from pieces that exercise the GBK search rule: characters whose bytes
// are all lead bytes (北 = B1 B1, so a search begun on a second byte finds more), characters
// whose trail byte looks like an ASCII letter, lone lead bytes, ASCII letters in both cases,
// digits, "-1", CR and LF on their own.
#include <cstddef>
#include <random>
#include <string>
#include <string_view>

namespace dalmiro::testing {

inline constexpr std::string_view kPieces[] = {
    "\xB1\xB1", // 北
    "\xBE\xA9", // 京
    "\xB1\xC1", // 绷: read from its second byte, 绷绷 holds 帘 (C1 B1)
    "\xC1\xB1", // 帘
    "\x81\x41", // trail byte 'A'
    "\x81\x61", // trail byte 'a'
    "\xB1",     // a lone lead byte
    "a",        "A", "b", "B", "-", "1", "2", "\r", "\n",
};

// Up to `maxPieces` random pieces.
inline std::string RandomPieces(std::mt19937& random, int maxPieces) {
    std::uniform_int_distribution<int> count(1, maxPieces);
    std::uniform_int_distribution<std::size_t> piece(0, std::size(kPieces) - 1);
    std::string text;
    for (int i = count(random); i > 0; --i) {
        text += kPieces[piece(random)];
    }
    return text;
}

// A byte range of `text` (possibly cutting a character in two); `text` must not be empty.
inline std::string RandomPart(std::mt19937& random, const std::string& text) {
    std::uniform_int_distribution<std::size_t> at(0, text.size() - 1);
    const std::size_t from = at(random);
    std::uniform_int_distribution<std::size_t> length(1, text.size() - from);
    return text.substr(from, length(random));
}

// Every byte as two hex digits, for failure messages.
inline std::string Hex(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string hex;
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        hex += kDigits[b >> 4];
        hex += kDigits[b & 0xF];
        hex += ' ';
    }
    return hex;
}

} // namespace dalmiro::testing

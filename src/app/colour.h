#pragma once
// Colours as the program names them: a Windows colour value, 0x00BBGGRR (red in the lowest byte,
// then green, then blue, the top byte 0), and the colours the result lists give their cells.
#include <cstdint>

namespace dalmiro {

using Colour = std::uint32_t;

constexpr Colour Rgb(int red, int green, int blue) {
    return static_cast<Colour>(red & 0xFF) | static_cast<Colour>(green & 0xFF) << 8 |
           static_cast<Colour>(blue & 0xFF) << 16;
}
constexpr int RedOf(Colour colour) {
    return static_cast<int>(colour & 0xFF);
}
constexpr int GreenOf(Colour colour) {
    return static_cast<int>(colour >> 8 & 0xFF);
}
constexpr int BlueOf(Colour colour) {
    return static_cast<int>(colour >> 16 & 0xFF);
}

namespace colours {

inline constexpr Colour kBlack = Rgb(0, 0, 0);
inline constexpr Colour kWhite = Rgb(255, 255, 255);
// The grade words of the ranking list: "很好" blue, "高级词" orange, "神祠" red.
inline constexpr Colour kBlue = 0xFF0000;
inline constexpr Colour kOrange = 0x0080FF;
inline constexpr Colour kRed = 0x0000FF;
// The filled cells of the mining list, alternating by column: odd columns green, even light blue.
inline constexpr Colour kGreen = Rgb(0, 128, 0);
inline constexpr Colour kLightBlue = Rgb(0, 136, 255);

} // namespace colours
} // namespace dalmiro

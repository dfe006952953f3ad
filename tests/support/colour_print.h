#pragma once
// How tests print cell colours when an expectation fails: "text 0xFF0000 on 0xFFFFFF", the
// program's 0x00BBGGRR values.
#include "app/cell_colours.h"

#include <cstdio>
#include <ostream>

namespace dalmiro {

inline void PrintColour(Colour colour, std::ostream* out) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%06X", static_cast<unsigned>(colour));
    *out << hex;
}

inline void PrintTo(const CellPaint& paint, std::ostream* out) {
    *out << "text ";
    PrintColour(paint.text, out);
    *out << " on ";
    PrintColour(paint.background, out);
}

inline void PrintTo(const ListPalette& palette, std::ostream* out) {
    *out << "list text ";
    PrintColour(palette.text, out);
    *out << " on ";
    PrintColour(palette.background, out);
}

} // namespace dalmiro

#pragma once
// The program's colours (0x00BBGGRR) as Qt's, and back.
#include "app/colour.h"

#include <QColor>

namespace dalmiro {

inline QColor ToQColor(Colour colour) {
    return QColor(RedOf(colour), GreenOf(colour), BlueOf(colour));
}

inline Colour FromQColor(const QColor& colour) {
    return Rgb(colour.red(), colour.green(), colour.blue());
}

} // namespace dalmiro

#pragma once

// The plainly named colours of the screens (blue, green, orange, ...): fixed, the same in both
// themes, unlike the semantic colours. Material palette, shade 500 unless named otherwise.
//
//   const QColor mailIcon = FixedColors::blue;

#include <QColor>

namespace halvo::FixedColors {

inline const QColor blue = QColor(0x21, 0x96, 0xF3);
inline const QColor green = QColor(0x4C, 0xAF, 0x50);
inline const QColor orange = QColor(0xFF, 0x98, 0x00);
inline const QColor red = QColor(0xF4, 0x43, 0x36);
inline const QColor grey = QColor(0x9E, 0x9E, 0x9E);
inline const QColor brown = QColor(0x79, 0x55, 0x48);
inline const QColor purple = QColor(0x9C, 0x27, 0xB0);
inline const QColor teal = QColor(0x00, 0x96, 0x88);
inline const QColor pink = QColor(0xE9, 0x1E, 0x63);
inline const QColor amber = QColor(0xFF, 0xC1, 0x07);
inline const QColor indigo = QColor(0x3F, 0x51, 0xB5);

} // namespace halvo::FixedColors

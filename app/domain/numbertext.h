#pragma once

// Numbers as text for people and peers: the shortest decimal text that reads back as the same
// double, with ".0" after a whole number (10 -> "10.0", 12.5 -> "12.5", 1e-7 -> "1e-07"); NaN and
// the infinities are spelled "NaN", "Infinity" and "-Infinity". The record kit writes numbers the
// same way.

#include <QString>

namespace halvo {

QString shortestNumberText(double value);

} // namespace halvo

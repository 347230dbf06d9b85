#pragma once

// Numbers as text for people and peers, and the decimal texts that forms read.
//
//   shortestNumberText(10)                            // "10.0"
//   shortestNumberText(1e-7)                          // "0.0000001", never in exponent form
//   shortestNumberText(10, WholeNumber::WithoutPoint) // "10"
//   readDecimal(" 12.5 ")                             // 12.5; "1,000", "abc", "inf" give none
//
// The record kit writes numbers the same way.

#include <QString>

#include <optional>

namespace halvo {

enum class WholeNumber { WithPoint, WithoutPoint };

// The shortest plain decimal text that reads back as the same double, never in exponent form;
// a whole number gets ".0" unless asked otherwise. NaN and the infinities are spelled "NaN",
// "Infinity" and "-Infinity".
QString shortestNumberText(double value, WholeNumber whole = WholeNumber::WithPoint);

// A decimal number as a form field holds it: surrounding blanks ignored, digits with an optional
// sign, point and exponent, no group separators; none when empty, unreadable or not finite.
std::optional<double> readDecimal(const QString &text);

} // namespace halvo

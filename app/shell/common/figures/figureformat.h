#pragma once

// The figure texts of the report screens (provider and role dashboards, sales report,
// settlements). Rounding is half away from zero everywhere; printf and ICU round ties to even,
// which would print 12.25 as 12.2 and 2.5 as 2.
//
//   figures::formatMoney(1234.5);   // "₹1,235"
//   figures::formatMoney(-2500);    // "-₹2,500"
//   figures::trendPercent(-3.25);   // "3.3%" (the sign is the badge's arrow)

#include <QString>

namespace halvo::figures {

// `value` rounded to `decimals` places, halves away from zero (2.5 gives 3, -2.5 gives -3).
double roundHalfAwayFromZero(double value, int decimals = 0);

// A whole number's digits with "," between groups of three ("1234567" gives "1,234,567").
QString groupThousands(const QString &digits);

// The rupee sign directly followed by the amount rounded to a whole number, in groups of three,
// without decimals; a negative amount has a leading "-". A non-finite amount (no JSON number is
// one) reads as 0.
QString formatMoney(double amount);

// The absolute value with one decimal and "%" (12.34 gives "12.3%", -5 gives "5.0%").
QString trendPercent(double trend);

} // namespace halvo::figures

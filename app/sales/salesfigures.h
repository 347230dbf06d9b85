#pragma once

// The sales report's compact money: thousands and millions with one decimal, smaller amounts
// whole, the rupee sign in front.
//
//   sales::compact(2500000);    // "2.5M"
//   sales::money(1500);          // "₹1.5K"

#include <QString>

namespace halvo::sales {

// x ≥ 1,000,000: millions with one decimal and "M"; x ≥ 1,000: thousands with one decimal and
// "K" (999,999 gives "1000.0K"); otherwise whole, without decimals (negative amounts too).
QString compact(double amount);
// "₹" directly followed by compact.
QString money(double amount);
// A share in percent with one decimal and "%" ("12.5%").
QString percentText(double value, int decimals = 1);

} // namespace halvo::sales

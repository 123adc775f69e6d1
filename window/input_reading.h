#pragma once
// Reading the window's texts as numbers.

#include <string_view>

namespace braess {

// A coefficient typed in the user's notation: spaces, sign, digits with the given decimal
// separator, an optional exponent, spaces. "12" -> 12, " -1,5e3 " -> -1500 (sep ","),
// "5e" -> 5, "," -> 0. Throws braess::Failure with "'<text>' ist kein gültiger Gleitkommawert"
// for anything else or beyond the extended range, and "Gleitkommaüberlauf" beyond the double range.
double ReadCoefficient(std::string_view text, std::string_view decimalSeparator);

// The driver count: the whole number in the text (leading blanks allowed) if it is one in the
// signed 32-bit range, else 50. " 7000" -> 7000, "" -> 50, "-" -> 50, "1e3" -> 50. Never throws.
int ReadDriverCount(std::string_view text);

// The driver count's facts, shared by the field, its rules and the refresh: the value of a text
// that is no whole number (ReadDriverCount), the field's range and step, and the window's
// default.
inline constexpr int kUnreadableDriverCount = 50;
inline constexpr int kFewestDrivers = 50;
inline constexpr int kMostDrivers = 20000;
inline constexpr int kDriverStep = 50;
inline constexpr int kDefaultDriverCount = 6000;

}  // namespace braess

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

}  // namespace braess

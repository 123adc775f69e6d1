#pragma once
// How every number in the picture is written (the "%.0f" of its texts).
//   2750.5 -> "2751", -0.5 -> "-1", -0.4 -> "0", 1e20 -> "1E20", -1.5e20 -> "-1,5E20" (sep ",").
// First rounded to 18 significant digits (halves to even), then to a whole number (halves away
// from zero). From 10^18 on the exponent form is used, the only place the separator appears.

#include <string>
#include <string_view>

#include "model/extended.h"

namespace braess {

std::string FormatCount(Extended value, std::string_view decimalSeparator);

}  // namespace braess

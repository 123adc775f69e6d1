#pragma once
// Rounding to whole pixels: to the nearest whole number, a half going to the even neighbour.
// Used for the links' pen widths and for placing their labels. Both routines work on long double
// and on SoftExtended alike, so that a load in Extended is rounded from all its 64 bits on every
// processor, also where long double is narrower (32-bit ARM, ppc64el).

#include "model/extended.h"

namespace braess {

// Nearest whole number, halves to even: 2.5 -> 2, 3.5 -> 4, 2.75 -> 3, -2.5 -> -2, -3.5 -> -4.
// Does not depend on the processor's rounding mode. NaN and infinities come back unchanged.
template <class Number>
Number RoundHalfEven(Number value);

// A whole number as a pixel count or coordinate, held to the int range:
// 3e9 -> 2147483647, -3e9 -> -2147483648, NaN -> 0.
template <class Number>
int ClampToInt(Number whole);

extern template long double RoundHalfEven(long double);
extern template SoftExtended RoundHalfEven(SoftExtended);
extern template int ClampToInt(long double);
extern template int ClampToInt(SoftExtended);

}  // namespace braess

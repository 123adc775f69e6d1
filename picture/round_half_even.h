#pragma once
// Rounding to whole pixels: to the nearest whole number, a half going to the even neighbour.
// Used for the links' pen widths and for placing their labels.

namespace braess {

// Nearest whole number, halves to even: 2.5 -> 2, 3.5 -> 4, 2.75 -> 3, -2.5 -> -2, -3.5 -> -4.
// Does not depend on the processor's rounding mode. NaN and infinities come back unchanged.
long double RoundHalfEven(long double value);

// A whole number as a pixel count or coordinate, held to the int range:
// 3e9 -> 2147483647, -3e9 -> -2147483648, NaN -> 0.
int ClampToInt(long double whole);

}  // namespace braess

#include "picture/round_half_even.h"

#include <climits>
#include <cstdint>

namespace braess {

template <class Number>
Number RoundHalfEven(Number value) {
    // 1. From 2^63 on every value is whole already: the significand holds 64 bits, so none is
    //    left for a fraction. NaN and the infinities fail the test too and come back as they are.
    const Number twoTo63 = Number(std::int64_t{1} << 62) * Number(2);
    if (!(value < twoTo63 && -twoTo63 < value)) {
        return value;
    }
    // 2. The whole part, towards zero, and what is left: the bits of value below the units,
    //    which the subtraction gives exactly, with value's sign.
    const std::int64_t whole = static_cast<std::int64_t>(value);
    const Number fraction = value - Number(whole);
    // 3. One step away from zero past a half, and at a half only from an odd whole part. The
    //    step is taken in Number: 2^63 - 0.5 rounds to 2^63, beyond the int64 range.
    const Number half = Number(1) / Number(2);
    const bool odd = whole % 2 != 0;
    if (fraction > half || (fraction == half && odd)) {
        return Number(whole) + Number(1);
    }
    if (fraction < -half || (fraction == -half && odd)) {
        return Number(whole) - Number(1);
    }
    return Number(whole);
}

template <class Number>
int ClampToInt(Number whole) {
    if (IsNan(whole)) {
        return 0;
    }
    if (whole >= Number(INT_MAX)) {
        return INT_MAX;
    }
    if (whole <= Number(INT_MIN)) {
        return INT_MIN;
    }
    return static_cast<int>(static_cast<std::int64_t>(whole));
}

template long double RoundHalfEven(long double);
template SoftExtended RoundHalfEven(SoftExtended);
template int ClampToInt(long double);
template int ClampToInt(SoftExtended);

}  // namespace braess

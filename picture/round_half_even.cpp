#include "picture/round_half_even.h"

#include <climits>
#include <cmath>

namespace braess {

long double RoundHalfEven(long double value) {
    const long double below = std::floor(value);
    if (!std::isfinite(below)) {
        return value;
    }
    // value - below is exact whenever it matters: for value >= 0 and value <= -0.5 below lies
    // within a factor of two of value (or is 0). Only for -0.5 < value < 0 may it round, and then
    // only to a fraction of at least 0.5 with below = -1, which gives 0 on either branch.
    const long double fraction = value - below;
    if (fraction < 0.5L) {
        return below;
    }
    if (fraction > 0.5L) {
        return below + 1.0L;
    }
    return std::fmod(below, 2.0L) == 0.0L ? below : below + 1.0L;
}

int ClampToInt(long double whole) {
    if (std::isnan(whole)) {
        return 0;
    }
    if (whole >= static_cast<long double>(INT_MAX)) {
        return INT_MAX;
    }
    if (whole <= static_cast<long double>(INT_MIN)) {
        return INT_MIN;
    }
    return static_cast<int>(whole);
}

}  // namespace braess

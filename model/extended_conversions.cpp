/*
 * Moves values between the software extended format and the machine's own numbers. Inward, a
 * finite source is split into sign, integer significand and power of two, which Round packs;
 * outward, Unpack supplies those parts and the target is rebuilt from them. Zeros, infinities and
 * NaNs take their own branches, so only non-zero finite values are rounded or scaled. Narrowing to
 * double rounds once, while the conversion to an integer truncates.
 */
#include "model/extended.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "model/extended_internals.h"
#include "model/uint128.h"

// SoftExtended's conversions from and to double, long double and the integers.

namespace braess {

using namespace soft_extended;

SoftExtended::SoftExtended(double value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    const bool negative = (bits >> 63) != 0;
    const int biased = static_cast<int>((bits >> 52) & 0x7ff);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    if (biased == 0x7ff) {
        // A NaN's payload moves to the top of the significand; a signalling NaN is quieted.
        *this = fraction == 0
                    ? Infinity(negative)
                    : Pack(negative, kMaxBiased, kIntegerBit | kQuietBit | fraction << 11);
        return;
    }
    if (biased == 0 && fraction == 0) {
        *this = Zero(negative);
        return;
    }
    // A subnormal has no hidden bit and shares the scale of biased exponent 1, hence the max
    // below: 1.0 gives 2^52 at exponent -52, the smallest subnormal gives 1 at -1074.
    const std::uint64_t m = biased == 0 ? fraction : fraction | std::uint64_t{1} << 52;
    *this = Round(negative, m, std::max(biased, 1) - 1023 - 52, false);  // exact
}

SoftExtended::SoftExtended(long double value) {
    const bool negative = std::signbit(value);
    if (std::isnan(value)) {
        *this = Pack(negative, kMaxBiased, kIntegerBit | kQuietBit);
        return;
    }
    if (std::isinf(value)) {
        *this = Infinity(negative);
        return;
    }
    if (value == 0) {
        *this = Zero(negative);
        return;
    }
    // |value| = f·2^e with f in [0.5, 1); the first 128 bits of f are taken 64 at a time, each
    // step exact in long double, and whatever is left is sticky.
    int e = 0;
    const long double f = std::frexp(std::fabs(value), &e);
    // For 1.0, f is 0.5 and e is 1: high is 2^63, low is 0, and 2^127 at exponent 1 - 128 is 1
    // again. A 113-bit significand ends inside low, which leaves sticky false.
    long double t = std::ldexp(f, 64);
    const auto high = static_cast<std::uint64_t>(t);
    t = std::ldexp(t - static_cast<long double>(high), 64);
    const auto low = static_cast<std::uint64_t>(t);
    const bool sticky = t - static_cast<long double>(low) != 0;
    *this = Round(negative, Uint128{high} << 64 | low, e - 128, sticky);
}

SoftExtended SoftExtended::FromInt64(std::int64_t value) {
    if (value == 0) {
        return Zero(false);
    }
    // Negating in unsigned arithmetic also covers INT64_MIN, whose magnitude 2^63 no signed 64-bit
    // integer can hold.
    const std::uint64_t magnitude =
        value < 0 ? ~static_cast<std::uint64_t>(value) + 1 : static_cast<std::uint64_t>(value);
    return Round(value < 0, magnitude, 0, false);
}

SoftExtended SoftExtended::FromUint64(std::uint64_t value) {
    return value == 0 ? Zero(false) : Round(false, value, 0, false);
}

SoftExtended::operator double() const {
    const Unpacked u = Unpack(*this);
    const std::uint64_t sign = u.negative ? std::uint64_t{1} << 63 : 0;
    std::uint64_t bits = 0;
    switch (u.kind) {
        case Kind::Zero:
            bits = sign;
            break;
        case Kind::Infinite:
            bits = sign | std::uint64_t{0x7ff} << 52;
            break;
        case Kind::NaN:
            // The top fraction bits are kept, the rest dropped; the result is quiet.
            bits = sign | std::uint64_t{0xfff} << 51 |
                   ((significand_ >> 11) & ((std::uint64_t{1} << 52) - 1));
            break;
        case Kind::Unsupported:
            bits = std::uint64_t{0xfff8} << 48;  // the default NaN
            break;
        case Kind::Finite: {
            // Rounded once to 53 bits on the double's grid (its subnormals' last bit is 2^-1074).
            constexpr std::uint64_t kHidden = std::uint64_t{1} << 52;
            const Rounded r = RoundToGrid(u.significand, u.exponent, false, 53, -1074);
            // A clear hidden bit means a subnormal, stored with exponent field 0. One that rounds
            // up to 2^52 has the bit set and gets -1074 + 52 + 1023 = 1, the smallest normal
            // number.
            const int biased = (r.significand & kHidden) != 0 ? r.lastExponent + 52 + 1023 : 0;
            // Tested after rounding, so that a value rounding up past the largest double becomes
            // infinity too.
            if (biased >= 0x7ff) {
                bits = sign | std::uint64_t{0x7ff} << 52;
            } else {
                bits = sign | static_cast<std::uint64_t>(biased) << 52 |
                       (r.significand & (kHidden - 1));
            }
            break;
        }
    }
    double result = 0;
    std::memcpy(&result, &bits, sizeof result);
    return result;
}

SoftExtended::operator long double() const {
    const Unpacked u = Unpack(*this);
    switch (u.kind) {
        case Kind::Zero:
            return u.negative ? -0.0L : 0.0L;
        case Kind::Infinite:
            return u.negative ? -std::numeric_limits<long double>::infinity()
                              : std::numeric_limits<long double>::infinity();
        case Kind::NaN:
        case Kind::Unsupported:
            return std::copysign(std::numeric_limits<long double>::quiet_NaN(),
                                 u.negative ? -1.0L : 1.0L);
        case Kind::Finite:
            break;
    }
    // With a long double of at least 64 significand bits the cast is exact and leaves ldexp only
    // the scaling.
    const long double magnitude = std::ldexp(static_cast<long double>(u.significand), u.exponent);
    return u.negative ? -magnitude : magnitude;
}

SoftExtended::operator std::int64_t() const {
    constexpr std::int64_t kIndefinite = std::numeric_limits<std::int64_t>::min();
    const Unpacked u = Unpack(*this);
    if (u.kind == Kind::Zero) {
        return 0;
    }
    if (u.kind != Kind::Finite || u.exponent > 0) {
        return kIndefinite;  // NaN, infinity, or at least 2^64
    }
    // Dropping fraction bits from the magnitude truncates towards zero for both signs: -2.75 is
    // 0xb000000000000000 at exponent -62, which gives 2 and then -2. From exponent -64 down the
    // value is below 1, and shifting a 64-bit integer by 64 or more would be undefined.
    const std::uint64_t magnitude = u.exponent <= -64 ? 0 : u.significand >> -u.exponent;
    // Magnitude 2^63 fits only as a negative number. -2^63 therefore returns INT64_MIN as its true
    // value, which a caller cannot tell from the indefinite result.
    if (magnitude > (std::uint64_t{1} << 63) ||
        (magnitude == std::uint64_t{1} << 63 && !u.negative)) {
        return kIndefinite;
    }
    return u.negative ? static_cast<std::int64_t>(~magnitude + 1)
                      : static_cast<std::int64_t>(magnitude);
}
}  // namespace braess

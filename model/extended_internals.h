#pragma once
// The pieces every part of SoftExtended shares, as SoftFloat keeps them in its internals: the
// encoding's constants, a value unpacked into kind, sign, significand and exponent, packing, the
// special values, NaN propagation, and the one rounding routine for every format.
// They are defined here, inline, since every operation goes through them.
//   Unpack(SoftExtended{3.0}) -> Finite, significand 0xC000000000000000, exponent -62
//
// A finite value is unpacked into an integer significand m and an exponent e, value = m·2^e, and
// every operation first computes its exact result (or, for a quotient and for far-apart addends,
// enough of it plus a "sticky" flag that says whether anything non-zero lies below) in a 128-bit
// integer (Uint128, on 32-bit processors two 64-bit halves). Round() then makes it a 64-bit
// significand once, as the x87 does (RoundToGrid, for any width):
//
// 1. Let t be the exponent of the result's leading bit. Its last bit then has exponent
//    last = max(t - 63, -16445) (for a double: max(t - 52, -1074)): 64 significant bits for a
//    normal result, and for a result below 2^-16382 the fixed grid of the subnormals (the x87
//    denormalises before rounding, so a tiny result is rounded once, on that grid).
// 2. The bits below `last` are dropped: the first of them is the round bit r, the rest together
//    with the sticky flag make s. The kept integer q goes up by one when r and (s or q odd): that
//    is round to nearest, and on an exact half (r set, s clear) to the even q.
// 3. A carry out of 64 bits (q = 2^64) becomes q = 2^63 one exponent higher; a subnormal that
//    rounds up to 2^63 becomes the smallest normal number by the same encoding rule.
// 4. A biased exponent of 32767 or more is an overflow: infinity with the result's sign.
//
// Why the 128-bit intermediates are enough:
// - product: 64 x 64 bits fit 128 bits exactly.
// - sum: both significands are normalised (bit 63 set) and placed at bit 126, the smaller one
//   shifted right by the exponent difference d. For d <= 63 nothing is lost and the sum is exact.
//   For d >= 64 the lost bits are or-ed into bit 0 ("jammed"); the smaller addend is then below
//   2^-63 of the larger, so the result's leading bit is at bit 126 or 125 (or 127 for a carry)
//   and its round bit at least 60 places above bit 0: the jammed bit only ever acts as sticky.
// - quotient: (ma·2^64) / mb has 64 or 65 bits; with 64 one more bit is developed from the
//   remainder, so the round bit is always there, and the final remainder is the sticky flag.
//
// NaNs follow the x87: an operand NaN comes back quieted (bit 62 set); of two NaNs a quiet one
// wins over a signalling one, else the larger significand, and of two equal ones the positive;
// an invalid operation (inf - inf, 0·inf, 0/0, inf/inf, or an encoding the x87 does not support:
// unnormals, pseudo-infinities, pseudo-NaNs) gives the "real indefinite", sign set, 0xC000...0.

#include <algorithm>
#include <bit>
#include <cstdint>

#include "model/extended.h"
#include "model/uint128.h"

namespace braess::soft_extended {

constexpr int kBias = 16383;
constexpr int kMaxBiased = 0x7fff;
constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
constexpr std::uint64_t kQuietBit = std::uint64_t{1} << 62;
// Exponent of the last bit of a subnormal (and of the smallest normal): m·2^-16445.
constexpr int kLowestExponent = 1 - kBias - 63;

enum class Kind { Zero, Finite, Infinite, NaN, Unsupported };

struct Unpacked {
    bool negative = false;
    Kind kind = Kind::Zero;
    int exponent = 0;             // value = significand·2^exponent
    std::uint64_t significand{};  // normalised for Finite: bit 63 set
};

inline Unpacked Unpack(SoftExtended x) {
    Unpacked u;
    u.negative = (x.signExponent() & 0x8000u) != 0;
    const int biased = x.signExponent() & 0x7fff;
    const std::uint64_t m = x.significand();
    if (biased == kMaxBiased) {
        if ((m & kIntegerBit) == 0) {
            u.kind = Kind::Unsupported;  // pseudo-infinity or pseudo-NaN
        } else {
            u.kind = (m << 1) == 0 ? Kind::Infinite : Kind::NaN;
        }
        return u;
    }
    if (biased != 0 && (m & kIntegerBit) == 0) {
        u.kind = Kind::Unsupported;  // unnormal
        return u;
    }
    if (m == 0) {
        u.kind = Kind::Zero;
        return u;
    }
    // Subnormals (and pseudo-subnormals, integer bit set with exponent 0) share the exponent of
    // the smallest normal.
    const int shift = std::countl_zero(m);
    u.kind = Kind::Finite;
    u.significand = m << shift;
    u.exponent = std::max(biased, 1) - kBias - 63 - shift;
    return u;
}

inline SoftExtended Pack(bool negative, int biased, std::uint64_t significand) {
    return SoftExtended::FromBits(
        static_cast<std::uint16_t>((negative ? 0x8000u : 0u) | static_cast<unsigned>(biased)),
        significand);
}

inline SoftExtended Zero(bool negative) {
    return Pack(negative, 0, 0);
}
inline SoftExtended Infinity(bool negative) {
    return Pack(negative, kMaxBiased, kIntegerBit);
}
// The x87's "real indefinite", the result of an invalid operation.
inline SoftExtended DefaultNaN() {
    return Pack(true, kMaxBiased, kIntegerBit | kQuietBit);
}

// A NaN or an encoding the x87 does not support (which it treats as an invalid operand).
inline bool IsNaNLike(const Unpacked& u) {
    return u.kind == Kind::NaN || u.kind == Kind::Unsupported;
}

// The NaN an operation on a and b gives when at least one of them is a NaN.
SoftExtended PropagateNaN(SoftExtended a, const Unpacked& ua, SoftExtended b, const Unpacked& ub);

// The result when an operand is a NaN or unsupported; false when neither is.
inline bool SpecialOperand(SoftExtended a, const Unpacked& ua, SoftExtended b, const Unpacked& ub,
                           SoftExtended& result) {
    if (ua.kind == Kind::Unsupported || ub.kind == Kind::Unsupported) {
        result = DefaultNaN();
        return true;
    }
    if (ua.kind == Kind::NaN || ub.kind == Kind::NaN) {
        result = PropagateNaN(a, ua, b, ub);
        return true;
    }
    return false;
}

// The number of bits up to m's leading one.
inline int BitLength(Uint128 m) {
    const auto high = static_cast<std::uint64_t>(m >> 64);
    if (high != 0) {
        return 128 - std::countl_zero(high);
    }
    return 64 - std::countl_zero(static_cast<std::uint64_t>(m));
}

// A rounded significand: value = significand·2^lastExponent, at most `width` bits; a number
// below the format's normal range has fewer (its top bit, width - 1, clear).
struct Rounded {
    std::uint64_t significand;
    int lastExponent;
};

// m·2^exponent (m not zero; sticky: something non-zero lies below m's last bit) rounded once to
// nearest, halves to even, to `width` (2 to 64) significant bits whose last bit has an exponent
// of at least lowestExponent, the format's subnormal grid: steps 1 to 3 above. RoundToGrid(0b1011,
// 0, false, 3, -10) -> {0b110, 1} (11 -> 12)
inline Rounded RoundToGrid(Uint128 m, int exponent, bool sticky, int width, int lowestExponent) {
    // 1.
    const int top = exponent + BitLength(m) - 1;
    int last = std::max(top - (width - 1), lowestExponent);
    const int shift = last - exponent;
    // 2.
    std::uint64_t q = 0;
    bool roundBit = false;
    bool rest = sticky;
    if (shift <= 0) {
        q = static_cast<std::uint64_t>(m << -shift);  // fits: the leading bit is below `width`
    } else if (shift > 128) {
        rest = true;
    } else {
        q = shift == 128 ? 0 : static_cast<std::uint64_t>(m >> shift);
        roundBit = ((m >> (shift - 1)) & 1) != 0;
        rest = rest || (m & ((Uint128{1} << (shift - 1)) - 1)) != 0;
    }
    if (roundBit && (rest || (q & 1) != 0)) {
        ++q;
        // 3.
        const std::uint64_t carried = width == 64 ? 0 : std::uint64_t{1} << width;
        if (q == carried) {
            q = std::uint64_t{1} << (width - 1);
            ++last;
        }
    }
    return {q, last};
}

// m·2^exponent rounded to the extended format: RoundToGrid for 64 bits and the extended
// subnormals, infinity beyond the range.
inline SoftExtended Round(bool negative, Uint128 m, int exponent, bool sticky) {
    const Rounded r = RoundToGrid(m, exponent, sticky, 64, kLowestExponent);
    const int biased = (r.significand & kIntegerBit) != 0 ? r.lastExponent + 63 + kBias : 0;
    // 4.
    if (biased >= kMaxBiased) {
        return Infinity(negative);
    }
    return Pack(negative, biased, r.significand);
}

}  // namespace braess::soft_extended

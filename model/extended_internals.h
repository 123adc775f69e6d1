#pragma once
// The pieces every part of SoftExtended shares, as SoftFloat keeps them in its internals: the
// encoding's constants, a value unpacked into kind, sign, significand and exponent, packing, the
// special values, NaN propagation, and the one rounding routine for every format.
//   Unpack(SoftExtended{3.0}) -> Finite, significand 0xC000000000000000, exponent -62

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

Unpacked Unpack(SoftExtended x);
SoftExtended Pack(bool negative, int biased, std::uint64_t significand);
SoftExtended Zero(bool negative);
SoftExtended Infinity(bool negative);
// The x87's "real indefinite", the result of an invalid operation.
SoftExtended DefaultNaN();
// A NaN or an encoding the x87 does not support (which it treats as an invalid operand).
bool IsNaNLike(const Unpacked& u);
// The result when an operand is a NaN or unsupported; false when neither is.
bool SpecialOperand(SoftExtended a, const Unpacked& ua, SoftExtended b, const Unpacked& ub,
                    SoftExtended& result);

// A rounded significand: value = significand·2^lastExponent, at most `width` bits; a number
// below the format's normal range has fewer (its top bit, width - 1, clear).
struct Rounded {
    std::uint64_t significand;
    int lastExponent;
};

// m·2^exponent (m not zero; sticky: something non-zero lies below m's last bit) rounded once to
// nearest, halves to even, to `width` (2 to 64) significant bits whose last bit has an exponent
// of at least lowestExponent, the format's subnormal grid. Steps 1 to 3 of the comment in
// extended_internals.cpp.   RoundToGrid(0b1011, 0, false, 3, -10) -> {0b110, 1} (11 -> 12)
Rounded RoundToGrid(Uint128 m, int exponent, bool sticky, int width, int lowestExponent);

// m·2^exponent rounded to the extended format: RoundToGrid for 64 bits and the extended
// subnormals, infinity beyond the range.
SoftExtended Round(bool negative, Uint128 m, int exponent, bool sticky);

}  // namespace braess::soft_extended

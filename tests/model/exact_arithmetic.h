#pragma once
// Exact binary arithmetic for checking the model from outside: numbers of any size, sums,
// differences and products without rounding, and rounding to a floating-point format (the x87
// extended format or double) as IEEE 754 defines it, round to nearest, halves to even.
// It uses no floating-point operation at all, so it shares nothing with the x87 the model runs
// on. Example: RoundToFormat(Quotient(1, 10), kExtended) then RoundToFormat(..., kDouble) is
// 0.1 rounded twice.

#include <cstdint>
#include <vector>

#include "model/extended.h"

namespace braess_test {

// A natural number of any size.
class Natural {
  public:
    Natural() = default;
    explicit Natural(std::uint64_t value);

    bool IsZero() const { return limbs_.empty(); }
    // Number of binary digits; 0 for zero. 5 -> 3.
    std::int64_t BitLength() const;
    bool Bit(std::int64_t index) const;
    // Whether any of the lowest `count` bits is set.
    bool AnyBitBelow(std::int64_t count) const;
    std::int64_t TrailingZeros() const;  // of a non-zero number
    Natural ShiftedLeft(std::int64_t bits) const;
    Natural ShiftedRight(std::int64_t bits) const;  // drops the low bits
    std::uint64_t ToUint64() const;                 // of a number below 2^64

    friend Natural operator+(const Natural& a, const Natural& b);
    friend Natural operator-(const Natural& a, const Natural& b);  // needs a >= b
    friend Natural operator*(const Natural& a, const Natural& b);
    friend int Compare(const Natural& a, const Natural& b);  // -1, 0, 1

  private:
    void Trim();
    std::vector<std::uint32_t> limbs_;  // least significant first, no leading zero limb
};

// (-1)^negative · magnitude · 2^exponent. Zero keeps its sign, as IEEE zeros do.
struct Dyadic {
    bool negative = false;
    Natural magnitude;
    std::int64_t exponent = 0;
};

Dyadic FromDouble(double value);
Dyadic FromExtended(braess::Extended value);  // finite values only
Dyadic FromInteger(std::int64_t value);
bool IsZero(const Dyadic& value);

// Exact results; a zero result has the sign IEEE 754 gives it under round to nearest
// (x + (-x) = +0, -0 + -0 = -0, the sign of a product is the exclusive or of the signs).
Dyadic Negated(Dyadic value);
Dyadic ExactSum(const Dyadic& a, const Dyadic& b);
Dyadic ExactDifference(const Dyadic& a, const Dyadic& b);
Dyadic ExactProduct(const Dyadic& a, const Dyadic& b);
// Compares the values; -0 equals +0.
int CompareValues(const Dyadic& a, const Dyadic& b);

// A binary floating-point format: `precision` significant bits, normal numbers from
// 2^minExponent to just below 2^(maxExponent + 1), subnormal numbers below.
struct Format {
    int precision;
    int minExponent;
    int maxExponent;
};
inline constexpr Format kExtended{64, -16382, 16383};
inline constexpr Format kDouble{53, -1022, 1023};

struct Rounded {
    Dyadic value;
    bool overflow = false;  // the rounded value would be infinite
};

// Rounds to the nearest number of the format, halves to the even one. 2^-1075 -> +0 in
// kDouble (a half goes to the even zero); 2^1024 - 2^970 -> overflow in kDouble.
Rounded RoundToFormat(const Dyadic& exact, Format format);
// a / b rounded once to the format; b must not be zero. 1 / 3 in kDouble -> 0x1.5555555555555p-2.
Rounded RoundedQuotient(const Dyadic& a, const Dyadic& b, Format format);

// Conversions of values that the target format represents exactly.
double ToDouble(const Dyadic& value);
braess::Extended ToExtended(const Dyadic& value);

// The x87 layout of an extended value: sign and biased exponent, significand with integer bit.
struct ExtendedBits {
    std::uint16_t signExponent;
    std::uint64_t significand;
};
ExtendedBits BitsOf(braess::Extended value);
braess::Extended FromBits(ExtendedBits bits);

}  // namespace braess_test

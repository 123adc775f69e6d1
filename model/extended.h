#pragma once
// Extended, the precision every intermediate result of the model and of the number texts is
// computed in: the x87's 80-bit format (sign, 15-bit exponent, 64-bit significand with its
// integer bit, subnormals down to 2^-16445, largest value about 1.19E4932), every + - * /
// rounded to nearest with halves to even. Where long double is that format (x86-64, 32-bit x86)
// Extended is long double; elsewhere it is SoftExtended, which gives the same bits operation by
// operation, so every processor prints the same numbers: arm64, s390x and mips64el, whose long
// double has a 113-bit significand, ppc64el (a pair of doubles), 32-bit ARM (plain double).
//   Extended{1} / Extended{3} -> 0xa.aaaaaaaaaaaaaabp-5 everywhere.

#include <charconv>
#include <concepts>
#include <cstdint>
#include <limits>
#include <type_traits>

// On 32-bit x86 the compiler would keep double intermediates on the x87 with extended precision,
// so a stored double would depend on the processor: double must be computed on SSE2.
#if defined(__i386__) && !defined(__SSE2_MATH__)
#error "double arithmetic must use SSE2 on 32-bit x86: build with -msse2 -mfpmath=sse"
#endif

namespace braess {

class SoftExtended;

// True where long double is the x87 80-bit format itself.
inline constexpr bool kLongDoubleIsX87Extended =
    std::numeric_limits<long double>::radix == 2 &&
    std::numeric_limits<long double>::digits == 64 &&
    std::numeric_limits<long double>::max_exponent == 16384 &&
    std::numeric_limits<long double>::min_exponent == -16381;

#if defined(BRAESS_FORCE_SOFT_EXTENDED)
inline constexpr bool kSoftExtendedForced = true;
#else
inline constexpr bool kSoftExtendedForced = false;
#endif

using Extended =
    std::conditional_t<kLongDoubleIsX87Extended && !kSoftExtendedForced, long double, SoftExtended>;

// The operations of long double, where it is Extended; SoftExtended has the same set below.
inline bool IsNan(long double x) {
    return x != x;
}
inline bool IsInf(long double x) {
    return x == std::numeric_limits<long double>::infinity() ||
           x == -std::numeric_limits<long double>::infinity();
}
inline bool IsFinite(long double x) {
    return !IsNan(x) && !IsInf(x);
}
inline double ToDouble(long double x) {
    return static_cast<double>(x);
}
// std::to_chars(first, last, x, std::chars_format::scientific, precision):
// 2750.5 with precision 17 -> "2.75050000000000000e+03".
inline std::to_chars_result ToCharsScientific(char* first, char* last, long double x,
                                              int precision) {
    return std::to_chars(first, last, x, std::chars_format::scientific, precision);
}
// std::from_chars(first, last, x) on a text "digits[.digits][e[-]digits]": correctly rounded;
// result_out_of_range, x untouched, when the value rounds beyond the range (or below the normal
// range, inexactly).
inline std::from_chars_result FromChars(const char* first, const char* last, long double& x) {
    return std::from_chars(first, last, x);
}

// The x87 extended format in software. Bits as the x87 stores them: signExponent holds the sign
// (bit 15) and the biased exponent (bias 16383); significand holds the explicit integer bit (63)
// and the 63 fraction bits. The results, NaNs included, are bit for bit those of the x87 with
// precision control set to extended and rounding to nearest. Its parts, laid out as SoftFloat
// lays out its own: extended.cpp (operations and comparisons), extended_conversions.cpp,
// extended_decimal.cpp (on big_integer.h), extended_internals.h (unpacking, packing, rounding)
// and uint128.h (the 128-bit intermediates).
class SoftExtended {
  public:
    constexpr SoftExtended() = default;  // +0
    SoftExtended(double value);          // exact
    SoftExtended(long double value);     // correctly rounded; exact on x86 and arm64
    template <std::signed_integral T>
    SoftExtended(T value) : SoftExtended(FromInt64(static_cast<std::int64_t>(value))) {}
    template <std::unsigned_integral T>
    SoftExtended(T value) : SoftExtended(FromUint64(static_cast<std::uint64_t>(value))) {}

    static constexpr SoftExtended FromBits(std::uint16_t signExponent, std::uint64_t significand) {
        SoftExtended x;
        x.signExponent_ = signExponent;
        x.significand_ = significand;
        return x;
    }
    constexpr std::uint16_t signExponent() const { return signExponent_; }
    constexpr std::uint64_t significand() const { return significand_; }

    // Rounded to nearest, halves to even, once (a value rounded to 64 bits before is thus
    // rounded twice, as an x87 store does). Beyond the double range: infinity.
    explicit operator double() const;
    explicit operator long double() const;
    // Truncated towards zero; out of range or NaN gives the x87's integer indefinite, INT64_MIN.
    explicit operator std::int64_t() const;

    friend SoftExtended operator+(SoftExtended a, SoftExtended b);
    friend SoftExtended operator-(SoftExtended a, SoftExtended b);
    friend SoftExtended operator*(SoftExtended a, SoftExtended b);
    friend SoftExtended operator/(SoftExtended a, SoftExtended b);
    friend SoftExtended operator-(SoftExtended a) {
        return FromBits(static_cast<std::uint16_t>(a.signExponent_ ^ 0x8000u), a.significand_);
    }
    friend SoftExtended& operator+=(SoftExtended& a, SoftExtended b) { return a = a + b; }
    friend SoftExtended& operator-=(SoftExtended& a, SoftExtended b) { return a = a - b; }
    friend SoftExtended& operator*=(SoftExtended& a, SoftExtended b) { return a = a * b; }
    friend SoftExtended& operator/=(SoftExtended& a, SoftExtended b) { return a = a / b; }

    // IEEE comparisons: NaN is unordered (every one false but !=), -0 equals +0.
    friend bool operator==(SoftExtended a, SoftExtended b);
    friend bool operator<(SoftExtended a, SoftExtended b);
    friend bool operator!=(SoftExtended a, SoftExtended b) { return !(a == b); }
    friend bool operator>(SoftExtended a, SoftExtended b) { return b < a; }
    friend bool operator<=(SoftExtended a, SoftExtended b) { return a < b || a == b; }
    friend bool operator>=(SoftExtended a, SoftExtended b) { return b < a || a == b; }

  private:
    static SoftExtended FromInt64(std::int64_t value);
    static SoftExtended FromUint64(std::uint64_t value);

    std::uint64_t significand_ = 0;
    std::uint16_t signExponent_ = 0;
};

bool IsNan(SoftExtended x);
bool IsInf(SoftExtended x);
bool IsFinite(SoftExtended x);
inline double ToDouble(SoftExtended x) {
    return static_cast<double>(x);
}

// A decimal exponent read digit by digit, held at kExponentClamp: far beyond any exponent that
// matters to an extended value (about 4950 either way), so that a longer one still reads as an
// overflow or an underflow and never wraps. Both readers of number texts take it so.
//   "4932" -> 4932; "99999999999999999999" -> 1000000000000
inline constexpr long long kExponentClamp = 1'000'000'000'000LL;
inline constexpr long long WithExponentDigit(long long exponent, char digit) {
    const long long next = exponent * 10 + (digit - '0');
    return next < kExponentClamp ? next : kExponentClamp;
}

// Exactly the text std::to_chars gives for the same value as an x87 long double.
std::to_chars_result ToCharsScientific(char* first, char* last, SoftExtended x, int precision);
// Exactly what std::from_chars gives for an x87 long double, on the texts described above.
std::from_chars_result FromChars(const char* first, const char* last, SoftExtended& x);

}  // namespace braess

template <>
class std::numeric_limits<braess::SoftExtended> {
  public:
    static constexpr bool is_specialized = true;
    static constexpr bool is_signed = true;
    static constexpr bool is_integer = false;
    static constexpr bool is_exact = false;
    static constexpr bool has_infinity = true;
    static constexpr bool has_quiet_NaN = true;
    static constexpr bool is_iec559 = true;
    static constexpr int radix = 2;
    static constexpr int digits = 64;
    static constexpr int min_exponent = -16381;
    static constexpr int max_exponent = 16384;
    static constexpr braess::SoftExtended infinity() {
        return braess::SoftExtended::FromBits(0x7fff, 0x8000'0000'0000'0000u);
    }
    static constexpr braess::SoftExtended quiet_NaN() {
        return braess::SoftExtended::FromBits(0x7fff, 0xc000'0000'0000'0000u);
    }
    static constexpr braess::SoftExtended max() {
        return braess::SoftExtended::FromBits(0x7ffe, 0xffff'ffff'ffff'ffffu);
    }
    static constexpr braess::SoftExtended min() {
        return braess::SoftExtended::FromBits(0x0001, 0x8000'0000'0000'0000u);
    }
    static constexpr braess::SoftExtended denorm_min() {
        return braess::SoftExtended::FromBits(0x0000, 1);
    }
};

namespace braess {
// The results are specified for a 64-bit significand: rounding each intermediate to any other
// width changes the last bits of stored values and the digits of printed ones.
static_assert(std::numeric_limits<Extended>::digits == 64 &&
                  std::numeric_limits<Extended>::max_exponent == 16384,
              "Extended must be the x87 80-bit format (64-bit significand, 15-bit exponent)");
}  // namespace braess

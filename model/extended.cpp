#include "model/extended.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <string>
#include <system_error>
#include <vector>

#include "model/uint128.h"

// SoftExtended
//
// A finite value is unpacked into an integer significand m and an exponent e, value = m·2^e, and
// every operation first computes its exact result (or, for a quotient and for far-apart addends,
// enough of it plus a "sticky" flag that says whether anything non-zero lies below) in a 128-bit
// integer (Uint128, on 32-bit processors two 64-bit halves). Round() then makes it a 64-bit
// significand once, as the x87 does:
//
// 1. Let t be the exponent of the result's leading bit. Its last bit then has exponent
//    last = max(t - 63, -16445): 64 significant bits for a normal result, and for a result below
//    2^-16382 the fixed grid of the subnormals (the x87 denormalises before rounding, so a tiny
//    result is rounded once, on that grid).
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

namespace braess {

namespace {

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

Unpacked Unpack(SoftExtended x) {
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

SoftExtended Pack(bool negative, int biased, std::uint64_t significand) {
    return SoftExtended::FromBits(
        static_cast<std::uint16_t>((negative ? 0x8000u : 0u) | static_cast<unsigned>(biased)),
        significand);
}

SoftExtended Zero(bool negative) {
    return Pack(negative, 0, 0);
}
SoftExtended Infinity(bool negative) {
    return Pack(negative, kMaxBiased, kIntegerBit);
}
SoftExtended DefaultNaN() {
    return Pack(true, kMaxBiased, kIntegerBit | kQuietBit);
}

int BitLength(Uint128 m) {
    const auto high = static_cast<std::uint64_t>(m >> 64);
    if (high != 0) {
        return 128 - std::countl_zero(high);
    }
    return 64 - std::countl_zero(static_cast<std::uint64_t>(m));
}

// The steps of the comment at the top. m is not zero.
SoftExtended Round(bool negative, Uint128 m, int exponent, bool sticky) {
    // 1.
    const int top = exponent + BitLength(m) - 1;
    int last = std::max(top - 63, kLowestExponent);
    const int shift = last - exponent;
    // 2.
    std::uint64_t q = 0;
    bool roundBit = false;
    bool rest = sticky;
    if (shift <= 0) {
        q = static_cast<std::uint64_t>(m << -shift);  // fits: the leading bit is at most bit 63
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
        if (q == 0) {
            q = kIntegerBit;
            ++last;
        }
    }
    const int biased = (q & kIntegerBit) != 0 ? last + 63 + kBias : 0;
    // 4.
    if (biased >= kMaxBiased) {
        return Infinity(negative);
    }
    return Pack(negative, biased, q);
}

SoftExtended Quieted(SoftExtended x) {
    return SoftExtended::FromBits(x.signExponent(), x.significand() | kQuietBit);
}

// The NaN an operation on a and b gives when at least one of them is a NaN.
SoftExtended PropagateNaN(SoftExtended a, const Unpacked& ua, SoftExtended b, const Unpacked& ub) {
    if (ua.kind != Kind::NaN) {
        return Quieted(b);
    }
    if (ub.kind != Kind::NaN) {
        return Quieted(a);
    }
    const bool aQuiet = (a.significand() & kQuietBit) != 0;
    const bool bQuiet = (b.significand() & kQuietBit) != 0;
    if (aQuiet != bQuiet) {
        return aQuiet ? a : b;
    }
    if (a.significand() != b.significand()) {
        return Quieted(a.significand() > b.significand() ? a : b);
    }
    return Quieted(ua.negative ? b : a);
}

bool IsNaNLike(const Unpacked& u) {
    return u.kind == Kind::NaN || u.kind == Kind::Unsupported;
}

// The result when an operand is a NaN or unsupported; false when neither is.
bool SpecialOperand(SoftExtended a, const Unpacked& ua, SoftExtended b, const Unpacked& ub,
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

SoftExtended AddUnpacked(Unpacked ua, Unpacked ub) {
    if (ua.kind == Kind::Infinite || ub.kind == Kind::Infinite) {
        if (ua.kind == Kind::Infinite && ub.kind == Kind::Infinite && ua.negative != ub.negative) {
            return DefaultNaN();
        }
        return Infinity(ua.kind == Kind::Infinite ? ua.negative : ub.negative);
    }
    if (ua.kind == Kind::Zero && ub.kind == Kind::Zero) {
        return Zero(ua.negative && ub.negative);  // -0 only from -0 + -0
    }
    if (ub.kind == Kind::Zero) {
        return Round(ua.negative, ua.significand, ua.exponent, false);
    }
    if (ua.kind == Kind::Zero) {
        return Round(ub.negative, ub.significand, ub.exponent, false);
    }
    if (ua.exponent < ub.exponent) {
        std::swap(ua, ub);
    }
    const int d = ua.exponent - ub.exponent;
    const Uint128 big = Uint128{ua.significand} << 63;
    const Uint128 small = Uint128{ub.significand} << 63;
    Uint128 aligned = 0;
    if (d < 128) {
        aligned = small >> d;
        if (d > 63 && (small & ((Uint128{1} << d) - 1)) != 0) {
            aligned |= 1;
        }
    } else {
        aligned = 1;
    }
    const int exponent = ua.exponent - 63;
    if (ua.negative == ub.negative) {
        return Round(ua.negative, big + aligned, exponent, false);
    }
    if (big == aligned) {
        return Zero(false);  // an exact cancellation is +0 when rounding to nearest
    }
    if (big > aligned) {
        return Round(ua.negative, big - aligned, exponent, false);
    }
    return Round(ub.negative, aligned - big, exponent, false);
}

}  // namespace

SoftExtended operator+(SoftExtended a, SoftExtended b) {
    const Unpacked ua = Unpack(a);
    const Unpacked ub = Unpack(b);
    SoftExtended result;
    if (SpecialOperand(a, ua, b, ub, result)) {
        return result;
    }
    return AddUnpacked(ua, ub);
}

SoftExtended operator-(SoftExtended a, SoftExtended b) {
    const Unpacked ua = Unpack(a);
    Unpacked ub = Unpack(b);
    SoftExtended result;
    // A NaN keeps its own sign: the subtrahend is negated only when it is a number.
    if (SpecialOperand(a, ua, b, ub, result)) {
        return result;
    }
    ub.negative = !ub.negative;
    return AddUnpacked(ua, ub);
}

SoftExtended operator*(SoftExtended a, SoftExtended b) {
    const Unpacked ua = Unpack(a);
    const Unpacked ub = Unpack(b);
    SoftExtended result;
    if (SpecialOperand(a, ua, b, ub, result)) {
        return result;
    }
    const bool negative = ua.negative != ub.negative;
    if (ua.kind == Kind::Infinite || ub.kind == Kind::Infinite) {
        if (ua.kind == Kind::Zero || ub.kind == Kind::Zero) {
            return DefaultNaN();
        }
        return Infinity(negative);
    }
    if (ua.kind == Kind::Zero || ub.kind == Kind::Zero) {
        return Zero(negative);
    }
    return Round(negative, Multiply64(ua.significand, ub.significand), ua.exponent + ub.exponent,
                 false);
}

SoftExtended operator/(SoftExtended a, SoftExtended b) {
    const Unpacked ua = Unpack(a);
    const Unpacked ub = Unpack(b);
    SoftExtended result;
    if (SpecialOperand(a, ua, b, ub, result)) {
        return result;
    }
    const bool negative = ua.negative != ub.negative;
    if (ua.kind == Kind::Infinite) {
        return ub.kind == Kind::Infinite ? DefaultNaN() : Infinity(negative);
    }
    if (ub.kind == Kind::Infinite) {
        return Zero(negative);
    }
    if (ub.kind == Kind::Zero) {
        return ua.kind == Kind::Zero ? DefaultNaN() : Infinity(negative);
    }
    if (ua.kind == Kind::Zero) {
        return Zero(negative);
    }
    const Uint128Quotient division = DivideBy64(Uint128{ua.significand} << 64, ub.significand);
    Uint128 q = division.quotient;
    Uint128 r = division.remainder;
    int exponent = ua.exponent - 64 - ub.exponent;
    if ((q >> 64) == 0) {
        // 64 quotient bits: develop one more, so that the round bit is known.
        r <<= 1;
        q <<= 1;
        if (r >= ub.significand) {
            r -= ub.significand;
            q |= 1;
        }
        --exponent;
    }
    return Round(negative, q, exponent, r != 0);
}

bool operator==(SoftExtended a, SoftExtended b) {
    const Unpacked ua = Unpack(a);
    const Unpacked ub = Unpack(b);
    if (IsNaNLike(ua) || IsNaNLike(ub)) {
        return false;
    }
    if (ua.kind == Kind::Zero || ub.kind == Kind::Zero) {
        return ua.kind == ub.kind;
    }
    return ua.negative == ub.negative && ua.kind == ub.kind && ua.exponent == ub.exponent &&
           ua.significand == ub.significand;
}

bool operator<(SoftExtended a, SoftExtended b) {
    const Unpacked ua = Unpack(a);
    const Unpacked ub = Unpack(b);
    if (IsNaNLike(ua) || IsNaNLike(ub)) {
        return false;
    }
    // Order of the magnitudes: zero, finite by (exponent, significand), infinity.
    const auto magnitudeLess = [](const Unpacked& x, const Unpacked& y) {
        const auto rank = [](Kind k) { return k == Kind::Zero ? 0 : k == Kind::Finite ? 1 : 2; };
        if (rank(x.kind) != rank(y.kind)) {
            return rank(x.kind) < rank(y.kind);
        }
        if (x.kind != Kind::Finite) {
            return false;
        }
        return x.exponent != y.exponent ? x.exponent < y.exponent : x.significand < y.significand;
    };
    const bool aNegative = ua.negative && ua.kind != Kind::Zero;
    const bool bNegative = ub.negative && ub.kind != Kind::Zero;
    if (aNegative != bNegative) {
        return aNegative;
    }
    return aNegative ? magnitudeLess(ub, ua) : magnitudeLess(ua, ub);
}

bool IsNan(SoftExtended x) {
    return IsNaNLike(Unpack(x));
}
bool IsInf(SoftExtended x) {
    return Unpack(x).kind == Kind::Infinite;
}
bool IsFinite(SoftExtended x) {
    const Kind kind = Unpack(x).kind;
    return kind == Kind::Zero || kind == Kind::Finite;
}

// Conversions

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
            // The steps of Round(), for 53 bits and the double's subnormals (last bit 2^-1074).
            const int top = u.exponent + 63;
            int last = std::max(top - 52, -1074);
            const int shift = last - u.exponent;  // at least 11
            std::uint64_t q = shift >= 64 ? 0 : u.significand >> shift;
            const bool roundBit = shift <= 64 && ((u.significand >> (shift - 1)) & 1) != 0;
            const bool rest =
                shift > 64 || (u.significand & ((std::uint64_t{1} << (shift - 1)) - 1)) != 0;
            if (roundBit && (rest || (q & 1) != 0)) {
                ++q;
                if (q == std::uint64_t{1} << 53) {
                    q >>= 1;
                    ++last;
                }
            }
            const std::uint64_t hidden = std::uint64_t{1} << 52;
            const int biased = (q & hidden) != 0 ? last + 52 + 1023 : 0;
            if (biased >= 0x7ff) {
                bits = sign | std::uint64_t{0x7ff} << 52;
            } else {
                bits = sign | static_cast<std::uint64_t>(biased) << 52 | (q & (hidden - 1));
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
    const std::uint64_t magnitude = u.exponent <= -64 ? 0 : u.significand >> -u.exponent;
    if (magnitude > (std::uint64_t{1} << 63) ||
        (magnitude == std::uint64_t{1} << 63 && !u.negative)) {
        return kIndefinite;
    }
    return u.negative ? static_cast<std::int64_t>(~magnitude + 1)
                      : static_cast<std::int64_t>(magnitude);
}

// Decimal conversions
//
// Both directions work on exact big integers, so there is no estimate to correct: the value of
// an extended number m·2^e is written as the integer m·2^e (e >= 0) or as m·5^-e · 10^e (e < 0),
// all of whose decimal digits are then at hand; a decimal text D·10^k becomes the integer D·10^k
// (k >= 0) or the first 66 or more bits of the quotient D·2^s / 10^-k with its remainder as sticky
// flag (k < 0), and Round() rounds that once. The largest integers (about 38000 bits, for the
// smallest subnormals) take a few milliseconds; the numbers of this program are far smaller.

namespace {

// A non-negative integer, 32 bits per limb, least significant first, no leading zero limbs.
class BigInteger {
  public:
    bool IsZero() const { return limbs_.empty(); }

    void MultiplyAdd(std::uint32_t factor, std::uint32_t addend) {
        std::uint64_t carry = addend;
        for (std::uint32_t& limb : limbs_) {
            const std::uint64_t product = std::uint64_t{limb} * factor + carry;
            limb = static_cast<std::uint32_t>(product);
            carry = product >> 32;
        }
        if (carry != 0) {
            limbs_.push_back(static_cast<std::uint32_t>(carry));
        }
        Trim();
    }

    // Divides by divisor (not zero), returns the remainder.
    std::uint32_t DivideSmall(std::uint32_t divisor) {
        std::uint64_t remainder = 0;
        for (std::size_t i = limbs_.size(); i-- > 0;) {
            const std::uint64_t current = remainder << 32 | limbs_[i];
            limbs_[i] = static_cast<std::uint32_t>(current / divisor);
            remainder = current % divisor;
        }
        Trim();
        return static_cast<std::uint32_t>(remainder);
    }

    void MultiplyByPower(std::uint32_t base, long long exponent) {
        // base^n fits 32 bits for the largest n with base^n < 2^32.
        std::uint32_t chunk = 1;
        int chunkExponent = 0;
        while (std::uint64_t{chunk} * base <= 0xffffffffu) {
            chunk *= base;
            ++chunkExponent;
        }
        for (; exponent >= chunkExponent; exponent -= chunkExponent) {
            MultiplyAdd(chunk, 0);
        }
        for (; exponent > 0; --exponent) {
            MultiplyAdd(base, 0);
        }
    }

    void ShiftLeft(long long bits) {
        if (IsZero() || bits == 0) {
            return;
        }
        const auto whole = static_cast<std::size_t>(bits / 32);
        const int part = static_cast<int>(bits % 32);
        limbs_.insert(limbs_.begin(), whole, 0);
        if (part != 0) {
            std::uint32_t carry = 0;
            for (std::size_t i = whole; i < limbs_.size(); ++i) {
                const std::uint32_t next = limbs_[i] >> (32 - part);
                limbs_[i] = limbs_[i] << part | carry;
                carry = next;
            }
            if (carry != 0) {
                limbs_.push_back(carry);
            }
        }
    }

    void ShiftRightOne() {
        for (std::size_t i = 0; i < limbs_.size(); ++i) {
            const std::uint32_t high = i + 1 < limbs_.size() ? limbs_[i + 1] << 31 : 0;
            limbs_[i] = limbs_[i] >> 1 | high;
        }
        Trim();
    }

    long long BitLength() const {
        if (IsZero()) {
            return 0;
        }
        return static_cast<long long>(limbs_.size() - 1) * 32 + 32 -
               std::countl_zero(limbs_.back());
    }

    bool Bit(long long index) const {
        const auto limb = static_cast<std::size_t>(index / 32);
        return limb < limbs_.size() && ((limbs_[limb] >> (index % 32)) & 1) != 0;
    }

    // Any bit below index set.
    bool AnyBelow(long long index) const {
        const auto limb = static_cast<std::size_t>(index / 32);
        for (std::size_t i = 0; i < limb && i < limbs_.size(); ++i) {
            if (limbs_[i] != 0) {
                return true;
            }
        }
        const int part = static_cast<int>(index % 32);
        return limb < limbs_.size() && part != 0 && (limbs_[limb] & ((1u << part) - 1)) != 0;
    }

    friend bool operator>=(const BigInteger& a, const BigInteger& b) {
        if (a.limbs_.size() != b.limbs_.size()) {
            return a.limbs_.size() > b.limbs_.size();
        }
        for (std::size_t i = a.limbs_.size(); i-- > 0;) {
            if (a.limbs_[i] != b.limbs_[i]) {
                return a.limbs_[i] > b.limbs_[i];
            }
        }
        return true;
    }

    // *this -= other, other <= *this.
    void Subtract(const BigInteger& other) {
        std::int64_t borrow = 0;
        for (std::size_t i = 0; i < limbs_.size(); ++i) {
            std::int64_t difference = std::int64_t{limbs_[i]} - borrow -
                                      (i < other.limbs_.size() ? std::int64_t{other.limbs_[i]} : 0);
            borrow = difference < 0 ? 1 : 0;
            limbs_[i] = static_cast<std::uint32_t>(difference + (borrow << 32));
        }
        Trim();
    }

    // All decimal digits, most significant first ("0" for zero).
    std::string Decimal() const {
        if (IsZero()) {
            return "0";
        }
        BigInteger rest = *this;
        std::string reversed;
        while (!rest.IsZero()) {
            std::uint32_t chunk = rest.DivideSmall(1'000'000'000);
            for (int i = 0; i < 9; ++i) {
                reversed += static_cast<char>('0' + chunk % 10);
                chunk /= 10;
            }
        }
        while (reversed.back() == '0') {
            reversed.pop_back();  // the last chunk's leading zeros; its leading digit is not 0
        }
        return {reversed.rbegin(), reversed.rend()};
    }

  private:
    void Trim() {
        while (!limbs_.empty() && limbs_.back() == 0) {
            limbs_.pop_back();
        }
    }

    std::vector<std::uint32_t> limbs_;
};

// "d.ddd" + "e+XX" as std::to_chars writes it: the exponent with its sign and at least two digits.
std::to_chars_result WriteScientific(char* first, char* last, bool negative,
                                     const std::string& digits, long long exponent) {
    std::string text = negative ? "-" : "";
    text += digits.front();
    if (digits.size() > 1) {
        text += '.';
        text.append(digits, 1);
    }
    text += exponent < 0 ? "e-" : "e+";
    const std::string power = std::to_string(exponent < 0 ? -exponent : exponent);
    if (power.size() < 2) {
        text += '0';
    }
    text += power;
    if (text.size() > static_cast<std::size_t>(last - first)) {
        return {last, std::errc::value_too_large};
    }
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), std::errc()};
}

}  // namespace

std::to_chars_result ToCharsScientific(char* first, char* last, SoftExtended x, int precision) {
    const Unpacked u = Unpack(x);
    if (u.kind == Kind::NaN || u.kind == Kind::Unsupported || u.kind == Kind::Infinite) {
        std::string text = u.negative ? "-" : "";
        text += u.kind == Kind::Infinite ? "inf" : "nan";
        if (text.size() > static_cast<std::size_t>(last - first)) {
            return {last, std::errc::value_too_large};
        }
        std::memcpy(first, text.data(), text.size());
        return {first + text.size(), std::errc()};
    }
    const std::size_t wanted = static_cast<std::size_t>(std::max(precision, 0)) + 1;
    if (u.kind == Kind::Zero) {
        return WriteScientific(first, last, u.negative, std::string(wanted, '0'), 0);
    }
    // 1. All digits: value = all · 10^scale exactly.
    BigInteger exact;
    exact.MultiplyAdd(1, static_cast<std::uint32_t>(u.significand >> 32));
    exact.ShiftLeft(32);
    exact.MultiplyAdd(1, static_cast<std::uint32_t>(u.significand));
    long long scale = 0;
    if (u.exponent >= 0) {
        exact.ShiftLeft(u.exponent);
    } else {
        exact.MultiplyByPower(5, -static_cast<long long>(u.exponent));
        scale = u.exponent;
    }
    std::string all = exact.Decimal();
    long long exponent = static_cast<long long>(all.size()) - 1 + scale;
    // 2. Rounded to `wanted` digits, halves to even: the first dropped digit decides, and on a 5
    //    the digits after it (any non-zero: up) or else the parity of the last kept digit.
    if (all.size() > wanted) {
        const char firstDropped = all[wanted];
        const bool beyond = all.find_first_not_of('0', wanted + 1) != std::string::npos;
        const bool up = firstDropped > '5' ||
                        (firstDropped == '5' && (beyond || (all[wanted - 1] - '0') % 2 == 1));
        all.resize(wanted);
        if (up) {
            std::size_t i = wanted;
            while (i > 0 && all[i - 1] == '9') {
                all[--i] = '0';
            }
            if (i == 0) {
                all.insert(all.begin(), '1');  // 9.99..9 became 10.00..0
                all.pop_back();
                ++exponent;
            } else {
                ++all[i - 1];
            }
        }
    } else {
        all.append(wanted - all.size(), '0');
    }
    return WriteScientific(first, last, u.negative, all, exponent);
}

std::from_chars_result FromChars(const char* first, const char* last, SoftExtended& x) {
    // 1. digits [. digits] [e|E [+|-] digits], as std::from_chars reads the general format.
    const char* p = first;
    BigInteger digits;
    long long digitCount = 0;  // significant digits taken into `digits`
    long long fractionDigits = 0;
    bool anyDigit = false;
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    const auto take = [&](char c) {
        anyDigit = true;
        if (digitCount > 0 || c != '0') {
            digits.MultiplyAdd(10, static_cast<std::uint32_t>(c - '0'));
            ++digitCount;
        }
    };
    for (; p != last && isDigit(*p); ++p) {
        take(*p);
    }
    if (p != last && *p == '.') {
        ++p;
        for (; p != last && isDigit(*p); ++p) {
            take(*p);
            ++fractionDigits;
        }
    }
    if (!anyDigit) {
        return {first, std::errc::invalid_argument};
    }
    long long exponent = 0;
    if (p != last && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        bool negative = false;
        if (q != last && (*q == '+' || *q == '-')) {
            negative = *q == '-';
            ++q;
        }
        if (q != last && isDigit(*q)) {
            // Clamped far beyond any exponent that could matter.
            for (; q != last && isDigit(*q); ++q) {
                exponent = std::min(exponent * 10 + (*q - '0'), 1'000'000'000'000LL);
            }
            exponent = negative ? -exponent : exponent;
            p = q;
        }
    }
    const std::from_chars_result consumed{p, std::errc()};
    if (digits.IsZero()) {
        x = Zero(false);
        return consumed;
    }
    // 2. value = digits·10^scale, with the leading digit at 10^(magnitude - 1). Far outside the
    //    range (the largest value is about 1.19·10^4932, half the smallest subnormal about
    //    1.8·10^-4951) the answer is known without computing.
    const long long scale = exponent - fractionDigits;
    const long long magnitude = digitCount + scale;
    if (magnitude > 4933) {
        return {p, std::errc::result_out_of_range};
    }
    if (magnitude < -4952) {
        return {p, std::errc::result_out_of_range};
    }
    SoftExtended result;
    bool exact = true;
    if (scale >= 0) {
        // 3a. An integer: its leading 128 bits, the rest sticky.
        digits.MultiplyByPower(10, scale);
        const long long length = digits.BitLength();
        const long long drop = std::max(length - 128, 0LL);
        Uint128 m = 0;
        for (long long bit = length - 1; bit >= drop; --bit) {
            m = m << 1 | (digits.Bit(bit) ? 1 : 0);
        }
        exact = !digits.AnyBelow(drop);
        result = Round(false, m, static_cast<int>(drop), !exact);
    } else {
        // 3b. digits / 10^-scale: 66 to 68 quotient bits developed one by one, remainder sticky.
        BigInteger divisor;
        divisor.MultiplyAdd(0, 1);
        divisor.MultiplyByPower(10, -scale);
        const long long shift = 67 + divisor.BitLength() - digits.BitLength();
        if (shift >= 0) {
            digits.ShiftLeft(shift);
        } else {
            divisor.ShiftLeft(-shift);
        }
        // Now 2^66 < digits / divisor < 2^68: the quotient's bits 67 down to 0.
        divisor.ShiftLeft(67);
        Uint128 q = 0;
        for (int bit = 67; bit >= 0; --bit) {
            q <<= 1;
            if (digits >= divisor) {
                digits.Subtract(divisor);
                q |= 1;
            }
            divisor.ShiftRightOne();
        }
        exact = digits.IsZero();
        result = Round(false, q, static_cast<int>(-shift), !exact);
    }
    // 4. As the C library reports it: out of range when the result overflows, or when it is
    //    below the normal range and not exact; the value is then left alone.
    const int biased = result.signExponent() & 0x7fff;
    if (biased == kMaxBiased || (biased == 0 && !exact)) {
        return {p, std::errc::result_out_of_range};
    }
    x = result;
    return consumed;
}

}  // namespace braess

#pragma once
// Uint128, the unsigned 128-bit integer SoftExtended computes its exact intermediates in:
// unsigned __int128 where the compiler has it, elsewhere (32-bit ARM and x86) PortableUint128,
// two 64-bit halves with the same operators, as Berkeley SoftFloat computes on 32-bit builds.
// Both wrap modulo 2^128 and give the same results bit for bit.
//   (Uint128{1} << 64 | 5) >> 63 -> 2
//   Multiply64(2^63, 6) -> 3·2^64;  DivideBy64(3·2^64 + 1, 6) -> quotient 2^63, remainder 1
// BRAESS_FORCE_PORTABLE_EXTENDED takes PortableUint128 even where __int128 exists, so that the
// 32-bit path can be tested against the x87 on x86-64.

#include <bit>
#include <cstdint>

namespace braess {

struct PortableUint128 {
    std::uint64_t high = 0;
    std::uint64_t low = 0;

    constexpr PortableUint128() = default;
    constexpr PortableUint128(std::uint64_t value) : low(value) {}  // implicit, as for the built-in
    constexpr PortableUint128(std::uint64_t highHalf, std::uint64_t lowHalf)
        : high(highHalf), low(lowHalf) {}
    // The low 64 bits, as a cast of the built-in type gives them.
    explicit constexpr operator std::uint64_t() const { return low; }

    // Shifts by 0 to 127 places.
    friend constexpr PortableUint128 operator<<(PortableUint128 a, int n) {
        if (n == 0) {
            return a;
        }
        if (n >= 64) {
            return {a.low << (n - 64), 0};
        }
        return {a.high << n | a.low >> (64 - n), a.low << n};
    }
    friend constexpr PortableUint128 operator>>(PortableUint128 a, int n) {
        if (n == 0) {
            return a;
        }
        if (n >= 64) {
            return {0, a.high >> (n - 64)};
        }
        return {a.high >> n, a.low >> n | a.high << (64 - n)};
    }
    friend constexpr PortableUint128 operator|(PortableUint128 a, PortableUint128 b) {
        return {a.high | b.high, a.low | b.low};
    }
    friend constexpr PortableUint128 operator&(PortableUint128 a, PortableUint128 b) {
        return {a.high & b.high, a.low & b.low};
    }
    friend constexpr PortableUint128 operator+(PortableUint128 a, PortableUint128 b) {
        const std::uint64_t low = a.low + b.low;
        return {a.high + b.high + (low < a.low ? 1 : 0), low};
    }
    friend constexpr PortableUint128 operator-(PortableUint128 a, PortableUint128 b) {
        return {a.high - b.high - (a.low < b.low ? 1 : 0), a.low - b.low};
    }
    friend constexpr PortableUint128 operator*(PortableUint128 a, PortableUint128 b);

    friend constexpr PortableUint128& operator<<=(PortableUint128& a, int n) { return a = a << n; }
    friend constexpr PortableUint128& operator>>=(PortableUint128& a, int n) { return a = a >> n; }
    friend constexpr PortableUint128& operator|=(PortableUint128& a, PortableUint128 b) {
        return a = a | b;
    }
    friend constexpr PortableUint128& operator-=(PortableUint128& a, PortableUint128 b) {
        return a = a - b;
    }

    friend constexpr bool operator==(PortableUint128 a, PortableUint128 b) {
        return a.high == b.high && a.low == b.low;
    }
    friend constexpr bool operator<(PortableUint128 a, PortableUint128 b) {
        return a.high != b.high ? a.high < b.high : a.low < b.low;
    }
    friend constexpr bool operator!=(PortableUint128 a, PortableUint128 b) { return !(a == b); }
    friend constexpr bool operator>(PortableUint128 a, PortableUint128 b) { return b < a; }
    friend constexpr bool operator<=(PortableUint128 a, PortableUint128 b) { return !(b < a); }
    friend constexpr bool operator>=(PortableUint128 a, PortableUint128 b) { return !(a < b); }
};

// The full 128-bit product of two 64-bit numbers, from four 32 x 32-bit products.
constexpr PortableUint128 PortableMultiply64(std::uint64_t a, std::uint64_t b) {
    constexpr std::uint64_t kLow32 = 0xffff'ffffu;
    const std::uint64_t a1 = a >> 32;
    const std::uint64_t a0 = a & kLow32;
    const std::uint64_t b1 = b >> 32;
    const std::uint64_t b0 = b & kLow32;
    const std::uint64_t p00 = a0 * b0;
    const std::uint64_t p01 = a0 * b1;
    const std::uint64_t p10 = a1 * b0;
    const std::uint64_t p11 = a1 * b1;
    // Below 3·2^32: no carry is lost.
    const std::uint64_t middle = (p00 >> 32) + (p01 & kLow32) + (p10 & kLow32);
    return {p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32), middle << 32 | (p00 & kLow32)};
}

// The product modulo 2^128, as the built-in type wraps.
constexpr PortableUint128 operator*(PortableUint128 a, PortableUint128 b) {
    PortableUint128 product = PortableMultiply64(a.low, b.low);
    product.high += a.high * b.low + a.low * b.high;
    return product;
}

// (high·2^64 + low) / divisor for high < divisor (the quotient then fits 64 bits), with the
// remainder: two steps of schoolbook division in 32-bit digits on the divisor shifted until its
// top bit is set, each quotient digit estimated from the top digits and corrected at most twice
// (Knuth's algorithm D; Hacker's Delight, divlu).
constexpr std::uint64_t PortableDivide128By64(std::uint64_t high, std::uint64_t low,
                                              std::uint64_t divisor, std::uint64_t& remainder) {
    constexpr std::uint64_t kBase = std::uint64_t{1} << 32;
    constexpr std::uint64_t kLow32 = kBase - 1;
    const int s = std::countl_zero(divisor);
    const std::uint64_t v = divisor << s;
    const std::uint64_t v1 = v >> 32;
    const std::uint64_t v0 = v & kLow32;
    const std::uint64_t u32 = s == 0 ? high : high << s | low >> (64 - s);
    const std::uint64_t u10 = low << s;
    const std::uint64_t u1 = u10 >> 32;
    const std::uint64_t u0 = u10 & kLow32;
    // One quotient digit of (top·2^32 + next) / v, top < v; top is left as the remainder.
    const auto digit = [&](std::uint64_t& top, std::uint64_t next) {
        std::uint64_t q = top / v1;
        std::uint64_t rest = top - q * v1;
        while (q >= kBase || q * v0 > (rest << 32 | next)) {
            --q;
            rest += v1;
            if (rest >= kBase) {
                break;
            }
        }
        top = (top << 32 | next) - q * v;  // modulo 2^64: the true remainder is below v
        return q;
    };
    std::uint64_t top = u32;
    const std::uint64_t q1 = digit(top, u1);
    const std::uint64_t q0 = digit(top, u0);
    remainder = top >> s;
    return q1 << 32 | q0;
}

struct PortableUint128Quotient {
    PortableUint128 quotient;
    std::uint64_t remainder;
};

// dividend / divisor and its remainder; divisor is not 0.
constexpr PortableUint128Quotient PortableDivideBy64(PortableUint128 dividend,
                                                     std::uint64_t divisor) {
    std::uint64_t remainder = 0;
    const std::uint64_t low =
        PortableDivide128By64(dividend.high % divisor, dividend.low, divisor, remainder);
    return {{dividend.high / divisor, low}, remainder};
}

#if defined(__SIZEOF_INT128__) && !defined(BRAESS_FORCE_PORTABLE_EXTENDED)

using Uint128 = unsigned __int128;

constexpr Uint128 Multiply64(std::uint64_t a, std::uint64_t b) {
    return Uint128{a} * b;
}

struct Uint128Quotient {
    Uint128 quotient;
    std::uint64_t remainder;
};

// dividend / divisor and its remainder; divisor is not 0.
constexpr Uint128Quotient DivideBy64(Uint128 dividend, std::uint64_t divisor) {
    return {dividend / divisor, static_cast<std::uint64_t>(dividend % divisor)};
}

#else

using Uint128 = PortableUint128;
using Uint128Quotient = PortableUint128Quotient;

constexpr Uint128 Multiply64(std::uint64_t a, std::uint64_t b) {
    return PortableMultiply64(a, b);
}
constexpr Uint128Quotient DivideBy64(Uint128 dividend, std::uint64_t divisor) {
    return PortableDivideBy64(dividend, divisor);
}

#endif

}  // namespace braess

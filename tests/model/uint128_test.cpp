// PortableUint128, the 128-bit integer of 32-bit processors, against the compiler's own
// unsigned __int128 where there is one: every operator on edge values (0, 1, the 32- and 64-bit
// boundaries, all ones) and random ones, every shift count, and division by divisors chosen so
// that the quotient digits' estimates need their corrections. Without __int128 the division is
// checked by multiplying back.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <iterator>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "model/uint128.h"

namespace braess {
namespace {

using Engine = std::mt19937_64;
constexpr std::uint64_t kOnes = ~std::uint64_t{0};

std::string Hex(PortableUint128 x) {
    char text[40];
    std::snprintf(text, sizeof text, "%016llx'%016llx", static_cast<unsigned long long>(x.high),
                  static_cast<unsigned long long>(x.low));
    return text;
}

// Values at the edges where carries and borrows cross a 32- or 64-bit boundary, then random
// ones with random lengths.
std::vector<PortableUint128> Operands(Engine& engine) {
    std::vector<PortableUint128> values = {
        {0, 0},
        {0, 1},
        {0, 0xffff'ffffu},
        {0, 0x1'0000'0000u},
        {0, std::uint64_t{1} << 63},
        {0, kOnes},
        {1, 0},
        {1, kOnes},
        {0xffff'ffffu, kOnes},
        {std::uint64_t{1} << 63, 0},
        {kOnes, 0},
        {kOnes, kOnes},
    };
    for (int i = 0; i < 200; ++i) {
        const int length = static_cast<int>(engine() % 129);
        const PortableUint128 x{engine(), engine()};
        values.push_back(length == 0 ? PortableUint128{} : x >> (128 - length));
    }
    return values;
}

#if defined(__SIZEOF_INT128__)

using Native = unsigned __int128;

Native ToNative(PortableUint128 x) {
    return static_cast<Native>(x.high) << 64 | x.low;
}
PortableUint128 FromNative(Native x) {
    return {static_cast<std::uint64_t>(x >> 64), static_cast<std::uint64_t>(x)};
}

TEST(PortableUint128, OperatorsMatchTheBuiltInType) {
    Engine engine(31);
    const std::vector<PortableUint128> values = Operands(engine);
    int mismatches = 0;
    const auto check = [&](const char* what, PortableUint128 a, PortableUint128 b,
                           PortableUint128 actual, Native expected) {
        if (ToNative(actual) != expected && mismatches++ < 5) {
            ADD_FAILURE() << Hex(a) << " " << what << " " << Hex(b) << ": " << Hex(actual)
                          << ", expected " << Hex(FromNative(expected));
        }
    };
    for (const PortableUint128 a : values) {
        for (const PortableUint128 b : values) {
            const Native x = ToNative(a);
            const Native y = ToNative(b);
            check("+", a, b, a + b, x + y);
            check("-", a, b, a - b, x - y);
            check("*", a, b, a * b, x * y);
            check("&", a, b, a & b, x & y);
            check("|", a, b, a | b, x | y);
            const bool same = (a == b) == (x == y) && (a != b) == (x != y) && (a < b) == (x < y) &&
                              (a <= b) == (x <= y) && (a > b) == (x > y) && (a >= b) == (x >= y);
            if (!same && mismatches++ < 5) {
                ADD_FAILURE() << "comparisons of " << Hex(a) << " and " << Hex(b);
            }
        }
        for (int n = 0; n < 128; ++n) {
            check("<<", a, n, a << n, ToNative(a) << n);
            check(">>", a, n, a >> n, ToNative(a) >> n);
        }
        EXPECT_EQ(static_cast<std::uint64_t>(a), static_cast<std::uint64_t>(ToNative(a)));
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(PortableUint128, ProductOfTwo64BitNumbersMatchesTheBuiltInType) {
    Engine engine(32);
    const std::uint64_t edges[] = {0,    1, 0xffff'ffffu, 0x1'0000'0000u, std::uint64_t{1} << 63,
                                   kOnes};
    std::vector<std::uint64_t> factors(std::begin(edges), std::end(edges));
    for (int i = 0; i < 2000; ++i) {
        factors.push_back(engine() >> (engine() % 64));
    }
    int mismatches = 0;
    for (const std::uint64_t a : factors) {
        for (const std::uint64_t b : edges) {
            for (const auto& [x, y] : {std::pair{a, b}, std::pair{b, a}, std::pair{a, a}}) {
                if (ToNative(PortableMultiply64(x, y)) != Native{x} * y) {
                    ++mismatches;
                }
            }
        }
        const std::uint64_t c = engine();
        if (ToNative(PortableMultiply64(a, c)) != Native{a} * c) {
            ++mismatches;
        }
    }
    EXPECT_EQ(mismatches, 0);
}

#endif  // __SIZEOF_INT128__

// Divisors by the estimate's hard cases: a top digit of exactly 2^31 under a low digit of all
// ones makes the first estimate too large by up to two; divisors below 2^32 and with few bits
// shift the most; all ones and 2^63 are the ends of the normalised range.
struct DivisorRow {
    const char* name;
    std::uint64_t divisor;
};

constexpr DivisorRow kDivisors[] = {
    {"One", 1},
    {"Two", 2},
    {"Three", 3},
    {"Largest32Bit", 0xffff'ffffu},
    {"TwoTo32", 0x1'0000'0000u},
    {"TwoTo32PlusOne", 0x1'0000'0001u},
    {"SmallTopDigitLowOnes", 0x8000'0000'ffff'ffffu},
    {"SmallTopDigitShifted", 0x0000'8000'ffff'ffffu},
    {"TopDigitAllOnes", 0xffff'ffff'0000'0001u},
    {"TwoTo63", std::uint64_t{1} << 63},
    {"TwoTo63PlusOne", (std::uint64_t{1} << 63) + 1},
    {"AllOnes", kOnes},
    {"Random", 0},  // drawn per dividend
};

class PortableDivision : public testing::TestWithParam<DivisorRow> {};

TEST_P(PortableDivision, QuotientAndRemainderAreExact) {
    Engine engine(33);
    const std::vector<PortableUint128> dividends = Operands(engine);
    int mismatches = 0;
    for (int round = 0; round < 20; ++round) {
        for (PortableUint128 dividend : dividends) {
            // Dividends just below a multiple of the divisor make the largest remainders.
            std::uint64_t divisor = GetParam().divisor;
            if (divisor == 0) {
                divisor = engine() >> (engine() % 64) | 1;
            }
            if (round % 2 == 1) {
                dividend = PortableMultiply64(engine(), divisor) - PortableUint128{round % 4 == 1};
            }
            const PortableUint128Quotient result = PortableDivideBy64(dividend, divisor);
            bool right = result.remainder < divisor &&
                         result.quotient * divisor + result.remainder == dividend;
#if defined(__SIZEOF_INT128__)
            right = right && ToNative(result.quotient) == ToNative(dividend) / divisor &&
                    result.remainder == static_cast<std::uint64_t>(ToNative(dividend) % divisor);
#endif
            if (!right && mismatches++ < 5) {
                ADD_FAILURE() << Hex(dividend) << " / " << divisor << ": " << Hex(result.quotient)
                              << " remainder " << result.remainder;
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
}

INSTANTIATE_TEST_SUITE_P(Divisors, PortableDivision, testing::ValuesIn(kDivisors),
                         [](const testing::TestParamInfo<DivisorRow>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace braess

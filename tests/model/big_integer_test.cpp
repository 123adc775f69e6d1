// BigInteger, the exact integers of the decimal conversions: every routine on values that cross
// a 32-bit limb or a 10^9 chunk, against decimal constants worked out by hand, and every stated
// precondition refused.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

#include "model/big_integer.h"

namespace braess {
namespace {

// Builds the value from its two 32-bit halves: the high half is added to zero, moved up by 32
// bits, then the low half is added with a multiplier of one. For 2^32 + 5, n goes 1, 2^32, 2^32 +
// 5. Below 2^32 the first two steps must keep n at zero.
BigInteger Of(std::uint64_t value) {
    BigInteger n;
    n.MultiplyAdd(1, static_cast<std::uint32_t>(value >> 32));
    n.ShiftLeft(32);
    n.MultiplyAdd(1, static_cast<std::uint32_t>(value));
    return n;
}

BigInteger PowerOfTwo(long long exponent) {
    BigInteger n = Of(1);
    n.ShiftLeft(exponent);
    return n;
}

// The value is built by a function, so the arithmetic runs inside the test loop, under the row's
// trace, and not during static initialization.
struct ValueRow {
    const char* name;
    std::function<BigInteger()> make;
    const char* decimal;
};

// InnerZeroChunkKept is 10^18 + 1, whose chunks of nine digits are 1, 0 and 1: the middle one must
// still print as nine zeros.
const ValueRow kValues[] = {
    {"Zero", [] { return BigInteger{}; }, "0"},
    {"ZeroShiftedStaysZero",
     [] {
         BigInteger n;
         n.ShiftLeft(100);
         return n;
     },
     "0"},
    {"LargestOneLimb", [] { return Of(0xffff'ffffu); }, "4294967295"},
    {"TwoTo32", [] { return PowerOfTwo(32); }, "4294967296"},
    {"TwoTo64", [] { return PowerOfTwo(64); }, "18446744073709551616"},
    {"TwoTo64MinusOneByBorrows",
     [] {
         // Both lower limbs are zero, so the borrow runs through them and clears the top limb.
         BigInteger n = PowerOfTwo(64);
         n.Subtract(Of(1));
         return n;
     },
     "18446744073709551615"},
    {"TenTo20",
     [] {
         BigInteger n = Of(1);
         n.MultiplyByPower(10, 20);
         return n;
     },
     "100000000000000000000"},
    {"FiveTo27",
     [] {
         // 5^13 is the largest power of five that fits 32 bits, so 5^27 cannot be reached with one
         // or two such factors.
         BigInteger n = Of(1);
         n.MultiplyByPower(5, 27);
         return n;
     },
     "7450580596923828125"},
    {"ThreeTo40",
     [] {
         BigInteger n = Of(1);
         n.MultiplyByPower(3, 40);
         return n;
     },
     "12157665459056928801"},
    {"MultiplyAddCarriesIntoNewLimb",
     [] {
         BigInteger n = Of(0xffff'ffffu);
         n.MultiplyAdd(0xffff'ffffu, 0xffff'ffffu);  // (2^32 - 1)·2^32
         return n;
     },
     "18446744069414584320"},
    {"InnerZeroChunkKept", [] { return Of(1'000'000'000'000'000'001u); }, "1000000000000000001"},
    {"HalvedAcrossALimb",
     [] {
         // The only set bit is the lowest of the second limb and must arrive as bit 31 of the
         // first.
         BigInteger n = PowerOfTwo(32);
         n.ShiftRightOne();
         return n;
     },
     "2147483648"},
    {"HalvedRoundsDown",
     [] {
         BigInteger n = Of(3);
         n.ShiftRightOne();
         return n;
     },
     "1"},
    {"QuotientByBillion",
     [] {
         // The remainder, 709551616, is dropped here; RemainderOfSmallDivision checks it.
         BigInteger n = PowerOfTwo(64);
         n.DivideSmall(1'000'000'000);
         return n;
     },
     "18446744073"},
};

TEST(BigInteger, ComputesExactValues) {
    for (const ValueRow& row : kValues) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.make().Decimal(), row.decimal);
    }
}

// DivideSmall leaves the quotient in the object and returns the remainder, so both are checked.
TEST(BigInteger, RemainderOfSmallDivision) {
    BigInteger n = PowerOfTwo(64);
    EXPECT_EQ(n.DivideSmall(1'000'000'000), 709551616u);
    BigInteger seven = Of(7);
    EXPECT_EQ(seven.DivideSmall(7), 0u);
    EXPECT_EQ(seven.Decimal(), "1");
}

// Bits count from zero at the low end, and the length is the highest set index plus one: 2^32 has
// length 33, zero has 0.
TEST(BigInteger, BitsAndLengths) {
    struct Row {
        const char* name;
        BigInteger value;
        long long bitLength;
    };
    const Row rows[] = {
        {"Zero", BigInteger{}, 0},
        {"One", Of(1), 1},
        {"Largest32Bit", Of(0xffff'ffffu), 32},
        {"TwoTo32", PowerOfTwo(32), 33},
        {"TwoTo1000", PowerOfTwo(1000), 1001},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.value.BitLength(), row.bitLength);
    }
    BigInteger n = PowerOfTwo(40);
    n.MultiplyAdd(1, 1);  // 2^40 + 1
    EXPECT_TRUE(n.Bit(40));
    EXPECT_FALSE(n.Bit(39));
    EXPECT_TRUE(n.Bit(0));
    // An index past the top bit reads as clear; only negative ones are refused.
    EXPECT_FALSE(n.Bit(1000));
    // The bound is exclusive: below 0 there are no bits to find, although bit 0 is set.
    EXPECT_FALSE(n.AnyBelow(0));
    EXPECT_TRUE(n.AnyBelow(1));
    const BigInteger p = PowerOfTwo(40);
    EXPECT_FALSE(p.AnyBelow(40));
    EXPECT_TRUE(p.AnyBelow(41));
    EXPECT_TRUE(p.AnyBelow(1000));
}

TEST(BigInteger, Comparison) {
    EXPECT_TRUE(PowerOfTwo(64) >= PowerOfTwo(64));
    // The right side is 2^64 - 1, one less and one limb shorter.
    EXPECT_TRUE(PowerOfTwo(64) >= Of(~std::uint64_t{0}));
    EXPECT_FALSE(Of(~std::uint64_t{0}) >= PowerOfTwo(64));
    EXPECT_FALSE(Of(5) >= Of(6));
    EXPECT_TRUE(Of(0) >= BigInteger{});
}

TEST(BigInteger, RefusesCallsOutsideTheirDomain) {
    const std::function<void(BigInteger&)> calls[] = {
        [](BigInteger& n) { n.DivideSmall(0); },
        [](BigInteger& n) { n.MultiplyByPower(1, 3); },
        [](BigInteger& n) { n.MultiplyByPower(0, 3); },
        [](BigInteger& n) { n.MultiplyByPower(10, -1); },
        [](BigInteger& n) { n.ShiftLeft(-1); },
        [](BigInteger& n) { (void)n.Bit(-1); },
        [](BigInteger& n) { (void)n.AnyBelow(-1); },
        [](BigInteger& n) { n.Subtract(Of(1'000'001)); },
    };
    // Matched to calls by position, so both arrays must keep the same order and length.
    const char* names[] = {"DivideByZero",          "PowerOfOne",    "PowerOfZero",
                           "NegativePower",         "NegativeShift", "NegativeBitIndex",
                           "NegativeAnyBelowIndex", "SubtractLarger"};
    for (std::size_t i = 0; i < std::size(calls); ++i) {
        SCOPED_TRACE(names[i]);
        // A fresh value for each call, so one refusal cannot affect the next; SubtractLarger
        // exceeds it by just one.
        BigInteger n = Of(1'000'000);
        EXPECT_THROW(calls[i](n), std::invalid_argument);
        EXPECT_EQ(n.Decimal(), "1000000");  // left as it was
    }
}

}  // namespace
}  // namespace braess

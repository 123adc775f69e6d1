// SoftExtended against the processor: where long double is the x87 80-bit format (x86-64), every
// operation of the software type must give the bits the x87 gives, for operands drawn from every
// class (normal, short significands that make exact halves, subnormal, smallest normals, huge,
// zero, infinity, NaN) in every pairing, and for results that tie, overflow and underflow.
// Elsewhere there is no hardware to compare with and these tests skip.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "model/extended.h"

namespace braess {
namespace {

using Engine = std::mt19937_64;

constexpr bool kHardware = kLongDoubleIsX87Extended;

// The x87 layout: 8 bytes significand, then 2 bytes sign and exponent.
long double AsLongDouble(SoftExtended x) {
    long double result = 0;
    const std::uint64_t significand = x.significand();
    const std::uint16_t signExponent = x.signExponent();
    std::memcpy(&result, &significand, 8);
    std::memcpy(reinterpret_cast<char*>(&result) + 8, &signExponent, 2);
    return result;
}

SoftExtended AsSoft(long double x) {
    std::uint64_t significand = 0;
    std::uint16_t signExponent = 0;
    std::memcpy(&significand, &x, 8);
    std::memcpy(&signExponent, reinterpret_cast<const char*>(&x) + 8, 2);
    return SoftExtended::FromBits(signExponent, significand);
}

std::string Hex(SoftExtended x) {
    char text[32];
    std::snprintf(text, sizeof text, "%04x:%016llx", x.signExponent(),
                  static_cast<unsigned long long>(x.significand()));
    return text;
}

bool SameBits(SoftExtended a, SoftExtended b) {
    return a.signExponent() == b.signExponent() && a.significand() == b.significand();
}

// Operand classes.

enum class Class { Normal, Short, Subnormal, SmallNormal, Huge, Zero, Infinity, NaN, AnyFinite };

struct ClassRow {
    const char* name;
    Class kind;
};

constexpr ClassRow kClasses[] = {
    {"Normal", Class::Normal},           {"Short", Class::Short}, {"Subnormal", Class::Subnormal},
    {"SmallNormal", Class::SmallNormal}, {"Huge", Class::Huge},   {"Zero", Class::Zero},
    {"Infinity", Class::Infinity},       {"NaN", Class::NaN},     {"AnyFinite", Class::AnyFinite},
};

std::uint64_t Between(Engine& engine, std::uint64_t low, std::uint64_t high) {
    return low + engine() % (high - low + 1);
}

SoftExtended Draw(Class kind, Engine& engine) {
    const std::uint16_t sign = (engine() & 1) != 0 ? 0x8000 : 0;
    const std::uint64_t integerBit = std::uint64_t{1} << 63;
    const auto make = [&](std::uint64_t biased, std::uint64_t significand) {
        return SoftExtended::FromBits(static_cast<std::uint16_t>(sign | biased), significand);
    };
    switch (kind) {
        case Class::Normal:
            return make(Between(engine, 16383 - 80, 16383 + 80), engine() | integerBit);
        case Class::Short: {
            // 1 to 12 significant bits: sums, products and quotients land on exact halves.
            const int bits = static_cast<int>(Between(engine, 1, 12));
            const std::uint64_t top = (engine() | integerBit) >> (64 - bits) << (64 - bits);
            return make(Between(engine, 16383 - 20, 16383 + 20), top | integerBit);
        }
        case Class::Subnormal: {
            const int bits = static_cast<int>(Between(engine, 1, 63));
            return make(0, (engine() >> (64 - bits)) | 1);
        }
        case Class::SmallNormal:
            return make(Between(engine, 1, 70), engine() | integerBit);
        case Class::Huge:
            return make(Between(engine, 32766 - 70, 32766), engine() | integerBit);
        case Class::Zero:
            return make(0, 0);
        case Class::Infinity:
            return make(0x7fff, integerBit);
        case Class::NaN: {
            // Quiet or signalling, with a random payload (never the infinity pattern).
            std::uint64_t fraction = engine() & ~integerBit;
            if ((fraction & ~(std::uint64_t{1} << 62)) == 0) {
                fraction |= 1;
            }
            return make(0x7fff, integerBit | fraction);
        }
        case Class::AnyFinite:
            return make(Between(engine, 1, 32766), engine() | integerBit);
    }
    return make(0, 0);
}

// The four operations, on the hardware through volatile operands so the compiler cannot fold.
enum class Op { Add, Subtract, Multiply, Divide };
constexpr Op kOps[] = {Op::Add, Op::Subtract, Op::Multiply, Op::Divide};
constexpr const char* kOpNames[] = {"+", "-", "*", "/"};

long double Hardware(Op op, long double a, long double b) {
    volatile long double x = a;
    volatile long double y = b;
    switch (op) {
        case Op::Add:
            return x + y;
        case Op::Subtract:
            return x - y;
        case Op::Multiply:
            return x * y;
        case Op::Divide:
            return x / y;
    }
    return 0;
}

SoftExtended Soft(Op op, SoftExtended a, SoftExtended b) {
    switch (op) {
        case Op::Add:
            return a + b;
        case Op::Subtract:
            return a - b;
        case Op::Multiply:
            return a * b;
        case Op::Divide:
            return a / b;
    }
    return {};
}

// Compares one pair on every operation and comparison; returns the number of mismatches and
// reports the first few.
int CheckPair(SoftExtended a, SoftExtended b, int& reported) {
    int mismatches = 0;
    const long double x = AsLongDouble(a);
    const long double y = AsLongDouble(b);
    for (const Op op : kOps) {
        const SoftExtended expected = AsSoft(Hardware(op, x, y));
        const SoftExtended actual = Soft(op, a, b);
        if (!SameBits(expected, actual)) {
            ++mismatches;
            if (reported++ < 5) {
                ADD_FAILURE() << Hex(a) << " " << kOpNames[static_cast<int>(op)] << " " << Hex(b)
                              << ": x87 " << Hex(expected) << ", SoftExtended " << Hex(actual);
            }
        }
    }
    volatile long double vx = x;
    volatile long double vy = y;
    const bool hardware[] = {vx == vy, vx != vy, vx<vy, vx <= vy, vx> vy, vx >= vy};
    const bool soft[] = {a == b, a != b, a<b, a <= b, a> b, a >= b};
    for (int i = 0; i < 6; ++i) {
        if (hardware[i] != soft[i]) {
            ++mismatches;
            if (reported++ < 5) {
                ADD_FAILURE() << "comparison " << i << " of " << Hex(a) << " and " << Hex(b);
            }
        }
    }
    return mismatches;
}

class SoftExtendedPairs : public testing::TestWithParam<std::tuple<ClassRow, ClassRow>> {};

TEST_P(SoftExtendedPairs, MatchTheX87OnEveryOperation) {
    if (!kHardware) {
        GTEST_SKIP() << "long double is not the x87 format here";
    }
    const auto [first, second] = GetParam();
    Engine engine(static_cast<std::uint64_t>(static_cast<int>(first.kind) * 100 +
                                             static_cast<int>(second.kind)));
    int reported = 0;
    int mismatches = 0;
    constexpr int kPairs = 25'000;  // 81 pairings: about two million pairs in all
    for (int i = 0; i < kPairs; ++i) {
        mismatches += CheckPair(Draw(first.kind, engine), Draw(second.kind, engine), reported);
    }
    EXPECT_EQ(mismatches, 0);
}

INSTANTIATE_TEST_SUITE_P(Classes, SoftExtendedPairs,
                         testing::Combine(testing::ValuesIn(kClasses), testing::ValuesIn(kClasses)),
                         [](const testing::TestParamInfo<std::tuple<ClassRow, ClassRow>>& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::get<1>(info.param).name;
                         });

// Operand pairs built so that the exact result lies exactly halfway between two neighbours, or
// one unit of the last place beside it, in each range where rounding works differently.
struct TieRow {
    const char* name;
    SoftExtended (*first)(Engine&);
    SoftExtended (*second)(Engine&, SoftExtended);
    Op op;
};

SoftExtended NormalOperand(Engine& engine) {
    return Draw(Class::Normal, engine);
}

// b = k/2 units in the last place of a, k odd and small: a + b is a half (k = ±1) or beside one.
SoftExtended HalfUnitOf(Engine& engine, SoftExtended a) {
    const int biased = a.signExponent() & 0x7fff;
    const std::uint64_t k = 2 * Between(engine, 0, 3) + 1;
    const int unitBiased = biased - 64;  // a's last bit is 2^-63 of its leading one; half that
    const int shift = std::countl_zero(k);
    const std::uint16_t sign = (engine() & 1) != 0 ? 0x8000 : 0;
    return SoftExtended::FromBits(static_cast<std::uint16_t>(sign | (unitBiased + 63 - shift)),
                                  k << shift);
}

// Two factors of 33 and 32 significant bits whose odd product has 65 bits: the product is an
// exact half of its last place.
SoftExtended OddFactor33(Engine& engine) {
    const std::uint64_t c = (std::uint64_t{1} << 32) | engine() >> 32 | 1;
    return SoftExtended::FromBits(static_cast<std::uint16_t>(16383 + 32), c << 31);
}
SoftExtended OddFactor32(Engine& engine, SoftExtended a) {
    const std::uint64_t c = a.significand() >> 31;
    for (;;) {
        const std::uint64_t d = (std::uint64_t{1} << 31) | (engine() >> 33) | 1;
        // c·d = 2·(c >> 1)·d + d as c is odd, so half of it rounded down is (c >> 1)·d + d/2,
        // below 2^64: the product has exactly 65 bits when that has its bit 63 set.
        const std::uint64_t halfProduct = (c >> 1) * d + (d >> 1);
        if ((halfProduct >> 63) == 1) {
            return SoftExtended::FromBits(static_cast<std::uint16_t>(16383 + 31), d << 32);
        }
    }
}
// The same factor scaled so that the product falls among the subnormals, where the last place is
// fixed at 2^-16445 and the tie lies further up.
SoftExtended OddFactor32Tiny(Engine& engine, SoftExtended a) {
    const SoftExtended d = OddFactor32(engine, a);
    const std::uint16_t biased = static_cast<std::uint16_t>(Between(engine, 1, 60));
    return SoftExtended::FromBits(biased, d.significand());
}
SoftExtended SmallOperand(Engine& engine) {
    return SoftExtended::FromBits(
        static_cast<std::uint16_t>(((engine() & 1) != 0 ? 0x8000 : 0) | Between(engine, 1, 40)),
        (engine() | std::uint64_t{1} << 63) >> Between(engine, 0, 50) << Between(engine, 0, 50) |
            std::uint64_t{1} << 63);
}
// A short divisor makes quotients of subnormal size with only a few bits: exact halves there.
SoftExtended ShortDivisor(Engine& engine, SoftExtended) {
    const int bits = static_cast<int>(Between(engine, 1, 4));
    const std::uint64_t top = (engine() | std::uint64_t{1} << 63) >> (64 - bits) << (64 - bits);
    return SoftExtended::FromBits(static_cast<std::uint16_t>(Between(engine, 16383, 16383 + 70)),
                                  top | std::uint64_t{1} << 63);
}
SoftExtended HugeOperand(Engine& engine) {
    return Draw(Class::Huge, engine);
}
SoftExtended OverflowingFactor(Engine& engine, SoftExtended) {
    return SoftExtended::FromBits(static_cast<std::uint16_t>(Between(engine, 16383, 16383 + 3)),
                                  engine() | std::uint64_t{1} << 63);
}
SoftExtended HugeNeighbour(Engine& engine, SoftExtended a) {
    // Near a, so that a + b carries into the next binade or beyond the range.
    return SoftExtended::FromBits(static_cast<std::uint16_t>(a.signExponent() & 0x7fff),
                                  engine() | std::uint64_t{1} << 63);
}

const TieRow kTieRows[] = {
    {"SumHalfUnit", NormalOperand, HalfUnitOf, Op::Add},
    {"DifferenceHalfUnit", NormalOperand, HalfUnitOf, Op::Subtract},
    {"ProductExactHalf", OddFactor33, OddFactor32, Op::Multiply},
    {"ProductHalfAmongSubnormals", OddFactor33, OddFactor32Tiny, Op::Multiply},
    {"QuotientHalfAmongSubnormals", SmallOperand, ShortDivisor, Op::Divide},
    {"ProductOverflows", HugeOperand, OverflowingFactor, Op::Multiply},
    {"SumOverflows", HugeOperand, HugeNeighbour, Op::Add},
};

class SoftExtendedTies : public testing::TestWithParam<TieRow> {};

TEST_P(SoftExtendedTies, MatchTheX87) {
    if (!kHardware) {
        GTEST_SKIP() << "long double is not the x87 format here";
    }
    const TieRow& row = GetParam();
    Engine engine(7);
    int reported = 0;
    int mismatches = 0;
    for (int i = 0; i < 100'000; ++i) {
        const SoftExtended a = row.first(engine);
        const SoftExtended b = row.second(engine, a);
        mismatches += CheckPair(a, b, reported);
    }
    EXPECT_EQ(mismatches, 0);
}

INSTANTIATE_TEST_SUITE_P(Ties, SoftExtendedTies, testing::ValuesIn(kTieRows),
                         [](const testing::TestParamInfo<TieRow>& info) {
                             return std::string(info.param.name);
                         });

// Conversions.

double DoubleFromBits(std::uint64_t bits) {
    double d = 0;
    std::memcpy(&d, &bits, 8);
    return d;
}
std::uint64_t BitsOfDouble(double d) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &d, 8);
    return bits;
}

// Extended values whose rounding to double is hard: the 11 bits below the double's last place
// are a tie, one beside it, or random; the exponent spans the double's subnormals and the edge of
// its range. The x87 rounds a store to double once, from the extended value.
SoftExtended NearDoubleGrid(Engine& engine) {
    static constexpr std::uint64_t kTails[] = {0x400, 0x3ff, 0x401, 0x000, 0x7ff};
    const std::uint64_t tail = engine() % 4 == 0 ? engine() & 0x7ff : kTails[engine() % 5];
    const std::uint64_t significand = (engine() | std::uint64_t{1} << 63) & ~std::uint64_t{0x7ff};
    std::uint64_t biased = 0;
    switch (engine() % 4) {
        case 0:
            biased = Between(engine, 16383 - 1022 - 60, 16383 - 1022);  // double subnormals
            break;
        case 1:
            biased = Between(engine, 16383 + 1020, 16383 + 1025);  // the double's largest values
            break;
        case 2:
            biased = Between(engine, 16383 - 1100, 16383 - 1070);  // underflow to zero
            break;
        default:
            biased = Between(engine, 16383 - 60, 16383 + 60);
    }
    const std::uint16_t sign = (engine() & 1) != 0 ? 0x8000 : 0;
    return SoftExtended::FromBits(static_cast<std::uint16_t>(sign | biased), significand | tail);
}

TEST(SoftExtendedConversions, ToDoubleMatchesTheX87Store) {
    if (!kHardware) {
        GTEST_SKIP() << "long double is not the x87 format here";
    }
    Engine engine(11);
    int mismatches = 0;
    for (int i = 0; i < 400'000; ++i) {
        const SoftExtended x = i % 2 == 0
                                   ? NearDoubleGrid(engine)
                                   : Draw(kClasses[engine() % std::size(kClasses)].kind, engine);
        volatile long double hardware = AsLongDouble(x);
        const std::uint64_t expected = BitsOfDouble(static_cast<double>(hardware));
        const std::uint64_t actual = BitsOfDouble(static_cast<double>(x));
        if (expected != actual && mismatches++ < 5) {
            ADD_FAILURE() << Hex(x) << ": x87 " << std::hex << expected << ", soft " << actual;
        }
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(SoftExtendedConversions, FromDoubleMatchesTheX87Load) {
    if (!kHardware) {
        GTEST_SKIP() << "long double is not the x87 format here";
    }
    Engine engine(12);
    int mismatches = 0;
    for (int i = 0; i < 400'000; ++i) {
        // Random bits: every class, NaNs (quiet and signalling) and subnormals included, plus
        // exponents concentrated at both ends.
        std::uint64_t bits = engine();
        if (i % 3 == 0) {
            bits = (bits & 0x800fffffffffffffu) | (engine() % 2 == 0 ? 0 : 0x7ff0000000000000u);
        }
        volatile double d = DoubleFromBits(bits);
        const SoftExtended expected = AsSoft(static_cast<long double>(d));
        const SoftExtended actual = SoftExtended(d);
        if (!SameBits(expected, actual) && mismatches++ < 5) {
            ADD_FAILURE() << std::hex << bits << ": x87 " << Hex(expected) << ", soft "
                          << Hex(actual);
        }
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(SoftExtendedConversions, IntegersMatchTheX87) {
    if (!kHardware) {
        GTEST_SKIP() << "long double is not the x87 format here";
    }
    Engine engine(13);
    int mismatches = 0;
    for (int i = 0; i < 200'000; ++i) {
        const auto n = static_cast<std::int64_t>(engine() >> Between(engine, 0, 63));
        const std::int64_t value = (engine() & 1) != 0 ? -n : n;
        volatile std::int64_t vn = value;
        if (!SameBits(AsSoft(static_cast<long double>(vn)), SoftExtended(value))) {
            ++mismatches;
        }
        const auto u = static_cast<std::uint64_t>(value);
        volatile std::uint64_t vu = u;
        if (!SameBits(AsSoft(static_cast<long double>(vu)), SoftExtended(u))) {
            ++mismatches;
        }
        // Truncation of values within the int64 range.
        const SoftExtended x = Draw(i % 2 == 0 ? Class::Normal : Class::Short, engine);
        volatile long double hx = AsLongDouble(x);
        if (std::fabs(hx) < 0x1p63L &&
            static_cast<std::int64_t>(hx) != static_cast<std::int64_t>(x)) {
            ++mismatches;
        }
    }
    EXPECT_EQ(mismatches, 0);
    EXPECT_EQ(static_cast<std::int64_t>(SoftExtended(-0x1p63)),
              std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(static_cast<std::int64_t>(SoftExtended(-2.75)), -2);
}

TEST(SoftExtendedConversions, LongDoubleRoundTrip) {
    using Limits = std::numeric_limits<long double>;
    if (Limits::digits < 64 || Limits::max_exponent < 16384 ||
        Limits::min_exponent - Limits::digits > -16445) {
        GTEST_SKIP() << "long double does not hold every extended value here";
    }
    Engine engine(14);
    for (int i = 0; i < 100'000; ++i) {
        const SoftExtended x = Draw(kClasses[engine() % 7].kind, engine);  // no NaN, no AnyFinite
        const SoftExtended back = SoftExtended(static_cast<long double>(x));
        ASSERT_TRUE(SameBits(x, back)) << Hex(x) << " " << Hex(back);
    }
}

// Decimal conversions, against the C++ library on long double.

TEST(SoftExtendedDecimal, ScientificTextMatchesToChars) {
    if (!kHardware) {
        GTEST_SKIP() << "long double is not the x87 format here";
    }
    Engine engine(21);
    int mismatches = 0;
    for (int i = 0; i < 40'000; ++i) {
        // The full range is slow to convert exactly (thousands of digits); most values are of the
        // sizes this program prints.
        const Class kind = i % 50 == 0  ? kClasses[engine() % std::size(kClasses)].kind
                           : i % 2 == 0 ? Class::Short
                                        : Class::Normal;
        const SoftExtended x = Draw(kind, engine);
        const int precision = i % 3 == 0 ? static_cast<int>(Between(engine, 0, 25)) : 17;
        char expected[96];
        char actual[96];
        const auto e = std::to_chars(expected, expected + sizeof expected, AsLongDouble(x),
                                     std::chars_format::scientific, precision);
        const auto a = ToCharsScientific(actual, actual + sizeof actual, x, precision);
        const std::string expectedText(expected, e.ptr);
        const std::string actualText(actual, a.ptr);
        if (expectedText != actualText && mismatches++ < 5) {
            ADD_FAILURE() << Hex(x) << " precision " << precision << ": to_chars " << expectedText
                          << ", soft " << actualText;
        }
    }
    EXPECT_EQ(mismatches, 0);
}

// Texts: the shortest exact decimal of random values with a digit changed or added (values just
// beside halfway points), random digit strings with exponents across and beyond the range, and
// decimal halves between neighbouring extended numbers, written out exactly.
std::string RandomDecimalText(Engine& engine) {
    switch (engine() % 4) {
        case 0: {
            char text[96];
            const SoftExtended x = Draw(Class::Normal, engine);
            const auto end = std::to_chars(text, text + sizeof text, std::fabs(AsLongDouble(x)),
                                           std::chars_format::scientific,
                                           static_cast<int>(Between(engine, 15, 24)));
            std::string s(text, end.ptr);
            const std::size_t marker = s.find('e');
            s.insert(marker, std::to_string(engine() % 10));
            return s;
        }
        case 1: {
            std::string s = std::to_string(engine() % 1000000) + "." + std::to_string(engine()) +
                            std::to_string(engine());
            const long long exponent = static_cast<long long>(Between(engine, 0, 10000)) - 5000;
            return s + "e" + std::to_string(exponent);
        }
        case 2: {
            // Midway between a and its neighbour above, exactly: (2m + 1)·2^(e-1), all digits.
            const SoftExtended a = Draw(Class::Short, engine);
            const SoftExtended next =
                SoftExtended::FromBits(a.signExponent() & 0x7fff, a.significand() + 1);
            char low[128];
            char high[128];
            const auto l = std::to_chars(low, low + sizeof low, std::fabs(AsLongDouble(a)),
                                         std::chars_format::fixed, 90);
            const auto h = std::to_chars(high, high + sizeof high, AsLongDouble(next),
                                         std::chars_format::fixed, 90);
            // Both are exact (short significands near 1 need fewer than 90 fraction digits);
            // halve their sum digit by digit.
            std::string a1(low, l.ptr);
            std::string b1(high, h.ptr);
            if (a1.size() != b1.size()) {
                return a1;
            }
            std::string sum(a1.size() + 1, '0');
            int carry = 0;
            for (std::size_t i = a1.size(); i-- > 0;) {
                if (a1[i] == '.') {
                    sum[i + 1] = '.';
                    continue;
                }
                const int digit = (a1[i] - '0') + (b1[i] - '0') + carry;
                sum[i + 1] = static_cast<char>('0' + digit % 10);
                carry = digit / 10;
            }
            sum[0] = static_cast<char>('0' + carry);
            std::string half;
            int rest = 0;
            for (const char c : sum) {
                if (c == '.') {
                    half += '.';
                    continue;
                }
                const int value = rest * 10 + (c - '0');
                half += static_cast<char>('0' + value / 2);
                rest = value % 2;
            }
            if (rest != 0) {
                half += '5';
            }
            return half;
        }
        default:
            return std::to_string(engine()) + "e" +
                   std::to_string(static_cast<long long>(Between(engine, 0, 9900)) - 4950);
    }
}

TEST(SoftExtendedDecimal, ReadingMatchesFromChars) {
    if (!kHardware) {
        GTEST_SKIP() << "long double is not the x87 format here";
    }
    Engine engine(22);
    int mismatches = 0;
    for (int i = 0; i < 20'000; ++i) {
        const std::string text = RandomDecimalText(engine);
        long double expected = -1;
        SoftExtended actual = SoftExtended(-1.0);
        const auto e = std::from_chars(text.data(), text.data() + text.size(), expected);
        const auto a = FromChars(text.data(), text.data() + text.size(), actual);
        const bool same = e.ec == a.ec && e.ptr == a.ptr && SameBits(AsSoft(expected), actual);
        if (!same && mismatches++ < 5) {
            ADD_FAILURE() << text << ": from_chars " << Hex(AsSoft(expected)) << " ("
                          << static_cast<int>(e.ec) << "), soft " << Hex(actual) << " ("
                          << static_cast<int>(a.ec) << ")";
        }
    }
    EXPECT_EQ(mismatches, 0);
}

}  // namespace
}  // namespace braess

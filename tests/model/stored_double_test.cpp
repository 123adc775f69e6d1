// Storing an extended value as a double: nearest double, halves to even; beyond the double range
// the overflow failure; below it silently towards zero. Cases on both sides of each boundary.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>

#include "model/failure.h"
#include "model/stored_double.h"

namespace {

struct StoreCase {
    std::string name;
    long double value;
    double stored;  // ignored when it overflows
    bool overflows;
};

void PrintTo(const StoreCase& c, std::ostream* out) {
    *out << c.name;
}

class StoreDoubleCase : public testing::TestWithParam<StoreCase> {};

TEST_P(StoreDoubleCase, RoundsOrOverflows) {
    const StoreCase& c = GetParam();
    if (c.overflows) {
        try {
            const double stored = braess::StoreDouble(c.value);
            ADD_FAILURE() << "stored as " << stored;
        } catch (const braess::Failure& failure) {
            EXPECT_STREQ(failure.what(), braess::kOverflowMessage);
        }
        return;
    }
    const double stored = braess::StoreDouble(c.value);
    EXPECT_EQ(stored, c.stored);
    EXPECT_EQ(std::signbit(stored), std::signbit(c.stored));
}

constexpr double kMax = std::numeric_limits<double>::max();              // (2 - 2^-52)·2^1023
constexpr double kSmallest = std::numeric_limits<double>::denorm_min();  // 2^-1074

INSTANTIATE_TEST_SUITE_P(
    Model, StoreDoubleCase,
    testing::Values(
        StoreCase{"Exact", 2.75L, 2.75, false},
        // 1 + 2^-53 is halfway between 1 and the next double: to the even 1; a bit more goes up.
        StoreCase{"HalfwayGoesToEven", 1 + 0x1p-53L, 1.0, false},
        StoreCase{"AboveHalfwayGoesUp", 1 + 0x1p-53L + 0x1p-63L, 1 + 0x1p-52, false},
        StoreCase{"LargestDouble", kMax, kMax, false},
        // The halfway point to 2^1024 is 2^1024 - 2^970; one extended step below it still
        // rounds down, the halfway point itself goes to the even 2^1024: overflow.
        StoreCase{"JustBelowOverflowBoundary", 0x1p1024L - 0x1p970L - 0x1p960L, kMax, false},
        StoreCase{"OverflowBoundary", 0x1p1024L - 0x1p970L, 0, true},
        StoreCase{"NegativeOverflowBoundary", -(0x1p1024L - 0x1p970L), 0, true},
        StoreCase{"FarBeyondTheRange", 1e400L, 0, true},
        StoreCase{"Subnormal", 3 * 0x1p-1074L, 3 * kSmallest, false},
        // Half the smallest double goes to the even zero, a bit more to the smallest double.
        StoreCase{"HalfTheSmallestDouble", 0x1p-1075L, 0.0, false},
        StoreCase{"JustAboveHalfTheSmallest", 0x1p-1075L + 0x1p-1130L, kSmallest, false},
        StoreCase{"UnderflowKeepsTheSign", -0x1p-1080L, -0.0, false},
        StoreCase{"NegativeZero", -0.0L, -0.0, false}),
    [](const testing::TestParamInfo<StoreCase>& info) { return info.param.name; });

}  // namespace

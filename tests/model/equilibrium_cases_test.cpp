// The model on the networks whose outcome is known by hand: the defaults, each clamp, the
// fallback to the closed-road solution, negative slopes and driver counts, and every fault.
// Whole-number results are exact and written out; a quotient that is not a whole number is
// given as the exact fraction, rounded to extended and then to double as a stored quotient is.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "model/equilibrium.h"
#include "model/failure.h"
#include "reference_model.h"

namespace {

using braess::EquilibriumResult;
using braess::NetworkParameters;
using braess::Route;
using braess_test::TwiceRoundedQuotient;

// t(AB) = 12x, t(AC) = x + 50, t(BD) = x + 50, t(CD) = 10x, t(BC) = x; 6000 drivers.
NetworkParameters Defaults() {
    return {{12, 0}, {1, 50}, {1, 50}, {10, 0}, {1, 0}, 6000};
}

template <typename Change>
NetworkParameters DefaultsWith(Change change) {
    NetworkParameters parameters = Defaults();
    change(parameters);
    return parameters;
}

struct Expected {
    double value;
    double tolerance;  // 0: exactly this double
};
Expected Exactly(double value) {
    return {value, 0};
}
Expected About(double value, double tolerance) {
    return {value, tolerance};
}

struct RouteExpectation {
    Route route;
    Expected minutes;
};

struct SolvedCase {
    std::string name;
    NetworkParameters parameters;
    Expected n, s, y, z;
    std::vector<RouteExpectation> minutes;
    std::vector<Route> overflowingRoutes;
};

void ExpectValue(const char* what, double actual, Expected expected) {
    if (expected.tolerance == 0) {
        EXPECT_EQ(actual, expected.value) << what;
    } else {
        EXPECT_NEAR(actual, expected.value, expected.tolerance) << what;
    }
}

const char* RouteName(Route route) {
    switch (route) {
        case Route::ClosedAbd:
            return "ABD, BC closed";
        case Route::ClosedAcd:
            return "ACD, BC closed";
        case Route::OpenAbd:
            return "ABD, BC usable";
        case Route::OpenAcd:
            return "ACD, BC usable";
        case Route::OpenAbcd:
            return "ABCD";
    }
    return "?";
}

// Shown by GoogleTest instead of the case's bytes.
void PrintTo(const SolvedCase& c, std::ostream* out) {
    *out << c.name;
}

class SolvedNetwork : public testing::TestWithParam<SolvedCase> {};

TEST_P(SolvedNetwork, GivesTheKnownLoadsAndMinutes) {
    const SolvedCase& c = GetParam();
    const EquilibriumResult result = braess::SolveEquilibrium(c.parameters);
    ExpectValue("N", result.totalK, c.n);
    ExpectValue("s", result.closedAbd, c.s);
    ExpectValue("y", result.openAb, c.y);
    ExpectValue("z", result.openBc, c.z);
    for (const RouteExpectation& expectation : c.minutes) {
        ExpectValue(RouteName(expectation.route),
                    braess::RouteMinutes(c.parameters, result, expectation.route),
                    expectation.minutes);
    }
    for (const Route route : c.overflowingRoutes) {
        try {
            const double minutes = braess::RouteMinutes(c.parameters, result, route);
            ADD_FAILURE() << RouteName(route) << " gave " << minutes << " instead of overflowing";
        } catch (const braess::Failure& failure) {
            EXPECT_STREQ(failure.what(), braess::kOverflowMessage) << RouteName(route);
            EXPECT_EQ(failure.kind(), braess::FailureKind::Overflow) << RouteName(route);
        }
    }
}

const double kDefaultOpenMinutes = 16730.0 / 167;  // (13 · 682 - 486) / 167 + 50, all three routes
const double kHuge = 1.7e308;

INSTANTIATE_TEST_SUITE_P(
    Model, SolvedNetwork,
    testing::Values(
        // N = 6, s = 66 / 24 = 2.75; h = 12, f = 11: det = 144 + 12 + 11 = 167,
        // w = -72 - 600 + 50 - 60 = -682, v = 12·(50 - 60) + 56 + 550 = 486.
        SolvedCase{"Defaults",
                   Defaults(),
                   Exactly(6),
                   Exactly(2.75),
                   Exactly(TwiceRoundedQuotient(682, 167)),
                   Exactly(TwiceRoundedQuotient(486, 167)),
                   {{Route::ClosedAbd, Exactly(85.75)},
                    {Route::ClosedAcd, Exactly(85.75)},
                    {Route::OpenAbd, About(kDefaultOpenMinutes, 1e-12)},
                    {Route::OpenAcd, About(kDefaultOpenMinutes, 1e-12)},
                    {Route::OpenAbcd, About(kDefaultOpenMinutes, 1e-12)}},
                   {}},
        // v = 12·(50 - 60 - 100) - 11·0 + (56 - 100) + 11·(50 - 100) = -1914 < 0: nobody takes BC.
        SolvedCase{"BcConstant100FallsBackToClosedRoad",
                   DefaultsWith([](NetworkParameters& p) { p.bc.b = 100; }),
                   Exactly(6),
                   Exactly(2.75),
                   Exactly(2.75),
                   Exactly(0),
                   {{Route::OpenAbd, Exactly(85.75)}, {Route::OpenAcd, Exactly(85.75)}},
                   {}},
        // s = 220 / 24; v = 12·(50 - 200) + 70 + 550 = -1180 < 0: the fallback again.
        SolvedCase{"TwentyThousandDriversFallBackToClosedRoad",
                   DefaultsWith([](NetworkParameters& p) { p.drivers = 20000; }),
                   Exactly(20),
                   Exactly(TwiceRoundedQuotient(220, 24)),
                   Exactly(TwiceRoundedQuotient(220, 24)),
                   Exactly(0),
                   {{Route::ClosedAbd, About(1015.0 / 6, 1e-12)},
                    {Route::ClosedAcd, About(1015.0 / 6, 1e-12)}},
                   {}},
        // s is about 11/480 (N = 0.05 is not exactly 1/20); y = 551.1/167 is clamped to N and
        // z = 1194.05/167 to y, so every driver takes ABCD. ACD: 50 + 10·N is exactly 50.5
        // once stored.
        SolvedCase{"FiftyDriversAllTakeAbcd",
                   DefaultsWith([](NetworkParameters& p) { p.drivers = 50; }),
                   Exactly(TwiceRoundedQuotient(50, 1000)),
                   About(11.0 / 480, 1e-17),
                   Exactly(TwiceRoundedQuotient(50, 1000)),
                   Exactly(TwiceRoundedQuotient(50, 1000)),
                   {{Route::OpenAbd, About(50.6, 1e-13)},
                    {Route::OpenAcd, Exactly(50.5)},
                    {Route::OpenAbcd, About(1.15, 1e-14)}},
                   {}},
        // s = 60 / 20; det = 10·10 = 100, w = -600, v = 10·60 = 600: y = z = N, no clamp needed.
        SolvedCase{"FlatAbAndCdSendEveryoneOverBc",
                   NetworkParameters{{0, 0}, {10, 0}, {10, 0}, {0, 0}, {0, 0}, 6000},
                   Exactly(6),
                   Exactly(3),
                   Exactly(6),
                   Exactly(6),
                   {{Route::ClosedAbd, Exactly(30)},
                    {Route::ClosedAcd, Exactly(30)},
                    {Route::OpenAbd, Exactly(0)},
                    {Route::OpenAcd, Exactly(0)},
                    {Route::OpenAbcd, Exactly(0)}},
                   {}},
        // s = 186 / 12 = 15.5 is clamped to N = 6: ABD takes -20·6 + 6 + 50 = -64 minutes.
        // det = -577, w = -1922, v = 4206: z < 0, so the closed-road solution stands.
        SolvedCase{"NegativeSlopesGiveNegativeMinutes",
                   DefaultsWith([](NetworkParameters& p) {
                       p.ab.a = -20;
                       p.cd.a = 30;
                   }),
                   Exactly(6),
                   Exactly(6),
                   Exactly(6),
                   Exactly(0),
                   {{Route::ClosedAbd, Exactly(-64)}, {Route::ClosedAcd, Exactly(50)}},
                   {}},
        SolvedCase{"NoDrivers",
                   DefaultsWith([](NetworkParameters& p) { p.drivers = 0; }),
                   Exactly(0),
                   Exactly(0),
                   Exactly(0),
                   Exactly(0),
                   {{Route::ClosedAbd, Exactly(50)}, {Route::OpenAbcd, Exactly(0)}},
                   {}},
        SolvedCase{"NoDriversWhateverTheConstants",
                   DefaultsWith([](NetworkParameters& p) {
                       p.drivers = 0;
                       p.ab.b = 7;
                       p.cd.b = -300;
                       p.bc.b = -2.5;
                   }),
                   Exactly(0),
                   Exactly(0),
                   Exactly(0),
                   Exactly(0),
                   {},
                   {}},
        // s >= 0 > N is set to N; y then falls back to s as well. ABD: 13·(-0.1) + 50.
        SolvedCase{"NegativeDriverCountPutsAllOnAbd",
                   DefaultsWith([](NetworkParameters& p) { p.drivers = -100; }),
                   Exactly(TwiceRoundedQuotient(-100, 1000)),
                   Exactly(TwiceRoundedQuotient(-100, 1000)),
                   Exactly(TwiceRoundedQuotient(-100, 1000)),
                   Exactly(0),
                   {{Route::ClosedAbd, About(48.7, 1e-13)}},
                   {}},
        // The constants cancel in s, w and v (extended has no room for 6 next to 1.7E308), so
        // the model succeeds with s = y = z = 0; but two constants of 1.7E308 on any route add
        // up beyond the double range.
        SolvedCase{
            "HugeConstantsOverflowEveryRoute",
            DefaultsWith([](NetworkParameters& p) { p.ab.b = p.ac.b = p.bd.b = p.cd.b = kHuge; }),
            Exactly(6),
            Exactly(0),
            Exactly(0),
            Exactly(0),
            {},
            {Route::ClosedAbd, Route::ClosedAcd, Route::OpenAbd, Route::OpenAcd, Route::OpenAbcd}}),
    [](const testing::TestParamInfo<SolvedCase>& info) { return info.param.name; });

struct FailingCase {
    std::string name;
    NetworkParameters parameters;
    const char* message;
};

void PrintTo(const FailingCase& c, std::ostream* out) {
    *out << c.name;
}

class FailingNetwork : public testing::TestWithParam<FailingCase> {};

// The kind that goes with each arithmetic message.
braess::FailureKind KindOfMessage(const std::string& message) {
    if (message == braess::kDivisionByZeroMessage) {
        return braess::FailureKind::DivisionByZero;
    }
    if (message == braess::kInvalidOperationMessage) {
        return braess::FailureKind::InvalidOperation;
    }
    EXPECT_EQ(message, braess::kOverflowMessage);
    return braess::FailureKind::Overflow;
}

TEST_P(FailingNetwork, FailsWithTheFirstFault) {
    const FailingCase& c = GetParam();
    try {
        const EquilibriumResult result = braess::SolveEquilibrium(c.parameters);
        ADD_FAILURE() << "solved: N " << result.totalK << ", s " << result.closedAbd << ", y "
                      << result.openAb << ", z " << result.openBc;
    } catch (const braess::Failure& failure) {
        EXPECT_STREQ(failure.what(), c.message);
        EXPECT_EQ(failure.kind(), KindOfMessage(c.message));
    }
}

const double kSmallest = std::numeric_limits<double>::denorm_min();

INSTANTIATE_TEST_SUITE_P(
    Model, FailingNetwork,
    testing::Values(
        // Numerator -(0 - 0 - 50 + 50 - 0 - 0) = 0 over 0.
        FailingCase{"FlatMainRoadsDivideZeroByZero", DefaultsWith([](NetworkParameters& p) {
                        p.ab.a = p.ac.a = p.bd.a = p.cd.a = 0;
                    }),
                    braess::kInvalidOperationMessage},
        // Numerator 10 over 0.
        FailingCase{"FlatMainRoadsWithAc60DivideByZero", DefaultsWith([](NetworkParameters& p) {
                        p.ab.a = p.ac.a = p.bd.a = p.cd.a = 0;
                        p.ac.b = 60;
                    }),
                    braess::kDivisionByZeroMessage},
        // With aBC = 0 as well, det = 0 and w = 0 would be an invalid operation at y, but s's
        // division by zero comes first.
        FailingCase{"DivisionForSComesBeforeDet", DefaultsWith([](NetworkParameters& p) {
                        p.ab.a = p.ac.a = p.bd.a = p.cd.a = p.bc.a = 0;
                        p.ac.b = 60;
                    }),
                    braess::kDivisionByZeroMessage},
        // s = 6/13 is fine, but h = f = 0 make det = 0 and w = 0: fails though BC is closed.
        FailingCase{"ZeroDetAndZeroWFailEvenForTheClosedRoad",
                    DefaultsWith([](NetworkParameters& p) { p.bd.a = p.cd.a = p.bc.a = 0; }),
                    braess::kInvalidOperationMessage},
        // h = 0.5, f = -0.5: det = 0.5·1 + 0.5·0 - 0.5·1 = 0, w = -25 + 50 = 25.
        FailingCase{"ZeroDetWithNonZeroWDividesByZero",
                    NetworkParameters{{1, 0}, {0, 50}, {-0.5, 50}, {0, 0}, {1, 0}, 6000},
                    braess::kDivisionByZeroMessage},
        // s = 10 / 2^-1074 is beyond the double range when stored; det = 0 would fail later.
        FailingCase{"StoringSOverflowsBeforeDetIsMet", DefaultsWith([](NetworkParameters& p) {
                        p.ab.a = kSmallest;
                        p.ac.a = p.bd.a = p.cd.a = p.bc.a = 0;
                        p.ac.b = 60;
                    }),
                    braess::kOverflowMessage},
        // det = (1E300 + 11)·1E300 + ... is about 1E600.
        FailingCase{"StoringDetOverflows",
                    DefaultsWith([](NetworkParameters& p) { p.ab.a = p.bd.a = 1e300; }),
                    braess::kOverflowMessage},
        // h = 0.5 + 2^-50, f = -0.5 + 2^-50: det = 2^-49, w = h·1E300 + 25, y = -w / det.
        FailingCase{
            "StoringYOverflows",
            NetworkParameters{{1, 1e300}, {0, 50}, {-0.5 + 0x1p-50, 50}, {0, 0}, {1, 0}, 6000},
            braess::kOverflowMessage},
        // f = 0, h = 2^-100: det = 2^-100, w = 1E300 - 1E300 (+ 6·2^-100, lost) = 0, so y = 0;
        // v = 1·(6 - 1E300) = -1E300 and z = -1E300 · 2^100.
        FailingCase{"StoringZOverflowsAfterAFiniteY",
                    NetworkParameters{{1, 0}, {0, 0}, {1, 0}, {-1, 0}, {0x1p-100, 1e300}, 6000},
                    braess::kOverflowMessage}),
    [](const testing::TestParamInfo<FailingCase>& info) { return info.param.name; });

// The value check of the last failing case: with a smaller bBC the same network is solved, so
// the failure above really comes from storing z.
TEST(Model, ZOfTheOverflowCaseIsFiniteForASmallerConstant) {
    const EquilibriumResult result = braess::SolveEquilibrium(
        NetworkParameters{{1, 0}, {0, 0}, {1, 0}, {-1, 0}, {0x1p-100, 1e200}, 6000});
    EXPECT_EQ(result.openAb, 0.0);  // z < 0: the closed-road s = 0 (clamped from -6)
    EXPECT_EQ(result.openBc, 0.0);
}

}  // namespace

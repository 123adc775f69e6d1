// Properties that hold for every network, checked on many random ones (huge, tiny, negative,
// zero and fault-raising coefficients): a failure is one of the three floating-point messages;
// without a clamp all routes in use are equally fast, up to the rounding the arithmetic allows;
// with N >= 0 every load lies within [0, N]; N = 0 and N < 0 give their fixed answers.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "model/equilibrium.h"
#include "model/failure.h"
#include "model/loads.h"
#include "random_networks.h"

namespace {

using braess::EquilibriumResult;
using braess::NetworkParameters;
using braess::Route;
using braess_test::Describe;
using braess_test::Engine;
using braess_test::RandomNetwork;

constexpr int kNetworks = 200000;
// The unit roundoff of double; the extended one is 2^11 times smaller, so bounds written with
// it are generous for every extended operation.
constexpr double kU = 0x1p-53;
// Slack for results near or inside the subnormal range, where rounding is absolute.
constexpr double kTiny = 0x1p-1000;
constexpr double kSmallest = 0x1p-1074;

bool IsFloatingPointMessage(const std::string& message) {
    return message == braess::kDivisionByZeroMessage ||
           message == braess::kInvalidOperationMessage || message == braess::kOverflowMessage;
}

// The minutes of a route, or NaN when they overflow (then nothing is compared).
double MinutesOrNan(const NetworkParameters& p, const EquilibriumResult& r, Route route) {
    try {
        return braess::RouteMinutes(p, r, route);
    } catch (const braess::Failure& failure) {
        EXPECT_STREQ(failure.what(), braess::kOverflowMessage) << Describe(p);
        return NAN;
    }
}

// Error bounds. The model solves for s (and y, z) in floating point, so the computed load
// differs from the exact solution of the equations by the rounding errors of the numerator and
// denominator, each at most a few units of roundoff of the sum of the absolute values of their
// terms. A load error e changes a route time by at most (sum of |slopes|)·e, and evaluating a
// route time adds a few units of roundoff of the sum of its terms' absolute values. Everything
// is computed here in long double from absolute values, so the bounds themselves neither cancel
// nor overflow.
using L = long double;

L ClosedTimesTerms(const NetworkParameters& p, L n, L s) {
    return std::fabs(p.ab.a * s) + std::fabs(L{p.ab.b}) + std::fabs(p.bd.a * s) +
           std::fabs(L{p.bd.b}) + std::fabs(p.ac.a * (n - s)) + std::fabs(L{p.ac.b}) +
           std::fabs(p.cd.a * (n - s)) + std::fabs(L{p.cd.b});
}

L ClosedTolerance(const NetworkParameters& p, L n, L s) {
    const L slopes =
        std::fabs(L{p.ab.a}) + std::fabs(L{p.ac.a}) + std::fabs(L{p.bd.a}) + std::fabs(L{p.cd.a});
    const L numeratorTerms = std::fabs(L{p.ab.b}) + std::fabs(p.ac.a * n) + std::fabs(L{p.ac.b}) +
                             std::fabs(L{p.bd.b}) + std::fabs(p.cd.a * n) + std::fabs(L{p.cd.b});
    // |D|·|s - s*| <= 8u·(numerator terms + |s|·slopes) + |D|·(u|s| + tiny), |D| <= slopes.
    const L loadError =
        8 * kU * (numeratorTerms + std::fabs(s) * slopes) + slopes * (kU * std::fabs(s) + kTiny);
    return loadError + 8 * kU * ClosedTimesTerms(p, n, s) + kTiny;
}

L OpenTolerance(const NetworkParameters& p, L n, L y, L z) {
    const L aAB = std::fabs(L{p.ab.a}), aAC = std::fabs(L{p.ac.a}), aBD = std::fabs(L{p.bd.a}),
            aCD = std::fabs(L{p.cd.a}), aBC = std::fabs(L{p.bc.a});
    const L bAB = std::fabs(L{p.ab.b}), bAC = std::fabs(L{p.ac.b}), bBD = std::fabs(L{p.bd.b}),
            bCD = std::fabs(L{p.cd.b}), bBC = std::fabs(L{p.bc.b});
    const L absN = std::fabs(n);
    const L h = aBD + aCD + aBC, f = aBD + aCD;
    const L det = std::fabs(h * p.ab.a + h * p.ac.a + f * p.bc.a);  // only to divide by
    const L detTerms = h * (aAB + aAC) + f * aBC;
    const L wTerms = h * bAB + aAC * absN * h + h * bAC + aBD * bBC + aBC * bBD +
                     aCD * (bBC + aBC * absN) + aBC * bCD;
    const L vTerms = aAB * (bBD + aCD * absN + bCD + bBC) + f * bAB +
                     aAC * (aBD * absN + bBD + bCD + bBC) + f * (bAC + bBC);
    // det, w and v are stored as doubles, possibly subnormal ones: each then also carries an
    // absolute error of up to the smallest double.
    const L detError = 16 * kU * detTerms + kSmallest;
    const L yError =
        (16 * kU * wTerms + kSmallest + std::fabs(y) * detError) / det + kU * std::fabs(y) + kTiny;
    const L zError =
        (16 * kU * vTerms + kSmallest + std::fabs(z) * detError) / det + kU * std::fabs(z) + kTiny;
    const L slopes = aAB + aAC + aBD + aCD + aBC;
    const L timesTerms = aAB * std::fabs(y) + bAB + aBD * std::fabs(y - z) + bBD +
                         aAC * std::fabs(n - y) + bAC + aCD * std::fabs(n - y + z) + bCD +
                         aBC * std::fabs(z) + bBC;
    return 2 * slopes * (yError + zError) + 8 * kU * timesTerms + kTiny;
}

struct Tally {
    int failures = 0, closedEquilibria = 0, openEquilibria = 0;
};

void CheckNetwork(const NetworkParameters& p, Tally& tally) {
    EquilibriumResult r{};
    try {
        r = braess::SolveEquilibrium(p);
    } catch (const braess::Failure& failure) {
        EXPECT_TRUE(IsFloatingPointMessage(failure.what())) << failure.what();
        ++tally.failures;
        return;
    }
    const double n = r.totalK, s = r.closedAbd, y = r.openAb, z = r.openBc;
    ASSERT_TRUE(std::isfinite(n) && std::isfinite(s) && std::isfinite(y) && std::isfinite(z))
        << Describe(p);

    if (n == 0) {
        EXPECT_TRUE(s == 0 && y == 0 && z == 0) << Describe(p);
    } else if (n < 0) {
        EXPECT_TRUE(s == n && y == n && z == 0) << Describe(p);
    } else {
        for (const bool usable : {false, true}) {
            const braess::NetworkLoads loads = braess::LoadsFor(r, usable);
            for (const braess::Extended load : {loads.abd, loads.acd, loads.abcd, loads.ab,
                                                loads.ac, loads.bd, loads.cd, loads.bc}) {
                EXPECT_TRUE(load >= 0 && load <= n)
                    << Describe(p) << (usable ? ", BC usable" : ", BC closed") << ": load "
                    << braess::ToDouble(load) << " outside [0, " << n << "]";
            }
        }
    }

    // BC closed, both routes in use and neither clamp applied.
    if (0 < s && s < n) {
        const double abd = MinutesOrNan(p, r, Route::ClosedAbd);
        const double acd = MinutesOrNan(p, r, Route::ClosedAcd);
        if (!std::isnan(abd) && !std::isnan(acd)) {
            ++tally.closedEquilibria;
            EXPECT_LE(std::fabs(L{abd} - acd), ClosedTolerance(p, n, s))
                << Describe(p) << ": ABD " << abd << ", ACD " << acd;
        }
    }
    // BC usable, all three routes in use and no clamp applied (a clamp sets y = N or z = y,
    // the fallback z = 0).
    if (0 < z && z < y && y < n) {
        const double abd = MinutesOrNan(p, r, Route::OpenAbd);
        const double acd = MinutesOrNan(p, r, Route::OpenAcd);
        const double abcd = MinutesOrNan(p, r, Route::OpenAbcd);
        if (!std::isnan(abd) && !std::isnan(acd) && !std::isnan(abcd)) {
            ++tally.openEquilibria;
            const L tolerance = OpenTolerance(p, n, y, z);
            EXPECT_LE(std::fabs(L{abd} - abcd), tolerance)
                << Describe(p) << ": ABD " << abd << ", ABCD " << abcd;
            EXPECT_LE(std::fabs(L{acd} - abcd), tolerance)
                << Describe(p) << ": ACD " << acd << ", ABCD " << abcd;
        }
    }
}

TEST(ModelProperties, HoldForRandomNetworks) {
    Engine engine(20260611);
    Tally tally;
    for (int i = 0; i < kNetworks && !HasFailure(); ++i) {
        CheckNetwork(RandomNetwork(engine), tally);
    }
    // The equal-times checks must have had something to check.
    EXPECT_GT(tally.closedEquilibria, 0);
    EXPECT_GT(tally.openEquilibria, 0);
    EXPECT_GT(tally.failures, 0);
    std::printf("%d failures, %d closed and %d open equilibria compared\n", tally.failures,
                tally.closedEquilibria, tally.openEquilibria);
}

}  // namespace

// The model bit for bit against the independent reference (reference_model.h) on many random
// networks: the same fault, or the same N, s, y, z, the same minutes of every route and the
// same extended loads. First the reference's own arithmetic is checked against Extended (the x87,
// or the software type where long double is another format) on single operations, so that a
// disagreement later points at the model.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "exact_arithmetic.h"
#include "model/equilibrium.h"
#include "model/failure.h"
#include "model/loads.h"
#include "random_networks.h"
#include "reference_model.h"

namespace {

using braess::EquilibriumResult;
using braess::Extended;
using braess::NetworkLoads;
using braess::NetworkParameters;
using braess::Route;
using namespace braess_test;

constexpr Route kRoutes[] = {Route::ClosedAbd, Route::ClosedAcd, Route::OpenAbd, Route::OpenAcd,
                             Route::OpenAbcd};

bool SameBits(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

bool SameBits(Extended a, Extended b) {
    const ExtendedBits x = BitsOf(a);
    const ExtendedBits y = BitsOf(b);
    return x.signExponent == y.signExponent && x.significand == y.significand;
}

std::string Hex(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%a", value);
    return text;
}

std::string Hex(Extended value) {
    const ExtendedBits bits = BitsOf(value);
    char text[64];
    std::snprintf(text, sizeof text, "%04x:%016llx", bits.signExponent,
                  static_cast<unsigned long long>(bits.significand));
    return text;
}

// A random extended value with an exponent within +-range of 1, mostly with all 64 bits in use.
Extended RandomExtended(Engine& engine, int range) {
    const std::uint64_t significand = engine() | (std::uint64_t{1} << 63);
    const auto field =
        static_cast<unsigned>(16383 - range + static_cast<int>(engine() % (2 * range + 1)));
    const unsigned top = field | ((engine() & 1) != 0 ? 0x8000u : 0);
    return FromBits(ExtendedBits{static_cast<std::uint16_t>(top), significand});
}

TEST(ReferenceArithmetic, RoundsSingleOperationsAsTheX87Does) {
    Engine engine(20240611);
    int mismatches = 0;
    for (int i = 0; i < 20000 && mismatches < 10; ++i) {
        // Close exponents make carries and cancellations; far ones make sticky bits.
        const int range = (i % 3 == 0) ? 4 : 1200;
        const Extended a = RandomExtended(engine, range);
        Extended b = RandomExtended(engine, range);
        if (i % 7 == 0) {
            // near cancellation
            b = -a * (Extended{1} + Extended(static_cast<int>(engine() % 5)) * Extended{0x1p-63});
        }
        const Dyadic da = FromExtended(a), db = FromExtended(b);
        const struct {
            const char* name;
            Extended hardware;
            Rounded reference;
        } checks[] = {
            {"+", a + b, RoundToFormat(ExactSum(da, db), kExtended)},
            {"-", a - b, RoundToFormat(ExactDifference(da, db), kExtended)},
            {"*", a * b, RoundToFormat(ExactProduct(da, db), kExtended)},
            {"/", a / b, RoundedQuotient(da, db, kExtended)},
        };
        for (const auto& check : checks) {
            ASSERT_FALSE(check.reference.overflow);
            const Extended reference = ToExtended(check.reference.value);
            if (!SameBits(reference, check.hardware)) {
                ++mismatches;
                ADD_FAILURE() << Hex(a) << " " << check.name << " " << Hex(b) << ": x87 "
                              << Hex(check.hardware) << ", reference " << Hex(reference);
            }
        }
        // Storing as double, including subnormal results, underflow to zero and overflow.
        const Extended stored = a * Extended{0x1p-1000} * Extended(i % 3);
        for (const Extended value : {a, stored, a * Extended{0x1p-1040}, a * Extended{0x1p+1000}}) {
            const Rounded reference = RoundToFormat(FromExtended(value), kDouble);
            const double hardware = braess::ToDouble(value);
            if (reference.overflow) {
                EXPECT_TRUE(std::isinf(hardware)) << Hex(value);
            } else {
                EXPECT_TRUE(SameBits(ToDouble(reference.value), hardware))
                    << Hex(value) << ": x87 " << Hex(hardware) << ", reference "
                    << Hex(ToDouble(reference.value));
            }
        }
    }
}

TEST(ReferenceArithmetic, TwiceRoundedQuotientsOfSmallFractions) {
    EXPECT_EQ(TwiceRoundedQuotient(1, 10), 0.1);
    EXPECT_EQ(TwiceRoundedQuotient(11, 4), 2.75);
    EXPECT_EQ(TwiceRoundedQuotient(-1, 3), -0x1.5555555555555p-2);
    // 2^-1075 rounds to an even zero once stored; 2^-1075 · (1 + 2^-60) to the smallest double
    // only through the sticky bit kept in extended.
    EXPECT_EQ(ToDouble(RoundToFormat(FromExtended(0x1p-1075L), kDouble).value), 0.0);
    EXPECT_EQ(ToDouble(RoundToFormat(FromExtended(0x1.000000000000001p-1075L), kDouble).value),
              0x1p-1074);
}

// One network: the model's outcome and the reference's must agree in every bit. Returns false
// after reporting the first difference.
bool AgreesWithReference(const NetworkParameters& parameters, std::map<std::string, int>& tally) {
    const ReferenceSolution expected = ReferenceSolve(parameters);
    EquilibriumResult result{};
    try {
        result = braess::SolveEquilibrium(parameters);
    } catch (const braess::Failure& failure) {
        ++tally[failure.what()];
        if (expected.failure != failure.what()) {
            ADD_FAILURE() << Describe(parameters) << ": model fails with \"" << failure.what()
                          << "\", reference "
                          << (expected.failure.empty() ? "solves it"
                                                       : "fails with \"" + expected.failure + "\"");
            return false;
        }
        return true;
    }
    if (!expected.failure.empty()) {
        ADD_FAILURE() << Describe(parameters) << ": model solves it, reference fails with \""
                      << expected.failure << "\"";
        return false;
    }
    ++tally[result.openBc == 0 ? "solved, BC unused" : "solved, BC used"];
    const struct {
        const char* name;
        double model, reference;
    } fields[] = {{"N", result.totalK, expected.result.totalK},
                  {"s", result.closedAbd, expected.result.closedAbd},
                  {"y", result.openAb, expected.result.openAb},
                  {"z", result.openBc, expected.result.openBc}};
    for (const auto& field : fields) {
        if (!SameBits(field.model, field.reference)) {
            ADD_FAILURE() << Describe(parameters) << ": " << field.name << " model "
                          << Hex(field.model) << ", reference " << Hex(field.reference);
            return false;
        }
    }
    for (const Route route : kRoutes) {
        const ReferenceMinutes minutes = ReferenceRouteMinutes(parameters, result, route);
        std::string failure;
        double value = 0;
        try {
            value = braess::RouteMinutes(parameters, result, route);
        } catch (const braess::Failure& f) {
            failure = f.what();
            ++tally["route minutes overflow"];
        }
        if (failure != minutes.failure || !SameBits(value, minutes.minutes)) {
            ADD_FAILURE() << Describe(parameters) << ": route " << static_cast<int>(route)
                          << " model " << (failure.empty() ? Hex(value) : failure) << ", reference "
                          << (minutes.failure.empty() ? Hex(minutes.minutes) : minutes.failure);
            return false;
        }
    }
    for (const bool usable : {false, true}) {
        const NetworkLoads model = braess::LoadsFor(result, usable);
        const NetworkLoads reference = ReferenceLoads(result, usable);
        const struct {
            const char* name;
            Extended model, reference;
        } loads[] = {{"ABD", model.abd, reference.abd},    {"ACD", model.acd, reference.acd},
                     {"ABCD", model.abcd, reference.abcd}, {"AB", model.ab, reference.ab},
                     {"AC", model.ac, reference.ac},       {"BD", model.bd, reference.bd},
                     {"CD", model.cd, reference.cd},       {"BC", model.bc, reference.bc}};
        for (const auto& load : loads) {
            if (!SameBits(load.model, load.reference)) {
                ADD_FAILURE() << Describe(parameters) << ": load " << load.name
                              << (usable ? " (BC usable)" : " (BC closed)") << " model "
                              << Hex(load.model) << ", reference " << Hex(load.reference);
                return false;
            }
        }
    }
    return true;
}

// Enough networks that a rounding step done in the wrong place or order, which changes a stored
// double only when an extended result lies next to a halfway point between two doubles, shows.
// BRAESS_REFERENCE_NETWORKS sets a smaller number for runs under an emulator (scripts/cross-test),
// where the same networks are also compared with the native build's answers.
int NetworkCount() {
    const char* count = std::getenv("BRAESS_REFERENCE_NETWORKS");
    return count != nullptr ? std::atoi(count) : 200000;
}

TEST(Model, AgreesBitForBitWithTheExactReference) {
    Engine engine(7);
    std::map<std::string, int> tally;
    int differences = 0;
    const int networks = NetworkCount();
    for (int i = 0; i < networks && differences < 10; ++i) {
        if (!AgreesWithReference(RandomNetwork(engine), tally)) {
            ++differences;
        }
    }
    // The random set must reach every outcome, or the comparison above proves less than it
    // seems to.
    for (const char* outcome : {braess::kDivisionByZeroMessage, braess::kInvalidOperationMessage,
                                braess::kOverflowMessage, "solved, BC unused", "solved, BC used",
                                "route minutes overflow"}) {
        EXPECT_GT(tally[outcome], 0) << "no random network ends in: " << outcome;
    }
    for (const auto& [outcome, count] : tally) {
        std::printf("%-32s %d\n", outcome.c_str(), count);
    }
}

}  // namespace

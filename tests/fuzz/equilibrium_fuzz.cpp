// SolveEquilibrium and RouteMinutes either fail with one of the three floating-point messages
// or give finite values, every load within [0, N] when N >= 0. Input: ten doubles (the slopes
// and constants; non-finite ones are replaced, since no reading ever produces them) and a
// 32-bit driver count.

#include <cmath>
#include <cstdint>
#include <string>

#include "fuzz_check.h"
#include "fuzz_input.h"
#include "model/equilibrium.h"
#include "model/failure.h"
#include "model/loads.h"

namespace {

// Compares the whole text, so a message with anything added before or after it is not accepted.
bool IsFloatingPointMessage(const std::string& message) {
    return message == braess::kDivisionByZeroMessage ||
           message == braess::kInvalidOperationMessage || message == braess::kOverflowMessage;
}

// Called twice on the same solved result, with road BC shut and then usable, so one solve has to
// yield valid loads for both cases.
void CheckLoads(const braess::EquilibriumResult& result, bool roadBcUsable) {
    const braess::NetworkLoads loads = braess::LoadsFor(result, roadBcUsable);
    const braess::Extended n = result.totalK;
    for (const braess::Extended load :
         {loads.abd, loads.acd, loads.abcd, loads.ab, loads.ac, loads.bd, loads.cd, loads.bc}) {
        FUZZ_CHECK(braess::IsFinite(load));
        // A negative driver count leaves [0, n] empty, so only finiteness is asked for then; with
        // n = 0 every load must be exactly 0.
        if (n >= 0) {
            FUZZ_CHECK(load >= 0 && load <= n);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    braess::fuzz::FuzzInput input(data, size);
    double coefficients[10];
    for (double& c : coefficients) {
        c = input.Take<double>();
        // Replacement comes after the read, so ten reads precede the driver count's whatever the
        // values are.
        if (!std::isfinite(c)) {
            c = 0.0;
        }
    }
    // The driver count may be negative; a double holds every 32-bit integer exactly, so the
    // conversion loses nothing.
    braess::NetworkParameters parameters{
        {coefficients[0], coefficients[1]}, {coefficients[2], coefficients[3]},
        {coefficients[4], coefficients[5]}, {coefficients[6], coefficients[7]},
        {coefficients[8], coefficients[9]}, static_cast<double>(input.Take<std::int32_t>())};
    braess::EquilibriumResult result;
    try {
        result = braess::SolveEquilibrium(parameters);
    } catch (const braess::Failure& failure) {
        // A failed solve gives no result to examine, so the input ends here once its message is
        // recognised.
        FUZZ_CHECK(IsFloatingPointMessage(failure.what()));
        return 0;
    }
    for (const double v : {result.totalK, result.closedAbd, result.openAb, result.openBc}) {
        FUZZ_CHECK(std::isfinite(v));
    }
    CheckLoads(result, false);
    CheckLoads(result, true);
    for (const braess::Route route :
         {braess::Route::ClosedAbd, braess::Route::ClosedAcd, braess::Route::OpenAbd,
          braess::Route::OpenAcd, braess::Route::OpenAbcd}) {
        // The try is inside the loop so that an overflow on one route still leaves the remaining
        // routes checked.
        try {
            FUZZ_CHECK(std::isfinite(braess::RouteMinutes(parameters, result, route)));
        } catch (const braess::Failure& failure) {
            // Narrower than for the solve: once that has succeeded, only overflow is accepted
            // here. The std::string makes this a comparison of text, not of pointers.
            FUZZ_CHECK(std::string(failure.what()) == braess::kOverflowMessage);
        }
    }
    return 0;
}

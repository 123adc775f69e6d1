#pragma once
// A second, independent evaluation of the traffic model for checking it bit for bit: the same
// formulas, but every operation done exactly (exact_arithmetic.h) and then rounded to the x87
// extended format, and every stored quantity then rounded to double, as the model stores them.
// It calls no routine of the model and does no floating-point arithmetic of its own.
// Example: the default network gives y = 682/167 rounded to extended, then to double.

#include <string>

#include "model/equilibrium.h"
#include "model/loads.h"

namespace braess_test {

// A solution, or the message of the first floating-point fault met (empty when none).
struct ReferenceSolution {
    std::string failure;
    braess::EquilibriumResult result{};
};
ReferenceSolution ReferenceSolve(const braess::NetworkParameters& parameters);

struct ReferenceMinutes {
    std::string failure;  // empty, or the overflow message
    double minutes = 0;
};
ReferenceMinutes ReferenceRouteMinutes(const braess::NetworkParameters& parameters,
                                       const braess::EquilibriumResult& result,
                                       braess::Route route);

braess::NetworkLoads ReferenceLoads(const braess::EquilibriumResult& result, bool roadBcUsable);

// p / q rounded to extended, then to double: what storing an extended quotient gives.
// (1, 10) -> 0.1.
double TwiceRoundedQuotient(long long p, long long q);

}  // namespace braess_test

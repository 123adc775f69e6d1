#include "model/equilibrium.h"

#include <stdexcept>

#include "model/extended.h"
#include "model/failure.h"
#include "model/loads.h"
#include "model/stored_double.h"

// How the arithmetic is done
//
// Every quantity the model keeps (N, s, det, w, v, y, z and each route time) is a double. Between
// two such stores the whole expression is evaluated in Extended, the x87 extended format (64-bit
// mantissa, round to nearest, halves to even; model/extended.h): every operand is widened to
// Extended before an operation, and StoreDouble rounds the finished expression to double.
// So a stored value is rounded twice, first to extended by the last operation, then to double;
// that double rounding is part of the result and must not be "improved" away.
//
// The operations are written in exactly the order and grouping of the formulas. C++ groups + - *
// from the left, so "a - b - c + d" is ((a - b) - c) + d and "a * b * c" is (a * b) * c, as the
// formulas are meant to be read. The build turns off floating-point contraction and never allows
// reassociation, so the compiler keeps this order at every optimisation level. Rewriting a formula
// algebraically, even into an equivalent one, changes the bits of the result.
//
// Floating-point faults
//
// The results must not depend on the optimisation level, and GCC does not honour FENV_ACCESS, so
// faults are detected by value, not through the floating-point status flags:
// - a division whose divisor is zero fails with the division-by-zero message when the dividend is
//   not zero and with the invalid-operation message when it is (0 / 0), checked before dividing;
// - a store whose double is infinite fails with the overflow message (StoreDouble).
// The first fault in the order of computation wins: N, the division for s, the store of s, the
// stores of det, w and v, the division and store of y, the division and store of z.
//
// No other fault can arise. Every input is a finite double (below 2^1024 in magnitude), and N is
// smaller still. The largest intermediate value is a product of three doubles and a small sum
// (aAC·N·h with h below 2^1026), below 2^3100, and the largest quotient is a double, or a sum of
// products, divided by a non-zero double or sum of doubles, which is at least 2^-1074: below
// 2^3200. Both are far inside the extended range (up to 2^16384), so no intermediate overflows
// and, because nothing is infinite, no other invalid operation (inf - inf, 0 · inf) can occur.
// Underflow and inexact results are silent by design; the smallest non-zero intermediate (a
// product of three subnormal doubles, 2^-3222) is not even subnormal in extended.

namespace braess {

namespace {

// numerator / denominator in extended precision, failing as the x87 divider would when the
// divisor is zero: 0 / 0 is an invalid operation, any other x / 0 a division by zero.
Extended Quotient(Extended numerator, Extended denominator) {
    if (denominator == 0) {
        throw Failure(numerator == 0 ? FailureKind::InvalidOperation : FailureKind::DivisionByZero);
    }
    return numerator / denominator;
}

// The ten coefficients widened to extended; widening a double is exact.
struct ExtendedCoefficients {
    Extended aAB, bAB, aAC, bAC, aBD, bBD, aCD, bCD, aBC, bBC;
};

ExtendedCoefficients Widened(const NetworkParameters& p) {
    return {p.ab.a, p.ab.b, p.ac.a, p.ac.b, p.bd.a, p.bd.b, p.cd.a, p.cd.b, p.bc.a, p.bc.b};
}

}  // namespace

EquilibriumResult SolveEquilibrium(const NetworkParameters& parameters) {
    const auto [aAB, bAB, aAC, bAC, aBD, bBD, aCD, bCD, aBC, bBC] = Widened(parameters);

    // 1. N = drivers / 1000. The divisor is a non-zero constant and |N| < |drivers|, so this
    //    step can neither divide by zero nor overflow.
    const double totalK = StoreDouble(Extended{parameters.drivers} / Extended{1000});
    const Extended N = totalK;

    // 2. BC closed: route ABD as fast as route ACD. The numerator is summed left to right as
    //    written and, like the denominator, stays extended up to the division; only the quotient
    //    is stored. A numerator of zero gives a zero s with the numerator's sign, -0 included.
    const Extended sNumerator = -(bAB - aAC * N - bAC + bBD - aCD * N - bCD);
    const Extended sDenominator = aAB + aAC + aBD + aCD;
    double s = StoreDouble(Quotient(sNumerator, sDenominator));
    if (!(s >= 0)) {
        s = 0;
    }
    if (s > totalK) {
        s = totalK;
    }

    // 3. BC usable: routes ABD and ACD each as fast as route ABCD. h and f are never stored;
    //    det, w and v are, and y and z are then divided from the stored (double) values.
    const Extended h = aBD + aCD + aBC;
    const Extended f = aBD + aCD;
    const double det = StoreDouble(h * aAB + h * aAC + f * aBC);
    const double w = StoreDouble(h * bAB - aAC * N * h - h * bAC + aBD * bBC + aBC * bBD +
                                 aCD * (bBC - aBC * N) - aBC * bCD);
    const double v = StoreDouble(aAB * (bBD - aCD * N - bCD - bBC) - f * bAB +
                                 aAC * (aBD * N + bBD - bCD - bBC) + f * (bAC - bBC));

    // 3a. A zero det fails here, at y, even though the closed-road answer is already known:
    //     the two situations are always solved together.
    double y = StoreDouble(Quotient(-Extended{w}, Extended{det}));
    if (y > totalK) {
        y = totalK;
    }
    // 3b. det is not zero any more, so z's division cannot fail; its store still can.
    double z = StoreDouble(Quotient(Extended{v}, Extended{det}));
    if (z > y) {
        z = y;
    }
    // 3c. Nobody would use BC (this also catches y < 0, since then z <= y < 0): the usable road
    //     carries nothing and the closed-road solution stands. No further clamp: after a clamp the
    //     route times need not be equal.
    if (!(z > 0)) {
        z = 0;
        y = s;
    }

    return EquilibriumResult{totalK, s, y, z};
}

double RouteMinutes(const NetworkParameters& parameters, const EquilibriumResult& result,
                    Route route) {
    const bool roadBcUsable =
        route == Route::OpenAbd || route == Route::OpenAcd || route == Route::OpenAbcd;
    // The link loads (N - s, y - z, (N - y) + z, ...) stay extended, as in the picture's numbers.
    const NetworkLoads load = LoadsFor(result, roadBcUsable);

    const auto [aAB, bAB, aAC, bAC, aBD, bBD, aCD, bCD, aBC, bBC] = Widened(parameters);

    // 4. One extended expression per route, stored once. The terms are added left to right in the
    //    order of the route's formula (ABCD adds its CD link before its BC link); the order of the
    //    two factors of a product does not matter, since a product is rounded the same both ways.
    switch (route) {
        case Route::ClosedAbd:
        case Route::OpenAbd:
            return StoreDouble(aAB * load.ab + bAB + aBD * load.bd + bBD);
        case Route::ClosedAcd:
        case Route::OpenAcd:
            return StoreDouble(aAC * load.ac + bAC + aCD * load.cd + bCD);
        case Route::OpenAbcd:
            return StoreDouble(aAB * load.ab + bAB + aCD * load.cd + bCD + aBC * load.bc + bBC);
    }
    throw std::invalid_argument("RouteMinutes: unknown route");
}

}  // namespace braess

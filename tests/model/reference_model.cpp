/*
 * Solves the traffic equilibrium on exact numbers, imitating the precision at which each
 * intermediate and stored value is kept. The operators on X round to extended, Store rounds to
 * double, and stored values re-enter the formulas through Of. Divide and Store throw Fault, which
 * ReferenceSolve and ReferenceRouteMinutes turn into a message; an extended overflow throws
 * std::logic_error, which passes through their handlers to the caller.
 */
#include "reference_model.h"

#include <stdexcept>

#include "exact_arithmetic.h"
#include "model/failure.h"

namespace braess_test {

namespace {

// A value of the x87 extended format; each operation rounds its exact result to it.
struct X {
    Dyadic value;
};

X Extend(const Dyadic& exact) {
    const Rounded rounded = RoundToFormat(exact, kExtended);
    if (rounded.overflow) {
        // The model relies on this never happening; a case that does it is a finding.
        throw std::logic_error("an intermediate value overflowed the extended range");
    }
    return X{rounded.value};
}

// A finite double's 53 bits fit in the 64 of extended, so loading needs no rounding.
X Of(double value) {
    return X{FromDouble(value)};
}
X operator+(const X& a, const X& b) {
    return Extend(ExactSum(a.value, b.value));
}
X operator-(const X& a, const X& b) {
    return Extend(ExactDifference(a.value, b.value));
}
X operator*(const X& a, const X& b) {
    return Extend(ExactProduct(a.value, b.value));
}
X operator-(const X& a) {
    return X{Negated(a.value)};
}

// A fault, carrying its message.
struct Fault {
    const char* message;
};

X Divide(const X& a, const X& b) {
    if (IsZero(b.value)) {
        throw Fault{IsZero(a.value) ? braess::kInvalidOperationMessage
                                    : braess::kDivisionByZeroMessage};
    }
    // A quotient such as 1/3 has no finite binary form, so it is rounded straight from the
    // operands instead of going through Extend.
    const Rounded quotient = RoundedQuotient(a.value, b.value, kExtended);
    if (quotient.overflow) {
        throw std::logic_error("a quotient overflowed the extended range");
    }
    return X{quotient.value};
}

// Rounds a second time, from the extended value. For 1 + 2^-53 + 2^-70 the first rounding leaves 1
// + 2^-53, a tie that goes to 1 here; one direct rounding would give 1 + 2^-52.
double Store(const X& x) {
    const Rounded stored = RoundToFormat(x.value, kDouble);
    if (stored.overflow) {
        throw Fault{braess::kOverflowMessage};
    }
    return ToDouble(stored.value);
}

}  // namespace

ReferenceSolution ReferenceSolve(const braess::NetworkParameters& p) {
    const X aAB = Of(p.ab.a), bAB = Of(p.ab.b), aAC = Of(p.ac.a), bAC = Of(p.ac.b);
    const X aBD = Of(p.bd.a), bBD = Of(p.bd.b), aCD = Of(p.cd.a), bCD = Of(p.cd.b);
    const X aBC = Of(p.bc.a), bBC = Of(p.bc.b);
    try {
        // Every grouping spelled out, so that nothing depends on how C++ associates.
        const double n = Store(Divide(Of(p.drivers), Of(1000.0)));
        const X N = Of(n);

        // Setting the two closed routes' minutes equal gives s. With slopes AB 10, AC 1, BD 1, CD
        // 10, constants 0, 50, 50, 0 and N = 6, it is 66 / 22 = 3.
        const X numerator = -(((((bAB - (aAC * N)) - bAC) + bBD) - (aCD * N)) - bCD);
        const X denominator = ((aAB + aAC) + aBD) + aCD;
        double s = Store(Divide(numerator, denominator));
        if (!(s >= 0)) {
            s = 0;
        }
        // This limit comes last, so a negative n replaces s even after it was raised to 0.
        if (s > n) {
            s = n;
        }

        const X h = (aBD + aCD) + aBC;
        const X f = aBD + aCD;
        // Equal minutes on the three open routes give two linear equations in y and z; det is
        // their determinant. With BC = x + 10 added to the example above, det = 143, w = -572 and
        // v = 286, so y = 4 and z = 2.
        const double det = Store(((h * aAB) + (h * aAC)) + (f * aBC));
        const double w =
            Store((((((((h * bAB) - ((aAC * N) * h)) - (h * bAC)) + (aBD * bBC)) + (aBC * bBD)) +
                    (aCD * (bBC - (aBC * N)))) -
                   (aBC * bCD)));
        const double v = Store((((aAB * (((bBD - (aCD * N)) - bCD) - bBC)) - (f * bAB)) +
                                (aAC * ((((aBD * N) + bBD) - bCD) - bBC))) +
                               (f * (bAC - bBC)));

        double y = Store(Divide(-Of(w), Of(det)));
        if (y > n) {
            y = n;
        }
        double z = Store(Divide(Of(v), Of(det)));
        if (z > y) {
            z = y;
        }
        // Without a positive flow over BC the network acts as if BC were closed, so y falls back
        // to s. A negative y ends here too, since z was just capped at y.
        if (!(z > 0)) {
            z = 0;
            y = s;
        }
        return ReferenceSolution{"", braess::EquilibriumResult{n, s, y, z}};
    } catch (const Fault& fault) {
        return ReferenceSolution{fault.message, {}};
    }
}

ReferenceMinutes ReferenceRouteMinutes(const braess::NetworkParameters& p,
                                       const braess::EquilibriumResult& result,
                                       braess::Route route) {
    const X aAB = Of(p.ab.a), bAB = Of(p.ab.b), aAC = Of(p.ac.a), bAC = Of(p.ac.b);
    const X aBD = Of(p.bd.a), bBD = Of(p.bd.b), aCD = Of(p.cd.a), bCD = Of(p.cd.b);
    const X aBC = Of(p.bc.a), bBC = Of(p.bc.b);
    const X N = Of(result.totalK), s = Of(result.closedAbd), y = Of(result.openAb),
            z = Of(result.openBc);
    X minutes;
    switch (route) {
        case braess::Route::ClosedAbd:
            minutes = (((aAB * s) + bAB) + (aBD * s)) + bBD;
            break;
        case braess::Route::ClosedAcd:
            minutes = ((((N - s) * aAC) + bAC) + ((N - s) * aCD)) + bCD;
            break;
        case braess::Route::OpenAbd:
            minutes = (((aAB * y) + bAB) + ((y - z) * aBD)) + bBD;
            break;
        case braess::Route::OpenAcd:
            minutes = ((((N - y) * aAC) + bAC) + (((N - y) + z) * aCD)) + bCD;
            break;
        case braess::Route::OpenAbcd:
            minutes = (((((aAB * y) + bAB) + (((N - y) + z) * aCD)) + bCD) + (aBC * z)) + bBC;
            break;
    }
    // The sums above raise no Fault; only this store can.
    try {
        return ReferenceMinutes{"", Store(minutes)};
    } catch (const Fault& fault) {
        return ReferenceMinutes{fault.message, 0};
    }
}

braess::NetworkLoads ReferenceLoads(const braess::EquilibriumResult& result, bool roadBcUsable) {
    const X N = Of(result.totalK), s = Of(result.closedAbd), y = Of(result.openAb),
            z = Of(result.openBc);
    // The loads skip Store, so differences such as N - y keep their extended precision.
    const auto L = [](const X& x) { return ToExtended(x.value); };
    if (!roadBcUsable) {
        return braess::NetworkLoads{.abd = L(s),
                                    .acd = L(N - s),
                                    .abcd = 0,
                                    .ab = L(s),
                                    .ac = L(N - s),
                                    .bd = L(s),
                                    .cd = L(N - s),
                                    .bc = 0};
    }
    // With N = 6, y = 4 and z = 2 each route carries 2, while AB and CD carry 4.
    return braess::NetworkLoads{.abd = L(y - z),
                                .acd = L(N - y),
                                .abcd = L(z),
                                .ab = L(y),
                                .ac = L(N - y),
                                .bd = L(y - z),
                                .cd = L((N - y) + z),
                                .bc = L(z)};
}

// The overflow flags can be ignored, since two long long values give a quotient of at most 2^63; q
// must not be zero.
double TwiceRoundedQuotient(long long p, long long q) {
    const Rounded extended = RoundedQuotient(FromInteger(p), FromInteger(q), kExtended);
    return ToDouble(RoundToFormat(extended.value, kDouble).value);
}

}  // namespace braess_test

/*
 * Adds, subtracts, multiplies, divides and compares 80-bit extended values with integer arithmetic
 * alone. Each arithmetic operator unpacks its operands, lets SpecialOperand answer first, then
 * settles infinities and zeros, so that only finite non-zero values reach the 128-bit steps. Those
 * steps keep enough bits, plus a mark for anything lost, for a single call of Round to decide the
 * result. Addition and subtraction share AddUnpacked; comparisons read the unpacked fields and
 * round nothing.
 */
#include "model/extended.h"

#include <utility>

#include "model/extended_internals.h"
#include "model/uint128.h"

// SoftExtended's operations and comparisons. How each is computed exactly and rounded once, and
// how NaNs propagate: extended_internals.cpp.

namespace braess {

using namespace soft_extended;

namespace {

// Neither operand may be a NaN: no branch here looks for one, so the operators call SpecialOperand
// first.
SoftExtended AddUnpacked(Unpacked ua, Unpacked ub) {
    if (ua.kind == Kind::Infinite || ub.kind == Kind::Infinite) {
        if (ua.kind == Kind::Infinite && ub.kind == Kind::Infinite && ua.negative != ub.negative) {
            return DefaultNaN();
        }
        return Infinity(ua.kind == Kind::Infinite ? ua.negative : ub.negative);
    }
    if (ua.kind == Kind::Zero && ub.kind == Kind::Zero) {
        return Zero(ua.negative && ub.negative);  // -0 only from -0 + -0
    }
    if (ub.kind == Kind::Zero) {
        return Round(ua.negative, ua.significand, ua.exponent, false);
    }
    if (ua.kind == Kind::Zero) {
        return Round(ub.negative, ub.significand, ub.exponent, false);
    }
    // The larger exponent goes first so that d is never negative.
    if (ua.exponent < ub.exponent) {
        std::swap(ua, ub);
    }
    const int d = ua.exponent - ub.exponent;
    // A leading bit moves from 63 to 126, which leaves bit 127 for the carry of a sum and 63 empty
    // bits for the smaller operand to shift into.
    const Uint128 big = Uint128{ua.significand} << 63;
    const Uint128 small = Uint128{ub.significand} << 63;
    Uint128 aligned = 0;
    if (d < 128) {
        aligned = small >> d;
        // Up to d = 63 only empty bits drop out. Beyond that, lost ones are recorded in bit 0, far
        // below the rounding position, so that a value just off a halfway point is not taken for a
        // tie. 1 + 2^-64 has d = 64 and loses nothing: 2^126 + 2^62 is a true tie and rounds to
        // even, giving 1.
        if (d > 63 && (small & ((Uint128{1} << d) - 1)) != 0) {
            aligned |= 1;
        }
    } else {
        // The whole operand lies below bit 0 here, but it is not zero, so it still counts as
        // sticky.
        aligned = 1;
    }
    const int exponent = ua.exponent - 63;
    if (ua.negative == ub.negative) {
        return Round(ua.negative, big + aligned, exponent, false);
    }
    if (big == aligned) {
        return Zero(false);  // an exact cancellation is +0 when rounding to nearest
    }
    if (big > aligned) {
        return Round(ua.negative, big - aligned, exponent, false);
    }
    // Reached when the exponents are equal and ub has the larger significand, so the result takes
    // ub's sign.
    return Round(ub.negative, aligned - big, exponent, false);
}

}  // namespace

SoftExtended operator+(SoftExtended a, SoftExtended b) {
    const Unpacked ua = Unpack(a);
    const Unpacked ub = Unpack(b);
    SoftExtended result;
    if (SpecialOperand(a, ua, b, ub, result)) {
        return result;
    }
    return AddUnpacked(ua, ub);
}

SoftExtended operator-(SoftExtended a, SoftExtended b) {
    const Unpacked ua = Unpack(a);
    Unpacked ub = Unpack(b);
    SoftExtended result;
    // A NaN keeps its own sign: the subtrahend is negated only when it is a number.
    if (SpecialOperand(a, ua, b, ub, result)) {
        return result;
    }
    // 0 - 0 becomes +0 + -0 and gives +0; -0 - 0 becomes -0 + -0 and stays -0.
    ub.negative = !ub.negative;
    return AddUnpacked(ua, ub);
}

SoftExtended operator*(SoftExtended a, SoftExtended b) {
    const Unpacked ua = Unpack(a);
    const Unpacked ub = Unpack(b);
    SoftExtended result;
    if (SpecialOperand(a, ua, b, ub, result)) {
        return result;
    }
    const bool negative = ua.negative != ub.negative;
    if (ua.kind == Kind::Infinite || ub.kind == Kind::Infinite) {
        if (ua.kind == Kind::Zero || ub.kind == Kind::Zero) {
            return DefaultNaN();
        }
        return Infinity(negative);
    }
    if (ua.kind == Kind::Zero || ub.kind == Kind::Zero) {
        return Zero(negative);
    }
    // The 128-bit product of two 64-bit significands is exact, so nothing is sticky.
    return Round(negative, Multiply64(ua.significand, ub.significand), ua.exponent + ub.exponent,
                 false);
}

SoftExtended operator/(SoftExtended a, SoftExtended b) {
    const Unpacked ua = Unpack(a);
    const Unpacked ub = Unpack(b);
    SoftExtended result;
    if (SpecialOperand(a, ua, b, ub, result)) {
        return result;
    }
    const bool negative = ua.negative != ub.negative;
    if (ua.kind == Kind::Infinite) {
        return ub.kind == Kind::Infinite ? DefaultNaN() : Infinity(negative);
    }
    if (ub.kind == Kind::Infinite) {
        return Zero(negative);
    }
    if (ub.kind == Kind::Zero) {
        return ua.kind == Kind::Zero ? DefaultNaN() : Infinity(negative);
    }
    if (ua.kind == Kind::Zero) {
        return Zero(negative);
    }
    // With bit 63 set in both significands the quotient lies between 2^63 and 2^65, so it has 64
    // or 65 bits; rounding to 64 needs the 65th.
    const Uint128Quotient division = DivideBy64(Uint128{ua.significand} << 64, ub.significand);
    Uint128 q = division.quotient;
    Uint128 r = division.remainder;
    int exponent = ua.exponent - 64 - ub.exponent;
    // For 1 / 3, 2^127 / (3·2^62) gives q = 0xaaaaaaaaaaaaaaaa and r = 2^63. Doubling r yields one
    // more 1 bit and leaves 2^62, so the rest is above half and Round goes up to
    // 0xaaaaaaaaaaaaaaab.
    if ((q >> 64) == 0) {
        // 64 quotient bits: develop one more, so that the round bit is known.
        r <<= 1;
        q <<= 1;
        if (r >= ub.significand) {
            r -= ub.significand;
            q |= 1;
        }
        --exponent;
    }
    return Round(negative, q, exponent, r != 0);
}

bool operator==(SoftExtended a, SoftExtended b) {
    const Unpacked ua = Unpack(a);
    const Unpacked ub = Unpack(b);
    if (IsNaNLike(ua) || IsNaNLike(ub)) {
        return false;
    }
    // Zeros are equal whatever their signs, so they must not reach the sign test below.
    if (ua.kind == Kind::Zero || ub.kind == Kind::Zero) {
        return ua.kind == ub.kind;
    }
    return ua.negative == ub.negative && ua.kind == ub.kind && ua.exponent == ub.exponent &&
           ua.significand == ub.significand;
}

bool operator<(SoftExtended a, SoftExtended b) {
    const Unpacked ua = Unpack(a);
    const Unpacked ub = Unpack(b);
    if (IsNaNLike(ua) || IsNaNLike(ub)) {
        return false;
    }
    // Order of the magnitudes: zero, finite by (exponent, significand), infinity.
    const auto magnitudeLess = [](const Unpacked& x, const Unpacked& y) {
        const auto rank = [](Kind k) { return k == Kind::Zero ? 0 : k == Kind::Finite ? 1 : 2; };
        if (rank(x.kind) != rank(y.kind)) {
            return rank(x.kind) < rank(y.kind);
        }
        if (x.kind != Kind::Finite) {
            return false;
        }
        // The exponent may decide first only because finite significands are held with their
        // leading bit in the same place.
        return x.exponent != y.exponent ? x.exponent < y.exponent : x.significand < y.significand;
    };
    const bool aNegative = ua.negative && ua.kind != Kind::Zero;
    const bool bNegative = ub.negative && ub.kind != Kind::Zero;
    if (aNegative != bNegative) {
        return aNegative;
    }
    // Below zero the larger magnitude is the smaller number: -2 < -1 asks whether magnitude 1 is
    // less than magnitude 2.
    return aNegative ? magnitudeLess(ub, ua) : magnitudeLess(ua, ub);
}

bool IsNan(SoftExtended x) {
    return IsNaNLike(Unpack(x));
}
bool IsInf(SoftExtended x) {
    return Unpack(x).kind == Kind::Infinite;
}
bool IsFinite(SoftExtended x) {
    const Kind kind = Unpack(x).kind;
    return kind == Kind::Zero || kind == Kind::Finite;
}
}  // namespace braess

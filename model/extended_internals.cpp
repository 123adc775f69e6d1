/*
 * Picks which of two operands' NaNs an operation returns and sets its quiet bit, keeping its sign
 * and payload.
 */
#include "model/extended_internals.h"

// The NaN rules of the x87 (see extended_internals.h).

namespace braess::soft_extended {

namespace {

SoftExtended Quieted(SoftExtended x) {
    return SoftExtended::FromBits(x.signExponent(), x.significand() | kQuietBit);
}

}  // namespace

SoftExtended PropagateNaN(SoftExtended a, const Unpacked& ua, SoftExtended b, const Unpacked& ub) {
    // At least one operand must be a NaN, so here it is b.
    if (ua.kind != Kind::NaN) {
        return Quieted(b);
    }
    if (ub.kind != Kind::NaN) {
        return Quieted(a);
    }
    const bool aQuiet = (a.significand() & kQuietBit) != 0;
    const bool bQuiet = (b.significand() & kQuietBit) != 0;
    if (aQuiet != bQuiet) {
        // The quiet one already has bit 62 set, so it goes back unchanged.
        return aQuiet ? a : b;
    }
    if (a.significand() != b.significand()) {
        return Quieted(a.significand() > b.significand() ? a : b);
    }
    return Quieted(ua.negative ? b : a);
}

}  // namespace braess::soft_extended

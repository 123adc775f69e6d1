#include "model/stored_double.h"

#include <cmath>

#include "model/failure.h"

namespace braess {

double StoreDouble(Extended value) {
    // Under round-to-nearest a store overflows exactly when the rounded result is infinite
    // although the extended value was finite. Infinite inputs cannot occur: every fault that
    // could make one is thrown before.
    const double stored = ToDouble(value);
    if (std::isinf(stored) && IsFinite(value)) {
        throw Failure(FailureKind::Overflow);
    }
    return stored;
}

}  // namespace braess

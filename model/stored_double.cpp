#include "model/stored_double.h"

#include <cmath>

#include "model/failure.h"

namespace braess {

double StoreDouble(long double value) {
    // Under round-to-nearest a store overflows exactly when the rounded result is infinite
    // although the extended value was finite. Infinite inputs cannot occur: every fault that
    // could make one is thrown before.
    const double stored = static_cast<double>(value);
    if (std::isinf(stored) && std::isfinite(value)) {
        throw Failure(FailureKind::Overflow);
    }
    return stored;
}

}  // namespace braess

#include "model/loads.h"

namespace braess {

NetworkLoads LoadsFor(const EquilibriumResult& result, bool roadBcUsable) {
    // The stored doubles are widened (exactly) and every difference or sum is taken in extended
    // precision and kept there: the figure and the result lines multiply these by 1000 and
    // format the product, and rounding a load to double first could change a printed digit.
    const long double n = result.totalK;
    if (!roadBcUsable) {
        const long double s = result.closedAbd;
        const long double rest = n - s;  // the drivers that take ACD
        return NetworkLoads{
            .abd = s, .acd = rest, .abcd = 0, .ab = s, .ac = rest, .bd = s, .cd = rest, .bc = 0};
    }
    const long double y = result.openAb;
    const long double z = result.openBc;
    const long double abd = y - z;   // on AB, not turning into BC
    const long double acd = n - y;   // never on AB
    const long double cd = acd + z;  // (N - y) + z: ACD's drivers first, then those from BC
    return NetworkLoads{
        .abd = abd, .acd = acd, .abcd = z, .ab = y, .ac = acd, .bd = abd, .cd = cd, .bc = z};
}

}  // namespace braess

#include "model/loads.h"

namespace braess {

NetworkLoads LoadsFor(const EquilibriumResult& result, bool roadBcUsable) {
    // The stored doubles are widened (exactly) and every difference or sum is taken in extended
    // precision and kept there: the figure and the result lines multiply these by 1000 and
    // format the product, and rounding a load to double first could change a printed digit.
    const Extended n = result.totalK;
    if (!roadBcUsable) {
        const Extended s = result.closedAbd;
        const Extended rest = n - s;  // the drivers that take ACD
        return NetworkLoads{
            .abd = s, .acd = rest, .abcd = 0, .ab = s, .ac = rest, .bd = s, .cd = rest, .bc = 0};
    }
    const Extended y = result.openAb;
    const Extended z = result.openBc;
    const Extended abd = y - z;   // on AB, not turning into BC
    const Extended acd = n - y;   // never on AB
    const Extended cd = acd + z;  // (N - y) + z: ACD's drivers first, then those from BC
    return NetworkLoads{
        .abd = abd, .acd = acd, .abcd = z, .ab = y, .ac = acd, .bd = abd, .cd = cd, .bc = z};
}

}  // namespace braess

#pragma once
// Route and link loads that follow from an equilibrium, in thousands of cars, computed in
// extended precision from the stored values (never rounded to double). The figure and the
// result lines both take their numbers from here.

#include "model/equilibrium.h"
#include "model/extended.h"

namespace braess {

struct NetworkLoads {
    // Routes. abcd is 0 while the road BC is closed.
    Extended abd, acd, abcd;
    // Links. bc is 0 while the road BC is closed.
    Extended ab, ac, bd, cd, bc;
};

// BC closed: ABD s, ACD N - s. BC usable: ABD y - z, ACD N - y, ABCD z; CD carries N - y + z.
NetworkLoads LoadsFor(const EquilibriumResult& result, bool roadBcUsable);

}  // namespace braess

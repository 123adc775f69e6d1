#pragma once
// Storing an extended-precision value as a double, as every stored quantity of the model is:
// rounded to nearest (halves to even); a value beyond the double range fails with
// "Gleitkommaüberlauf". 1e400L -> throws; 0x1p-1080L -> 0 (underflow passes silently).

#include "model/extended.h"

namespace braess {

double StoreDouble(Extended value);

}  // namespace braess

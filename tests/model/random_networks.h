#pragma once
// Seeded random networks for the model's tests: coefficients of every kind the window can
// produce (small whole numbers, decimals, zeros of both signs, values near the ends of the double
// range, subnormal ones, any finite double) and driver counts from the spin field's range and
// beyond, mixed with networks built to hit each fault (zero denominators, zero det, overflows).
// The same seed gives the same networks on every build; nothing here depends on the compiler's
// floating-point code generation.

#include <cstdint>
#include <random>
#include <string>

#include "model/equilibrium.h"

namespace braess_test {

using Engine = std::mt19937_64;

// One coefficient. Example kinds: 12, -3.25, -0.0, 1.5E308, 4.9E-324.
double RandomCoefficient(Engine& engine);

// A driver count: mostly 50 to 20000 in steps of 50, also negative, zero and arbitrary values.
double RandomDrivers(Engine& engine);

// A whole network, drawn from one of several shapes (see the source).
braess::NetworkParameters RandomNetwork(Engine& engine);

// A network in hexadecimal floats, for failure messages: "AB 0x1.8p+3·x + 0x0p+0, ...".
std::string Describe(const braess::NetworkParameters& p);

}  // namespace braess_test

#include "random_networks.h"

#include <bit>
#include <cmath>
#include <cstdio>

namespace braess_test {

namespace {

// Uniform in [low, high], from raw engine bits (the standard distributions are not defined
// bit for bit, and the tests should not depend on the library's choice).
std::int64_t Between(Engine& engine, std::int64_t low, std::int64_t high) {
    const auto span = static_cast<std::uint64_t>(high - low) + 1;
    return low + static_cast<std::int64_t>(engine() % span);
}

// A double from its parts: sign, binary exponent of a normal number (-1022 to 1023) and random
// fraction bits.
double NormalWithExponent(Engine& engine, std::int64_t exponent) {
    const std::uint64_t sign = (engine() & 1) << 63;
    const std::uint64_t field = static_cast<std::uint64_t>(exponent + 1023) << 52;
    const std::uint64_t fraction = engine() & ((std::uint64_t{1} << 52) - 1);
    return std::bit_cast<double>(sign | field | fraction);
}

double Subnormal(Engine& engine) {
    const std::uint64_t sign = (engine() & 1) << 63;
    // Mostly few significant bits, sometimes the whole fraction.
    const int bits = static_cast<int>(Between(engine, 1, 52));
    const std::uint64_t fraction = (engine() & ((std::uint64_t{1} << bits) - 1)) | 1;
    return std::bit_cast<double>(sign | fraction);
}

}  // namespace

double RandomCoefficient(Engine& engine) {
    switch (engine() % 10) {
        case 0:
        case 1:
            return static_cast<double>(Between(engine, -20, 20));
        case 2:
            return static_cast<double>(Between(engine, 0, 15));
        case 3:
            // A decimal as typed: 123.45 is the double nearest 12345 / 100.
            return static_cast<double>(Between(engine, -100000, 100000)) / 100.0;
        case 4:
            return (engine() & 1) != 0 ? -0.0 : 0.0;
        case 5:
            return NormalWithExponent(engine, Between(engine, 960, 1023));
        case 6:
            return (engine() & 1) != 0 ? Subnormal(engine)
                                       : NormalWithExponent(engine, Between(engine, -1022, -960));
        case 7:
            return NormalWithExponent(engine, Between(engine, -1022, 1023));
        case 8:
            return NormalWithExponent(engine, Between(engine, -40, 40));
        default: {
            // A power of ten or its negative, as 1E300 or -1E-5 typed into a field.
            static constexpr double kPowers[] = {1e-300, 1e-30, 1e-5, 1e5, 1e30, 1e300, 1.7e308};
            const double power = kPowers[engine() % std::size(kPowers)];
            return (engine() & 1) != 0 ? -power : power;
        }
    }
}

double RandomDrivers(Engine& engine) {
    switch (engine() % 8) {
        case 0:
        case 1:
        case 2:
            return static_cast<double>(50 * Between(engine, 1, 400));
        case 3:
            return static_cast<double>(Between(engine, -20000, 20000));
        case 4:
            return 0.0;
        case 5:
            return static_cast<double>(Between(engine, -2147483648LL, 2147483647LL));
        default:
            return RandomCoefficient(engine);
    }
}

braess::NetworkParameters RandomNetwork(Engine& engine) {
    braess::NetworkParameters p{};
    double* coefficients[] = {&p.ab.a, &p.ab.b, &p.ac.a, &p.ac.b, &p.bd.a,
                              &p.bd.b, &p.cd.a, &p.cd.b, &p.bc.a, &p.bc.b};
    const auto slope = [&engine] { return static_cast<double>(Between(engine, -20, 20)); };
    const auto constant = [&engine] { return static_cast<double>(Between(engine, -100, 100)); };
    switch (engine() % 10) {
        case 0:  // Like the defaults: small slopes and constants, a usual driver count.
            for (double* c : coefficients) {
                *c = static_cast<double>(Between(engine, 0, 60));
            }
            p.drivers = static_cast<double>(50 * Between(engine, 1, 400));
            return p;
        case 1:  // The four slopes of s cancel: s divides by zero, or 0 / 0.
            p = braess::NetworkParameters{{0, constant()},       {slope(), constant()},
                                          {slope(), constant()}, {slope(), constant()},
                                          {slope(), constant()}, RandomDrivers(engine)};
            if ((engine() & 1) != 0) {
                // The numerator of s cancels as well (exactly, for such small numbers): 0 / 0.
                p.cd.a = -p.ac.a;
                p.ab.b = p.ac.b - p.bd.b + p.cd.b;
            }
            p.ab.a = -(p.ac.a + p.bd.a + p.cd.a);
            return p;
        case 2:  // det = 0: BD, CD and BC flat, or h = aBD + aCD + aBC = 0 as well as aBC f = 0.
            p = braess::NetworkParameters{{slope(), constant()}, {slope(), constant()},
                                          {0, constant()},       {0, constant()},
                                          {0, constant()},       RandomDrivers(engine)};
            if ((engine() & 1) != 0) {
                p.bd.a = slope();
                p.cd.a = -p.bd.a;
            }
            return p;
        case 3:  // Huge constants: route times and det, w, v near or beyond the double range.
            for (double* c : coefficients) {
                *c = (engine() & 1) != 0 ? RandomCoefficient(engine)
                                         : NormalWithExponent(engine, Between(engine, 1000, 1023));
            }
            p.drivers = RandomDrivers(engine);
            return p;
        case 4:  // Tiny slopes: det underflows, y and z become huge.
            for (int i = 0; i < 10; i += 2) {
                *coefficients[i] = (engine() & 1) != 0
                                       ? Subnormal(engine)
                                       : NormalWithExponent(engine, Between(engine, -1022, -400));
                *coefficients[i + 1] = RandomCoefficient(engine);
            }
            p.drivers = RandomDrivers(engine);
            return p;
        case 5:
        case 6:  // Moderate values with all 53 bits in use: every rounding step matters.
            for (double* c : coefficients) {
                *c = NormalWithExponent(engine, Between(engine, -8, 8));
            }
            p.drivers = (engine() & 1) != 0 ? static_cast<double>(Between(engine, 1, 20000))
                                            : std::fabs(NormalWithExponent(engine, 14));
            return p;
        default:  // Every coefficient of its own kind.
            for (double* c : coefficients) {
                *c = RandomCoefficient(engine);
            }
            p.drivers = RandomDrivers(engine);
            return p;
    }
}

std::string Describe(const braess::NetworkParameters& p) {
    char text[512];
    std::snprintf(text, sizeof text,
                  "AB %a·x + %a, AC %a·x + %a, BD %a·x + %a, CD %a·x + %a, BC %a·x + %a, "
                  "drivers %a",
                  p.ab.a, p.ab.b, p.ac.a, p.ac.b, p.bd.a, p.bd.b, p.cd.a, p.cd.b, p.bc.a, p.bc.b,
                  p.drivers);
    return text;
}

}  // namespace braess_test

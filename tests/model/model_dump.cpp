// Prints the core's answers for a fixed random set, every value exact: doubles in hexadecimal
// floating-point notation, extended values as their sign-and-exponent and significand bits,
// failures by their message. Three parts, one line per case:
//   network <i>: N s y z, the five route minutes and the loads of both situations;
//   read <i>: a coefficient text and what ReadCoefficient makes of it;
//   format <i>: an extended value, its FormatCount text and the value rounded to whole pixels.
// Built without and with full optimisation, with the software extended type forced, and for other
// processors; every build must print the same lines (compare_dumps.cmake, scripts/cross-test).
// Usage: model_dump [networks [texts [numbers]]]   (default 5000 20000 20000)

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "model/equilibrium.h"
#include "model/extended.h"
#include "model/failure.h"
#include "model/loads.h"
#include "picture/format_count.h"
#include "picture/round_half_even.h"
#include "random_networks.h"
#include "window/input_reading.h"

namespace {

using braess::Extended;
using braess_test::Engine;

// The x87 layout of an extended value, from either representation.
[[maybe_unused]] void Bits(long double x, std::uint16_t& signExponent, std::uint64_t& significand) {
    std::memcpy(&significand, &x, 8);
    std::memcpy(&signExponent, reinterpret_cast<const char*>(&x) + 8, 2);
}
[[maybe_unused]] void FromBits(std::uint16_t signExponent, std::uint64_t significand,
                               long double& x) {
    x = 0;
    std::memcpy(&x, &significand, 8);
    std::memcpy(reinterpret_cast<char*>(&x) + 8, &signExponent, 2);
}
[[maybe_unused]] void Bits(braess::SoftExtended x, std::uint16_t& signExponent,
                           std::uint64_t& significand) {
    signExponent = x.signExponent();
    significand = x.significand();
}
[[maybe_unused]] void FromBits(std::uint16_t signExponent, std::uint64_t significand,
                               braess::SoftExtended& x) {
    x = braess::SoftExtended::FromBits(signExponent, significand);
}

std::string Text(Extended x) {
    std::uint16_t signExponent = 0;
    std::uint64_t significand = 0;
    Bits(x, signExponent, significand);
    char text[32];
    std::snprintf(text, sizeof text, "%04x:%016llx", signExponent,
                  static_cast<unsigned long long>(significand));
    return text;
}

void PrintLoads(const braess::NetworkLoads& l) {
    std::printf(" loads");
    for (const Extended value : {l.abd, l.acd, l.abcd, l.ab, l.ac, l.bd, l.cd, l.bc}) {
        std::printf(" %s", Text(value).c_str());
    }
}

void DumpNetwork(long i, Engine& engine) {
    const braess::NetworkParameters p = braess_test::RandomNetwork(engine);
    std::printf("network %ld:", i);
    try {
        const braess::EquilibriumResult r = braess::SolveEquilibrium(p);
        std::printf(" N %a s %a y %a z %a", r.totalK, r.closedAbd, r.openAb, r.openBc);
        for (const braess::Route route :
             {braess::Route::ClosedAbd, braess::Route::ClosedAcd, braess::Route::OpenAbd,
              braess::Route::OpenAcd, braess::Route::OpenAbcd}) {
            try {
                std::printf(" %a", braess::RouteMinutes(p, r, route));
            } catch (const braess::Failure& failure) {
                std::printf(" [%s]", failure.what());
            }
        }
        const braess::NetworkLoads closed = braess::LoadsFor(r, false);
        const braess::NetworkLoads usable = braess::LoadsFor(r, true);
        PrintLoads(closed);
        PrintLoads(usable);
        // The cars as the picture writes them.
        std::printf(" cars %s %s %s", braess::FormatCount(Extended{1000} * closed.abd, ",").c_str(),
                    braess::FormatCount(Extended{1000} * usable.cd, ",").c_str(),
                    braess::FormatCount(Extended{1000} * usable.abcd, ",").c_str());
    } catch (const braess::Failure& failure) {
        std::printf(" [%s]", failure.what());
    }
    std::printf("\n");
}

std::uint64_t Between(Engine& engine, std::uint64_t low, std::uint64_t high) {
    return low + engine() % (high - low + 1);
}

std::string Digits(Engine& engine, std::uint64_t count) {
    std::string digits;
    for (std::uint64_t i = 0; i < count; ++i) {
        digits += static_cast<char>('0' + engine() % 10);
    }
    return digits;
}

// A coefficient text of one of several kinds: as typed, near the ends of the double and the
// extended range, long and exact decimals of halfway points, malformed. Every draw from the
// engine is a statement of its own: the order in which a compiler evaluates the operands of one
// expression may differ between processors, and the set must not.
std::string RandomText(Engine& engine) {
    const std::uint64_t signDraw = engine() % 15;
    const std::string sign = signDraw % 3 == 0 ? "-" : (signDraw == 1 ? "+" : "");
    std::string text = sign;
    const auto digits = [&](std::uint64_t low, std::uint64_t high) {
        text += Digits(engine, Between(engine, low, high));
    };
    switch (engine() % 8) {
        case 0:
            text += std::to_string(Between(engine, 0, 100000)) + ",";
            digits(0, 4);
            return text;
        case 1: {  // around the double range: 1E308, 1,8E308 (beyond), 4E-324, 2E-324 (half)
            digits(1, 1);
            text += ",";
            digits(0, 25);
            const auto offset = static_cast<long long>(Between(engine, 0, 40));
            const long long base = engine() % 2 == 0 ? 290 : -345;
            return text + "e" + std::to_string(base + offset);
        }
        case 2:  // around the extended range: 1,18973149535723176502E4932 is its largest value
            text += "1,189731495357231765";
            digits(0, 6);
            return text + "e" +
                   std::to_string(4931 + static_cast<long long>(Between(engine, 0, 2)));
        case 3:  // many digits: a number between two doubles
            digits(1, 5);
            text += ",";
            digits(15, 60);
            return text + " ";
        case 4: {
            // Halfway between two neighbouring doubles, or one digit beside it, written out in
            // full: exact in extended, so the store to double decides the tie (to even).
            const auto whole = static_cast<double>(Between(engine, 1, 1 << 20));
            const auto fraction = static_cast<double>(engine() >> 11) * 0x1p-53;
            const double low = whole + fraction;
            int exponent = 0;
            std::frexp(low, &exponent);  // low = f·2^exponent, f in [0.5, 1): its unit 2^(e-53)
            const Extended mid = Extended{low} + Extended{std::ldexp(1.0, exponent - 54)};
            char buffer[128];
            const auto end = braess::ToCharsScientific(buffer, buffer + sizeof buffer, mid, 80);
            std::string s(buffer, end.ptr);
            s[1] = ',';
            const std::size_t marker = s.find('e');
            const std::size_t last = s.find_last_not_of('0', marker - 1);
            if (engine() % 3 == 0) {
                s[last] = s[last] == '9' ? '8' : static_cast<char>(s[last] + 1);
            }
            return text + s.substr(0, last + 1) + "e" + s.substr(marker + 1);
        }
        case 5: {  // exponents far beyond either end
            digits(1, 3);
            text += engine() % 2 == 0 ? "e-" : "e";
            digits(4, 12);
            return text;
        }
        case 6: {  // malformed or empty
            static const char* const kTexts[] = {"",  "-",   ",",   "1,5,", "1e",   "e5",  "1 2",
                                                 "x", "1.5", " 7 ", "--1",  "0x10", "1e+", ",e3"};
            return kTexts[engine() % std::size(kTexts)];
        }
        default:
            digits(1, 20);
            text += engine() % 2 == 0 ? "e-" : "e";
            digits(1, 3);
            return text;
    }
}

void DumpReading(long i, Engine& engine) {
    const std::string text = RandomText(engine);
    std::printf("read %ld: \"%s\"", i, text.c_str());
    try {
        std::printf(" %a\n", braess::ReadCoefficient(text, ","));
    } catch (const braess::Failure& failure) {
        std::printf(" [%s]\n", failure.what());
    }
}

// A value to format: a whole number plus a fraction at or beside a half, an extended value with
// all 64 bits in use, a double as minutes are, or a value near 10^18, the start of the exponent
// form.
Extended RandomValue(Engine& engine) {
    const std::uint16_t sign = engine() % 2 == 0 ? 0x8000 : 0;
    const std::uint64_t integerBit = std::uint64_t{1} << 63;
    Extended x{};
    switch (engine() % 5) {
        case 0: {
            // k + 1/2 with a few units of the last place either way.
            const auto whole = static_cast<std::int64_t>(Between(engine, 0, 1'000'000));
            const Extended half = Extended(whole) + Extended{0.5};
            std::uint16_t se = 0;
            std::uint64_t m = 0;
            Bits(half, se, m);
            const std::uint64_t below = m - integerBit < 4 ? m - integerBit : 4;
            FromBits(static_cast<std::uint16_t>(se | sign), m - below + Between(engine, 0, 8), x);
            return x;
        }
        case 1: {
            const std::uint64_t biased = Between(engine, 16383 - 70, 16383 + 70);
            FromBits(static_cast<std::uint16_t>(sign | biased), engine() | integerBit, x);
            return x;
        }
        case 2: {
            const auto units = static_cast<double>(engine() >> 11);
            return Extended{units * (engine() % 2 == 0 ? 0x1p-40 : 0x1p-20)};
        }
        case 3:  // 10^18 is between 2^59 and 2^60
            FromBits(static_cast<std::uint16_t>(sign | (16383 + 59)),
                     0xde0b6b3a76400000u + Between(engine, 0, 4096) - 2048, x);
            return x;
        default: {
            // Mostly within the double range; the whole extended range, whose extremes take
            // thousands of digits to write exactly, one time in four.
            const bool anywhere = engine() % 4 == 0;
            const std::uint64_t biased =
                anywhere ? Between(engine, 1, 32766) : Between(engine, 15360, 17406);
            FromBits(static_cast<std::uint16_t>(sign | biased), engine() | integerBit, x);
            return x;
        }
    }
}

// The value written as the picture writes numbers, and rounded to whole pixels as the picture
// rounds a load to its pen's width.
void DumpFormat(long i, Engine& engine) {
    const Extended value = RandomValue(engine);
    std::printf("format %ld: %s %s pixels %d\n", i, Text(value).c_str(),
                braess::FormatCount(value, ",").c_str(),
                braess::ClampToInt(braess::RoundHalfEven(value)));
}

}  // namespace

int main(int argc, char** argv) {
    const long networks = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 5000;
    const long texts = argc > 2 ? std::strtol(argv[2], nullptr, 10) : 20000;
    const long numbers = argc > 3 ? std::strtol(argv[3], nullptr, 10) : 20000;
    Engine engine(4242);
    for (long i = 0; i < networks; ++i) {
        DumpNetwork(i, engine);
    }
    Engine textEngine(4343);
    for (long i = 0; i < texts; ++i) {
        DumpReading(i, textEngine);
    }
    Engine numberEngine(4444);
    for (long i = 0; i < numbers; ++i) {
        DumpFormat(i, numberEngine);
    }
    return 0;
}

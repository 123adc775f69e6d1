#include "model/extended.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <system_error>

#include "model/big_integer.h"
#include "model/extended_internals.h"
#include "model/uint128.h"

// SoftExtended's decimal conversions.
//
// Both directions work on exact big integers, so there is no estimate to correct: the value of
// an extended number m·2^e is written as the integer m·2^e (e >= 0) or as m·5^-e · 10^e (e < 0),
// all of whose decimal digits are then at hand; a decimal text D·10^k becomes the integer D·10^k
// (k >= 0) or the first 66 or more bits of the quotient D·2^s / 10^-k with its remainder as sticky
// flag (k < 0), and Round() rounds that once. The largest integers (about 38000 bits, for the
// smallest subnormals) take a few milliseconds; the numbers of this program are far smaller.

namespace braess {

using namespace soft_extended;

namespace {

// "d.ddd" + "e+XX" as std::to_chars writes it: the exponent with its sign and at least two digits.
std::to_chars_result WriteScientific(char* first, char* last, bool negative,
                                     const std::string& digits, long long exponent) {
    std::string text = negative ? "-" : "";
    text += digits.front();
    if (digits.size() > 1) {
        text += '.';
        text.append(digits, 1);
    }
    text += exponent < 0 ? "e-" : "e+";
    const std::string power = std::to_string(exponent < 0 ? -exponent : exponent);
    if (power.size() < 2) {
        text += '0';
    }
    text += power;
    if (text.size() > static_cast<std::size_t>(last - first)) {
        return {last, std::errc::value_too_large};
    }
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), std::errc()};
}

}  // namespace

std::to_chars_result ToCharsScientific(char* first, char* last, SoftExtended x, int precision) {
    const Unpacked u = Unpack(x);
    if (u.kind == Kind::NaN || u.kind == Kind::Unsupported || u.kind == Kind::Infinite) {
        std::string text = u.negative ? "-" : "";
        text += u.kind == Kind::Infinite ? "inf" : "nan";
        if (text.size() > static_cast<std::size_t>(last - first)) {
            return {last, std::errc::value_too_large};
        }
        std::memcpy(first, text.data(), text.size());
        return {first + text.size(), std::errc()};
    }
    const std::size_t wanted = static_cast<std::size_t>(std::max(precision, 0)) + 1;
    if (u.kind == Kind::Zero) {
        return WriteScientific(first, last, u.negative, std::string(wanted, '0'), 0);
    }
    // 1. All digits: value = all · 10^scale exactly.
    BigInteger exact;
    exact.MultiplyAdd(1, static_cast<std::uint32_t>(u.significand >> 32));
    exact.ShiftLeft(32);
    exact.MultiplyAdd(1, static_cast<std::uint32_t>(u.significand));
    long long scale = 0;
    if (u.exponent >= 0) {
        exact.ShiftLeft(u.exponent);
    } else {
        exact.MultiplyByPower(5, -static_cast<long long>(u.exponent));
        scale = u.exponent;
    }
    std::string all = exact.Decimal();
    long long exponent = static_cast<long long>(all.size()) - 1 + scale;
    // 2. Rounded to `wanted` digits, halves to even: the first dropped digit decides, and on a 5
    //    the digits after it (any non-zero: up) or else the parity of the last kept digit.
    if (all.size() > wanted) {
        const char firstDropped = all[wanted];
        const bool beyond = all.find_first_not_of('0', wanted + 1) != std::string::npos;
        const bool up = firstDropped > '5' ||
                        (firstDropped == '5' && (beyond || (all[wanted - 1] - '0') % 2 == 1));
        all.resize(wanted);
        if (up) {
            std::size_t i = wanted;
            while (i > 0 && all[i - 1] == '9') {
                all[--i] = '0';
            }
            if (i == 0) {
                all.insert(all.begin(), '1');  // 9.99..9 became 10.00..0
                all.pop_back();
                ++exponent;
            } else {
                ++all[i - 1];
            }
        }
    } else {
        all.append(wanted - all.size(), '0');
    }
    return WriteScientific(first, last, u.negative, all, exponent);
}

std::from_chars_result FromChars(const char* first, const char* last, SoftExtended& x) {
    // 1. digits [. digits] [e|E [+|-] digits], as std::from_chars reads the general format.
    const char* p = first;
    BigInteger digits;
    long long digitCount = 0;  // significant digits taken into `digits`
    long long fractionDigits = 0;
    bool anyDigit = false;
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    const auto take = [&](char c) {
        anyDigit = true;
        if (digitCount > 0 || c != '0') {
            digits.MultiplyAdd(10, static_cast<std::uint32_t>(c - '0'));
            ++digitCount;
        }
    };
    for (; p != last && isDigit(*p); ++p) {
        take(*p);
    }
    if (p != last && *p == '.') {
        ++p;
        for (; p != last && isDigit(*p); ++p) {
            take(*p);
            ++fractionDigits;
        }
    }
    if (!anyDigit) {
        return {first, std::errc::invalid_argument};
    }
    long long exponent = 0;
    if (p != last && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        bool negative = false;
        if (q != last && (*q == '+' || *q == '-')) {
            negative = *q == '-';
            ++q;
        }
        if (q != last && isDigit(*q)) {
            for (; q != last && isDigit(*q); ++q) {
                exponent = WithExponentDigit(exponent, *q);
            }
            exponent = negative ? -exponent : exponent;
            p = q;
        }
    }
    const std::from_chars_result consumed{p, std::errc()};
    if (digits.IsZero()) {
        x = Zero(false);
        return consumed;
    }
    // 2. value = digits·10^scale, with the leading digit at 10^(magnitude - 1). Far outside the
    //    range (the largest value is about 1.19·10^4932, half the smallest subnormal about
    //    1.8·10^-4951) the answer is known without computing.
    const long long scale = exponent - fractionDigits;
    const long long magnitude = digitCount + scale;
    if (magnitude > 4933) {
        return {p, std::errc::result_out_of_range};
    }
    if (magnitude < -4952) {
        return {p, std::errc::result_out_of_range};
    }
    SoftExtended result;
    bool exact = true;
    if (scale >= 0) {
        // 3a. An integer: its leading 128 bits, the rest sticky.
        digits.MultiplyByPower(10, scale);
        const long long length = digits.BitLength();
        const long long drop = std::max(length - 128, 0LL);
        Uint128 m = 0;
        for (long long bit = length - 1; bit >= drop; --bit) {
            m = m << 1 | (digits.Bit(bit) ? 1 : 0);
        }
        exact = !digits.AnyBelow(drop);
        result = Round(false, m, static_cast<int>(drop), !exact);
    } else {
        // 3b. digits / 10^-scale: 66 to 68 quotient bits developed one by one, remainder sticky.
        BigInteger divisor;
        divisor.MultiplyAdd(0, 1);
        divisor.MultiplyByPower(10, -scale);
        const long long shift = 67 + divisor.BitLength() - digits.BitLength();
        if (shift >= 0) {
            digits.ShiftLeft(shift);
        } else {
            divisor.ShiftLeft(-shift);
        }
        // Now 2^66 < digits / divisor < 2^68: the quotient's bits 67 down to 0.
        divisor.ShiftLeft(67);
        Uint128 q = 0;
        for (int bit = 67; bit >= 0; --bit) {
            q <<= 1;
            if (digits >= divisor) {
                digits.Subtract(divisor);
                q |= 1;
            }
            divisor.ShiftRightOne();
        }
        exact = digits.IsZero();
        result = Round(false, q, static_cast<int>(-shift), !exact);
    }
    // 4. As the C library reports it: out of range when the result overflows, or when it is
    //    below the normal range and not exact; the value is then left alone.
    const int biased = result.signExponent() & 0x7fff;
    if (biased == kMaxBiased || (biased == 0 && !exact)) {
        return {p, std::errc::result_out_of_range};
    }
    x = result;
    return consumed;
}

}  // namespace braess

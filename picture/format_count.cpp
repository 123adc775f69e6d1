#include "picture/format_count.h"

#include <charconv>
#include <system_error>

namespace braess {

namespace {

// The number of significant decimal digits a value keeps before it is written.
constexpr int kSignificantDigits = 18;

// The value rounded to kSignificantDigits decimal digits: sign, the digits d1 d2 ... d18 (d1 is
// not zero unless the value is zero) and the power of ten of d1.
struct DecimalDigits {
    bool negative = false;
    std::string digits;
    long exponent = 0;
};

// ToCharsScientific rounds correctly (halves of the last digit to even) and, unlike printf, does
// not follow the C library's locale, so its text always reads "-d.ddddddddddddddddde+XX".
bool RoundToSignificantDigits(Extended value, DecimalDigits& out) {
    char buffer[64];
    const auto [end, error] =
        ToCharsScientific(buffer, buffer + sizeof buffer, value, kSignificantDigits - 1);
    if (error != std::errc()) {
        return false;
    }
    std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
    out.negative = !text.empty() && text.front() == '-';
    if (out.negative) {
        text.remove_prefix(1);
    }
    const std::size_t marker = text.find('e');
    if (marker == std::string_view::npos) {
        return false;
    }
    std::string_view exponent = text.substr(marker + 1);
    text = text.substr(0, marker);
    out.digits.clear();
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            out.digits += c;
        }
    }
    if (out.digits.size() != kSignificantDigits) {
        return false;
    }
    if (!exponent.empty() && exponent.front() == '+') {
        exponent.remove_prefix(1);  // from_chars takes a '-' but no '+'
    }
    const auto parsed =
        std::from_chars(exponent.data(), exponent.data() + exponent.size(), out.exponent);
    return parsed.ec == std::errc() && parsed.ptr == exponent.data() + exponent.size();
}

// 1.50000000000000000E20 -> "1" + separator + "5" + "E20".
std::string ExponentForm(const DecimalDigits& decimal, std::string_view decimalSeparator) {
    std::string text = decimal.negative ? "-" : "";
    text += decimal.digits.front();
    const std::size_t last = decimal.digits.find_last_not_of('0');
    if (last != std::string::npos && last > 0) {
        text += decimalSeparator;
        text.append(decimal.digits, 1, last);
    }
    text += 'E';
    text += std::to_string(decimal.exponent);
    return text;
}

// The 18-digit decimal rounded to a whole number, halves away from zero. Working on the digits
// rather than on the binary value matters: 2750.4999999999999999 has already become 2750.5 in 18
// digits and so is written 2751, while 100000000000000000.5 has become 100000000000000000.
std::string WholeNumber(const DecimalDigits& decimal) {
    // Below 0.1 (exponent -2 or less) the first fractional digit is 0: the value rounds to zero.
    if (decimal.exponent < -1) {
        return "0";
    }
    // The exponent is below 18 here, so at least the first fractional digit is among the 18.
    const std::size_t wholeDigits = static_cast<std::size_t>(decimal.exponent + 1);
    std::string whole = decimal.digits.substr(0, wholeDigits);
    if (decimal.digits[wholeDigits] >= '5') {
        std::size_t i = whole.size();
        while (i > 0 && whole[i - 1] == '9') {
            whole[--i] = '0';
        }
        if (i == 0) {
            whole.insert(whole.begin(), '1');
        } else {
            ++whole[i - 1];
        }
    }
    if (whole.empty() || whole.find_first_not_of('0') == std::string::npos) {
        return "0";  // negative zero and everything rounding to zero go without a sign
    }
    return decimal.negative ? "-" + whole : whole;
}

}  // namespace

// Infinities and NaNs cannot reach this routine (every fault that could make one is thrown
// before); should one arrive all the same, it is written "INF", "-INF" or "NAN".
std::string FormatCount(Extended value, std::string_view decimalSeparator) {
    if (IsNan(value)) {
        return "NAN";
    }
    if (IsInf(value)) {
        return value < 0 ? "-INF" : "INF";
    }
    DecimalDigits decimal;
    if (!RoundToSignificantDigits(value, decimal)) {
        return "NAN";  // an encoding the processor does not take as a number
    }
    // Whether the exponent form is used is decided on the rounded digits:
    // 999999999999999999.75 has become 1.00000000000000000E18.
    if (decimal.exponent >= kSignificantDigits) {
        return ExponentForm(decimal, decimalSeparator);
    }
    return WholeNumber(decimal);
}

}  // namespace braess

#include "window/input_reading.h"

#include <charconv>
#include <string>
#include <system_error>

#include "model/extended.h"
#include "model/failure.h"
#include "model/stored_double.h"

namespace braess {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view TakeDigits(std::string_view text, std::size_t& position) {
    const std::size_t start = position;
    while (position < text.size() && IsDigit(text[position])) {
        ++position;
    }
    return text.substr(start, position - start);
}

void SkipSpaces(std::string_view text, std::size_t& position) {
    while (position < text.size() && text[position] == ' ') {
        ++position;
    }
}

// A coefficient's text taken apart: sign, the digits before and after the decimal separator,
// and the exponent's sign and digits (empty when there is no exponent or only its marker).
struct NumberParts {
    bool negative = false;
    std::string_view whole;
    std::string_view fraction;
    bool exponentNegative = false;
    std::string_view exponent;
};

// Spaces, sign, digits [separator digits], [E|e [sign] [digits]], spaces, nothing else; there
// must be a digit or the separator. A marker without digits counts for nothing ("5e" is 5).
bool SplitNumber(std::string_view text, std::string_view decimalSeparator, NumberParts& parts) {
    std::size_t position = 0;
    SkipSpaces(text, position);
    if (position < text.size() && (text[position] == '+' || text[position] == '-')) {
        parts.negative = text[position] == '-';
        ++position;
    }
    parts.whole = TakeDigits(text, position);
    bool separator = false;
    if (!decimalSeparator.empty() && text.substr(position).starts_with(decimalSeparator)) {
        separator = true;
        position += decimalSeparator.size();
        parts.fraction = TakeDigits(text, position);
    }
    if (parts.whole.empty() && !separator) {
        return false;
    }
    if (position < text.size() && (text[position] == 'E' || text[position] == 'e')) {
        ++position;
        if (position < text.size() && (text[position] == '+' || text[position] == '-')) {
            parts.exponentNegative = text[position] == '-';
            ++position;
        }
        parts.exponent = TakeDigits(text, position);
    }
    SkipSpaces(text, position);
    return position == text.size();
}

// Where the number's first significant digit stands: the value lies in [10^(p-1), 10^p) for the
// p returned. Only its sign is used, so the exponent is clamped far beyond the extended range.
long long DecimalMagnitude(const NumberParts& parts) {
    long long exponent = 0;
    for (const char c : parts.exponent) {
        exponent = WithExponentDigit(exponent, c);
    }
    if (parts.exponentNegative) {
        exponent = -exponent;
    }
    const std::size_t firstWhole = parts.whole.find_first_not_of('0');
    if (firstWhole != std::string_view::npos) {
        return static_cast<long long>(parts.whole.size() - firstWhole) + exponent;
    }
    const std::size_t firstFraction = parts.fraction.find_first_not_of('0');
    if (firstFraction == std::string_view::npos) {
        return -kExponentClamp;  // zero
    }
    return -static_cast<long long>(firstFraction) + exponent;
}

}  // namespace

double ReadCoefficient(std::string_view text, std::string_view decimalSeparator) {
    NumberParts parts;
    if (!SplitNumber(text, decimalSeparator, parts)) {
        throw Failure(FailureKind::NotANumber, text);
    }

    // The number is handed on in one fixed notation ("0.5e-3"): FromChars, like std::from_chars,
    // reads '.' whatever the C library's locale says.
    std::string normalized;
    normalized.reserve(parts.whole.size() + parts.fraction.size() + parts.exponent.size() + 5);
    normalized += parts.whole.empty() ? "0" : parts.whole;
    normalized += '.';
    normalized += parts.fraction.empty() ? "0" : parts.fraction;
    if (!parts.exponent.empty()) {
        normalized += parts.exponentNegative ? "e-" : "e";
        normalized += parts.exponent;
    }

    // First to extended precision, correctly rounded; only then to double, as every stored value.
    Extended magnitude = 0;
    const char* const end = normalized.data() + normalized.size();
    const auto [stop, error] = FromChars(normalized.data(), end, magnitude);
    if (error == std::errc::result_out_of_range) {
        // FromChars says "out of range" both when the value is beyond the extended range and
        // when it is too small even for an extended subnormal, and leaves the result unset.
        // The two lie thousands of decades apart, so the decimal exponent tells them apart.
        if (DecimalMagnitude(parts) > 0) {
            throw Failure(FailureKind::NotANumber, text);
        }
        magnitude = 0;  // underflow passes silently
    } else if (error != std::errc() || stop != end) {
        throw Failure(FailureKind::NotANumber, text);
    }
    return StoreDouble(parts.negative ? -magnitude : magnitude);
}

int ReadDriverCount(std::string_view text) {
    std::size_t position = 0;
    SkipSpaces(text, position);
    // from_chars takes a '-' but no '+', and no sign after the '+' either.
    if (position < text.size() && text[position] == '+') {
        ++position;
        if (position == text.size() || !IsDigit(text[position])) {
            return kUnreadableDriverCount;
        }
    }
    const char* const first = text.data() + position;
    const char* const last = text.data() + text.size();
    int value = 0;
    const auto [stop, error] = std::from_chars(first, last, value);
    if (error != std::errc() || stop != last) {
        return kUnreadableDriverCount;
    }
    return value;
}

}  // namespace braess

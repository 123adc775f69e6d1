// FormatCount writes a finite value either as a whole number (no leading zeros, no "-0") below
// 10^18 or in the exponent form from there on, and nothing else. Input: one byte choosing the
// separator, then the ten bytes of an extended-precision value.

#include <cmath>
#include <string>

#include "fuzz_check.h"
#include "fuzz_input.h"
#include "picture/format_count.h"

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsWholeNumber(std::string_view s) {
    if (!s.empty() && s.front() == '-') {
        s.remove_prefix(1);
        if (s == "0") {
            return false;
        }
    }
    if (s.empty() || s.size() > 18 || (s.size() > 1 && s.front() == '0')) {
        return false;
    }
    for (const char c : s) {
        if (!IsDigit(c)) {
            return false;
        }
    }
    return true;
}

// -?D(SEP D* [1-9])?E-?[1-9]D*, at most 18 significant digits.
bool IsExponentForm(std::string_view s, std::string_view separator) {
    if (!s.empty() && s.front() == '-') {
        s.remove_prefix(1);
    }
    if (s.empty() || s.front() < '1' || s.front() > '9') {
        return false;
    }
    s.remove_prefix(1);
    int digits = 1;
    if (s.substr(0, separator.size()) == separator) {
        s.remove_prefix(separator.size());
        char last = 0;
        while (!s.empty() && IsDigit(s.front())) {
            last = s.front();
            ++digits;
            s.remove_prefix(1);
        }
        if (last == 0 || last == '0') {
            return false;
        }
    }
    if (digits > 18 || s.empty() || s.front() != 'E') {
        return false;
    }
    s.remove_prefix(1);
    if (!s.empty() && s.front() == '-') {
        s.remove_prefix(1);
    }
    if (s.empty() || s.front() == '0') {
        return false;
    }
    for (const char c : s) {
        if (!IsDigit(c)) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    braess::fuzz::FuzzInput input(data, size);
    const std::string_view separator = braess::fuzz::SeparatorFor(input.Take<std::uint8_t>());
    const long double value = input.Take<long double>(10);
    if (!std::isfinite(value)) {
        return 0;
    }
    const std::string text = braess::FormatCount(value, separator);
    if (std::fabs(value) < 1e17L) {
        FUZZ_CHECK(IsWholeNumber(text));
    } else if (std::fabs(value) >= 1e18L) {
        FUZZ_CHECK(IsExponentForm(text, separator));
    } else {
        FUZZ_CHECK(IsWholeNumber(text) || IsExponentForm(text, separator));
    }
    return 0;
}

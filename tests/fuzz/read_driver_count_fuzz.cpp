// ReadDriverCount never throws; whatever it returns other than the fallback 50 is the whole
// number the text spells, as an independent parse reads it.

#include <charconv>
#include <cstdint>

#include "fuzz_check.h"
#include "fuzz_input.h"
#include "window/input_reading.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = braess::fuzz::FuzzInput(data, size).Rest();
    const int value = braess::ReadDriverCount(text);

    // Independent reading: blanks, an optional sign, digits to the end, within 32 bits.
    std::string_view rest = text;
    while (!rest.empty() && rest.front() == ' ') {
        rest.remove_prefix(1);
    }
    bool negative = false;
    if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
        negative = rest.front() == '-';
        rest.remove_prefix(1);
    }
    std::int64_t magnitude = 0;
    bool whole = !rest.empty();
    for (const char c : rest) {
        if (c < '0' || c > '9') {
            whole = false;
            break;
        }
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > 2147483648LL) {
            whole = false;
            break;
        }
    }
    const std::int64_t expected = negative ? -magnitude : magnitude;
    if (whole && expected >= INT32_MIN && expected <= INT32_MAX) {
        FUZZ_CHECK(value == expected);
    } else {
        FUZZ_CHECK(value == 50);
    }
    return 0;
}

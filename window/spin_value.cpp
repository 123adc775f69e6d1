#include "window/spin_value.h"

#include <algorithm>

#include "model/failure.h"
#include "window/input_reading.h"

namespace braess {

int BringIntoRange(long long value, int min, int max) {
    return static_cast<int>(std::clamp<long long>(value, min, max));
}

std::string SteppedCountText(std::string_view text, int delta, int min, int max) {
    // In 64 bits: the text may read as 2147483647, and a step beyond it must still land on max.
    const long long stepped = static_cast<long long>(ReadDriverCount(text)) + delta;
    return std::to_string(BringIntoRange(stepped, min, max));
}

std::string SettledCountText(std::string_view text, int min, int max) {
    return std::to_string(BringIntoRange(ReadDriverCount(text), min, max));
}

std::string WrittenCountText(std::string_view text) {
    return std::to_string(ReadDriverCount(text));
}

bool IsCountCharacter(char32_t c) {
    return (c >= U'0' && c <= U'9') || c == U'+' || c == U'-';
}

bool IsLocaleNumber(std::string_view text, std::string_view decimalSeparator) {
    try {
        ReadCoefficient(text, decimalSeparator);
        return true;
    } catch (const Failure& failure) {
        // Reading overflows only for a well-formed number that merely does not fit a double;
        // a failure of any other kind means the text is no number at all.
        return failure.kind() == FailureKind::Overflow;
    }
}

}  // namespace braess

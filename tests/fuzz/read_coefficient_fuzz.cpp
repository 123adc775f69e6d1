// ReadCoefficient either returns a finite double or fails as no number or as an overflow, each
// with its message.
// Input: one byte choosing the decimal separator, then the text.

#include <cmath>
#include <string>

#include "fuzz_check.h"
#include "fuzz_input.h"
#include "model/failure.h"
#include "window/input_reading.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    braess::fuzz::FuzzInput input(data, size);
    const std::string_view separator = braess::fuzz::SeparatorFor(input.Take<std::uint8_t>());
    const std::string_view text = input.Rest();
    try {
        const double value = braess::ReadCoefficient(text, separator);
        FUZZ_CHECK(std::isfinite(value));
    } catch (const braess::Failure& failure) {
        // The whole message, a text with NUL bytes included.
        const std::string& message = failure.message();
        switch (failure.kind()) {
            case braess::FailureKind::NotANumber:
                FUZZ_CHECK(message ==
                           braess::FailureMessage(braess::FailureKind::NotANumber, text));
                FUZZ_CHECK(failure.text() == text);
                break;
            case braess::FailureKind::Overflow:
                FUZZ_CHECK(message == braess::kOverflowMessage);
                break;
            default:
                FUZZ_CHECK(false);
        }
    }
    return 0;
}

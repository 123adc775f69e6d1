/*
 * Maps a failure kind to its German message, a fixed constant except where the text read is
 * quoted.
 */
#include "model/failure.h"

namespace braess {

std::string FailureMessage(FailureKind kind, std::string_view text) {
    switch (kind) {
        case FailureKind::DivisionByZero:
            return kDivisionByZeroMessage;
        case FailureKind::InvalidOperation:
            return kInvalidOperationMessage;
        case FailureKind::Overflow:
            return kOverflowMessage;
        case FailureKind::NotANumber:
            break;
    }
    std::string message = "'";
    // Appended by length, so embedded NUL characters stay in the message.
    message += text;
    message += "' ist kein gültiger Gleitkommawert";
    return message;
}

}  // namespace braess

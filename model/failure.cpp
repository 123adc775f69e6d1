#include "model/failure.h"

namespace braess {

std::string NotAFloatMessage(std::string_view text) {
    std::string message = "'";
    message += text;
    message += "' ist kein gültiger Gleitkommawert";
    return message;
}

}  // namespace braess

#pragma once
// The failures a refresh can end in. Each is thrown as braess::Failure whose what() is the
// German message shown (without the full stop the error box adds).

#include <stdexcept>
#include <string>
#include <string_view>

namespace braess {

inline constexpr const char* kDivisionByZeroMessage = "Gleitkommadivision durch Null";
inline constexpr const char* kInvalidOperationMessage = "Ungültige Gleitkommaoperation";
inline constexpr const char* kOverflowMessage = "Gleitkommaüberlauf";

class Failure : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// "'abc' ist kein gültiger Gleitkommawert" for the text "abc".
std::string NotAFloatMessage(std::string_view text);

}  // namespace braess

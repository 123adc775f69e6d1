#pragma once
// The failures a refresh can end in. Each is thrown as braess::Failure: its kind says what went
// wrong, its what() is the German message shown (without the full stop the error box adds).

#include <stdexcept>
#include <string>
#include <string_view>

namespace braess {

enum class FailureKind {
    DivisionByZero,    // x / 0 with x != 0
    InvalidOperation,  // 0 / 0
    Overflow,          // a result beyond the double range
    NotANumber,        // a text that is no number, or one beyond the extended range
};

inline constexpr const char* kDivisionByZeroMessage = "Gleitkommadivision durch Null";
inline constexpr const char* kInvalidOperationMessage = "Ungültige Gleitkommaoperation";
inline constexpr const char* kOverflowMessage = "Gleitkommaüberlauf";

// The message of a failure of that kind; text is the text that was read, used by NotANumber
// alone: Overflow -> "Gleitkommaüberlauf";
// NotANumber, "abc" -> "'abc' ist kein gültiger Gleitkommawert".
std::string FailureMessage(FailureKind kind, std::string_view text = {});

class Failure : public std::runtime_error {
  public:
    // Failure(FailureKind::Overflow).what() -> "Gleitkommaüberlauf".
    explicit Failure(FailureKind kind, std::string_view text = {})
        : std::runtime_error(FailureMessage(kind, text)), kind_(kind) {}

    FailureKind kind() const noexcept { return kind_; }

  private:
    FailureKind kind_;
};

}  // namespace braess

#pragma once
// The failures a refresh can end in. Each is thrown as braess::Failure: its kind says what went
// wrong, its message() is the German message shown (without the full stop the error box adds).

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
    // Failure(FailureKind::Overflow).message() -> "Gleitkommaüberlauf".
    explicit Failure(FailureKind kind, std::string_view text = {})
        : Failure(kind, kind == FailureKind::NotANumber ? text : std::string_view{},
                  FailureMessage(kind, text)) {}

    FailureKind kind() const noexcept { return kind_; }
    // The text that was read, as read, for NotANumber; empty for the other kinds.
    const std::string& text() const noexcept { return text_; }
    // The whole message, NUL characters included: a text "1\0x" gives "'1\0x' ist kein ...",
    // where what(), a C string, ends at the NUL.
    const std::string& message() const noexcept { return message_; }

  private:
    Failure(FailureKind kind, std::string_view text, const std::string& message)
        : std::runtime_error(message), kind_(kind), text_(text), message_(message) {}

    FailureKind kind_;
    std::string text_;
    std::string message_;
};

}  // namespace braess

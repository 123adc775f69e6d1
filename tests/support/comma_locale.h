#pragma once
// Switches the C library's numeric locale to one whose decimal separator is a comma, as the
// window toolkit does for a German user, and back again at the end of the scope.

#include <clocale>
#include <string>

namespace braess::test {

class CommaNumericLocale {
  public:
    CommaNumericLocale() {
        const char* current = std::setlocale(LC_NUMERIC, nullptr);
        previous_ = current != nullptr ? current : "C";
        for (const char* name :
             {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8", "fr_FR.utf8"}) {
            if (std::setlocale(LC_NUMERIC, name) != nullptr &&
                std::string(std::localeconv()->decimal_point) == ",") {
                active_ = true;
                return;
            }
        }
        std::setlocale(LC_NUMERIC, previous_.c_str());
    }
    ~CommaNumericLocale() { std::setlocale(LC_NUMERIC, previous_.c_str()); }
    CommaNumericLocale(const CommaNumericLocale&) = delete;
    CommaNumericLocale& operator=(const CommaNumericLocale&) = delete;

    // False when the machine has no such locale installed.
    bool active() const { return active_; }

  private:
    std::string previous_;
    bool active_ = false;
};

}  // namespace braess::test

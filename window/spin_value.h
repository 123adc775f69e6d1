#pragma once
// The driver-count field's rules on its text: stepping, settling on leaving, which typed
// characters enter, and which pasted texts stay. Standard library only.

#include <string>
#include <string_view>

namespace braess {

// The value brought into [min, max]. 7 -> 50, 25000 -> 20000, 6000 -> 6000 (for 50..20000).
int BringIntoRange(long long value, int min, int max);

// The text after one step: the value the text reads as (ReadDriverCount) plus delta, brought
// into [min, max], in plain digits. "7" +50 -> "57", "20000" +50 -> "20000", "" -50 -> "50",
// "2147483647" +50 -> "20000".
std::string SteppedCountText(std::string_view text, int delta, int min, int max);

// The text the field is left with: the value the text reads as, brought into [min, max].
// "" -> "50", "+7000" -> "7000", "7" -> "50", "25000" -> "20000".
std::string SettledCountText(std::string_view text, int min, int max);

// The value written back for the text, as it reads, without a range: "+7" -> "7", "" -> "50".
std::string WrittenCountText(std::string_view text);

// Whether a typed character may enter the field: the digits, '+' and '-'. '7' -> true,
// 'a' -> false, ',' -> false.
bool IsCountCharacter(char32_t c);

// Whether the text is a number in the locale notation with the given decimal separator (the
// grammar of ReadCoefficient). A number beyond the double range still is one ("1E400");
// "1,5" with "," -> true, "1.5" with "," -> false, "abc" -> false, "" -> false.
bool IsLocaleNumber(std::string_view text, std::string_view decimalSeparator);

}  // namespace braess

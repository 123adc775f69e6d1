#pragma once
// BigInteger, the exact non-negative integers of SoftExtended's decimal conversions: as many
// 32-bit limbs as the value needs. A call outside a routine's stated domain (a zero divisor, a
// negative count, a subtrahend larger than the value) throws std::invalid_argument instead of
// computing garbage.
//   BigInteger n; n.MultiplyAdd(1, 5); n.MultiplyByPower(10, 20); n.Decimal() ->
//   "500000000000000000000"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace braess {

class BigInteger {
  public:
    bool IsZero() const { return limbs_.empty(); }

    // *this = *this·factor + addend.
    void MultiplyAdd(std::uint32_t factor, std::uint32_t addend);
    // *this /= divisor, rounded down; returns the remainder. divisor is not 0.
    std::uint32_t DivideSmall(std::uint32_t divisor);
    // *this ·= base^exponent; base at least 2, exponent not negative.
    void MultiplyByPower(std::uint32_t base, long long exponent);
    // *this ·= 2^bits; bits not negative.
    void ShiftLeft(long long bits);
    // *this /= 2, rounded down.
    void ShiftRightOne();
    // The number of bits up to the leading one: 0 for zero, 1 for one, 33 for 2^32.
    long long BitLength() const;
    // The bit of weight 2^index; index not negative.
    bool Bit(long long index) const;
    // Whether any bit below 2^index is set; index not negative.
    bool AnyBelow(long long index) const;
    // *this -= other; other is at most *this.
    void Subtract(const BigInteger& other);
    // All decimal digits, most significant first ("0" for zero).
    std::string Decimal() const;

    friend bool operator>=(const BigInteger& a, const BigInteger& b);

  private:
    // DivideSmall without its check, inline so that a constant divisor becomes a multiplication.
    std::uint32_t DivideBy(std::uint32_t divisor) {
        std::uint64_t remainder = 0;
        for (std::size_t i = limbs_.size(); i-- > 0;) {
            const std::uint64_t current = remainder << 32 | limbs_[i];
            limbs_[i] = static_cast<std::uint32_t>(current / divisor);
            remainder = current % divisor;
        }
        Trim();
        return static_cast<std::uint32_t>(remainder);
    }
    void Trim();

    std::vector<std::uint32_t> limbs_;  // least significant first, no leading zero limbs
};

}  // namespace braess

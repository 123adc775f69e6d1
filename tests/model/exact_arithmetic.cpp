/*
 * Holds integers of any size as 32-bit limbs and builds exact binary numbers from them as sign,
 * magnitude and exponent. Doubles, extended values and integers are unpacked into that form, and
 * sums, differences and products stay exact by letting the magnitude grow. Precision is dropped in
 * one place, RoundToFormat; a quotient, which may have no finite binary form, is first reduced to
 * enough bits plus a marker and then passes through it. Packing back into a double or extended
 * value refuses anything that would need rounding, so callers round first. No state is kept
 * between calls.
 */
#include "exact_arithmetic.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <stdexcept>

namespace braess_test {

// ----- Natural -----

Natural::Natural(std::uint64_t value) {
    // Both halves are stored even when the high one is zero; Trim then restores the canonical
    // form. 5 becomes {5, 0} and then {5}, and 0 ends with no limbs.
    limbs_ = {static_cast<std::uint32_t>(value), static_cast<std::uint32_t>(value >> 32)};
    Trim();
}

// Must run after every operation that may leave a zero top limb: IsZero tests for an empty vector,
// BitLength reads the top limb, and Compare decides by limb count first.
void Natural::Trim() {
    while (!limbs_.empty() && limbs_.back() == 0) {
        limbs_.pop_back();
    }
}

std::int64_t Natural::BitLength() const {
    if (limbs_.empty()) {
        return 0;
    }
    // The limbs below the top one count 32 bits each, and the top limb adds only its used bits.
    // For 2^32 the limbs are {0, 1}, giving 32 + 1 = 33.
    return static_cast<std::int64_t>(limbs_.size() - 1) * 32 + std::bit_width(limbs_.back());
}

// Positions outside the stored limbs read as 0, so a caller may ask for a bit far above the
// number's length.
bool Natural::Bit(std::int64_t index) const {
    if (index < 0) {
        return false;
    }
    const auto limb = static_cast<std::size_t>(index / 32);
    return limb < limbs_.size() && ((limbs_[limb] >> (index % 32)) & 1u) != 0;
}

// Whole limbs are tested first, then the low part of the next one. For count 40 that is all of
// limb 0 and the lowest 8 bits of limb 1. Bits past the stored limbs count as zero.
bool Natural::AnyBitBelow(std::int64_t count) const {
    if (count <= 0) {
        return false;
    }
    const auto whole = static_cast<std::size_t>(count / 32);
    for (std::size_t i = 0; i < std::min(whole, limbs_.size()); ++i) {
        if (limbs_[i] != 0) {
            return true;
        }
    }
    const int rest = static_cast<int>(count % 32);
    return rest != 0 && whole < limbs_.size() && (limbs_[whole] & ((1u << rest) - 1)) != 0;
}

std::int64_t Natural::TrailingZeros() const {
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
        if (limbs_[i] != 0) {
            return static_cast<std::int64_t>(i) * 32 + std::countr_zero(limbs_[i]);
        }
    }
    // Zero has no lowest set bit, so callers have to handle it before asking, as Normalized does.
    throw std::logic_error("TrailingZeros of zero");
}

// Needs bits >= 0, since the count is turned into an unsigned limb offset.
Natural Natural::ShiftedLeft(std::int64_t bits) const {
    if (IsZero() || bits == 0) {
        return *this;
    }
    const auto whole = static_cast<std::size_t>(bits / 32);
    const int rest = static_cast<int>(bits % 32);
    Natural result;
    // One spare limb takes the bits pushed out of the top one; Trim removes it when it stays zero.
    result.limbs_.assign(whole + limbs_.size() + 1, 0);
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
        // Widening to 64 bits keeps the bits that cross into the next limb. Shifting 2^31 left by
        // 33 gives whole = 1 and rest = 1; the widened value is 2^32, so limb 1 stays 0 and limb 2
        // becomes 1, which is 2^64.
        const std::uint64_t shifted = static_cast<std::uint64_t>(limbs_[i]) << rest;
        result.limbs_[whole + i] |= static_cast<std::uint32_t>(shifted);
        result.limbs_[whole + i + 1] |= static_cast<std::uint32_t>(shifted >> 32);
    }
    result.Trim();
    return result;
}

Natural Natural::ShiftedRight(std::int64_t bits) const {
    const auto whole = static_cast<std::size_t>(bits / 32);
    // Every stored bit is shifted out. This also covers a zero number, which has no limbs.
    if (whole >= limbs_.size()) {
        return Natural();
    }
    const int rest = static_cast<int>(bits % 32);
    Natural result;
    result.limbs_.assign(limbs_.size() - whole, 0);
    for (std::size_t i = 0; i < result.limbs_.size(); ++i) {
        // Two neighbouring limbs are joined so that the low bits of the upper one move down into
        // the result limb; the cast then cuts off what belongs to the next limb.
        std::uint64_t pair = limbs_[whole + i];
        if (whole + i + 1 < limbs_.size()) {
            pair |= static_cast<std::uint64_t>(limbs_[whole + i + 1]) << 32;
        }
        result.limbs_[i] = static_cast<std::uint32_t>(pair >> rest);
    }
    result.Trim();
    return result;
}

std::uint64_t Natural::ToUint64() const {
    if (limbs_.size() > 2) {
        throw std::logic_error("Natural too large for 64 bits");
    }
    std::uint64_t value = 0;
    for (std::size_t i = limbs_.size(); i-- > 0;) {
        value = (value << 32) | limbs_[i];
    }
    return value;
}

Natural operator+(const Natural& a, const Natural& b) {
    Natural result;
    const std::size_t size = std::max(a.limbs_.size(), b.limbs_.size());
    result.limbs_.resize(size + 1);
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < size; ++i) {
        // Starting from the 64-bit carry makes the whole sum 64-bit. Its maximum, 2 * (2^32 - 1) +
        // 1, fits, so the carry is 0 or 1.
        const std::uint64_t sum = carry + (i < a.limbs_.size() ? a.limbs_[i] : 0u) +
                                  (i < b.limbs_.size() ? b.limbs_[i] : 0u);
        result.limbs_[i] = static_cast<std::uint32_t>(sum);
        carry = sum >> 32;
    }
    result.limbs_[size] = static_cast<std::uint32_t>(carry);
    result.Trim();
    return result;
}

Natural operator-(const Natural& a, const Natural& b) {
    // With a >= b ensured here, the last borrow is 0 and can be ignored after the loop.
    if (Compare(a, b) < 0) {
        throw std::logic_error("negative Natural");
    }
    Natural result;
    result.limbs_.resize(a.limbs_.size());
    std::int64_t borrow = 0;
    for (std::size_t i = 0; i < a.limbs_.size(); ++i) {
        // Signed 64-bit arithmetic lets the limb difference go negative, down to -2^32. In 2^32 -
        // 1 the low limb gives -1, stored as 0xFFFFFFFF with a borrow, and the high limb becomes 0
        // and is trimmed.
        std::int64_t difference = static_cast<std::int64_t>(a.limbs_[i]) - borrow -
                                  (i < b.limbs_.size() ? b.limbs_[i] : 0);
        borrow = difference < 0 ? 1 : 0;
        if (difference < 0) {
            difference += std::int64_t{1} << 32;
        }
        result.limbs_[i] = static_cast<std::uint32_t>(difference);
    }
    result.Trim();
    return result;
}

Natural operator*(const Natural& a, const Natural& b) {
    Natural result;
    if (a.IsZero() || b.IsZero()) {
        return result;
    }
    result.limbs_.assign(a.limbs_.size() + b.limbs_.size(), 0);
    for (std::size_t i = 0; i < a.limbs_.size(); ++i) {
        std::uint64_t carry = 0;
        for (std::size_t j = 0; j < b.limbs_.size(); ++j) {
            // This cannot overflow: (2^32 - 1)^2 + 2 * (2^32 - 1) is exactly 2^64 - 1, the largest
            // 64-bit value.
            const std::uint64_t product = static_cast<std::uint64_t>(a.limbs_[i]) * b.limbs_[j] +
                                          result.limbs_[i + j] + carry;
            result.limbs_[i + j] = static_cast<std::uint32_t>(product);
            carry = product >> 32;
        }
        // Plain assignment is enough, because earlier rows reach at most one limb below this one.
        result.limbs_[i + b.limbs_.size()] = static_cast<std::uint32_t>(carry);
    }
    result.Trim();
    return result;
}

int Compare(const Natural& a, const Natural& b) {
    if (a.limbs_.size() != b.limbs_.size()) {
        return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
    }
    // Equal limb counts leave the highest differing limb to decide, so the scan runs from the top
    // down.
    for (std::size_t i = a.limbs_.size(); i-- > 0;) {
        if (a.limbs_[i] != b.limbs_[i]) {
            return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
        }
    }
    return 0;
}

// ----- Dyadic -----

namespace {

// Moves trailing zero bits into the exponent, so that equal values look alike and stay small.
Dyadic Normalized(Dyadic value) {
    // Zero gets exponent 0 whatever it came from, but its sign is left alone. Otherwise 12 * 2^0
    // becomes 3 * 2^2.
    if (value.magnitude.IsZero()) {
        value.exponent = 0;
        return value;
    }
    const std::int64_t zeros = value.magnitude.TrailingZeros();
    value.magnitude = value.magnitude.ShiftedRight(zeros);
    value.exponent += zeros;
    return value;
}

}  // namespace

Dyadic FromDouble(double value) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const bool negative = (bits >> 63) != 0;
    const auto field = static_cast<std::int64_t>((bits >> 52) & 0x7FF);
    std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    if (field == 0x7FF) {
        throw std::logic_error("FromDouble: not finite");
    }
    std::int64_t exponent = -1074;  // subnormal: fraction · 2^-1074
    if (field != 0) {
        fraction |= std::uint64_t{1} << 52;
        // 1075 is the bias 1023 plus the 52 fraction bits, since the significand is taken as an
        // integer. For 0.75 the field is 1022 and the significand 3 * 2^51, so the exponent is -53
        // and the value normalizes to 3 * 2^-2.
        exponent = field - 1075;
    }
    return Normalized(Dyadic{negative, Natural(fraction), exponent});
}

namespace {

// The x87 layout from either representation of Extended; on x86 long double holds it in its
// first 10 bytes.
[[maybe_unused]] ExtendedBits Layout(long double value) {
    ExtendedBits bits{};
    std::memcpy(&bits.significand, &value, 8);
    std::memcpy(&bits.signExponent, reinterpret_cast<const char*>(&value) + 8, 2);
    return bits;
}
[[maybe_unused]] void Assign(ExtendedBits bits, long double& value) {
    value = 0;
    std::memcpy(&value, &bits.significand, 8);
    std::memcpy(reinterpret_cast<char*>(&value) + 8, &bits.signExponent, 2);
}
[[maybe_unused]] ExtendedBits Layout(braess::SoftExtended value) {
    return ExtendedBits{value.signExponent(), value.significand()};
}
[[maybe_unused]] void Assign(ExtendedBits bits, braess::SoftExtended& value) {
    value = braess::SoftExtended::FromBits(bits.signExponent, bits.significand);
}

}  // namespace

// The type behind braess::Extended selects the matching Layout overload here and the matching
// Assign overload in FromBits; the pair for the other representation then goes uncalled.
ExtendedBits BitsOf(braess::Extended value) {
    return Layout(value);
}

braess::Extended FromBits(ExtendedBits bits) {
    braess::Extended value{};
    Assign(bits, value);
    return value;
}

Dyadic FromExtended(braess::Extended value) {
    // x87 extended: 64-bit significand with explicit integer bit, 15 exponent bits and the sign.
    const ExtendedBits bits = BitsOf(value);
    const std::uint64_t significand = bits.significand;
    const unsigned top = bits.signExponent;
    const bool negative = (top & 0x8000u) != 0;
    const auto field = static_cast<std::int64_t>(top & 0x7FFFu);
    if (field == 0x7FFF) {
        throw std::logic_error("FromExtended: not finite");
    }
    // Field 0 has the same scale as field 1, and the integer bit is stored explicitly, so no bit
    // is added as in FromDouble. For 1.0 the field is 16383 and the significand 2^63, giving
    // exponent -63.
    const std::int64_t exponent = (field == 0 ? 1 : field) - 16383 - 63;
    return Normalized(Dyadic{negative, Natural(significand), exponent});
}

Dyadic FromInteger(std::int64_t value) {
    const bool negative = value < 0;
    // Negating in unsigned arithmetic also works for the smallest int64 value, whose magnitude
    // 2^63 has no signed counterpart.
    const std::uint64_t magnitude =
        negative ? std::uint64_t{0} - static_cast<std::uint64_t>(value) : value;
    return Normalized(Dyadic{negative, Natural(magnitude), 0});
}

bool IsZero(const Dyadic& value) {
    return value.magnitude.IsZero();
}

Dyadic Negated(Dyadic value) {
    value.negative = !value.negative;
    return value;
}

Dyadic ExactSum(const Dyadic& a, const Dyadic& b) {
    if (IsZero(a) && IsZero(b)) {
        return Dyadic{a.negative && b.negative, Natural(), 0};
    }
    // Both magnitudes are scaled to the smaller exponent, which only ever shifts left and so loses
    // nothing. 3 * 2^-2 + 1 * 2^-1 becomes (3 + 2) * 2^-2 = 1.25. Exponents far apart make long
    // intermediate numbers.
    const std::int64_t exponent = std::min(a.exponent, b.exponent);
    const Natural ma = a.magnitude.ShiftedLeft(a.exponent - exponent);
    const Natural mb = b.magnitude.ShiftedLeft(b.exponent - exponent);
    if (a.negative == b.negative) {
        return Normalized(Dyadic{a.negative, ma + mb, exponent});
    }
    // With opposite signs the smaller magnitude is taken from the larger, as Natural cannot go
    // negative, and the result takes the sign of the larger.
    const int order = Compare(ma, mb);
    if (order == 0) {
        return Dyadic{false, Natural(), 0};  // x + (-x) is +0 under round to nearest
    }
    if (order > 0) {
        return Normalized(Dyadic{a.negative, ma - mb, exponent});
    }
    return Normalized(Dyadic{b.negative, mb - ma, exponent});
}

Dyadic ExactDifference(const Dyadic& a, const Dyadic& b) {
    // Flipping the sign of b also settles zeros: +0 - +0 becomes +0 + -0 = +0, and -0 - +0 becomes
    // -0 + -0 = -0.
    return ExactSum(a, Negated(b));
}

Dyadic ExactProduct(const Dyadic& a, const Dyadic& b) {
    return Normalized(
        Dyadic{a.negative != b.negative, a.magnitude * b.magnitude, a.exponent + b.exponent});
}

int CompareValues(const Dyadic& a, const Dyadic& b) {
    const Dyadic difference = ExactDifference(a, b);
    if (IsZero(difference)) {
        return 0;
    }
    return difference.negative ? -1 : 1;
}

Rounded RoundToFormat(const Dyadic& exact, Format format) {
    if (IsZero(exact)) {
        return Rounded{exact, false};
    }
    // The value lies in [2^top, 2^(top + 1)). Its quantum (the weight of the last kept bit) is
    // 2^(top - precision + 1) for a normal number and 2^(minExponent - precision + 1) below.
    const std::int64_t top = exact.exponent + exact.magnitude.BitLength() - 1;
    // Taking the larger of top and minExponent stops the quantum from shrinking below the normal
    // range, which gives subnormal numbers their fewer bits. In kDouble it never falls below
    // 2^-1074.
    const std::int64_t quantum =
        std::max(top, std::int64_t{format.minExponent}) - (format.precision - 1);
    Dyadic result = exact;
    // If the quantum is no larger than the value's own last bit, the value already fits the
    // precision and is kept as it is.
    if (quantum > exact.exponent) {
        const std::int64_t dropped = quantum - exact.exponent;
        Natural kept = exact.magnitude.ShiftedRight(dropped);
        const bool half = exact.magnitude.Bit(dropped - 1);
        const bool sticky = exact.magnitude.AnyBitBelow(dropped - 1);
        // Exactly half goes up only from an odd kept value. In kDouble, 2^53 + 1 has quantum 2 and
        // an even kept part, so it falls to 2^53; 2^53 + 3 has an odd one and rises to 2^53 + 4.
        if (half && (sticky || kept.Bit(0))) {
            kept = kept + Natural(1);
        }
        result = Normalized(Dyadic{exact.negative, kept, quantum});
    }
    // Tested after rounding, because a carry can lift the value to the next power of two. 2^1024 -
    // 2^970 keeps 2^53 - 1, rounds up to 2^53 and reaches 2^1024, past maxExponent.
    const bool overflow =
        !IsZero(result) && result.exponent + result.magnitude.BitLength() - 1 > format.maxExponent;
    return Rounded{result, overflow};
}

Rounded RoundedQuotient(const Dyadic& a, const Dyadic& b, Format format) {
    if (IsZero(b)) {
        throw std::logic_error("RoundedQuotient: zero divisor");
    }
    const bool negative = a.negative != b.negative;
    if (IsZero(a)) {
        return Rounded{Dyadic{negative, Natural(), 0}, false};
    }
    // Scale the dividend so that the integer quotient has at least precision + 4 bits, divide
    // exactly with a remainder, and put a 1 below the quotient's last bit when the remainder is
    // not zero. The value so formed lies strictly between the same two multiples of the
    // quotient's last bit as the true quotient, so it rounds to the same result in any format of
    // at most precision + 2 bits.
    const std::int64_t shift = std::max<std::int64_t>(
        0, format.precision + 4 + b.magnitude.BitLength() - a.magnitude.BitLength());
    // For 1 / 3 in kDouble the shift is 53 + 4 + 2 - 1 = 58. The quotient of 2^58 by 3 then has 57
    // bits and leaves remainder 1, so the marker bit is set.
    Natural remainder = a.magnitude.ShiftedLeft(shift);
    Natural quotient;
    // Binary long division from the highest possible quotient bit down. Before each step the
    // remainder is below twice the step, so one subtraction at most is needed and the final
    // remainder is below the divisor.
    for (std::int64_t i = remainder.BitLength() - b.magnitude.BitLength(); i >= 0; --i) {
        const Natural step = b.magnitude.ShiftedLeft(i);
        if (Compare(remainder, step) >= 0) {
            remainder = remainder - step;
            quotient = quotient + Natural(1).ShiftedLeft(i);
        }
    }
    Natural marked = quotient.ShiftedLeft(1);
    if (!remainder.IsZero()) {
        marked = marked + Natural(1);
    }
    // The exponent takes back the dividend's scaling by shift and one more for the marker bit.
    return RoundToFormat(Normalized(Dyadic{negative, marked, a.exponent - b.exponent - shift - 1}),
                         format);
}

double ToDouble(const Dyadic& value) {
    const Rounded check = RoundToFormat(value, kDouble);
    // Rounding must leave the value unchanged; otherwise the conversion would silently round a
    // second time.
    if (check.overflow || CompareValues(check.value, value) != 0) {
        throw std::logic_error("ToDouble: not a double");
    }
    // Assemble the bits: the magnitude has at most 53 bits.
    std::uint64_t bits = value.negative ? std::uint64_t{1} << 63 : 0;
    if (!IsZero(value)) {
        const std::int64_t top = value.exponent + value.magnitude.BitLength() - 1;
        if (top >= -1022) {
            // Moves the leading bit to position 52, where the mask below drops it because a double
            // implies it. This needs a magnitude without surplus trailing zeros, as Normalized
            // leaves it. 11 * 2^-2 has top 1, is shifted by 49 and gets field 1024.
            const std::uint64_t significand =
                value.magnitude.ShiftedLeft(52 - (value.magnitude.BitLength() - 1)).ToUint64();
            bits |= static_cast<std::uint64_t>(top + 1023) << 52;
            bits |= significand & ((std::uint64_t{1} << 52) - 1);
        } else {
            // A subnormal double is its fraction times 2^-1074 with field 0, so the magnitude is
            // only scaled to that unit; 2^-1074 itself gives the bits 1.
            bits |= value.magnitude.ShiftedLeft(value.exponent + 1074).ToUint64();
        }
    }
    return std::bit_cast<double>(bits);
}

braess::Extended ToExtended(const Dyadic& value) {
    const Rounded check = RoundToFormat(value, kExtended);
    if (check.overflow || CompareValues(check.value, value) != 0) {
        throw std::logic_error("ToExtended: not an extended value");
    }
    std::uint64_t significand = 0;
    unsigned top16 = value.negative ? 0x8000u : 0;
    if (!IsZero(value)) {
        const std::int64_t top = value.exponent + value.magnitude.BitLength() - 1;
        if (top < -16382) {
            throw std::logic_error("ToExtended: subnormal values are not needed here");
        }
        // The leading bit goes to position 63 and stays there, since this format stores it. 1
        // becomes significand 2^63 with field 16383; a zero skips this block and keeps only its
        // sign.
        significand =
            value.magnitude.ShiftedLeft(63 - (value.magnitude.BitLength() - 1)).ToUint64();
        top16 |= static_cast<unsigned>(top + 16383);
    }
    return FromBits(ExtendedBits{static_cast<std::uint16_t>(top16), significand});
}

}  // namespace braess_test

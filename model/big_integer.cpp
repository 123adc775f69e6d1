/*
 * Arithmetic on whole numbers from 0 up, of no fixed size, held in limbs_ as 32-bit digits with
 * the lowest first. The top limb is kept non-zero and zero has no limbs, which BitLength and the
 * comparison rely on. Operations that can leave zero limbs on top therefore end in Trim. The
 * changing operations work in place, and an argument that fails its check throws
 * std::invalid_argument before the value is touched.
 */
#include "model/big_integer.h"

#include <bit>
#include <cstddef>
#include <stdexcept>

namespace braess {

namespace {

void Require(bool condition, const char* what) {
    if (!condition) {
        throw std::invalid_argument(what);
    }
}

}  // namespace

void BigInteger::MultiplyAdd(std::uint32_t factor, std::uint32_t addend) {
    std::uint64_t carry = addend;
    for (std::uint32_t& limb : limbs_) {
        // Cannot overflow: (2^32 - 1)^2 + (2^32 - 1) is still below 2^64, so the carry always fits
        // 32 bits.
        const std::uint64_t product = std::uint64_t{limb} * factor + carry;
        limb = static_cast<std::uint32_t>(product);
        carry = product >> 32;
    }
    if (carry != 0) {
        limbs_.push_back(static_cast<std::uint32_t>(carry));
    }
    // A factor of 0 leaves limbs that are all zero.
    Trim();
}

std::uint32_t BigInteger::DivideSmall(std::uint32_t divisor) {
    Require(divisor != 0, "BigInteger::DivideSmall: divisor 0");
    return DivideBy(divisor);
}

void BigInteger::MultiplyByPower(std::uint32_t base, long long exponent) {
    // With base 0 or 1 the search for the chunk below would never end.
    Require(base >= 2, "BigInteger::MultiplyByPower: base below 2");
    Require(exponent >= 0, "BigInteger::MultiplyByPower: negative exponent");
    // base^n fits 32 bits for the largest n with base^n < 2^32.
    std::uint32_t chunk = 1;
    int chunkExponent = 0;
    while (std::uint64_t{chunk} * base <= 0xffffffffu) {
        chunk *= base;
        ++chunkExponent;
    }
    // For base 10 the chunk is 10^9, so exponent 20 takes two multiplications by 10^9 and then two
    // by 10.
    for (; exponent >= chunkExponent; exponent -= chunkExponent) {
        MultiplyAdd(chunk, 0);
    }
    for (; exponent > 0; --exponent) {
        MultiplyAdd(base, 0);
    }
}

void BigInteger::ShiftLeft(long long bits) {
    Require(bits >= 0, "BigInteger::ShiftLeft: negative count");
    // Zero must return here, as inserting limbs would give it zeros on top.
    if (IsZero() || bits == 0) {
        return;
    }
    const auto whole = static_cast<std::size_t>(bits / 32);
    const int part = static_cast<int>(bits % 32);
    limbs_.insert(limbs_.begin(), whole, 0);
    // Without a partial shift the carry would need a shift by 32, which is undefined for a 32-bit
    // limb.
    if (part != 0) {
        std::uint32_t carry = 0;
        for (std::size_t i = whole; i < limbs_.size(); ++i) {
            const std::uint32_t next = limbs_[i] >> (32 - part);
            limbs_[i] = limbs_[i] << part | carry;
            carry = next;
        }
        if (carry != 0) {
            limbs_.push_back(carry);
        }
    }
}

void BigInteger::ShiftRightOne() {
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
        // Going upwards reads the next limb's lowest bit before that limb is itself shifted.
        const std::uint32_t high = i + 1 < limbs_.size() ? limbs_[i + 1] << 31 : 0;
        limbs_[i] = limbs_[i] >> 1 | high;
    }
    Trim();
}

long long BigInteger::BitLength() const {
    if (IsZero()) {
        return 0;
    }
    // Limbs {0, 1}, the value 2^32, give 32 + 32 - 31 = 33.
    return static_cast<long long>(limbs_.size() - 1) * 32 + 32 - std::countl_zero(limbs_.back());
}

bool BigInteger::Bit(long long index) const {
    Require(index >= 0, "BigInteger::Bit: negative index");
    const auto limb = static_cast<std::size_t>(index / 32);
    return limb < limbs_.size() && ((limbs_[limb] >> (index % 32)) & 1) != 0;
}

bool BigInteger::AnyBelow(long long index) const {
    Require(index >= 0, "BigInteger::AnyBelow: negative index");
    const auto limb = static_cast<std::size_t>(index / 32);
    for (std::size_t i = 0; i < limb && i < limbs_.size(); ++i) {
        if (limbs_[i] != 0) {
            return true;
        }
    }
    const int part = static_cast<int>(index % 32);
    // Index 35 tests all of limb 0, then the low three bits of limb 1 with mask 7.
    return limb < limbs_.size() && part != 0 && (limbs_[limb] & ((1u << part) - 1)) != 0;
}

bool operator>=(const BigInteger& a, const BigInteger& b) {
    // More limbs means a larger number only because top limbs are never zero.
    if (a.limbs_.size() != b.limbs_.size()) {
        return a.limbs_.size() > b.limbs_.size();
    }
    for (std::size_t i = a.limbs_.size(); i-- > 0;) {
        if (a.limbs_[i] != b.limbs_[i]) {
            return a.limbs_[i] > b.limbs_[i];
        }
    }
    return true;
}

void BigInteger::Subtract(const BigInteger& other) {
    Require(*this >= other, "BigInteger::Subtract: subtrahend larger than the value");
    std::int64_t borrow = 0;
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
        const std::int64_t difference =
            std::int64_t{limbs_[i]} - borrow -
            (i < other.limbs_.size() ? std::int64_t{other.limbs_[i]} : 0);
        borrow = difference < 0 ? 1 : 0;
        // A negative difference borrows 2^32 from the next limb: 0 - 1 is stored as 0xffffffff.
        // The check above ensures no borrow is left at the end.
        limbs_[i] = static_cast<std::uint32_t>(difference + (borrow << 32));
    }
    Trim();
}

std::string BigInteger::Decimal() const {
    if (IsZero()) {
        return "0";
    }
    BigInteger rest = *this;
    std::string reversed;
    while (!rest.IsZero()) {
        // A constant divisor: the compiler divides by multiplying.
        std::uint32_t chunk = rest.DivideBy(1'000'000'000);
        // Each chunk gives all nine digits, since zeros inside the number count: 1000000005 yields
        // chunks 5 and 1.
        for (int i = 0; i < 9; ++i) {
            reversed += static_cast<char>('0' + chunk % 10);
            chunk /= 10;
        }
    }
    while (reversed.back() == '0') {
        reversed.pop_back();  // the last chunk's leading zeros; its leading digit is not 0
    }
    return {reversed.rbegin(), reversed.rend()};
}

void BigInteger::Trim() {
    while (!limbs_.empty() && limbs_.back() == 0) {
        limbs_.pop_back();
    }
}

}  // namespace braess

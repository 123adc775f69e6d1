#pragma once
// Takes typed values off the front of a fuzz input; missing bytes read as zero.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace braess::fuzz {

class FuzzInput {
  public:
    FuzzInput(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    template <typename T>
    T Take(std::size_t bytes = sizeof(T)) {
        T value{};
        const std::size_t n = bytes < size_ ? bytes : size_;
        std::memcpy(&value, data_, n);
        data_ += n;
        size_ -= n;
        return value;
    }

    std::string_view Rest() const { return {reinterpret_cast<const char*>(data_), size_}; }

  private:
    const std::uint8_t* data_;
    std::size_t size_;
};

// The decimal separators worth trying: the two common ones and a multi-byte one.
inline std::string_view SeparatorFor(std::uint8_t selector) {
    switch (selector % 3) {
        case 0:
            return ",";
        case 1:
            return ".";
        default:
            return "\xD9\xAB";  // U+066B ARABIC DECIMAL SEPARATOR
    }
}

}  // namespace braess::fuzz

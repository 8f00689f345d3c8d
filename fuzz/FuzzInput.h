// Reads typed values from the front of a fuzzer's input; past the end everything reads 0.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace MardelFuzz {

class Input {
 public:
  Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  bool Empty() const { return at_ >= size_; }
  std::size_t Left() const { return size_ - at_; }

  template <typename T>
  T Take() {
    T value{};
    const std::size_t count = sizeof(T) < Left() ? sizeof(T) : Left();
    if (count > 0) std::memcpy(&value, data_ + at_, count);
    at_ += count;
    return value;
  }
  // Up to the given number of bytes.
  std::string Bytes(std::size_t most) {
    const std::size_t count = most < Left() ? most : Left();
    std::string text(reinterpret_cast<const char*>(data_ + at_), count);
    at_ += count;
    return text;
  }
  // A text whose length is the next byte.
  std::string Short() { return Bytes(Take<std::uint8_t>()); }
  std::string Rest() { return Bytes(Left()); }
  std::u16string Wide(std::size_t most) {
    std::u16string text;
    while (text.size() < most && Left() >= 2) text.push_back(Take<char16_t>());
    return text;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

// Stops the run with a message when a property does not hold; the fuzzer reports the input.
inline void Require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "property broken: %s\n", what);
  std::abort();
}

}  // namespace MardelFuzz

// A control array: controls of one kind that share a name and are told apart
// by an index, elements 1..Last. Any other index throws std::out_of_range.
#pragma once

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>

namespace plat {

template <class T, int Last>
class ControlArray {
 public:
  static constexpr int kFirst = 1;
  static constexpr int kLast = Last;

  T*& operator[](int k) {
    Check(k);
    return items_[static_cast<std::size_t>(k)];
  }
  T* operator[](int k) const {
    Check(k);
    return items_[static_cast<std::size_t>(k)];
  }

 private:
  static void Check(int k) {
    if (k < kFirst || k > kLast) throw std::out_of_range("control array index " + std::to_string(k));
  }
  std::array<T*, static_cast<std::size_t>(Last) + 1> items_{};
};

}  // namespace plat

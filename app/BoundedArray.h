// A resizable array of one or two dimensions whose indexes run from 0 to an
// inclusive upper bound, the form every shared table of the program takes.
//
// - An upper bound of -1 is an empty dimension; bounds below -1 are refused.
// - Element access outside the bounds throws std::out_of_range: a wrong index
//   is a fault that must surface, never silent corruption of a neighbour.
// - Redim keeps every element whose indexes survive, in every dimension; new
//   elements start at T{} (0, 0.0 or the empty text).
// - Append and Remove work on one-dimensional arrays only (as their meaning
//   asks); Remove moves the later elements down by one.
#pragma once

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

template <class T>
class BoundedArray {
 public:
  /// A one-dimensional empty array (upper bound -1).
  BoundedArray() = default;

  /// A one-dimensional array with indexes 0..ubound.
  explicit BoundedArray(int ubound) : ub0_(checkBound(ubound)), data_(extent(ub0_)) {}

  /// A two-dimensional array with indexes 0..ubound0 x 0..ubound1.
  BoundedArray(int ubound0, int ubound1)
      : dims_(2), ub0_(checkBound(ubound0)), ub1_(checkBound(ubound1)),
        data_(extent(ub0_) * extent(ub1_)) {}

  /// Number of dimensions: 1 or 2.
  int Dimensions() const noexcept { return dims_; }

  /// Inclusive upper bound of dimension `dim` (1 = rows, 2 = columns).
  int Ubound(int dim = 1) const {
    if (dim == 1) return ub0_;
    if (dim == 2 && dims_ == 2) return ub1_;
    throw std::out_of_range("BoundedArray::Ubound: no dimension " + std::to_string(dim));
  }

  /// Number of elements in all.
  std::size_t Count() const noexcept { return data_.size(); }

  T& operator()(int i) { return data_[index1(i)]; }
  const T& operator()(int i) const { return data_[index1(i)]; }
  T& operator()(int i, int j) { return data_[index2(i, j)]; }
  const T& operator()(int i, int j) const { return data_[index2(i, j)]; }

  /// New upper bound of a one-dimensional array; survivors keep their values.
  void Redim(int ubound) {
    requireDims(1, "Redim");
    checkBound(ubound);
    data_.resize(extent(ubound));
    ub0_ = ubound;
  }

  /// New upper bounds of a two-dimensional array; every element whose row and
  /// column both survive keeps its value.
  void Redim(int ubound0, int ubound1) {
    requireDims(2, "Redim");
    checkBound(ubound0);
    checkBound(ubound1);
    std::vector<T> fresh(extent(ubound0) * extent(ubound1));
    const int rows = std::min(ub0_, ubound0);
    const int cols = std::min(ub1_, ubound1);
    for (int i = 0; i <= rows; ++i)
      for (int j = 0; j <= cols; ++j)
        fresh[static_cast<std::size_t>(i) * extent(ubound1) + static_cast<std::size_t>(j)] =
            std::move(data_[static_cast<std::size_t>(i) * extent(ub1_) + static_cast<std::size_t>(j)]);
    data_ = std::move(fresh);
    ub0_ = ubound0;
    ub1_ = ubound1;
  }

  /// Appends an element after the last one (one-dimensional arrays).
  void Append(T value) {
    requireDims(1, "Append");
    data_.push_back(std::move(value));
    ++ub0_;
  }

  /// Removes element i; the later elements move down by one.
  void Remove(int i) {
    requireDims(1, "Remove");
    const std::size_t at = index1(i);
    data_.erase(data_.begin() + static_cast<std::ptrdiff_t>(at));
    --ub0_;
  }

  /// Sets every element to `value`, keeping the bounds.
  void Fill(const T& value) {
    for (T& e : data_) e = value;
  }

  /// Empties the array in every dimension and gives its memory back.
  void Release() {
    std::vector<T>().swap(data_);
    ub0_ = -1;
    if (dims_ == 2) ub1_ = -1;
  }

 private:
  static int checkBound(int ubound) {
    if (ubound < -1) throw std::out_of_range("BoundedArray: upper bound below -1");
    return ubound;
  }
  static std::size_t extent(int ubound) noexcept { return static_cast<std::size_t>(ubound + 1); }

  void requireDims(int want, const char* what) const {
    if (dims_ != want)
      throw std::logic_error(std::string("BoundedArray::") + what + ": wrong number of dimensions");
  }

  std::size_t index1(int i) const {
    requireDims(1, "operator()");
    if (i < 0 || i > ub0_)
      throw std::out_of_range("BoundedArray: index " + std::to_string(i) + " outside 0.." +
                              std::to_string(ub0_));
    return static_cast<std::size_t>(i);
  }

  std::size_t index2(int i, int j) const {
    requireDims(2, "operator()");
    if (i < 0 || i > ub0_ || j < 0 || j > ub1_)
      throw std::out_of_range("BoundedArray: index (" + std::to_string(i) + ", " +
                              std::to_string(j) + ") outside 0.." + std::to_string(ub0_) +
                              " x 0.." + std::to_string(ub1_));
    return static_cast<std::size_t>(i) * extent(ub1_) + static_cast<std::size_t>(j);
  }

  int dims_ = 1;
  int ub0_ = -1;
  int ub1_ = -1;
  std::vector<T> data_;
};

// Double to whole-number conversions used for every pixel position.
//
// C++ float-to-int conversion of a value outside the target range is undefined
// behaviour, so every Double that becomes a coordinate, offset or count goes
// through one of these two functions. Both saturate at +-2^30 (so that adding
// a few pixel offsets later still cannot overflow a 32-bit int) and map NaN
// to 0. Infinities saturate like any other huge value.
#pragma once

#include <cmath>
#include <cstdint>

namespace plat {

/// Largest magnitude either conversion returns: 2^30.
inline constexpr std::int32_t kInt32Limit = 1 << 30;

/// Truncates toward zero (like a Double assigned to an Integer that drops the
/// fraction): 2.9 -> 2, -2.9 -> -2. Saturates at +-2^30; NaN -> 0.
inline std::int32_t ToInt32(double v) noexcept {
  if (std::isnan(v)) return 0;
  if (v >= static_cast<double>(kInt32Limit)) return kInt32Limit;
  if (v <= -static_cast<double>(kInt32Limit)) return -kInt32Limit;
  return static_cast<std::int32_t>(v);  // in range: truncates toward zero
}

/// Rounds to the nearest whole number, halves away from zero: 2.5 -> 3,
/// -2.5 -> -3, 2.4999 -> 2. Saturates at +-2^30; NaN -> 0.
inline std::int32_t RoundInt32(double v) noexcept {
  if (std::isnan(v)) return 0;
  if (v >= static_cast<double>(kInt32Limit)) return kInt32Limit;
  if (v <= -static_cast<double>(kInt32Limit)) return -kInt32Limit;
  return static_cast<std::int32_t>(std::round(v));
}

}  // namespace plat

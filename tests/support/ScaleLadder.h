// The scale ladder of the response plots, worked out independently of the
// program's table: d * 10^e at index 9 (e + 6) + d, with 0 at index 0.
#pragma once

#include <cmath>

namespace testsupport {

inline double Ladder(int index) {
  if (index == 0) return 0.0;
  const int e = (index - 1) / 9 - 6;
  const int d = (index - 1) % 9 + 1;
  return d * std::pow(10.0, e);
}

}  // namespace testsupport

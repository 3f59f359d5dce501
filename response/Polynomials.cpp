#include "response/Polynomials.h"

#include <vector>

#include "platform/EventPump.h"

namespace w2 {

void MultiplyOut(int count, const BoundedArray<double>& table, BoundedArray<double>& out) {
  if (count <= 0) {
    out(1) = 1.0;
    return;
  }
  // The negated roots r(i) = -(root i), and the working polynomial w(1..21)
  // (index 0 unused), both as real and imaginary parts.
  std::vector<double> rre(static_cast<std::size_t>(count) + 1, 0.0);
  std::vector<double> rim(rre.size(), 0.0);
  for (int i = 1; i <= count; ++i) {
    rre[i] = -table(i, 1);
    rim[i] = -table(i, 2);
  }
  const std::size_t size = static_cast<std::size_t>(count < 20 ? 21 : count + 1) + 1;
  std::vector<double> wre(size, 0.0);
  std::vector<double> wim(size, 0.0);
  wre[1] = 1.0;

  for (int i = 1; i <= count; ++i) {
    const double ar = rre[i];
    const double ai = rim[i];
    // The leading coefficient moves up one place; its imaginary part there is
    // still the 0 it started with.
    wre[i + 1] = wre[i];
    for (int j = i; j >= 2; --j) {
      const double re = (wre[j - 1] + ar * wre[j]) - ai * wim[j];
      const double im = (wim[j - 1] + ar * wim[j]) + ai * wre[j];
      wre[j] = re;
      wim[j] = im;
    }
    const double re1 = wre[1] * ar - wim[1] * ai;
    const double im1 = wim[1] * ar + wre[1] * ai;
    wre[1] = re1;
    wim[1] = im1;
    plat::Yield();
  }
  for (int i = 1; i <= count + 1; ++i) out(i) = wre[i];
}

}  // namespace w2

/*
 * Finds the roots of a polynomial as the eigenvalues of its companion matrix. The coefficients
 * fill a 1-based matrix, balancing rescales it by powers of two, and a shifted double-step QR
 * iteration splits off one real root or one pair at a time from the bottom of the active block.
 * Roots land in re and im at indices 1..n, a complex pair with its positive imaginary part at the
 * higher index. The hooks let a caller yield between sweeps and steps, hear once when a block
 * converges slowly, and choose how a stalled block ends.
 */
#include "poly/CompanionRoots.h"

#include <algorithm>
#include <cmath>

namespace poly {
namespace {

/// Square matrix with rows and columns 0..n; row 0 and column 0 unused.
class Matrix {
 public:
  // Holds (n+1)² zeros so that indices 1..n address it directly; nothing checks bounds.
  explicit Matrix(int n) : n_(n), v_(static_cast<std::size_t>(n + 1) * (n + 1), 0.0) {}
  double& operator()(int i, int j) { return v_[static_cast<std::size_t>(i) * (n_ + 1) + j]; }
  bool allFinite() const {
    return std::all_of(v_.begin(), v_.end(), [](double d) { return std::isfinite(d); });
  }

 private:
  int n_;
  std::vector<double> v_;
};

/// Forces a value through a Double, so that a sum is compared as it is
/// stored, never in a wider register.
inline double asStored(double v) {
  volatile double stored = v;
  return stored;
}

inline double finiteOrZero(double v) { return std::isfinite(v) ? v : 0.0; }

/// Radix-2 balancing, in sweeps until a sweep changes nothing.
void balance(Matrix& H, int n, const EigenHooks& hooks) {
  // Rescaling row i by 1/f and column i by f is a similarity, so the eigenvalues stay the same,
  // and powers of two keep it exact. A rescale is kept only when it cuts c + r by more than 5%, so
  // the sweeps end.
  bool changed = true;
  while (changed) {
    changed = false;
    for (int i = 1; i <= n; ++i) {
      double c = 0.0;
      double r = 0.0;
      for (int j = 1; j <= n; ++j) {
        if (j == i) continue;
        c += std::fabs(H(j, i));
        r += std::fabs(H(i, j));
      }
      if (c == 0.0 || r == 0.0) continue;
      // Only finite sums reach the scaling loops: an infinite c would keep
      // the second loop from ending.
      if (!std::isfinite(c) || !std::isfinite(r)) continue;
      double g = r / 2.0;
      double f = 1.0;
      const double s = c + r;
      // Doubling f multiplies the column sum by f against a row divided by f, hence c grows
      // fourfold per step until it is within a factor of two of r.
      while (c < g) {
        f *= 2.0;
        c *= 4.0;
      }
      g = r * 2.0;
      while (c > g) {
        f /= 2.0;
        c /= 4.0;
      }
      if ((c + r) / f < 0.95 * s) {
        changed = true;
        const double rf = 1.0 / f;
        for (int j = 1; j <= n; ++j) H(i, j) *= rf;
        for (int j = 1; j <= n; ++j) H(j, i) *= f;
      }
    }
    if (hooks.yield) hooks.yield();
  }
}

}  // namespace

EigenStatus CompanionEigenvalues(const std::vector<double>& a, std::vector<double>& re,
                                 std::vector<double>& im, const EigenHooks& hooks) {
  // a[1] is the constant term and a[n+1] the leading one, with a[0] unused; a of size 4 gives n =
  // 2. Below degree 1 the result is returned as Ok before any coefficient is checked.
  const int n = static_cast<int>(a.size()) - 2;
  re.assign(static_cast<std::size_t>(std::max(n, 0) + 1), 0.0);
  im.assign(re.size(), 0.0);
  if (n < 1) return EigenStatus::Ok;
  for (double v : a)
    if (!std::isfinite(v)) return EigenStatus::NotFinite;

  // Companion matrix: negated coefficients over the leading one in row 1,
  // ones on the subdiagonal.
  Matrix H(n);
  for (int k = 1; k <= n; ++k) {
    // Example: x² − 3x + 2 as a = {_, 2, −3, 1} gives H(1,1) = 3, H(1,2) = −2, H(2,1) = 1. A zero
    // leading coefficient makes entries infinite or NaN, caught below.
    H(1, k) = -a[n + 1 - k] / a[n + 1];
    if (k < n) H(k + 1, k) = 1.0;
  }
  if (!H.allFinite()) return EigenStatus::NotFinite;

  balance(H, n, hooks);
  if (!H.allFinite()) return EigenStatus::NotFinite;

  // Norm of the Hessenberg part, used as the scale of the split test when both diagonal neighbours
  // are zero.
  double anorm = 0.0;
  for (int i = 1; i <= n; ++i)
    for (int j = std::max(i - 1, 1); j <= n; ++j) anorm += std::fabs(H(i, j));
  if (!std::isfinite(anorm)) return EigenStatus::NotFinite;

  EigenStatus status = EigenStatus::Ok;
  bool warned = false;
  int nn = n;
  // Total of the exceptional shifts taken off the diagonal; added back to every root.
  double t = 0.0;
  double p = 0, q = 0, r = 0, s = 0, w = 0, x = 0, y = 0, z = 0;
  while (nn >= 1) {
    int its = 0;
    int l;
    do {
      // A negligible subdiagonal element splits the active block.
      for (l = nn; l >= 2; --l) {
        s = std::fabs(H(l - 1, l - 1)) + std::fabs(H(l, l));
        if (s == 0.0) s = anorm;
        if (asStored(s + std::fabs(H(l, l - 1))) == s) break;
      }
      if (l < 1) l = 1;
      x = H(nn, nn);
      if (l == nn) {
        re[nn] = x + t;
        im[nn] = 0.0;
        --nn;
        break;
      }
      y = H(nn - 1, nn - 1);
      w = H(nn, nn - 1) * H(nn - 1, nn);
      if (l == nn - 1) {
        p = 0.5 * (y - x);
        q = p * p + w;
        z = std::sqrt(std::fabs(q));
        x += t;
        if (q < 0.0) {
          re[nn - 1] = re[nn] = x + p;
          im[nn] = z;
          im[nn - 1] = -z;
        } else {
          // z takes p's sign to avoid cancellation; the other root comes from the product w.
          // Tracing the example (balancing leaves it as is): y = 3, x = 0, w = −2, p = 1.5, q =
          // 0.25, z = 2, so the roots are 2 and 0 + 2/2 = 1.
          z = p >= 0.0 ? p + std::fabs(z) : p - std::fabs(z);
          re[nn - 1] = re[nn] = x + z;
          if (z != 0.0) re[nn] = x - w / z;
          im[nn - 1] = im[nn] = 0.0;
        }
        nn -= 2;
        break;
      }

      // One double-shift QR step on the active block l..nn.
      if (its == 30 && hooks.giveUp == GiveUpPolicy::StopAtThirtyZeroed) {
        for (int i = 1; i <= nn; ++i) {
          re[i] = 0.0;
          im[i] = 0.0;
        }
        nn = 0;
        status = EigenStatus::GaveUp;
        break;
      }
      if (its == 30 && !warned) {
        warned = true;
        if (hooks.caution) hooks.caution();
      }
      // warned is set once per call, so after the first caution every later slow block also stops
      // at kMaxStepsPerBlock steps.
      if (warned && its >= kMaxStepsPerBlock) {
        // Give up on this block: its diagonal stands for the roots not found.
        for (int i = 1; i <= nn; ++i) {
          re[i] = finiteOrZero(H(i, i) + t);
          im[i] = 0.0;
        }
        nn = 0;
        status = EigenStatus::GaveUp;
        break;
      }
      // After 10 and 20 fruitless steps an exceptional shift moves the diagonal by x, folded into
      // t.
      if (its == 10 || its == 20) {
        t += x;
        for (int i = 1; i <= nn; ++i) H(i, i) -= x;
        s = std::fabs(H(nn, nn - 1)) + std::fabs(H(nn - 1, nn - 2));
        x = 0.75 * s;
        y = x;
        w = -0.4375 * s * s;
      }
      ++its;

      int m;
      // Seeks the highest m where two small consecutive subdiagonal entries let the step start,
      // from the first column of the double shift scaled by s.
      for (m = nn - 2; m >= l; --m) {
        z = H(m, m);
        r = x - z;
        s = y - z;
        p = (r * s - w) / H(m + 1, m) + H(m, m + 1);
        q = H(m + 1, m + 1) - z - r - s;
        r = H(m + 2, m + 1);
        s = std::fabs(p) + std::fabs(q) + std::fabs(r);
        p /= s;
        q /= s;
        r /= s;
        if (m == l) break;
        const double u = std::fabs(H(m, m - 1)) * (std::fabs(q) + std::fabs(r));
        const double v =
            std::fabs(p) * (std::fabs(H(m - 1, m - 1)) + std::fabs(z) + std::fabs(H(m + 1, m + 1)));
        if (asStored(u + v) == v) break;
      }
      if (m < l) m = l;  // only reached when the loop ran out without a stop

      // Clears entries two and three below the diagonal that the previous step left behind.
      for (int i = m + 2; i <= nn; ++i) {
        H(i, i - 2) = 0.0;
        if (i > m + 2) H(i, i - 3) = 0.0;
      }

      // Chases the bulge down with three-element reflections (two-element at the last k, where r
      // is 0), restoring Hessenberg form within rows l..nn.
      for (int k = m; k <= nn - 1; ++k) {
        if (k != m) {
          p = H(k, k - 1);
          q = H(k + 1, k - 1);
          r = k < nn - 1 ? H(k + 2, k - 1) : 0.0;
          x = std::fabs(p) + std::fabs(q) + std::fabs(r);
          if (x != 0.0) {
            p /= x;
            q /= x;
            r /= x;
          }
        }
        s = std::sqrt(p * p + q * q + r * r);
        if (p < 0.0) s = -s;
        if (s == 0.0) continue;
        if (k == m) {
          if (l != m) H(k, k - 1) = -H(k, k - 1);
        } else {
          H(k, k - 1) = -s * x;
        }
        p += s;
        x = p / s;
        y = q / s;
        z = r / s;
        q /= p;
        r /= p;
        for (int j = k; j <= nn; ++j) {
          p = H(k, j) + q * H(k + 1, j);
          if (k < nn - 1) {
            p += r * H(k + 2, j);
            H(k + 2, j) -= p * z;
          }
          H(k + 1, j) -= p * y;
          H(k, j) -= p * x;
        }
        const int last = std::min(nn, k + 3);
        for (int i = l; i <= last; ++i) {
          p = x * H(i, k) + y * H(i, k + 1);
          if (k < nn - 1) {
            p += z * H(i, k + 2);
            H(i, k + 2) -= p * r;
          }
          H(i, k + 1) -= p * q;
          H(i, k) -= p;
        }
      }
      if (hooks.yield) hooks.yield();
    } while (true);
    if (hooks.yield) hooks.yield();
  }

  // Index 0 stays zero from the assign.
  for (std::size_t i = 1; i < re.size(); ++i) {
    re[i] = finiteOrZero(re[i]);
    im[i] = finiteOrZero(im[i]);
  }
  return status;
}

}  // namespace poly

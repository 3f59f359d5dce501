// Double-precision roots of a real polynomial as the eigenvalues of its
// balanced companion matrix (Francis double-shift QR on the upper Hessenberg
// form). These roots are only starting values: the root finder polishes them
// afterwards in extended precision.
#pragma once

#include <functional>
#include <vector>

namespace poly {

/// Outcome of one eigenvalue computation.
enum class EigenStatus {
  Ok,          ///< every root found by a split of the matrix
  GaveUp,      ///< the step bound after the caution was reached; the rest of
               ///< the roots are the block's diagonal (see CompanionEigenvalues)
  NotFinite,   ///< the companion matrix or its norm is not finite: nothing done
};

/// Hooks of one computation. Both may be empty.
struct EigenHooks {
  /// Called at most once, at the start of the 30th step on one block.
  std::function<void()> caution;
  /// Called once per pass of the outer loops (the caller throttles it).
  std::function<void()> yield;
};

/// Steps allowed on one block after the caution before the search gives up.
inline constexpr int kMaxStepsPerBlock = 200;

/// Eigenvalues of the companion matrix of a(1) + a(2) z + ... + a(n+1) z^n
/// (`a` indexed 1..n+1, element 0 unused; a(n+1) and a(1) nonzero and every
/// value finite). On return re(1..n) and im(1..n) hold the roots in the order
/// in which the iteration split them off (element 0 unused), a complex pair
/// on two neighbouring indexes with the negative imaginary part first.
///
/// When the step bound is reached, the roots not found take the diagonal
/// entry of the remaining block plus the accumulated shift, or 0 when that is
/// not finite; every re/im left is finite.
EigenStatus CompanionEigenvalues(const std::vector<double>& a, std::vector<double>& re,
                                 std::vector<double>& im, const EigenHooks& hooks = {});

}  // namespace poly

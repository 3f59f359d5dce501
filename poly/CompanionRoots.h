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
  GaveUp,      ///< a block did not split within the steps its policy allows;
               ///< the roots not found are filled in as the policy says
  NotFinite,   ///< the companion matrix or its norm is not finite: nothing done
};

/// What the search does with a block that will not split.
enum class GiveUpPolicy {
  /// The Polynomial window's: a caution at the 30th step on one block, then up
  /// to kMaxStepsPerBlock steps, with the block's diagonal standing for the
  /// roots not found.
  CautionThenDiagonal,
  /// The closed-loop poles': stop at the 30th step on one block, without a
  /// caution, leaving every root not found at 0.
  StopAtThirtyZeroed,
};

/// Hooks and policy of one computation. Both hooks may be empty.
struct EigenHooks {
  /// Called at most once, at the start of the 30th step on one block.
  std::function<void()> caution;
  /// Called once per pass of the outer loops (the caller throttles it).
  std::function<void()> yield;
  /// How a block that does not split is given up.
  GiveUpPolicy giveUp = GiveUpPolicy::CautionThenDiagonal;
};

/// Steps allowed on one block after the caution before the search gives up.
inline constexpr int kMaxStepsPerBlock = 200;

/// Eigenvalues of the companion matrix of a(1) + a(2) z + ... + a(n+1) z^n
/// (`a` indexed 1..n+1, element 0 unused; a(n+1) and a(1) nonzero and every
/// value finite). On return re(1..n) and im(1..n) hold the roots in the order
/// in which the iteration split them off (element 0 unused), a complex pair
/// on two neighbouring indexes with the negative imaginary part first.
///
/// When a block gives up (GaveUp), the roots already split off keep their
/// places above the block; the roots not found, re/im(1..nn) of the block's
/// last row nn, take the diagonal entry of the remaining block plus the
/// accumulated shift (0 when that is not finite) under CautionThenDiagonal,
/// and 0 under StopAtThirtyZeroed. Every re/im left is finite.
EigenStatus CompanionEigenvalues(const std::vector<double>& a, std::vector<double>& re,
                                 std::vector<double>& im, const EigenHooks& hooks = {});

}  // namespace poly

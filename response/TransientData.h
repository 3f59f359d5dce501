// Transient response data: the scale ladder and time bases, gain polishing,
// the s-plane simulation and the z-plane long division. The steps are listed
// in the folder's face header; this header holds what the folder shares.
#pragma once

#include "response/Response.h"

namespace w2 {

/// Fills the scale ladder Globals::ranges once: index 9 (e + 6) + d holds
/// d * 10^e for e = -6..6 and d = 1..9 (upper bound 117; index 0 keeps 0).
/// Later calls append nothing.
void FillRanges();

/// Rounds Globals::timebase up to the first ladder entry >= it among indexes
/// 0..109 and sets Globals::rangesnewindextb to that index. A time base above
/// 10^6 (or not a number) stays as it is, and so does the index.
void RoundTimebaseUp();

/// Most passes one s-plane simulation run makes: a longer run takes a longer
/// step so that it fits.
inline constexpr double kMaxSimulationPasses = 1e6;

}  // namespace w2

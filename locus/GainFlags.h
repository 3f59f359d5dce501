// Gain flags: the mark on a locus segment where the loop gain reaches the
// flag gain Globals::kdef.
#pragma once

namespace w2 {

/// Bisects the segment (sigma0, omega0)-(sigma, omega) ten times on the gain
/// and marks the last midpoint with a grey 6x6 square and a red 4x4 dot on
/// the overlay targets (the canvas when drawing on screen, then
/// offscreenpic2; never offscreenpic1). The four point registers are left as
/// they were; Globals::k, real and imag are changed by the gain.
void GAINFLAG();

}  // namespace w2

// The real-axis patch: stretches of the real axis that carry no locus are
// drawn again in the axis colour after tracing.
#pragma once

namespace w2 {

/// Grey (Globals::color3) lines along the real axis wherever the real-axis
/// rule gives no locus, for the poles and zeros of Globals::inp within one
/// pixel of the axis and the feedback sign inp(0, 3); on the locus targets.
void AXISPATCH();

/// The same drawing into the two pictures only.
void AXISPATCHINVIS();

}  // namespace w2

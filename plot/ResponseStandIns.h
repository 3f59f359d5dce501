// STAND-INS for the response views' redraw after a resize. The transient and
// frequency plots are not built yet; until they are, these keep the resize
// path of a response view working: they draw a plain frame into
// Globals::offscreenpic3, copy it onto the canvas and make it the current
// view, as the response plots' last steps do. Replace them (w2::Steps()) with
// the real drawing steps when the response plots exist.
#pragma once

namespace w2 {

/// Stand-in for TRANSIENT01/02, 07 or 11, 12 and 13.
void StandInTransientRedraw();
/// Stand-in for FREQUENCY05 to 08.
void StandInFrequencyRedraw();

}  // namespace w2

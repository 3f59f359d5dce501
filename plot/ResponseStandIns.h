// STAND-IN for the frequency view's redraw after a resize. The frequency
// plot is not built yet; until it is, this keeps the resize path of a
// frequency view working: it draws a plain frame into
// Globals::offscreenpic3, copy it onto the canvas and make it the current
// view, as the response plots' last steps do. Replace it (w2::Steps()) with
// the real drawing steps when the response plots exist.
#pragma once

namespace w2 {

/// Stand-in for FREQUENCY05 to 08.
void StandInFrequencyRedraw();

}  // namespace w2

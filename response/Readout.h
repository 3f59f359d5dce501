// The read-outs of a shown response plot: the values under the cross-hair
// and the texts the plot window shows for them. Reached through
// response/Response.h.
#pragma once

#include <QString>

namespace w2 {

/// The value of a pane's vertical read-out at row Y: the pane runs from row
/// `top` to row `bottom`, `height` pixels, with `lines` grid intervals and
/// half-scale `halfScale`. Rows within 2 px of a grid line read its value.
double PaneReadout(int Y, int top, int bottom, int height, int lines, double halfScale);

/// The read-out text of the transient view at canvas point (X, Y): time and
/// amplitude, each snapped to the grid within 2 px.
QString TransientReadoutText(int X, int Y);

/// The read-out text of the frequency view at (X, Y): frequency, and dB or
/// phase (snapped to the grid within 2 px).
QString FrequencyReadoutText(int X, int Y);

}  // namespace w2

// Scale choices and read-out values of the response plots started from the
// locus. Plain functions over Globals, used by the plot window's response
// clicks and pointer tracking (Window2Responses.cpp) and testable without a
// window.
#pragma once

#include <QString>

namespace w2 {

/// The amplitude half-scales after a transient trace was added: the largest
/// absolute step and impulse samples of the plot (reset for trace 1, the
/// first hundredth of each trace left out, NaN samples skipped) in
/// maxhiordinate / maxloordinate, then for each pane the smallest value of
/// ranges(0..109) that is at least 1.3 times its maximum, capped at 1e6, in
/// hiampbase / loampbase with its index in rangesnewindexhiab /
/// rangesnewindexloab. Reads tracecounter (1..4) and that trace's samples.
void TransientHalfScales();

/// The dB half-scale after a frequency trace was added: 20 when trace 1's
/// first magnitude is infinite; otherwise the largest absolute magnitude of
/// the plot (reset for trace 1, NaN skipped) in maxhiordinate, and the first
/// dbvalues(i) strictly above it (dbvalues(9) when none is) in numdecibels.
void FrequencyDecibelScale();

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

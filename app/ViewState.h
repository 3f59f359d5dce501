// Small named rules over the shared view flags, the plane and the counts of
// the input record, the canvas tool modes and the bounds (un-zoomed, and
// whether they span a plane), used by every handler that switches the plot
// view, enters or leaves a tool mode, or un-zooms, by every step that differs
// between the two planes, and by every check of typed or plotted bounds.
#pragma once

#include <QString>
#include <algorithm>
#include <cmath>

#include "app/Globals.h"
#include "platform/Convert.h"

namespace Globals {

/// The input record is of the s-plane: its plane field is 1.
inline bool SPlane() { return inp(0, 2) == 1.0; }

/// The input record is of the z-plane: its plane field is -1.
inline bool ZPlane() { return inp(0, 2) == -1.0; }

/// A response plot is the view: the transient or the frequency view exists.
inline bool ResponseViewShown() { return transient_exist || frequency_exist; }

/// The locus is the view: no transient or frequency view exists.
inline void ShowLocusView() {
  locus_exist = true;
  transient_exist = false;
  frequency_exist = false;
}

/// No view exists yet: the next paint of the plot canvas draws the first locus.
inline void ForgetViews() {
  locus_exist = false;
  transient_exist = false;
  frequency_exist = false;
}

/// One of the six canvas tool modes that exclude one another is on: gain
/// points, transient, frequency, add, delete or move pole/zero.
inline bool AnyToolMode() {
  return gainpoints_selected || transient_selected || frequency_selected || addpz_selected || deletepz_selected ||
         movepz_selected;
}

/// Turns the six exclusive tool modes off. Overlays, Original PZ and a
/// captured pole or zero stay.
inline void LeaveToolModes() {
  gainpoints_selected = false;
  transient_selected = false;
  frequency_selected = false;
  addpz_selected = false;
  deletepz_selected = false;
  movepz_selected = false;
}

/// Turns the six exclusive tool modes and Original PZ off and releases a
/// captured pole or zero: what a new mode command and a new plot start from.
inline void ClearToolModes() {
  LeaveToolModes();
  originalpz_selected = false;
  pz_captured = false;
}

/// A count cell of the input record (column 0: poles, 1: zeros of row 0) as
/// a usable count: whatever the cell holds, rows 1..20 are never left.
inline int CountCell(int col) { return std::clamp(plat::ToInt32(inp(0, col)), 0, 20); }

/// Keeps the plotted rectangle (row 21 of the input record) as the bounds an
/// un-zoom goes back to.
inline void SaveUnzoomedBounds() {
  currentboundaryleft = inp(21, 0);
  currentboundaryright = inp(21, 1);
  currentboundarybottom = inp(21, 2);
  currentboundarytop = inp(21, 3);
}

/// Puts the kept un-zoomed bounds back into row 21 of the input record.
inline void RestoreUnzoomedBounds() {
  inp(21, 0) = currentboundaryleft;
  inp(21, 1) = currentboundaryright;
  inp(21, 2) = currentboundarybottom;
  inp(21, 3) = currentboundarytop;
}

/// A pair of bounds spans a plane: the lower edge lies below the upper one
/// and the span between them is a number (bounds near the largest number can
/// span more than any).
inline bool SpansAPlane(double lower, double upper) { return lower < upper && std::isfinite(upper - lower); }

/// The message of bounds that span no plane, in the input window and the
/// plot window alike.
inline QString BoundsMakeNoSense() { return QStringLiteral("The specified boundaries do not make sense."); }

}  // namespace Globals

// Small named rules over the shared view flags and the un-zoomed bounds,
// used by every handler that switches the plot view or un-zooms.
#pragma once

#include "app/Globals.h"

namespace Globals {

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

}  // namespace Globals

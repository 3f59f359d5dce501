// The off-screen re-trace of the root locus, used after a resize while a
// response view is shown.
#pragma once

namespace w2 {

/// Re-traces the root locus from the state the last MAIN left (tables,
/// bounds, tool flags) into Globals::offscreenpic1 and offscreenpic2 only:
/// no canvas, lists, notices, sounds or timing. Draws the recorded gain-point
/// markers and the gain-flag caption into offscreenpic2. Does nothing while
/// the pictures do not exist or no locus was ever computed. It computes none
/// of the tables. A user cancel during the tracing stops the drawing and
/// quits the program, as on screen.
void MAININVIS();

/// The recorded gain points (rows of Globals::pointsrecord whose column 1 is
/// "line written"): a teal disc at each point and its number (column 2) at
/// its label place, on the overlay targets (the canvas when drawing on
/// screen, then offscreenpic2), so the picture shows what the canvas shows.
void GainPointMarkers();

/// Writes the gain-flag caption ("RL Gain at flag = " and Globals::kdef)
/// under the plot into Globals::offscreenpic2. False, drawing nothing, while
/// the gain-flag tool is off or the picture does not exist.
bool GainFlagCaption();

}  // namespace w2

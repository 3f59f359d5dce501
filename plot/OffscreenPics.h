// The plot window's three off-screen pictures and their thin-line switch.
// Their margin (kPictureMargin) and the canvas size they give (CanvasSize)
// are in locus/Targets.h.
#pragma once

#include "locus/Targets.h"

namespace w2 {

/// Creates Globals::offscreenpic1, offscreenpic2 and offscreenpic3, in that
/// order, each (Plane.Width + kPictureMargin) x (Plane.Height +
/// kPictureMargin) pixels and white, replacing (and releasing) the previous
/// ones. Plane is the canvas named
/// "Plane" of the open plot window; without one nothing changes.
void OFFSCREENPICS();

/// The same with the canvas size given.
void OFFSCREENPICS(int planeWidth, int planeHeight);

/// Selects thin lines on the canvas Plane and on the three pictures (those
/// that exist).
void THINLINES();

}  // namespace w2

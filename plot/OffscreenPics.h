// The plot window's three off-screen pictures and their thin-line switch.
#pragma once

namespace plat {
class Picture;
class Surface;
}  // namespace plat

namespace w2 {

/// Each picture is this many pixels wider and taller than the canvas.
inline constexpr int kPictureMargin = 3;

/// Creates Globals::offscreenpic1, offscreenpic2 and offscreenpic3, in that
/// order, each (Plane.Width + 3) x (Plane.Height + 3) pixels and white,
/// replacing (and releasing) the previous ones. Plane is the canvas named
/// "Plane" of the open plot window; without one nothing changes.
void OFFSCREENPICS();

/// The same with the canvas size given.
void OFFSCREENPICS(int planeWidth, int planeHeight);

/// The canvas size: that of `canvas`, or without one that of `picture` less
/// kPictureMargin; 0 x 0 with neither. False when neither exists.
bool CanvasSize(const plat::Surface* canvas, const plat::Picture* picture, int& w, int& h);

/// Selects thin lines on the canvas Plane and on the three pictures (those
/// that exist).
void THINLINES();

}  // namespace w2

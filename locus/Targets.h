// The engine's drawing targets, the face that the plot folder draws through.
//
// A locus run draws on up to three surfaces at once: the plot canvas (while
// drawing on screen), picture 1 (the plane and the locus) and picture 2 (the
// same with the tool overlays). The plot window hands the engine its canvas;
// drawing steps ask for the target set they draw on and skip the entries that
// are absent. Here too is the one rule between a plane point and a canvas
// pixel, and the canvas size the pictures give when there is no canvas.
#pragma once

#include "app/Globals.h"

namespace plat {
class Picture;
class Surface;
}  // namespace plat

namespace w2 {

/// Hands the engine the plot canvas's drawing surface (null: pictures only).
void SetCanvas(plat::Surface* canvas);
plat::Surface* Canvas();

/// True while the locus drawing goes to the canvas as well as the pictures.
bool DrawingOnScreen();
void SetDrawingOnScreen(bool onScreen);

/// Sends the locus drawing to the pictures only for the life of the object
/// (or, constructed with true, to the canvas as well) and puts the previous
/// choice back when it ends, however the scope is left. Every off-screen
/// twin of a drawing step is that step run inside one of these.
class OffScreenScope {
 public:
  explicit OffScreenScope(bool onScreen = false) : previous_(DrawingOnScreen()) { SetDrawingOnScreen(onScreen); }
  ~OffScreenScope() { SetDrawingOnScreen(previous_); }
  OffScreenScope(const OffScreenScope&) = delete;
  OffScreenScope& operator=(const OffScreenScope&) = delete;

 private:
  bool previous_;
};

/// The three drawing targets of a locus element, in drawing order; entries
/// are null where a target is absent (no canvas when drawing off screen).
struct Targets {
  plat::Surface* t[3] = {nullptr, nullptr, nullptr};
};
/// Canvas (when drawing on screen), picture 1, picture 2.
Targets LocusTargets();
/// Canvas (when drawing on screen) and picture 2: tool overlays.
Targets OverlayTargets();

/// Each off-screen picture is this many pixels wider and taller than the canvas.
inline constexpr int kPictureMargin = 3;

/// The canvas size: that of `canvas`, or without one that of `picture` less
/// kPictureMargin; 0 x 0 with neither. False when neither exists.
bool CanvasSize(const plat::Surface* canvas, const plat::Picture* picture, int& w, int& h);

// The mapping of the plane onto canvas pixels, set by RASTER: sx and sy
// pixels per plane unit, the origin at column coordx and row coordy; rows
// grow downward, so the imaginary part is negated.

/// The canvas column of real part `re`: re * sx + coordx.
inline double PlaneToPixelX(double re) { return re * Globals::sx + Globals::coordx; }

/// The canvas row of imaginary part `im`: -im * sy + coordy.
inline double PlaneToPixelY(double im) { return -im * Globals::sy + Globals::coordy; }

/// The real part at canvas column `x`: (x - coordx) / sx.
inline double PixelToPlaneX(double x) { return (x - Globals::coordx) / Globals::sx; }

/// The imaginary part at canvas row `y`: -(y - coordy) / sy.
inline double PixelToPlaneY(double y) { return -(y - Globals::coordy) / Globals::sy; }

}  // namespace w2

// Damping lines laid over the locus plot while the Damping Lines tool is on:
// in the s-plane the rays of constant damping ratio, in the z-plane the grid
// of constant damping ratio and constant natural frequency (the images of
// those rays and circles under z = e^(sT)), each with its labels.
//
// They are overlays: they go onto the canvas (when drawing on screen) and
// into Globals::offscreenpic2, never into offscreenpic1, so Wipe Tools
// removes them. The geometry below is plain arithmetic, usable without a
// window; the drawing steps take their targets from the on-screen switch.
#pragma once

#include <array>

namespace w2 {

// ---- s-plane rays ----------------------------------------------------------

/// One ray of constant damping ratio in one half of the plane, in pixels.
struct DampingRay {
  double ratio = 0;      ///< the damping ratio, 0.9 down to 0.1
  double edgeX = 0;      ///< where the ray meets the top (bottom) bound line
  double leftY = 0;      ///< where it meets the left bound line
  bool fromEdge = false; ///< edgeX > 0 (canvas pixel 0): the line starts on the top (bottom) edge
  bool edgeLabel = false;
  bool leftLabel = false;
};

/// The spacing of the ray labels along one half. The label at the top
/// (bottom) edge is drawn when the crossing there lies more than 20 px right
/// of the previous ray's; the label at the left edge is drawn for the first
/// ray, then when the crossing lies more than 10 px beyond the previous ray's
/// in the direction the crossings advance (upwards in the upper half,
/// downwards in the lower half). The kept crossings move on with every ray,
/// labelled or not.
struct DampingLabelSpacing {
  explicit DampingLabelSpacing(bool upperHalf) : upper(upperHalf) {}
  struct Labels {
    bool edge = false;
    bool left = false;
  };
  /// Decides the labels of the next ray and keeps its crossings.
  Labels Next(double edgeX, double leftY);

  bool upper;
  bool first = true;
  double keptEdge = -1e20;
  double keptLeft = -1e20;
};

/// The nine rays ζ = 0.9 … 0.1 of the upper (or lower) half, in drawing
/// order, for the left bound `left` (xi) and the top bound ya (or bottom bound
/// yi) in plane units and the pixel mapping: xScale, yScale pixels per unit
/// (sx, sy), the origin at originX, originY (coordx, coordy).
std::array<DampingRay, 9> SDampingRays(bool upperHalf, double left, double yBound, double xScale, double yScale,
                                       double originX, double originY);

// ---- z-plane grid ----------------------------------------------------------

/// The points of the z-plane grid, upper half-plane (the lower half is their
/// mirror image). Damping curve i (ζ = i/10) at ωnT = jπ/20; natural-frequency
/// curve i (ωnT = (i + 1)π/10) at ζ = j/20; i = 0..9, j = 0..20.
struct ZDampingPoints {
  using Table = std::array<std::array<double, 21>, 10>;
  Table dampre{}, dampim{}, natfreqre{}, natfreqim{};
};
/// The grid points, with `pi` for π.
ZDampingPoints ZDampingGeometry(double pi);

/// True when a plotted rectangle of this width and height (plane units) is
/// to be replaced by the square around the unit circle: either span outside
/// 2.6..2.8, both ends passing.
bool ZDampingFrameOffSize(double width, double height);

// ---- the drawing steps -----------------------------------------------------

/// The s-plane rays with their labels (s-plane plot and tool on; otherwise
/// nothing). Reads the bounds and the mapping RASTER left; writes nothing
/// shared. Leaves "Courier" 9 and, after each half drawn, black on its targets.
void SDAMPLINES();

/// The z-plane grid (z-plane plot and tool on; otherwise nothing). A plotted
/// rectangle off size (ZDampingFrameOffSize) that is not magnified becomes
/// -1.35..1.35 on both axes in inp row 21 first, with the "Attention." notice
/// when drawing on screen, and GETPLANE and RASTER follow, so the rest of the
/// run uses the square. Then the curves and labels, and the vertical axis and
/// the frame outline again on top. Leaves "Courier" 9 and black.
void ZDAMPLINES();

/// The same two steps drawing into offscreenpic2 only (no notice, no sound;
/// a frame reset is redrawn into the pictures only).
void SDAMPLINESINVIS();
void ZDAMPLINESINVIS();

}  // namespace w2

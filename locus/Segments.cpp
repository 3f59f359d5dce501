// Drawing targets of the tracer, the canvas size, and the locus segments: a
// step's segment, the last segment into a zero and the last segment clipped
// at the frame.
#include <algorithm>
#include <cmath>

#include "app/Globals.h"
#include "locus/Engine.h"
#include "locus/WindowLink.h"
#include "locus/Internal.h"
#include "platform/Convert.h"
#include "platform/Picture.h"
#include "platform/Surface.h"

namespace w2 {

namespace {
// Null means no canvas: only the two pictures are drawn on.
plat::Surface* gCanvas = nullptr;
// When false, the canvas is left out of every target list, even if it is set.
bool gOnScreen = true;

// A missing picture gives a null slot, which the drawing loops skip.
plat::Surface* PictureSurface(const std::unique_ptr<plat::Picture>& pic) {
  return pic ? &pic->Graphics() : nullptr;
}
}  // namespace

void SetCanvas(plat::Surface* canvas) { gCanvas = canvas; }
plat::Surface* Canvas() { return gCanvas; }
bool DrawingOnScreen() { return gOnScreen; }
void SetDrawingOnScreen(bool onScreen) { gOnScreen = onScreen; }

PlotWindowLink& Link() {
  // One link for the whole program, made on first use.
  static PlotWindowLink link;
  return link;
}

// The canvas is included only while drawing on screen, then offscreenpic1 and offscreenpic2.
Targets LocusTargets() {
  Targets t;
  t.t[0] = gOnScreen ? gCanvas : nullptr;
  t.t[1] = PictureSurface(Globals::offscreenpic1);
  t.t[2] = PictureSurface(Globals::offscreenpic2);
  return t;
}

// Slot 1 stays null, so overlays such as gain flags never reach offscreenpic1.
Targets OverlayTargets() {
  Targets t;
  t.t[0] = gOnScreen ? gCanvas : nullptr;
  t.t[2] = PictureSurface(Globals::offscreenpic2);
  return t;
}

// A canvas wins over a picture, and a picture counts without its kPictureMargin. With neither, w
// and h are 0 and the result is false.
bool CanvasSize(const plat::Surface* canvas, const plat::Picture* picture, int& w, int& h) {
  w = h = 0;
  if (canvas != nullptr) {
    w = canvas->Width();
    h = canvas->Height();
    return true;
  }
  if (picture != nullptr) {
    w = picture->Width() - kPictureMargin;
    h = picture->Height() - kPictureMargin;
    return true;
  }
  return false;
}

namespace detail {

void RedLine(double x0, double y0, double x1, double y1) {
  if (std::isnan(x0) || std::isnan(y0) || std::isnan(x1) || std::isnan(y1)) return;
  const int ix0 = plat::RoundInt32(x0), iy0 = plat::RoundInt32(y0);
  const int ix1 = plat::RoundInt32(x1), iy1 = plat::RoundInt32(y1);
  for (plat::Surface* s : LocusTargets().t) {
    if (!s) continue;
    s->ForeColor = QColor(255, 0, 0);
    s->DrawLine(ix0, iy0, ix1, iy1);
  }
}

}  // namespace detail

void DRAW() {
  using namespace Globals;
  detail::RedLine(PlaneToPixelX(sigma0), PlaneToPixelY(omega0), PlaneToPixelX(sigma), PlaneToPixelY(omega));
}

// termzeroindex must name a row of Globals::a; the branch's last segment ends on that zero.
void TERMINATE() {
  using namespace Globals;
  const int t = termzeroindex;
  detail::RedLine(PlaneToPixelX(sigma0), PlaneToPixelY(omega0), PlaneToPixelX(a(t, 1)), PlaneToPixelY(a(t, 2)));
}

void DRAWENDS() {
  using namespace Globals;
  const double x0 = PlaneToPixelX(sigma0);
  const double y0 = PlaneToPixelY(omega0);
  const double ap = std::fabs(psi);
  // Within 0.01 of vertical, the end keeps the start's pixel coordinate instead of using the huge
  // tangent.
  const bool vertical = pie / 2 - 0.01 < ap && ap < pie / 2 + 0.01;
  const double tn = std::tan(psi);
  double x = 0, y = 0;
  // Each exit edge sets the end along psi from (sigma0, omega0); when leaving left, y = omega0 +
  // (xi − sigma0)·tan psi. A later test overrides an earlier one, so a corner exit ends on the top
  // or bottom edge.
  if (sigma < xi) {
    x = boundaryL;
    y = vertical ? y0 : PlaneToPixelY(omega0 + (xi - sigma0) * tn);
  }
  if (sigma > xa) {
    x = boundaryR;
    y = vertical ? y0 : PlaneToPixelY(omega0 + (xa - sigma0) * tn);
  }
  if (omega > ya) {
    x = vertical ? x0 : PlaneToPixelX(sigma0 + (ya - omega0) / tn);
    y = boundaryT;
  }
  if (omega < yi) {
    x = vertical ? x0 : PlaneToPixelX(sigma0 - (omega0 - yi) / tn);
    y = boundaryB;
  }
  // Nothing is drawn unless the start lies strictly inside the plotted rectangle.
  if (!(xi < sigma0 && sigma0 < xa && yi < omega0 && omega0 < ya)) return;
  // The end is found along the direction at the new point, which for a step
  // that turns can meet the edge's line far beyond the frame. Such an end is
  // taken where the step itself leaves the rectangle, kept on the frame.
  const int ex = plat::RoundInt32(x), ey = plat::RoundInt32(y);
  const bool withinFrame = boundaryL <= ex && ex <= boundaryR && boundaryT <= ey && ey <= boundaryB;
  if (!withinFrame && !std::isnan(x) && !std::isnan(y)) {
    // t is the fraction of the step at the first edge crossed: sigma0 = 0.5, sigma = 1.5 and xa =
    // 1 give t = 0.5.
    double t = 1;
    if (sigma < xi) t = std::min(t, (xi - sigma0) / (sigma - sigma0));
    if (sigma > xa) t = std::min(t, (xa - sigma0) / (sigma - sigma0));
    if (omega > ya) t = std::min(t, (ya - omega0) / (omega - omega0));
    if (omega < yi) t = std::min(t, (yi - omega0) / (omega - omega0));
    x = std::clamp(PlaneToPixelX(sigma0 + t * (sigma - sigma0)), static_cast<double>(boundaryL),
                   static_cast<double>(boundaryR));
    y = std::clamp(PlaneToPixelY(omega0 + t * (omega - omega0)), static_cast<double>(boundaryT),
                   static_cast<double>(boundaryB));
  }
  detail::RedLine(x0, y0, x, y);
}

}  // namespace w2

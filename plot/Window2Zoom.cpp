// The zoom rectangle: a grey band follows the pointer while the button is
// held on the locus, and the release makes the band's corners the plotted
// bounds. There is one zoom level; the bounds from before it are kept for the
// un-zoom (a contextual click, or Space).
#include <algorithm>
#include <cmath>

#include "app/Globals.h"
#include "locus/Engine.h"
#include "platform/Canvas.h"
#include "platform/EventPump.h"
#include "platform/Picture.h"
#include "plot/Tools.h"
#include "plot/Window2.h"

namespace {

// A zoom is drawn and applied only on an un-magnified view with no tool mode.
bool ZoomAllowed() {
  using namespace Globals;
  return !magnified && !gainpoints_selected && !transient_selected && !frequency_selected && !addpz_selected &&
         !deletepz_selected && !movepz_selected;
}

// The pointer held inside the plot frame (the press point is not clamped).
QPoint ClampToFrame(int X, int Y) {
  using namespace Globals;
  const int x = X < boundaryL ? boundaryL : (X > boundaryR ? boundaryR : X);
  const int y = Y > boundaryB ? boundaryB : (Y < boundaryT ? boundaryT : Y);
  return {x, y};
}

}  // namespace

void Window2::Plane_MouseDrag(int X, int Y) {
  using namespace Globals;
  if (!ZoomAllowed()) return;
  // The last band goes with a fresh copy of the plot.
  if (offscreenpic2) {
    const int w = Plane->Width(), h = Plane->Height();
    Plane->Graphics().DrawPicture(*offscreenpic2, 0, 0, w, h, 0, 0, w, h);
  }
  const QPoint p = ClampToFrame(X, Y);
  // The band is drawn on the window's own surface (the canvas lies at its
  // origin), between the press point and the pointer in whichever direction.
  plat::Surface& g = Graphics();
  g.ForeColor = color3;
  g.DrawRect(std::min(clickedX, p.x()), std::min(clickedY, p.y()), std::abs(p.x() - clickedX),
             std::abs(p.y() - clickedY));
  plat::WaitMoreThan(4);
}

void Window2::Plane_MouseUp(int X, int Y) {
  using namespace Globals;
  const QPoint p = ClampToFrame(X, Y);
  const int x = p.x(), y = p.y();
  if (!ZoomAllowed()) return;
  if (std::abs(x - clickedX) > 6 && std::abs(y - clickedY) > 6) {
    // The left bound from the smaller column, the bottom from the larger row.
    if (clickedX < x) {
      inp(21, 0) = (clickedX - coordx) / sx;
      inp(21, 1) = (x - coordx) / sx;
    } else {
      inp(21, 0) = (x - coordx) / sx;
      inp(21, 1) = (clickedX - coordx) / sx;
    }
    if (clickedY < y) {
      inp(21, 2) = -(y - coordy) / sy;
      inp(21, 3) = -(clickedY - coordy) / sy;
    } else {
      inp(21, 2) = -(clickedY - coordy) / sy;
      inp(21, 3) = -(y - coordy) / sy;
    }
    // Set first: the steps of the redraw (the z-plane damping lines among
    // them) must already see a magnified view.
    magnified = true;
    EnsurePictures();
    w2::Steps().main();
  } else if (offscreenpic2) {
    Plane->Graphics().DrawPicture(*offscreenpic2, 0, 0);
  }
}

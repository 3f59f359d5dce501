// The zoom rectangle: a grey band follows the pointer while the button is
// held on the locus, and the release makes the band's corners the plotted
// bounds. There is one zoom level; the bounds from before it are kept for the
// un-zoom (a contextual click, or Space).
#include <algorithm>
#include <cmath>

#include "app/Globals.h"
#include "app/ViewState.h"
#include "locus/Engine.h"
#include "platform/Canvas.h"
#include "platform/EventPump.h"
#include "platform/Picture.h"
#include "plot/PlaneMapping.h"
#include "plot/Tools.h"
#include "plot/Window2.h"

namespace {

// A zoom is drawn and applied only on an un-magnified view with no tool mode.
bool ZoomAllowed() { return !Globals::magnified && !Globals::AnyToolMode(); }

// The pointer held inside the plot frame (the press point is not clamped).
QPoint ClampToFrame(int X, int Y) {
  const int x = X < Globals::boundaryL ? Globals::boundaryL : (X > Globals::boundaryR ? Globals::boundaryR : X);
  const int y = Y > Globals::boundaryB ? Globals::boundaryB : (Y < Globals::boundaryT ? Globals::boundaryT : Y);
  return {x, y};
}

}  // namespace

void Window2::Plane_MouseDrag(int X, int Y) {
  if (!ZoomAllowed()) return;
  // The last band goes with a fresh copy of the plot.
  if (Globals::offscreenpic2) {
    const int w = Plane->Width(), h = Plane->Height();
    Plane->Graphics().DrawPicture(*Globals::offscreenpic2, 0, 0, w, h, 0, 0, w, h);
  }
  const QPoint p = ClampToFrame(X, Y);
  // The band is drawn on the window's own surface (the canvas lies at its
  // origin), between the press point and the pointer in whichever direction.
  plat::Surface& g = Graphics();
  g.ForeColor = Globals::color3;
  g.DrawRect(std::min(Globals::clickedX, p.x()), std::min(Globals::clickedY, p.y()),
             std::abs(p.x() - Globals::clickedX), std::abs(p.y() - Globals::clickedY));
  plat::WaitMoreThan(4);
}

void Window2::Plane_MouseUp(int X, int Y) {
  const QPoint p = ClampToFrame(X, Y);
  const int x = p.x(), y = p.y();
  if (!ZoomAllowed()) return;
  if (std::abs(x - Globals::clickedX) > 6 && std::abs(y - Globals::clickedY) > 6) {
    // The left bound from the smaller column, the bottom from the larger row.
    // Pixels to plane: (x - coordx) / sx, -(y - coordy) / sy.
    if (Globals::clickedX < x) {
      Globals::inp(21, 0) = w2::PixelToPlaneX(Globals::clickedX);
      Globals::inp(21, 1) = w2::PixelToPlaneX(x);
    } else {
      Globals::inp(21, 0) = w2::PixelToPlaneX(x);
      Globals::inp(21, 1) = w2::PixelToPlaneX(Globals::clickedX);
    }
    if (Globals::clickedY < y) {
      Globals::inp(21, 2) = w2::PixelToPlaneY(y);
      Globals::inp(21, 3) = w2::PixelToPlaneY(Globals::clickedY);
    } else {
      Globals::inp(21, 2) = w2::PixelToPlaneY(Globals::clickedY);
      Globals::inp(21, 3) = w2::PixelToPlaneY(y);
    }
    // Set first: the steps of the redraw (the z-plane damping lines among
    // them) must already see a magnified view.
    Globals::magnified = true;
    RedrawLocus();
  } else if (Globals::offscreenpic2) {
    Plane->Graphics().DrawPicture(*Globals::offscreenpic2, 0, 0);
  }
}

// Presses on the plot canvas: the record of the press, the contextual
// un-zoom, the dispatch by tool mode, and gain points.
#include <QLabel>
#include <algorithm>

#include "app/Globals.h"
#include "app/Resources.h"
#include "app/ViewState.h"
#include "locus/Engine.h"
#include "platform/Canvas.h"
#include "platform/Convert.h"
#include "platform/NumberText.h"
#include "platform/Picture.h"
#include "plot/Lists.h"
#include "plot/PlaneMapping.h"
#include "plot/Tools.h"
#include "plot/Window2.h"

bool Window2::Plane_MouseDown(int X, int Y) {
  Globals::clickedX = X;
  Globals::clickedY = Y;
  if (!Globals::magnified) Globals::SaveUnzoomedBounds();
  // Contextual un-zoom on the canvas: magnified clears before the redraw, so
  // the locus is drawn as an un-zoomed one.
  if (Plane->ContextualClick() && Globals::magnified && !Globals::ResponseViewShown()) {
    Globals::RestoreUnzoomedBounds();
    Globals::magnified = false;
    RedrawLocus();
    return true;
  }
  // Dispatch by tool mode. Each response mode either plots at the
  // pressed gain or, with its plot shown, goes back to the locus; never both.
  if (Globals::gainpoints_selected) GainPoint(X, Y);
  if (Globals::transient_selected && !Globals::transient_exist) {
    if (TransientClick(X, Y)) return true;
  } else if (Globals::transient_selected && Globals::transient_exist) {
    TransientReturn();
  }
  if (Globals::frequency_selected && !Globals::frequency_exist) {
    if (FrequencyClick(X, Y)) return true;
  } else if (Globals::frequency_selected && Globals::frequency_exist) {
    FrequencyReturn();
  }
  if (Globals::addpz_selected) AddPZ();
  if (Globals::deletepz_selected && Globals::pz_captured) DeleteCaptured();
  // A refused move reports no drag or release of this press.
  if (Globals::movepz_selected && Globals::pz_captured && !MoveCaptured(Y)) return false;
  return true;
}

void Window2::GainPoint(int X, int Y) {
  plat::Surface& canvas = Plane->Graphics();
  plat::Surface* pic2 = Globals::offscreenpic2 ? &Globals::offscreenpic2->Graphics() : nullptr;
  // Pens.
  for (plat::Surface* s : {&canvas, pic2}) {
    if (s == nullptr) continue;
    s->ForeColor = QColor(64, 128, 128);
    s->TextFont = QStringLiteral("Helvetica");
    s->TextSize = 9;
  }
  // Hit test on five pixels (outside the canvas counts as not red).
  const QColor pureRed(255, 0, 0);
  const int dx[] = {0, -1, 1, 0, 0};
  const int dy[] = {0, 0, 0, -1, 1};
  int px = 0, py = 0;
  bool hit = false;
  for (int i = 0; i < 5 && !hit; ++i) {
    if (canvas.Pixel(X + dx[i], Y + dy[i]) == pureRed) {
      px = X + dx[i];
      py = Y + dy[i];
      hit = true;
    }
  }
  if (!hit) return;
  Resources::Sound3().Play();
  w2::SYNCSOUND();
  Globals::pointscounter = Globals::pointscounter + 1;
  // The label goes into the first quadrant free of locus.
  auto holdsRed = [&](int x0, int x1, int y0, int y1) {
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x)
        if (canvas.Pixel(x, y) == pureRed) return true;
    return false;
  };
  enum { kUpperRight, kUpperLeft, kLowerLeft, kLowerRight, kOver } place = kOver;
  if (!holdsRed(px + 1, std::min(px + 13, Globals::boundaryR), std::max(py - 13, Globals::boundaryT), py - 1)) place = kUpperRight;
  else if (!holdsRed(std::max(px - 13, Globals::boundaryL), px - 1, std::max(py - 13, Globals::boundaryT), py - 1)) place = kUpperLeft;
  else if (!holdsRed(std::max(px - 13, Globals::boundaryL), px - 1, py + 1, std::min(py + 13, Globals::boundaryB))) place = kLowerLeft;
  else if (!holdsRed(px + 1, std::min(px + 13, Globals::boundaryR), py + 1, std::min(py + 13, Globals::boundaryB))) place = kLowerRight;
  // The label's anchor; wider left offsets from the 9th point on.
  const bool wide = Globals::pointscounter >= 9;
  int lx = 0, ly = 0;
  switch (place) {
    case kUpperRight: lx = px + 3; ly = py - 4; break;
    case kUpperLeft: lx = px - (wide ? 11 : 8); ly = py - 4; break;
    case kLowerLeft: lx = px - (wide ? 11 : 8); ly = py + 10; break;
    case kLowerRight: lx = px + 3; ly = py + 10; break;
    case kOver: lx = px - (wide ? 5 : 2); ly = py - 5; break;
  }
  // Disc and number on the canvas, then into offscreenpic2.
  const QString number = plat::Str(Globals::pointscounter);
  for (plat::Surface* s : {&canvas, pic2}) {
    if (s == nullptr) continue;
    s->FillOval(px - 3, py - 3, 6, 6);
    s->DrawString(number, lx, ly);
  }
  // The gain at the pointer's plane position.
  Globals::sigma = Globals::MouseXloc;
  Globals::omega = Globals::MouseYloc;
  Globals::k = w2::GAIN(Globals::sigma, Globals::omega);
  const QString realText = w2::PointCoordinateText(Globals::sigma, Globals::sx);
  const QString imagText = w2::PointCoordinateText(Globals::omega, Globals::sy);
  Globals::formgain = plat::Format(Globals::k, QStringLiteral("-#.00E+"));
  // The table row (the first free one), while the locus is the view.
  if (!Globals::locus_exist) return;
  for (int i = 1; i <= 10; ++i) {
    if (!Globals::pointsrecord(i, 1).isEmpty()) continue;
    Globals::pointsrecord(i, 1) = QStringLiteral("line written");
    Globals::pointsrecord(i, 2) = number;
    Globals::pointsrecord(i, 3) = realText;
    Globals::pointsrecord(i, 4) = imagText;
    Globals::pointsrecord(i, 5) = Globals::formgain;
    // Disc and label kept as plane points: (x - coordx) / sx, -(y - coordy) / sy.
    Globals::pointsrecord(i, 6) = plat::Str(w2::PixelToPlaneX(px));
    Globals::pointsrecord(i, 7) = plat::Str(w2::PixelToPlaneY(py));
    Globals::pointsrecord(i, 8) = plat::Str(w2::PixelToPlaneX(lx));
    Globals::pointsrecord(i, 9) = plat::Str(w2::PixelToPlaneY(ly));
    break;
  }
  w2::Steps().listpoints();
}

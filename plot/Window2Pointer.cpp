// Pointer tracking on the plot canvas: the stages of a mouse movement, the
// multiplicity cursor, the coordinate read-out with its snapping, the pull
// onto the locus with the gain read-out, and the enter and exit handlers.
#include <QLabel>
#include <cmath>

#include "app/Globals.h"
#include "app/ViewState.h"
#include "locus/Engine.h"
#include "platform/Canvas.h"
#include "platform/Convert.h"
#include "platform/EventPump.h"
#include "platform/NumberText.h"
#include "plot/PlaneMapping.h"
#include "plot/Tools.h"
#include "plot/Window2.h"

namespace {

const QString kGainPattern = QStringLiteral("-#.###\\ E+");

}  // namespace

void Window2::Plane_MouseMove(int X, int Y) {
  // The tool-mode flag.
  Globals::mode = Globals::AnyToolMode();
  // The multiplicity cursor.
  if (!Globals::mode) MultiplicityCursor(X, Y);
  if (IsClosed()) return;
  // The capture of a pole or zero (Delete PZ, Move PZ).
  if ((Globals::deletepz_selected || Globals::movepz_selected) && !Globals::pz_captured) CapturePZ(X, Y);
  if (IsClosed()) return;
  // The plane coordinates: (X - coordx) / sx, -(Y - coordy) / sy.
  Globals::MouseXloc = w2::PixelToPlaneX(X);
  Globals::MouseYloc = w2::PixelToPlaneY(Y);
  // Coordinate read-out.
  if (Globals::gainpoints_selected || Globals::addpz_selected || ((Globals::deletepz_selected || Globals::movepz_selected) && Globals::pz_captured) ||
      (Globals::transient_selected && !Globals::transient_exist) || (Globals::frequency_selected && !Globals::frequency_exist))
    CoordinateReadout(X, Y);
  if (IsClosed()) return;
  // Snapping onto the locus and the gain read-out.
  if (Globals::gainpoints_selected || (Globals::transient_selected && !Globals::transient_exist) || (Globals::frequency_selected && !Globals::frequency_exist))
    GainReadout(X, Y);
  // The cross-hair and read-out over a shown response plot.
  if (Globals::ResponseViewShown()) ResponseReadout(X, Y);
}

void Window2::MultiplicityCursor(int X, int Y) {
  plat::WaitMoreThan(12);
  int multiplicity = 0;
  // Each pole's and zero's pixel: re * sx + coordx, -im * sy + coordy.
  for (int i = 1; i <= Globals::n; ++i) {
    const double xp = w2::PlaneToPixelX(Globals::b(i, 1));
    const double yp = w2::PlaneToPixelY(Globals::b(i, 2));
    if (std::abs(X - xp) < 3 && std::abs(Y - yp) < 3) {
      multiplicity = Globals::cp(i);
      break;
    }
    plat::Yield();
  }
  for (int j = 1; j <= Globals::m; ++j) {
    const double xz = w2::PlaneToPixelX(Globals::a(j, 1));
    const double yz = w2::PlaneToPixelY(Globals::a(j, 2));
    if (std::abs(X - xz) < 3 && std::abs(Y - yz) < 3) {
      multiplicity = Globals::cz(j);
      break;
    }
    plat::Yield();
  }
  if (multiplicity >= 1 && multiplicity <= 20) SetCursorNamed(QStringLiteral("Cursor") + QString::number(multiplicity));
  else SetCursorNamed(QStringLiteral("arrow"));
}

void Window2::CoordinateReadout(int X, int Y) {
  // The real-axis target.
  Globals::target = std::abs(Y - Globals::coordy) < 2 ? QStringLiteral("real axis") : QString();
  // Horizontal grid lines (the imaginary part).
  {
    int from = -15, to = 15;
    double sign = 1.0;  // row = coordy - sign * line * verstep, value = sign * line * verstep / sy
    if (Globals::coordy < Globals::boundaryT) {
      from = plat::ToInt32((Globals::boundaryT - Globals::coordy) / Globals::verstep);
      to = from + 15;
      sign = -1.0;
    } else if (Globals::coordy > Globals::boundaryB) {
      from = plat::ToInt32((Globals::coordy - Globals::boundaryB) / Globals::verstep);
      to = from + 15;
    }
    for (int line = from; line <= to; ++line) {
      const double row = Globals::coordy - sign * line * Globals::verstep;
      if (std::abs(Y - row) < 2) {
        Globals::MouseYloc = sign * line * Globals::verstep / Globals::sy;
        break;
      }
      plat::Yield();
    }
  }
  // Vertical grid lines (the real part).
  {
    int from = -15, to = 15;
    double sign = 1.0;  // column = coordx - sign * line * horstep, value = -sign * line * horstep / sx
    if (Globals::coordx < Globals::boundaryL) {
      from = plat::ToInt32((Globals::boundaryL - Globals::coordx) / Globals::horstep);
      to = from + 15;
      sign = -1.0;
    } else if (Globals::coordx > Globals::boundaryR) {
      from = plat::ToInt32((Globals::coordx - Globals::boundaryR) / Globals::horstep);
      to = from + 15;
    }
    for (int line = from; line <= to; ++line) {
      const double column = Globals::coordx - sign * line * Globals::horstep;
      if (std::abs(X - column) < 2) {
        Globals::MouseXloc = -sign * line * Globals::horstep / Globals::sx;
        break;
      }
      plat::Yield();
    }
  }
  // Poles, at their values as entered; each within reach of its pixel
  // (re * sx + coordx, -im * sy + coordy).
  for (int i = 1; i <= Globals::n; ++i) {
    if (std::abs(X - w2::PlaneToPixelX(Globals::b(i, 1))) < 2 &&
        std::abs(Y - w2::PlaneToPixelY(Globals::b(i, 2))) < 2) {
      Globals::MouseXloc = Globals::inp(i, 0);
      Globals::MouseYloc = Globals::inp(i, 1);
      break;
    }
    plat::Yield();
  }
  // Zeros (a zero within reach wins over a pole).
  for (int i = 1; i <= Globals::m; ++i) {
    if (std::abs(X - w2::PlaneToPixelX(Globals::a(i, 1))) < 3 &&
        std::abs(Y - w2::PlaneToPixelY(Globals::a(i, 2))) < 2) {
      Globals::MouseXloc = Globals::inp(i, 2);
      Globals::MouseYloc = Globals::inp(i, 3);
      break;
    }
    plat::Yield();
  }
  // The read-out.
  ShowCursorCoordinates(plat::Format(Globals::MouseXloc, w2::ReadoutPattern(Globals::horincrement)) +
                        QStringLiteral("     ") +
                        plat::Format(Globals::MouseYloc, w2::ReadoutPattern(Globals::verincrement)));
}

void Window2::GainReadout(int X, int Y) {
  // Inside the frame only.
  if (!(Globals::boundaryL < X && X < Globals::boundaryR && Globals::boundaryT < Y && Y < Globals::boundaryB)) return;
  // The pixels under and around the pointer, read from the canvas.
  const plat::Surface& g = Plane->Graphics();
  w2::ReadPixelsAround(g, X, Y);
  Globals::cL2 = g.Pixel(X - 2, Y);
  Globals::cR2 = g.Pixel(X + 2, Y);
  Globals::cT2 = g.Pixel(X, Y - 2);
  Globals::cB2 = g.Pixel(X, Y + 2);
  // The pull onto a red neighbour straight beside the pointer.
  if (!(Globals::cM == Globals::red) && !(Globals::cM == Globals::blue)) {
    const struct {
      const Globals::Color* c;
      int dx, dy;
    } order[] = {{&Globals::cL1, -1, 0}, {&Globals::cR1, 1, 0}, {&Globals::cB1, 0, 1}, {&Globals::cT1, 0, -1},
                 {&Globals::cL2, -2, 0}, {&Globals::cR2, 2, 0}, {&Globals::cB2, 0, 2}, {&Globals::cT2, 0, -2}};
    for (const auto& o : order) {
      if (*o.c == Globals::red) {
        w2::SetMouse(Left() + X + o.dx, Top() + Y + o.dy);
        break;
      }
    }
  }
  // The pause.
  plat::WaitMoreThan(10);
  if (IsClosed()) return;
  // The read-out, on the colours read before any move.
  const bool onLocus = Globals::cM == Globals::red || (Globals::cM == Globals::blue && Globals::cL1 == Globals::blue && Globals::cR1 == Globals::blue && Globals::cT1 == Globals::blue && Globals::cB1 == Globals::blue);
  const bool sPlane = Globals::SPlane();
  if (onLocus) {
    Globals::sigma = Globals::MouseXloc;
    Globals::omega = Globals::MouseYloc;
    Globals::k = w2::GAIN(Globals::sigma, Globals::omega);
    FixedTextKEquals->setText((sPlane ? QStringLiteral("K = ") : QStringLiteral("K* = ")) +
                              plat::Format(Globals::k, kGainPattern));
  } else {
    FixedTextKEquals->setText(sPlane ? QStringLiteral("K =") : QStringLiteral("K* ="));
  }
}

void Window2::Plane_MouseEnter() {
  if (Globals::gainflag_selected) SetCursorNamed(QStringLiteral("arrow"));
  if (Globals::dampinglines_selected) SetCursorNamed(QStringLiteral("arrow"));
  if (Globals::gainpoints_selected) SetCursorNamed(QStringLiteral("CrossCursor"));
  if (Globals::transient_selected && !Globals::transient_exist) SetCursorNamed(QStringLiteral("BoresightCursor"));
  if (Globals::frequency_selected && !Globals::frequency_exist) SetCursorNamed(QStringLiteral("BoresightCursor"));
  if (Globals::transient_selected && Globals::transient_exist) SetCursorNamed(QStringLiteral("InvisCursor"));
  if (Globals::frequency_selected && Globals::frequency_exist) SetCursorNamed(QStringLiteral("InvisCursor"));
  if (Globals::addpz_selected) SetCursorNamed(QStringLiteral("CrossCursor"));
  if (Globals::deletepz_selected) SetCursorNamed(QStringLiteral("BoxCursor"));
  if (Globals::movepz_selected) SetCursorNamed(Globals::pz_captured ? QStringLiteral("CrossCursor") : QStringLiteral("BoxCursor"));
  if (Globals::SPlane()) {
    FixedTextKEquals->setText(QStringLiteral("K = ") + plat::Format(Globals::k, kGainPattern) +
                              (Globals::kpolished ? QStringLiteral(" (polished)") : QString()));
  } else {
    FixedTextKEquals->setText(QStringLiteral("K* = ") + plat::Format(Globals::k, kGainPattern));
  }
  // Over a response plot the cross-hair comes back where the pointer enters.
  if (Globals::ResponseViewShown()) ResponseReadout(MouseX(), MouseY());
}

void Window2::Plane_MouseExit() {
  SetCursorNamed(QStringLiteral("arrow"));
  FixedTextCursorCoordinates->setText(QString());
  // The cross-hair goes with the pointer, as the locus read-outs do: a place
  // outside the plot erases it.
  if (Globals::ResponseViewShown()) ResponseReadout(-1, -1);
}

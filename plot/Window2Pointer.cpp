// Pointer tracking on the plot canvas: the stages of a mouse movement, the
// multiplicity cursor, the coordinate read-out with its snapping, the pull
// onto the locus with the gain read-out, and the enter and exit handlers.
#include <QLabel>
#include <cmath>

#include "app/Globals.h"
#include "locus/Engine.h"
#include "platform/Canvas.h"
#include "platform/Convert.h"
#include "platform/EventPump.h"
#include "platform/NumberText.h"
#include "plot/Tools.h"
#include "plot/Window2.h"

namespace {

const QString kGainPattern = QStringLiteral("-#.###\\ E+");

}  // namespace

void Window2::Plane_MouseMove(int X, int Y) {
  using namespace Globals;
  // The tool-mode flag.
  mode = gainpoints_selected || frequency_selected || transient_selected || addpz_selected ||
         deletepz_selected || movepz_selected;
  // The multiplicity cursor.
  if (!mode) MultiplicityCursor(X, Y);
  if (IsClosed()) return;
  // The capture of a pole or zero (Delete PZ, Move PZ).
  if ((deletepz_selected || movepz_selected) && !pz_captured) CapturePZ(X, Y);
  if (IsClosed()) return;
  // The plane coordinates.
  MouseXloc = (X - coordx) / sx;
  MouseYloc = -(Y - coordy) / sy;
  // Coordinate read-out.
  if (gainpoints_selected || addpz_selected || ((deletepz_selected || movepz_selected) && pz_captured) ||
      (transient_selected && !transient_exist) || (frequency_selected && !frequency_exist))
    CoordinateReadout(X, Y);
  if (IsClosed()) return;
  // Snapping onto the locus and the gain read-out.
  if (gainpoints_selected || (transient_selected && !transient_exist) || (frequency_selected && !frequency_exist))
    GainReadout(X, Y);
  // The cross-hair and read-out over a shown response plot.
  if (transient_exist || frequency_exist) ResponseReadout(X, Y);
}

void Window2::MultiplicityCursor(int X, int Y) {
  using namespace Globals;
  plat::WaitMoreThan(12);
  int multiplicity = 0;
  for (int i = 1; i <= n; ++i) {
    const double xp = b(i, 1) * sx + coordx;
    const double yp = -b(i, 2) * sy + coordy;
    if (std::abs(X - xp) < 3 && std::abs(Y - yp) < 3) {
      multiplicity = cp(i);
      break;
    }
    plat::Yield();
  }
  for (int j = 1; j <= m; ++j) {
    const double xz = a(j, 1) * sx + coordx;
    const double yz = -a(j, 2) * sy + coordy;
    if (std::abs(X - xz) < 3 && std::abs(Y - yz) < 3) {
      multiplicity = cz(j);
      break;
    }
    plat::Yield();
  }
  if (multiplicity >= 1 && multiplicity <= 20) SetCursorNamed(QStringLiteral("Cursor") + QString::number(multiplicity));
  else SetCursorNamed(QStringLiteral("arrow"));
}

void Window2::CoordinateReadout(int X, int Y) {
  using namespace Globals;
  // The real-axis target.
  target = std::abs(Y - coordy) < 2 ? QStringLiteral("real axis") : QString();
  // Horizontal grid lines (the imaginary part).
  {
    int from = -15, to = 15;
    double sign = 1.0;  // row = coordy - sign * line * verstep, value = sign * line * verstep / sy
    if (coordy < boundaryT) {
      from = plat::ToInt32((boundaryT - coordy) / verstep);
      to = from + 15;
      sign = -1.0;
    } else if (coordy > boundaryB) {
      from = plat::ToInt32((coordy - boundaryB) / verstep);
      to = from + 15;
    }
    for (int line = from; line <= to; ++line) {
      const double row = coordy - sign * line * verstep;
      if (std::abs(Y - row) < 2) {
        MouseYloc = sign * line * verstep / sy;
        break;
      }
      plat::Yield();
    }
  }
  // Vertical grid lines (the real part).
  {
    int from = -15, to = 15;
    double sign = 1.0;  // column = coordx - sign * line * horstep, value = -sign * line * horstep / sx
    if (coordx < boundaryL) {
      from = plat::ToInt32((boundaryL - coordx) / horstep);
      to = from + 15;
      sign = -1.0;
    } else if (coordx > boundaryR) {
      from = plat::ToInt32((coordx - boundaryR) / horstep);
      to = from + 15;
    }
    for (int line = from; line <= to; ++line) {
      const double column = coordx - sign * line * horstep;
      if (std::abs(X - column) < 2) {
        MouseXloc = -sign * line * horstep / sx;
        break;
      }
      plat::Yield();
    }
  }
  // Poles, at their values as entered.
  for (int i = 1; i <= n; ++i) {
    if (std::abs(X - (b(i, 1) * sx + coordx)) < 2 && std::abs(Y - (coordy - b(i, 2) * sy)) < 2) {
      MouseXloc = inp(i, 0);
      MouseYloc = inp(i, 1);
      break;
    }
    plat::Yield();
  }
  // Zeros (a zero within reach wins over a pole).
  for (int i = 1; i <= m; ++i) {
    if (std::abs(X - (a(i, 1) * sx + coordx)) < 3 && std::abs(Y - (coordy - a(i, 2) * sy)) < 2) {
      MouseXloc = inp(i, 2);
      MouseYloc = inp(i, 3);
      break;
    }
    plat::Yield();
  }
  // The read-out.
  FixedTextCursorCoordinates->setText(plat::Format(MouseXloc, w2::ReadoutPattern(horincrement)) +
                                      QStringLiteral("     ") +
                                      plat::Format(MouseYloc, w2::ReadoutPattern(verincrement)));
}

void Window2::GainReadout(int X, int Y) {
  using namespace Globals;
  // Inside the frame only.
  if (!(boundaryL < X && X < boundaryR && boundaryT < Y && Y < boundaryB)) return;
  // The pixels under and around the pointer, read from the canvas.
  const plat::Surface& g = Plane->Graphics();
  cM = g.Pixel(X, Y);
  cL1 = g.Pixel(X - 1, Y);
  cR1 = g.Pixel(X + 1, Y);
  cT1 = g.Pixel(X, Y - 1);
  cB1 = g.Pixel(X, Y + 1);
  cL2 = g.Pixel(X - 2, Y);
  cR2 = g.Pixel(X + 2, Y);
  cT2 = g.Pixel(X, Y - 2);
  cB2 = g.Pixel(X, Y + 2);
  red = RGB(255, 0, 0);
  blue = RGB(0, 0, 255);
  // The pull onto a red neighbour straight beside the pointer.
  if (!(cM == red) && !(cM == blue)) {
    const struct {
      const Color* c;
      int dx, dy;
    } order[] = {{&cL1, -1, 0}, {&cR1, 1, 0}, {&cB1, 0, 1}, {&cT1, 0, -1},
                 {&cL2, -2, 0}, {&cR2, 2, 0}, {&cB2, 0, 2}, {&cT2, 0, -2}};
    for (const auto& o : order) {
      if (*o.c == red) {
        w2::SetMouse(Left() + X + o.dx, Top() + Y + o.dy);
        break;
      }
    }
  }
  // The pause.
  plat::WaitMoreThan(10);
  if (IsClosed()) return;
  // The read-out, on the colours read before any move.
  const bool onLocus = cM == red || (cM == blue && cL1 == blue && cR1 == blue && cT1 == blue && cB1 == blue);
  const bool sPlane = inp(0, 2) == 1;
  if (onLocus) {
    sigma = MouseXloc;
    omega = MouseYloc;
    k = w2::GAIN(sigma, omega);
    FixedTextKEquals->setText((sPlane ? QStringLiteral("K = ") : QStringLiteral("K* = ")) +
                              plat::Format(k, kGainPattern));
  } else {
    FixedTextKEquals->setText(sPlane ? QStringLiteral("K =") : QStringLiteral("K* ="));
  }
}

void Window2::Plane_MouseEnter() {
  using namespace Globals;
  if (gainflag_selected) SetCursorNamed(QStringLiteral("arrow"));
  if (dampinglines_selected) SetCursorNamed(QStringLiteral("arrow"));
  if (gainpoints_selected) SetCursorNamed(QStringLiteral("CrossCursor"));
  if (transient_selected && !transient_exist) SetCursorNamed(QStringLiteral("BoresightCursor"));
  if (frequency_selected && !frequency_exist) SetCursorNamed(QStringLiteral("BoresightCursor"));
  if (transient_selected && transient_exist) SetCursorNamed(QStringLiteral("InvisCursor"));
  if (frequency_selected && frequency_exist) SetCursorNamed(QStringLiteral("InvisCursor"));
  if (addpz_selected) SetCursorNamed(QStringLiteral("CrossCursor"));
  if (deletepz_selected) SetCursorNamed(QStringLiteral("BoxCursor"));
  if (movepz_selected) SetCursorNamed(pz_captured ? QStringLiteral("CrossCursor") : QStringLiteral("BoxCursor"));
  if (inp(0, 2) == 1) {
    FixedTextKEquals->setText(QStringLiteral("K = ") + plat::Format(k, kGainPattern) +
                              (kpolished ? QStringLiteral(" (polished)") : QString()));
  } else {
    FixedTextKEquals->setText(QStringLiteral("K* = ") + plat::Format(k, kGainPattern));
  }
}

void Window2::Plane_MouseExit() {
  SetCursorNamed(QStringLiteral("arrow"));
  FixedTextCursorCoordinates->setText(QString());
}

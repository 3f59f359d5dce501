// The pole, zero and gain-point lists beside the locus plot.
#include "plot/Lists.h"

#include <QWidget>
#include <algorithm>
#include <cmath>

#include "app/Globals.h"
#include "app/ViewState.h"
#include "locus/Engine.h"
#include "locus/WindowLink.h"
#include "platform/Convert.h"
#include "platform/EventPump.h"
#include "platform/NumberText.h"
#include "platform/Surface.h"
#include "plot/Tools.h"

namespace w2 {

namespace {

constexpr int kRows = 20;
const QColor kBoxFill(255, 255, 242);
const QColor kBlack(0, 0, 0);

QRect FormGeometry(const QString& name) {
  for (int i = 0; i < 4; ++i) {
    if (name == QStringLiteral("Rectangle%1").arg(7 + i)) return kPoleZeroBoxes[i];
    if (name == QStringLiteral("Rectangle%1").arg(15 + i)) return kGainPointBoxes[i];
  }
  return {};
}

QRect GainPointColumn(int i) { return ListControlRect(QStringLiteral("Rectangle%1").arg(15 + i)); }

int Clamp(int count, int most) { return count < 0 ? 0 : (count > most ? most : count); }

// Clears and frames four boxes: all fills before all frames, so the edges
// that neighbouring boxes share stay visible.
void Boxes(plat::Surface& g, const QRect (&r)[4]) {
  g.ForeColor = kBoxFill;
  for (const QRect& box : r) g.FillRect(box.left(), box.top(), box.width(), box.height());
  g.ForeColor = kBlack;
  for (const QRect& box : r) g.DrawRect(box.left(), box.top(), box.width(), box.height());
  g.TextFont = QStringLiteral("Helvetica");
  g.TextSize = 9;
  g.ForeColor = kBlack;
}

// Where an entry written `indent` pixels into its box starts: an entry too
// wide for the room after the indent (a number with a three-digit exponent)
// moves left just enough to end inside its box, short of the line on its
// right (its width ends before the line's pixel).
int EntryLeft(const plat::Surface& g, const QRect& box, int indent, const QString& text) {
  const int fit = box.right() - 1 - plat::ToInt32(std::floor(g.StringWidth(text)));
  return std::min(box.left() + indent, std::max(box.left() + 1, fit));
}

}  // namespace

QRect ListControlRect(const QString& name) {
  if (QWidget* win = Link().window) {
    if (auto* c = win->findChild<QWidget*>(name)) {
      // Controls live on the window's form; their geometry is in form
      // (window) coordinates.
      return c->geometry();
    }
  }
  return FormGeometry(name);
}

void BlankGainPointColumns() {
  plat::Surface* g = Link().windowSurface;
  if (!g) return;
  g->ForeColor = QColor(255, 255, 240);
  for (int i = 0; i < 4; ++i) {
    const QRect r = GainPointColumn(i);
    g->FillRect(r.left() + 1, r.top() + 1, r.width() - 2, r.height() - 2);
  }
}

QString ListEntry(double v) {
  return SignedListedText(v, QStringLiteral("+ "), QStringLiteral("-  "), QStringLiteral("   "));
}

void LISTPZ() {
  plat::Surface* g = Link().windowSurface;
  if (!g) return;
  const QRect r[4] = {ListControlRect(QStringLiteral("Rectangle7")), ListControlRect(QStringLiteral("Rectangle8")),
                      ListControlRect(QStringLiteral("Rectangle9")), ListControlRect(QStringLiteral("Rectangle10"))};
  Boxes(*g, r);
  auto write = [&](int col, int row, const QString& text) {
    if (!text.isEmpty()) g->DrawString(text, EntryLeft(*g, r[col], 4, text), 32 + 11 * row);
  };
  const QString marker = QStringLiteral("......");
  const int np = Clamp(Globals::n, kRows), nz = Clamp(Globals::m, kRows);
  for (int i = 1; i <= np; ++i) {
    write(0, i, ListEntry(Globals::inp(i, 0)));
    write(1, i, ListEntry(Globals::inp(i, 1)));
    plat::Yield();
  }
  for (int row = np + 1; row <= kRows; ++row) {
    write(0, row, marker);
    write(1, row, marker);
    plat::Yield();
  }
  for (int i = 1; i <= nz; ++i) {
    write(2, i, ListEntry(Globals::inp(i, 2)));
    write(3, i, ListEntry(Globals::inp(i, 3)));
    plat::Yield();
  }
  for (int row = nz + 1; row <= kRows; ++row) {
    write(2, row, marker);
    write(3, row, marker);
    plat::Yield();
  }
}

void LISTPOINTS() {
  plat::Surface* g = Link().windowSurface;
  if (!g) return;
  const QRect r[4] = {GainPointColumn(0), GainPointColumn(1), GainPointColumn(2), GainPointColumn(3)};
  Boxes(*g, r);
  auto write = [&](int col, int line, const QString& text) {
    g->DrawString(text, EntryLeft(*g, r[col], 5, text), r[col].top() + 11 * line);
  };
  if (Globals::locus_exist) {
    const int rows = std::min(10, Globals::pointsrecord.Ubound(1));
    for (int i = 1; i <= rows; ++i) {
      if (Globals::pointsrecord(i, 1) == QLatin1String("line written")) {
        write(0, i, Globals::pointsrecord(i, 2));
        write(1, i, Globals::pointsrecord(i, 3));
        write(2, i, Globals::pointsrecord(i, 4));
        write(3, i, Globals::pointsrecord(i, 5));
      }
      plat::Yield();
    }
  }
  if (Globals::ResponseViewShown()) {
    static const QColor colours[5] = {QColor(), QColor(0, 0, 255), QColor(255, 0, 0), QColor(0, 185, 0),
                                      QColor(95, 95, 95)};
    const int traces = Clamp(Globals::tracecounter, std::min(4, Globals::gainrecord.Ubound(1)));
    for (int t = 1; t <= traces; ++t) {
      g->ForeColor = colours[t];
      write(3, t, Globals::gainrecord(t));
      plat::Yield();
    }
  }
}

}  // namespace w2

// The frequency plot: closed-loop gain in dB in the upper pane and phase in
// degrees in the lower pane, over numdecades decades of frequency with equal
// width each.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "app/Globals.h"
#include "app/ViewState.h"
#include "locus/Targets.h"
#include "platform/Convert.h"
#include "platform/EventPump.h"
#include "platform/NumberText.h"
#include "platform/Picture.h"
#include "platform/Surface.h"
#include "response/Response.h"
#include "response/ResponseFrame.h"
#include "response/Traces.h"

namespace w2 {

namespace {

using response::Line;
using response::Text;

plat::Surface* Picture3() {
  return Globals::offscreenpic3 ? &Globals::offscreenpic3->Graphics() : nullptr;
}

// One curve of one trace: a vertex per frequency sample, its offset from
// the centre line C rounded to a whole pixel. `limitBelow` keeps a
// magnitude from entering the lower pane (no row below loplotT); otherwise
// a phase is kept from entering the upper pane (no row above hiplotB).
// A sample that is not a number has no vertex: neither the segment into it
// nor the one out of it is drawn.
void Curve(plat::Surface& g, const BoundedArray<double>& v, double C, double S, double H, bool limitBelow) {
  Globals::horprev = Globals::plotL;
  Globals::verprev = C;
  const int last = std::min(Globals::numfrequencies, std::min(v.Ubound(), Globals::freqxcoord.Ubound()));
  for (int i = 0; i <= last; ++i) {
    Globals::hor = Globals::plotL + Globals::freqxcoord(i);
    const double s = v(i);
    Globals::ver = std::isnan(s) ? s : C - plat::RoundInt32(((s / S) * H) / 2);
    if (limitBelow && Globals::ver > Globals::loplotT) Globals::ver = Globals::loplotT;
    if (!limitBelow && Globals::ver < Globals::hiplotB) Globals::ver = Globals::hiplotB;
    Line(g, Globals::horprev, Globals::verprev, Globals::hor, Globals::ver);
    Globals::horprev = Globals::hor;
    Globals::verprev = Globals::ver;
    plat::Yield();
  }
}

}  // namespace

void FREQUENCY05_DRAWRASTEROFFSCR() {
  plat::Surface* gp = Picture3();
  response::DrawCommonFrame(gp);
  if (!gp) return;
  plat::Surface& g = *gp;
  // Decades of equal width: lines at 2..9 times each decade's start, the
  // decade's end (i = 10) darker. The line for 1 is the previous decade's end.
  for (int d = 0; d <= Globals::numdecades - 1; ++d) {
    for (int i = 2; i <= 10; ++i) {
      g.ForeColor = i < 10 ? Globals::color1 : Globals::color2;
      Globals::distance = plat::RoundInt32((Globals::plotwidth / static_cast<double>(Globals::numdecades)) *
                                           (std::log(i) / std::log(10) + d)) +
                          Globals::plotL;
      const int x = plat::ToInt32(Globals::distance);
      g.DrawLine(x, Globals::plotT, x, Globals::hiplotB);
      g.DrawLine(x, Globals::loplotT, x, Globals::plotB);
      plat::Yield();
    }
    plat::Yield();
  }
  // Gain lines in tenths and phase lines in twelfths (from the bottom), after
  // the verticals so that they show at every crossing.
  for (int j = 1; j <= 9; ++j) {
    g.ForeColor = j == 5 ? Globals::color2 : Globals::color1;
    const int y = Globals::plotT + plat::RoundInt32(j * (Globals::hiplotheight / 10.0));
    g.DrawLine(Globals::plotL, y, Globals::plotR, y);
    plat::Yield();
  }
  for (int j = 1; j <= 11; ++j) {
    g.ForeColor = j == 6 ? Globals::color2 : Globals::color1;
    const int y = Globals::plotB - plat::RoundInt32(j * (Globals::loplotheight / 12.0));
    g.DrawLine(Globals::plotL, y, Globals::plotR, y);
    plat::Yield();
  }
  response::DrawPaneOutlines(g);
}

void FREQUENCY06_DRAWTRACESOFFSCR() {
  Globals::freqxcoord.Redim(std::max(Globals::numfrequencies, 0));
  plat::Surface* gp = Picture3();
  if (!gp) return;
  plat::Surface& g = *gp;
  const double C1 = (Globals::plotT + Globals::hiplotB) / 2.0;
  const double C2 = (Globals::loplotT + Globals::plotB) / 2.0;

  // A first magnitude of trace 1 without limit (a plot at K = 0): every trace
  // shows only as the 0 dB and 0 degree lines.
  if (Globals::trace1step_mag.Ubound() >= 0 && std::isinf(Globals::trace1step_mag(0))) {
    for (int t = 1; t <= std::min(Globals::tracecounter, 4); ++t) {
      g.ForeColor = response::TraceColor(t);
      Line(g, Globals::plotL, C1, Globals::plotR, C1);
      Line(g, Globals::plotL, C2, Globals::plotR, C2);
      plat::Yield();
    }
    return;
  }

  for (int i = 0; i <= Globals::numfrequencies; ++i) {
    const std::int64_t product = static_cast<std::int64_t>(Globals::plotwidth) * i;
    Globals::freqxcoord(i) = plat::RoundInt32(static_cast<double>(product) / Globals::numfrequencies);
  }
  for (int t = 1; t <= std::min(Globals::tracecounter, 4); ++t) {
    g.ForeColor = response::TraceColor(t);
    const TraceSlot slot = Slot(t);
    Curve(g, slot.stepMag, C1, Globals::numdecibels, Globals::hiplotheight, true);
    Curve(g, slot.impPhs, C2, 180, Globals::loplotheight, false);
    plat::Yield();
  }
}

void FREQUENCY07_DRAWSCALESOFFSCR() {
  plat::Surface* gp = Picture3();
  if (!gp) return;
  plat::Surface& g = *gp;
  response::RepaintMargins(g);

  // dB scale (digits taken as six pixels wide), then the phase scale.
  const QString N = QString::number(Globals::numdecibels);
  const int L = static_cast<int>(N.size());
  g.DrawString(QStringLiteral("+") + N, Globals::plotL - (14 + 6 * L), Globals::plotT + 9);
  g.DrawString(QStringLiteral("-") + N, Globals::plotL - (13 + 6 * L), Globals::hiplotB);
  Text(g, QStringLiteral("0"), Globals::plotL - 14, (Globals::plotT + Globals::hiplotB) / 2.0 + 4.0);
  Text(g, QStringLiteral("(dB)"), Globals::plotL - 30, (3 * Globals::plotT + Globals::hiplotB) / 4.0 + 5.0);
  g.DrawString(QStringLiteral("+180"), Globals::plotL - 32, Globals::loplotT + 9);
  g.DrawString(QStringLiteral("-180"), Globals::plotL - 31, Globals::plotB);
  Text(g, QStringLiteral("0"), Globals::plotL - 14, (Globals::loplotT + Globals::plotB) / 2.0 + 4.0);
  Text(g, QStringLiteral("(deg)"), Globals::plotL - 30, (3 * Globals::loplotT + Globals::plotB) / 4.0 + 3.0);

  const QString title = QStringLiteral("Frequency (Hz)");
  if (Globals::SPlane()) {
    // Hertz: every decade frequency, the last label ending near plotR.
    for (int i = 0; i <= Globals::numdecades; ++i) {
      const QString label = response::ShortLabel(Globals::minfrequency * std::pow(10.0, i), QStringLiteral("#\\ E+"));
      Text(g, label,
           Globals::plotL +
               (static_cast<std::int64_t>(Globals::plotwidth - 24) * i) / static_cast<double>(Globals::numdecades),
           Globals::plotB + 12);
      plat::Yield();
    }
    Text(g, title, (Globals::boundaryL + Globals::boundaryR) / 2.0 - 15.0, Globals::plotB + 26);
  } else if (Globals::ZPlane()) {
    // Powers of ten of half the sampling frequency; the axis ends at Fs/2.
    for (int i = 0; i <= std::min(Globals::numdecades - 1, 3); ++i) {
      const QString head = plat::Format(Globals::minfrequency * std::pow(10.0, -i), QStringLiteral("#\\ E-")).left(4);
      const QString tail = plat::Format(Globals::minfrequency * std::pow(10.0, i), QStringLiteral("#\\ E-")).right(1);
      const QString label = QStringLiteral("(Fs/2) ") + (head + tail).right(3);
      const double x =
          i == 0 ? Globals::plotL
                 : Globals::plotL +
                       (static_cast<std::int64_t>(Globals::plotwidth) * i) / static_cast<double>(Globals::numdecades) -
                       22.0;
      Text(g, label, x, Globals::plotB + 12);
      plat::Yield();
    }
    g.DrawString(QStringLiteral("(Fs/2)"), Globals::plotR - 28, Globals::plotB + 12);
    Text(g, title, (Globals::boundaryL + Globals::boundaryR) / 2.0 - 16.0, Globals::plotB + 26);
  }
}

void FREQUENCY08_BLIT() { response::CompleteDisplay(Globals::frequency_exist); }

void DrawStoredFrequencyTraces() {
  FREQUENCY06_DRAWTRACESOFFSCR();
  FREQUENCY07_DRAWSCALESOFFSCR();
  FREQUENCY08_BLIT();
}

void FrequencyRedraw() {
  FREQUENCY05_DRAWRASTEROFFSCR();
  DrawStoredFrequencyTraces();
}

void FixedAxisNotice() {
  plat::Surface* g = Canvas();
  if (!g) return;
  // Long work like a computation while it shows: the menus offer Quit alone,
  // and a quit or a close of the window ends its wait at once.
  plat::LongWork work;
  g->TextFont = QStringLiteral("Geneva");
  g->TextSize = 9;
  g->ForeColor = QColor(255, 0, 0);
  g->DrawString(QStringLiteral("MAX FREQUENCY FIXED AT Fs/2 FOR SAMPLED DATA SYSTEMS"),
                plat::ToInt32((Globals::plotL + Globals::plotR) / 2.0 - 141),
                plat::ToInt32((Globals::plotT + Globals::plotB) / 2.0 + 4));
  g->ForeColor = QColor(0, 0, 0);
  plat::WaitMoreThan(180);
  if (Globals::offscreenpic3) g->DrawPicture(*Globals::offscreenpic3, 0, 0);
}

}  // namespace w2

// The frequency plot: closed-loop gain in dB in the upper pane and phase in
// degrees in the lower pane, over numdecades decades of frequency with equal
// width each.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "app/Globals.h"
#include "platform/Convert.h"
#include "platform/EventPump.h"
#include "platform/NumberText.h"
#include "platform/Picture.h"
#include "platform/Surface.h"
#include "response/Response.h"
#include "response/ResponseFrame.h"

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
  using namespace Globals;
  horprev = plotL;
  verprev = C;
  const int last = std::min(numfrequencies, std::min(v.Ubound(), freqxcoord.Ubound()));
  for (int i = 0; i <= last; ++i) {
    hor = plotL + freqxcoord(i);
    const double s = v(i);
    ver = std::isnan(s) ? s : C - plat::RoundInt32(((s / S) * H) / 2);
    if (limitBelow && ver > loplotT) ver = loplotT;
    if (!limitBelow && ver < hiplotB) ver = hiplotB;
    Line(g, horprev, verprev, hor, ver);
    horprev = hor;
    verprev = ver;
    plat::Yield();
  }
}

}  // namespace

void FREQUENCY05_DRAWRASTEROFFSCR() {
  using namespace Globals;
  plat::Surface* gp = Picture3();
  response::DrawCommonFrame(gp);
  if (!gp) return;
  plat::Surface& g = *gp;
  // Decades of equal width: lines at 2..9 times each decade's start, the
  // decade's end (i = 10) darker. The line for 1 is the previous decade's end.
  for (int d = 0; d <= numdecades - 1; ++d) {
    for (int i = 2; i <= 10; ++i) {
      g.ForeColor = i < 10 ? color1 : color2;
      distance = plat::RoundInt32((plotwidth / static_cast<double>(numdecades)) * (std::log(i) / std::log(10) + d)) +
                 plotL;
      const int x = plat::ToInt32(distance);
      g.DrawLine(x, plotT, x, hiplotB);
      g.DrawLine(x, loplotT, x, plotB);
      plat::Yield();
    }
    plat::Yield();
  }
  // Gain lines in tenths and phase lines in twelfths (from the bottom), after
  // the verticals so that they show at every crossing.
  for (int j = 1; j <= 9; ++j) {
    g.ForeColor = j == 5 ? color2 : color1;
    const int y = plotT + plat::RoundInt32(j * (hiplotheight / 10.0));
    g.DrawLine(plotL, y, plotR, y);
    plat::Yield();
  }
  for (int j = 1; j <= 11; ++j) {
    g.ForeColor = j == 6 ? color2 : color1;
    const int y = plotB - plat::RoundInt32(j * (loplotheight / 12.0));
    g.DrawLine(plotL, y, plotR, y);
    plat::Yield();
  }
  response::DrawPaneOutlines(g);
}

void FREQUENCY06_DRAWTRACESOFFSCR() {
  using namespace Globals;
  freqxcoord.Redim(std::max(numfrequencies, 0));
  plat::Surface* gp = Picture3();
  if (!gp) return;
  plat::Surface& g = *gp;
  const double C1 = (plotT + hiplotB) / 2.0;
  const double C2 = (loplotT + plotB) / 2.0;

  // A first magnitude of trace 1 without limit (a plot at K = 0): every trace
  // shows only as the 0 dB and 0 degree lines.
  if (trace1step_mag.Ubound() >= 0 && std::isinf(trace1step_mag(0))) {
    for (int t = 1; t <= std::min(tracecounter, 4); ++t) {
      g.ForeColor = response::TraceColor(t);
      Line(g, plotL, C1, plotR, C1);
      Line(g, plotL, C2, plotR, C2);
      plat::Yield();
    }
    return;
  }

  for (int i = 0; i <= numfrequencies; ++i) {
    const std::int64_t product = static_cast<std::int64_t>(plotwidth) * i;
    freqxcoord(i) = plat::RoundInt32(static_cast<double>(product) / numfrequencies);
  }
  for (int t = 1; t <= std::min(tracecounter, 4); ++t) {
    g.ForeColor = response::TraceColor(t);
    Curve(g, *response::UpperSamples(t), C1, numdecibels, hiplotheight, true);
    Curve(g, *response::LowerSamples(t), C2, 180, loplotheight, false);
    plat::Yield();
  }
}

void FREQUENCY07_DRAWSCALESOFFSCR() {
  using namespace Globals;
  plat::Surface* gp = Picture3();
  if (!gp) return;
  plat::Surface& g = *gp;
  response::RepaintMargins(g);

  // dB scale (digits taken as six pixels wide), then the phase scale.
  const QString N = QString::number(numdecibels);
  const int L = static_cast<int>(N.size());
  g.DrawString(QStringLiteral("+") + N, plotL - (14 + 6 * L), plotT + 9);
  g.DrawString(QStringLiteral("-") + N, plotL - (13 + 6 * L), hiplotB);
  Text(g, QStringLiteral("0"), plotL - 14, (plotT + hiplotB) / 2.0 + 4.0);
  Text(g, QStringLiteral("(dB)"), plotL - 30, (3 * plotT + hiplotB) / 4.0 + 5.0);
  g.DrawString(QStringLiteral("+180"), plotL - 32, loplotT + 9);
  g.DrawString(QStringLiteral("-180"), plotL - 31, plotB);
  Text(g, QStringLiteral("0"), plotL - 14, (loplotT + plotB) / 2.0 + 4.0);
  Text(g, QStringLiteral("(deg)"), plotL - 30, (3 * loplotT + plotB) / 4.0 + 3.0);

  const QString title = QStringLiteral("Frequency (Hz)");
  if (inp(0, 2) == 1) {
    // Hertz: every decade frequency, the last label ending near plotR.
    for (int i = 0; i <= numdecades; ++i) {
      const QString label = response::ShortLabel(minfrequency * std::pow(10.0, i), QStringLiteral("#\\ E+"));
      Text(g, label, plotL + (static_cast<std::int64_t>(plotwidth - 24) * i) / static_cast<double>(numdecades),
           plotB + 12);
      plat::Yield();
    }
    Text(g, title, (boundaryL + boundaryR) / 2.0 - 15.0, plotB + 26);
  } else if (inp(0, 2) == -1) {
    // Powers of ten of half the sampling frequency; the axis ends at Fs/2.
    for (int i = 0; i <= std::min(numdecades - 1, 3); ++i) {
      const QString a = plat::Format(minfrequency * std::pow(10.0, -i), QStringLiteral("#\\ E-")).left(4);
      const QString b = plat::Format(minfrequency * std::pow(10.0, i), QStringLiteral("#\\ E-")).right(1);
      const QString label = QStringLiteral("(Fs/2) ") + (a + b).right(3);
      const double x =
          i == 0 ? plotL : plotL + (static_cast<std::int64_t>(plotwidth) * i) / static_cast<double>(numdecades) - 22.0;
      Text(g, label, x, plotB + 12);
      plat::Yield();
    }
    g.DrawString(QStringLiteral("(Fs/2)"), plotR - 28, plotB + 12);
    Text(g, title, (boundaryL + boundaryR) / 2.0 - 16.0, plotB + 26);
  }
}

void FREQUENCY08_BLIT() { response::CompleteDisplay(Globals::frequency_exist); }

void FrequencyRedraw() {
  FREQUENCY05_DRAWRASTEROFFSCR();
  FREQUENCY06_DRAWTRACESOFFSCR();
  FREQUENCY07_DRAWSCALESOFFSCR();
  FREQUENCY08_BLIT();
}

}  // namespace w2

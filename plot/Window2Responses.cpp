// Response plots started from the locus: the transient and frequency clicks
// (refusals, the hit test, the computing and drawing steps in their order,
// the scale choices), the return to the locus, and the cross-hair read-out
// over a shown response plot.
#include "plot/Window2Responses.h"

#include <QLabel>
#include <cmath>

#include "app/Globals.h"
#include "app/Menu.h"
#include "app/Resources.h"
#include "app/ViewState.h"
#include "locus/Engine.h"
#include "platform/Canvas.h"
#include "platform/Convert.h"
#include "platform/EventPump.h"
#include "platform/KeyState.h"
#include "platform/NumberText.h"
#include "platform/Picture.h"
#include "plot/Lists.h"
#include "plot/ExecutionTime.h"
#include "plot/Raster.h"
#include "plot/Symbols.h"
#include "plot/Tools.h"
#include "plot/Window2.h"
#include "response/Response.h"

namespace {

const QString kTransientRefused = QStringLiteral("Transient plot not available.");
const QString kFrequencyRefused = QStringLiteral("Frequency plot not available.");
const QString kTooManyZeros = QStringLiteral("The number of zeros exceeds the number of poles.");
const QString kNotConjugate = QStringLiteral("The poles and/or zeros are not conjugate.");
const QString kNegativeDelay = QStringLiteral("The delay must not be negative.");
const QString kNoFiniteResponse = QStringLiteral("The closed loop has no finite response at this gain.");
const QString kResponseOverflows = QStringLiteral("The response grows beyond the range of numbers at this gain.");

bool SPlane() { return Globals::inp(0, 2) == 1.0; }

// The step (or dB) and impulse (or phase) samples of trace slot t.
BoundedArray<double>& StepSamples(int t) {
  using namespace Globals;
  switch (t) {
    case 1: return trace1step_mag;
    case 2: return trace2step_mag;
    case 3: return trace3step_mag;
    default: return trace4step_mag;
  }
}

BoundedArray<double>& ImpulseSamples(int t) {
  using namespace Globals;
  switch (t) {
    case 1: return trace1imp_phs;
    case 2: return trace2imp_phs;
    case 3: return trace3imp_phs;
    default: return trace4imp_phs;
  }
}

// Raises `max` to the largest |sample| from index `from` on; NaN samples are
// passed over (a NaN never compares greater).
void GrowMaximum(double& max, const BoundedArray<double>& samples, int from) {
  for (int i = from; i <= samples.Ubound(); ++i) {
    const double v = std::fabs(samples(i));
    if (v > max) max = v;
  }
}

// The smallest ladder value at indexes 0..109 that is at least 1.3 times
// `maximum`, capped at the value of index 109.
void LadderHalfScale(double maximum, double& half, std::int32_t& index) {
  using Globals::ranges;
  half = 1.3 * maximum;
  for (int i = 0; i <= 109; ++i) {
    if (ranges(i) >= half) {
      half = ranges(i);
      index = i;
      return;
    }
  }
  half = ranges(109);
  index = 109;
}

// True when the step or the impulse samples of trace slot t hold no finite
// number where the half-scales are taken from (the first hundredth left
// out, as TransientHalfScales does): the simulation overflowed within its
// first steps and that pane would show nothing on a scale of zero.
bool NoFiniteSample(int t) {
  for (const BoundedArray<double>* samples : {&StepSamples(t), &ImpulseSamples(t)}) {
    bool finite = false;
    for (int i = samples->Ubound() / 100; i <= samples->Ubound() && !finite; ++i)
      finite = std::isfinite((*samples)(i));
    if (!finite) return true;
  }
  return false;
}

// The sum of column `col` of the input record over rows 1..count.
double ImagSum(int count, int col) {
  double sum = 0.0;
  for (int i = 1; i <= count; ++i) sum += Globals::inp(i, col);
  return sum;
}

// The checks both response clicks make before anything changes: the
// explanation of the refusal, or empty when the press may go on.
QString ShapeRefusal() {
  using namespace Globals;
  if (n < m) return kTooManyZeros;
  if (std::fabs(ImagSum(n, 1)) > 1e-9 || std::fabs(ImagSum(m, 3)) > 1e-9) return kNotConjugate;
  return QString();
}

// A closed loop without a finite response: as many zeros as poles under
// positive feedback at gain exactly 1 (its leading coefficient vanishes), or
// a gain that is not a number.
bool ImproperLoop() {
  using namespace Globals;
  return !std::isfinite(k) || (m == n && inp(0, 3) == 1.0 && k == 1.0);
}

QString LocusTitle() {
  return SPlane() ? QStringLiteral("S-Plane Root Locus Plot") : QStringLiteral("Z-Plane Root Locus Plot");
}

}  // namespace

// ---------------------------------------------------------------------------
// Scale choices
// ---------------------------------------------------------------------------

void w2::TransientHalfScales() {
  using namespace Globals;
  const int t = tracecounter;
  if (t < 1 || t > 4) return;
  if (t == 1) {
    maxhiordinate = 0.0;
    maxloordinate = 0.0;
  }
  const BoundedArray<double>& step = StepSamples(t);
  const BoundedArray<double>& impulse = ImpulseSamples(t);
  GrowMaximum(maxhiordinate, step, step.Ubound() / 100);
  GrowMaximum(maxloordinate, impulse, impulse.Ubound() / 100);
  LadderHalfScale(maxhiordinate, hiampbase, rangesnewindexhiab);
  LadderHalfScale(maxloordinate, loampbase, rangesnewindexloab);
}

void w2::FrequencyDecibelScale() {
  using namespace Globals;
  const int t = tracecounter;
  if (t < 1 || t > 4) return;
  if (std::isinf(trace1step_mag(0))) {
    numdecibels = 20;
    return;
  }
  if (t == 1) maxhiordinate = 0.0;
  GrowMaximum(maxhiordinate, StepSamples(t), 0);
  int i = 0;
  while (i < 9 && !(dbvalues(i) > maxhiordinate)) ++i;
  numdecibels = dbvalues(i);
}

// ---------------------------------------------------------------------------
// Read-out values
// ---------------------------------------------------------------------------

double w2::PaneReadout(int Y, int top, int bottom, int height, int lines, double halfScale) {
  const double centre = (top + bottom) / 2.0;
  const int half = lines / 2;
  for (int k = -half; k <= half; ++k) {
    const double row = centre - k * static_cast<double>(height) / lines;
    if (std::fabs(Y - row) < 2) return k * halfScale / half;
  }
  return ((centre - Y) / (height / 2.0)) * halfScale;
}

namespace {

// The vertical value at row Y: the upper pane with its half-scale, the lower
// pane with its own, 0 in the gap between them.
double VerticalValue(int Y, int upperLines, double upperScale, int lowerLines, double lowerScale) {
  using namespace Globals;
  if (Y <= hiplotB) return w2::PaneReadout(Y, plotT, hiplotB, hiplotheight, upperLines, upperScale);
  if (Y >= loplotT) return w2::PaneReadout(Y, loplotT, plotB, loplotheight, lowerLines, lowerScale);
  return 0.0;
}

}  // namespace

QString w2::TransientReadoutText(int X, int Y) {
  using namespace Globals;
  double time = 0.0;
  bool onLine = false;
  for (int k = 0; k <= 10 && !onLine; ++k) {
    if (std::fabs(X - (plotL + k * static_cast<double>(plotwidth) / 10)) < 2) {
      time = k * timebase / 10;
      onLine = true;
    }
  }
  if (!onLine) time = (static_cast<double>(X - plotL) / plotwidth) * timebase;
  const double amplitude = VerticalValue(Y, 10, hiampbase, 10, loampbase);
  return plat::Format(time, QStringLiteral("######.000000")).left(7) + QStringLiteral("    ") +
         plat::Format(amplitude, QStringLiteral("+#.00E+")).left(8);
}

QString w2::FrequencyReadoutText(int X, int Y) {
  using namespace Globals;
  const std::int32_t spread = (X - plotL) * numdecades;
  const double frequency = minfrequency * std::pow(10.0, static_cast<double>(spread) / plotwidth);
  const double value = VerticalValue(Y, 10, numdecibels, 12, 180.0);
  return plat::Format(frequency, QStringLiteral("#.0E+")).left(6) + QStringLiteral("    ") +
         plat::Format(value, QStringLiteral("+###")).left(8);
}

// ---------------------------------------------------------------------------
// The plot window's side
// ---------------------------------------------------------------------------

bool Window2::LocusHit(int X, int Y) {
  using namespace Globals;
  plat::Surface& canvas = Plane->Graphics();
  cM = canvas.Pixel(X, Y);
  cL1 = canvas.Pixel(X - 1, Y);
  cR1 = canvas.Pixel(X + 1, Y);
  cT1 = canvas.Pixel(X, Y - 1);
  cB1 = canvas.Pixel(X, Y + 1);
  red = RGB(255, 0, 0);
  blue = RGB(0, 0, 255);
  const Color five[] = {cM, cL1, cR1, cT1, cB1};
  bool anyRed = false, allBlue = true;
  for (const Color& c : five) {
    anyRed = anyRed || c == red;
    allBlue = allBlue && c == blue;
  }
  return anyRed || allBlue;
}

void Window2::StartResponse(const QString& title) {
  using namespace Globals;
  rlexectime = FixedTextExecutionTime->text();
  w2::EXECUTIONTIME();
  Resources::Sound3().Play();
  w2::SYNCSOUND();
  SetTitle(title);
  // Shift is read now, after the pause: without it the press starts a new plot.
  if (!plat::KeyState::ShiftDown()) tracecounter = 0;
}

void Window2::HidePointerOverPlot() {
  SetCursorNamed(QStringLiteral("InvisCursor"));
  w2::SetMouse(Left() + MouseX() + 1, Top() + MouseY() + 1);
}

void Window2::ShowLocusAgain() {
  if (Globals::offscreenpic2) Plane->Graphics().DrawPicture(*Globals::offscreenpic2, 0, 0);
}

void Window2::ReturnToLocus() {
  using namespace Globals;
  Resources::Sound4().Play();
  SetTitle(LocusTitle());
  ShowLocusAgain();
  Resources::Sound1().Play();
  w2::SYNCSOUND();
  ShowLocusView();
  SetCursorNamed(QStringLiteral("BoresightCursor"));
  FixedTextKEquals->setText(QStringLiteral("K="));
  FixedTextCursorCoordinates->setText(QString());
  w2::Steps().listpoints();
  FixedTextExecutionTime->setText(rlexectime);
  if (Menu* menu = Menu::existing()) menu->EnableMenuItems();
}

void Window2::PutBackLocusAfterNoTrace(double kBefore, bool polishedBefore) {
  using namespace Globals;
  ShowLocusAgain();
  SetTitle(LocusTitle());
  ShowLocusView();
  SetCursorNamed(QStringLiteral("BoresightCursor"));
  FixedTextExecutionTime->setText(rlexectime);
  k = kBefore;
  kpolished = polishedBefore;
}

bool Window2::TransientClick(int X, int Y) {
  using namespace Globals;
  // Checks before anything changes.
  QString refusal = ShapeRefusal();
  if (refusal.isEmpty() && tau < 0) refusal = kNegativeDelay;
  if (!refusal.isEmpty()) {
    Globals::Alert(this, kTransientRefused, refusal);
    return true;
  }
  if (!LocusHit(X, Y)) return false;
  if (ImproperLoop()) {
    Globals::Alert(this, kTransientRefused, kNoFiniteResponse);
    return true;
  }
  StartResponse(QStringLiteral("Transient Response Plot"));
  if (tracecounter == 4) {
    w2::MAXTRACES();
    w2::TRANSIENT13_BLIT();
    w2::EXECUTIONTIME();
    return true;
  }
  HidePointerOverPlot();
  // Computation of the new trace.
  const double kBefore = k;
  const bool polishedBefore = kpolished;
  const int countBefore = tracecounter;
  const bool s = SPlane();
  w2::TRANSIENT01_DRAWRASTERONSCR();
  w2::TRANSIENT02_DRAWRASTEROFFSCR();
  {
    // One piece of long work: a cancel during the polish ends the simulation
    // that follows it at once.
    plat::LongWork work;
    if (s) {
      w2::TRANSIENT03_SCOMPOLTF();
      w2::TRANSIENT04_SPOLISHGAIN();
      w2::TRANSIENT05_SCOMPTIMEBASE();
      w2::TRANSIENT06_SCOMPTRACES();
    } else {
      w2::TRANSIENT08_ZCOMPCLTF();
      w2::TRANSIENT09_ZCOMPTIMEBASE();
      w2::TRANSIENT10_ZCOMPTRACES();
    }
  }
  // A quit or a close asked for meanwhile: nothing more is drawn.
  if (IsClosed() || plat::QuitOrCloseWaiting()) return true;
  if (tracecounter == countBefore) {
    // The computation found no finite response (a polished gain may land
    // exactly on an improper loop): the locus comes back as it was.
    PutBackLocusAfterNoTrace(kBefore, polishedBefore);
    Globals::Alert(this, kTransientRefused, kNoFiniteResponse);
    return true;
  }
  if (NoFiniteSample(tracecounter)) {
    // The samples overflowed (a closed-loop pole far in the right half
    // plane): the trace is dropped and the locus comes back as it was.
    tracecounter = countBefore;
    PutBackLocusAfterNoTrace(kBefore, polishedBefore);
    Globals::Alert(this, kTransientRefused, kResponseOverflows);
    return true;
  }
  w2::TransientHalfScales();
  // Display.
  if (s) w2::TRANSIENT07_SDRAWTRACESOFFSCR();
  else w2::TRANSIENT11_ZDRAWTRACESOFFSCR();
  w2::TRANSIENT12_DRAWSCALESOFFSCR();
  w2::TRANSIENT13_BLIT();
  if (IsClosed()) return true;
  if (s && kpolished)
    FixedTextKEquals->setText(QStringLiteral("K = ") + plat::Format(k, QStringLiteral("-#.###\\ E+")) +
                              QStringLiteral(" (polished)"));
  w2::EXECUTIONTIME();
  return false;
}

void Window2::TransientReturn() {
  ReturnToLocus();
  Globals::longesttimebase = 0.0;
}

bool Window2::FrequencyClick(int X, int Y) {
  using namespace Globals;
  const QString refusal = ShapeRefusal();
  if (!refusal.isEmpty()) {
    Globals::Alert(this, kFrequencyRefused, refusal);
    return true;
  }
  if (!LocusHit(X, Y)) return false;
  StartResponse(QStringLiteral("Frequency Response Plot"));
  if (tracecounter == 4) {
    w2::MAXTRACES();
    w2::FREQUENCY08_BLIT();
    w2::EXECUTIONTIME();
    return true;
  }
  HidePointerOverPlot();
  const double kBefore = k;
  const bool polishedBefore = kpolished;
  const int countBefore = tracecounter;
  if (tracecounter == 0) w2::FREQUENCY01_INITIALPARAMETERS();
  w2::FREQUENCY05_DRAWRASTEROFFSCR();
  w2::FREQUENCY02_COMPOLTF();
  if (SPlane()) w2::FREQUENCY03_SCOMPTRACES();
  else w2::FREQUENCY04_ZCOMPTRACES();
  if (IsClosed() || plat::QuitOrCloseWaiting()) return true;
  if (tracecounter == countBefore) {
    // Only a system without poles gives no trace, and no press reaches one.
    PutBackLocusAfterNoTrace(kBefore, polishedBefore);
    return true;
  }
  w2::FrequencyDecibelScale();
  w2::FREQUENCY06_DRAWTRACESOFFSCR();
  w2::FREQUENCY07_DRAWSCALESOFFSCR();
  w2::FREQUENCY08_BLIT();
  if (IsClosed()) return true;
  w2::EXECUTIONTIME();
  return false;
}

void Window2::FrequencyReturn() { ReturnToLocus(); }

void Window2::ResponseReadout(int X, int Y) {
  using namespace Globals;
  plat::Surface& canvas = Plane->Graphics();
  const bool inside = plotL <= X && X <= plotR && plotT <= Y && Y <= plotB;
  if (!inside) FixedTextCursorCoordinates->setText(QString());
  // The picture erases the cross-hair of the previous event.
  if (offscreenpic3) canvas.DrawPicture(*offscreenpic3, 0, 0);
  if (inside) {
    canvas.ForeColor = QColor(250, 120, 120);
    canvas.DrawLine(X, plotT, X, plotB);
    canvas.DrawLine(plotL, Y, plotR, Y);
    FixedTextCursorCoordinates->setText(transient_exist ? w2::TransientReadoutText(X, Y)
                                                        : w2::FrequencyReadoutText(X, Y));
  }
}

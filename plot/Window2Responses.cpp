// The plot window's handlers of the response plots started from the locus:
// the transient and frequency clicks (refusals, the hit test, then the
// response steps in their order), the return to the locus, and the
// cross-hair over a shown response plot. What is computed, scaled, drawn and
// read out lives in response/.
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

// The sum of column `col` of the input record over rows 1..count.
double ImagSum(int count, int col) {
  double sum = 0.0;
  for (int i = 1; i <= count; ++i) sum += Globals::inp(i, col);
  return sum;
}

// The checks both response clicks make before anything changes: the
// explanation of the refusal, or empty when the press may go on.
QString ShapeRefusal() {
  if (Globals::n < Globals::m) return kTooManyZeros;
  if (std::fabs(ImagSum(Globals::n, 1)) > 1e-9 || std::fabs(ImagSum(Globals::m, 3)) > 1e-9) return kNotConjugate;
  return QString();
}

// A closed loop without a finite response: as many zeros as poles under
// positive feedback at gain exactly 1 (its leading coefficient vanishes), or
// a gain that is not a number.
bool ImproperLoop() {
  return !std::isfinite(Globals::k) || (Globals::m == Globals::n && Globals::inp(0, 3) == 1.0 && Globals::k == 1.0);
}

QString LocusTitle() {
  return Globals::SPlane() ? QStringLiteral("S-Plane Root Locus Plot") : QStringLiteral("Z-Plane Root Locus Plot");
}

}  // namespace

bool Window2::LocusHit(int X, int Y) {
  w2::ReadPixelsAround(Plane->Graphics(), X, Y);
  const Globals::Color five[] = {Globals::cM, Globals::cL1, Globals::cR1, Globals::cT1, Globals::cB1};
  bool anyRed = false, allBlue = true;
  for (const Globals::Color& c : five) {
    anyRed = anyRed || c == Globals::red;
    allBlue = allBlue && c == Globals::blue;
  }
  return anyRed || allBlue;
}

void Window2::StartResponse(const QString& title) {
  Globals::rlexectime = FixedTextExecutionTime->text();
  w2::EXECUTIONTIME();
  Resources::Sound3().Play();
  w2::SYNCSOUND();
  SetTitle(title);
  // Shift is read now, after the pause: without it the press starts a new plot.
  if (!plat::KeyState::ShiftDown()) Globals::tracecounter = 0;
}

void Window2::HidePointerOverPlot() {
  SetCursorNamed(QStringLiteral("InvisCursor"));
  w2::SetMouse(Left() + MouseX() + 1, Top() + MouseY() + 1);
}

void Window2::ShowLocusAgain() {
  if (Globals::offscreenpic2) Plane->Graphics().DrawPicture(*Globals::offscreenpic2, 0, 0);
}

void Window2::ReturnToLocus() {
  Resources::Sound4().Play();
  SetTitle(LocusTitle());
  ShowLocusAgain();
  Resources::Sound1().Play();
  w2::SYNCSOUND();
  Globals::ShowLocusView();
  SetCursorNamed(QStringLiteral("BoresightCursor"));
  FixedTextKEquals->setText(QStringLiteral("K="));
  FixedTextCursorCoordinates->setText(QString());
  w2::Steps().listpoints();
  FixedTextExecutionTime->setText(Globals::rlexectime);
  if (Menu* menu = Menu::existing()) menu->EnableMenuItems();
}

void Window2::PutBackLocusAfterNoTrace(double kBefore, bool polishedBefore) {
  ShowLocusAgain();
  SetTitle(LocusTitle());
  Globals::ShowLocusView();
  SetCursorNamed(QStringLiteral("BoresightCursor"));
  FixedTextExecutionTime->setText(Globals::rlexectime);
  Globals::k = kBefore;
  Globals::kpolished = polishedBefore;
}

bool Window2::TransientClick(int X, int Y) {
  // Checks before anything changes.
  QString refusal = ShapeRefusal();
  if (refusal.isEmpty() && Globals::tau < 0) refusal = kNegativeDelay;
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
  if (Globals::tracecounter == 4) {
    w2::MAXTRACES();
    w2::TRANSIENT13_BLIT();
    w2::EXECUTIONTIME();
    return true;
  }
  HidePointerOverPlot();
  // Computation of the new trace.
  const double kBefore = Globals::k;
  const bool polishedBefore = Globals::kpolished;
  const int countBefore = Globals::tracecounter;
  const bool s = Globals::SPlane();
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
  if (Globals::tracecounter == countBefore) {
    // The computation found no finite response (a polished gain may land
    // exactly on an improper loop): the locus comes back as it was.
    PutBackLocusAfterNoTrace(kBefore, polishedBefore);
    Globals::Alert(this, kTransientRefused, kNoFiniteResponse);
    return true;
  }
  if (w2::NoFiniteSample(Globals::tracecounter)) {
    // The samples overflowed (a closed-loop pole far in the right half
    // plane): the trace is dropped and the locus comes back as it was.
    Globals::tracecounter = countBefore;
    PutBackLocusAfterNoTrace(kBefore, polishedBefore);
    Globals::Alert(this, kTransientRefused, kResponseOverflows);
    return true;
  }
  // Samples past every scale (the response overflows part-way): what is
  // finite and within the scales is drawn as usual, and the user is told.
  const bool beyond = w2::TransientSampleBeyondTheScales(Globals::tracecounter);
  const w2::KeptHalfScales scalesBefore;
  w2::TransientHalfScales();
  if (!beyond) {
    w2::DrawStoredTransientTraces();
  } else {
    w2::DrawStoredTransientTracesOffscreen();
    if (IsClosed() || plat::QuitOrCloseWaiting()) return true;
    if (!w2::TransientTraceShows(Globals::tracecounter)) {
      // Nothing of the new trace is left to see: it is dropped and the
      // locus comes back, as when no sample is finite.
      Globals::tracecounter = countBefore;
      scalesBefore.Restore();
      PutBackLocusAfterNoTrace(kBefore, polishedBefore);
      Globals::Alert(this, kTransientRefused, kResponseOverflows);
      return true;
    }
    w2::TRANSIENT13_BLIT();
  }
  if (IsClosed()) return true;
  if (s && Globals::kpolished)
    FixedTextKEquals->setText(QStringLiteral("K = ") + plat::Format(Globals::k, QStringLiteral("-#.###\\ E+")) +
                              QStringLiteral(" (polished)"));
  w2::EXECUTIONTIME();
  if (beyond) Globals::Alert(this, kResponseOverflows);
  return false;
}

void Window2::TransientReturn() {
  ReturnToLocus();
  Globals::longesttimebase = 0.0;
}

bool Window2::FrequencyClick(int X, int Y) {
  const QString refusal = ShapeRefusal();
  if (!refusal.isEmpty()) {
    Globals::Alert(this, kFrequencyRefused, refusal);
    return true;
  }
  if (!LocusHit(X, Y)) return false;
  StartResponse(QStringLiteral("Frequency Response Plot"));
  if (Globals::tracecounter == 4) {
    w2::MAXTRACES();
    w2::FREQUENCY08_BLIT();
    w2::EXECUTIONTIME();
    return true;
  }
  HidePointerOverPlot();
  const double kBefore = Globals::k;
  const bool polishedBefore = Globals::kpolished;
  const int countBefore = Globals::tracecounter;
  if (Globals::tracecounter == 0) w2::FREQUENCY01_INITIALPARAMETERS();
  w2::FREQUENCY05_DRAWRASTEROFFSCR();
  w2::FREQUENCY02_COMPOLTF();
  if (Globals::SPlane()) w2::FREQUENCY03_SCOMPTRACES();
  else w2::FREQUENCY04_ZCOMPTRACES();
  if (IsClosed() || plat::QuitOrCloseWaiting()) return true;
  if (Globals::tracecounter == countBefore) {
    // Only a system without poles gives no trace, and no press reaches one.
    PutBackLocusAfterNoTrace(kBefore, polishedBefore);
    return true;
  }
  // A magnitude past every dB scale or not a number, or a phase that is not
  // finite: drawn as far as it goes, and the user is told. A finite phase
  // always lies within its pane (ARCTAN keeps its last angle for a
  // non-number), so the trace is kept.
  const bool beyond = w2::FrequencySampleBeyondTheScales(Globals::tracecounter);
  w2::FrequencyDecibelScale();
  w2::DrawStoredFrequencyTraces();
  if (IsClosed()) return true;
  w2::EXECUTIONTIME();
  if (beyond) Globals::Alert(this, kResponseOverflows);
  return false;
}

void Window2::FrequencyReturn() { ReturnToLocus(); }

void Window2::ResponseReadout(int X, int Y) {
  plat::Surface& canvas = Plane->Graphics();
  const bool inside = Globals::plotL <= X && X <= Globals::plotR && Globals::plotT <= Y && Y <= Globals::plotB;
  if (!inside) FixedTextCursorCoordinates->setText(QString());
  // The picture erases the cross-hair of the previous event.
  if (Globals::offscreenpic3) canvas.DrawPicture(*Globals::offscreenpic3, 0, 0);
  if (inside) {
    canvas.ForeColor = QColor(250, 120, 120);
    canvas.DrawLine(X, Globals::plotT, X, Globals::plotB);
    canvas.DrawLine(Globals::plotL, Y, Globals::plotR, Y);
    ShowCursorCoordinates(Globals::transient_exist ? w2::TransientReadoutText(X, Y) : w2::FrequencyReadoutText(X, Y));
  }
}

// The plot window's handlers of the response plots started from the locus:
// the transient and frequency clicks (refusals, the hit test, then the one
// response step that adds the trace and judges what shows of it), the return
// to the locus, and the cross-hair over a shown response plot. What is
// computed, scaled, drawn, judged and read out lives in response/.
#include <QLabel>
#include <cmath>

#include "app/Globals.h"
#include "app/Menu.h"
#include "app/Resources.h"
#include "app/ViewState.h"
#include "locus/Engine.h"
#include "platform/Canvas.h"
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

void Window2::PutBackLocusAfterNoTrace() {
  ShowLocusAgain();
  SetTitle(LocusTitle());
  Globals::ShowLocusView();
  SetCursorNamed(QStringLiteral("BoresightCursor"));
  FixedTextExecutionTime->setText(Globals::rlexectime);
}

bool Window2::ResponseShown(const w2::TraceOutcome& outcome, const QString& refused) {
  if (IsClosed() || outcome.shows == w2::Shows::Stopped) return false;
  if (outcome.shows != w2::Shows::Nothing) return true;
  // Nothing of the new trace is left to see: the locus comes back as it was.
  PutBackLocusAfterNoTrace();
  Globals::Alert(this, refused, outcome.message);
  return false;
}

void Window2::FinishResponse(const w2::TraceOutcome& outcome) {
  w2::EXECUTIONTIME();
  // Drawn as far as the samples go; the user is told why the rest is missing.
  if (outcome.shows == w2::Shows::BeyondTheScales) Globals::Alert(this, outcome.message);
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
    Globals::Alert(this, kTransientRefused, w2::NoFiniteResponseText());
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
  const w2::TraceOutcome outcome = w2::AddTransientTrace();
  if (!ResponseShown(outcome, kTransientRefused)) return true;
  if (Globals::SPlane() && Globals::kpolished)
    FixedTextKEquals->setText(QStringLiteral("K = ") + plat::Format(Globals::k, QStringLiteral("-#.###\\ E+")) +
                              QStringLiteral(" (polished)"));
  FinishResponse(outcome);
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
  const w2::TraceOutcome outcome = w2::AddFrequencyTrace();
  if (!ResponseShown(outcome, kFrequencyRefused)) return true;
  FinishResponse(outcome);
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

// What the window benchmarks share: every service a window may reach
// replaced by its recording double (no dialog, sound, file chooser or pointer
// move ever waits for anyone), the tick clock replaced by the test clock, the
// shared flags cleared, and helpers to fill the input window and to run
// queued work outside the timed part.
#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QString>

#include "app/Globals.h"
#include "app/Menu.h"
#include "input/Window1.h"
#include "platform/Clock.h"
#include "platform/EventPump.h"
#include "platform/Picture.h"
#include "platform/ServiceDoubles.h"
#include "plot/Window2.h"
#include "PlotCanvas.h"
#include "ProgramState.h"

namespace bench {

class WindowBench {
 public:
  WindowBench() {
    testsupport::ResetProgramState();
    Menu::instance();
    Window2::SetResizeSettleMs(0);
  }

  ~WindowBench() {
    testsupport::ResetProgramState();
  }

  WindowBench(const WindowBench&) = delete;
  WindowBench& operator=(const WindowBench&) = delete;

  /// The plot steps replaced by do-nothing stand-ins: START and the plot
  /// window's paints then cost only their own work.
  static void StubPlotSteps() {
    w2::ViewSteps& s = w2::Steps();
    s.main = s.maininvis = s.offscreenpics = s.thinlines = [] {};
    s.listpz = s.listpoints = s.transientRedraw = s.frequencyRedraw = [] {};
  }

  /// Runs queued work (paint requests, timers, deferred deletes) until none is left.
  static void Pump() {
    for (int i = 0; i < 8; ++i) {
      QCoreApplication::processEvents();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }

  /// The open input window (a new one when none is open), active.
  static Window1& InputWindow() {
    Window1& w = Window1::instance();
    QApplication::setActiveWindow(&w);
    Pump();
    return w;
  }

  /// Pole k (1..20) of the benchmark systems: ten conjugate pairs spread over
  /// the left half plane; `shift` moves them all along the real axis.
  static double PoleRe(int k, double shift = 0) { return -0.4 * ((k + 1) / 2) + shift; }
  static double PoleIm(int k) { return (k % 2 ? 1 : -1) * 0.25 * ((k + 1) / 2); }
  /// Zero k (1..20): ten conjugate pairs between the poles.
  static double ZeroRe(int k, double shift = 0) { return -0.4 * ((k + 1) / 2) + 0.2 + shift; }
  static double ZeroIm(int k) { return (k % 2 ? 1 : -1) * (0.25 * ((k + 1) / 2) + 0.5); }

  /// Fills the form with 20 poles and 20 zeros, boundaries -10 2 -8 8, the
  /// s-plane, negative feedback and no delay, each field through its own
  /// change handling as typing does.
  static void Fill20x20(Window1& w, double shift = 0) {
    w.NumPoles->setText(QStringLiteral("20"));
    w.NumZeros->setText(QStringLiteral("20"));
    for (int k = 1; k <= 20; ++k) {
      w.Pr[k]->setText(QString::number(PoleRe(k, shift)));
      w.Pi[k]->setText(QString::number(PoleIm(k)));
      w.Zr[k]->setText(QString::number(ZeroRe(k, shift)));
      w.Zi[k]->setText(QString::number(ZeroIm(k)));
    }
    w.BoundaryLeft->setText(QStringLiteral("-10"));
    w.BoundaryRight->setText(QStringLiteral("2"));
    w.BoundaryBottom->setText(QStringLiteral("-8"));
    w.BoundaryTop->setText(QStringLiteral("8"));
    w.ButtonPlaneS->setChecked(true);
    w.ButtonFeedbackNeg->setChecked(true);
    w.DelayTime->setText(QStringLiteral("0"));
  }

  /// START pressed on the form filled by Fill20x20; the plot window it
  /// opened, after its first paint (or null).
  static Window2* StartPlot20x20() {
    Window1& w = InputWindow();
    Fill20x20(w);
    Pump();
    return testsupport::StartPlot(w);
  }

  plat::SoundRecorder soundRec;
  plat::AlertRecorder alertRec;
  plat::FixedScreen screenDouble{QRect(0, 0, 2560, 1600)};
  plat::FileDialogScript fileScript;
  plat::RandomScript randomScript;
  plat::PointerRecorder pointerRec;

 private:
  plat::ScopedTestClock clock_;
  plat::ScopedService<plat::SoundPlayer> sounds_{soundRec};
  plat::ScopedService<plat::MessageDialogs> alerts_{alertRec};
  plat::ScopedService<plat::ScreenInfo> screen_{screenDouble};
  plat::ScopedService<plat::FileDialogs> files_{fileScript};
  plat::ScopedService<plat::RandomSource> random_{randomScript};
  plat::ScopedService<plat::PointerMover> pointer_{pointerRec};

 public:
  /// The test clock in use for the life of this object.
  plat::TestClock& Clock() { return clock_.clock(); }
};

}  // namespace bench

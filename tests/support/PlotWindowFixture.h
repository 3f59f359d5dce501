// Shared set-up of the plot window tests: fresh shared state, recorders for
// sounds, messages, the screen and the pointer, a test clock, and START
// pressed in a real input window so that a real plot window opens.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <memory>
#include <vector>

#include "app/Globals.h"
#include "app/Menu.h"
#include "app/Resources.h"
#include "input/Window1.h"
#include "locus/Engine.h"
#include "locus/WindowLink.h"
#include "platform/Alert.h"
#include "platform/Canvas.h"
#include "platform/Clock.h"
#include "platform/EventPump.h"
#include "platform/KeyState.h"
#include "platform/Picture.h"
#include "platform/ServiceDoubles.h"
#include "plot/Window2.h"
#include "PlotCanvas.h"
#include "ProgramState.h"
#include "WindowDoubles.h"

class PlotWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::ResetProgramState();
    plat::KeyState::ReleaseAll();
    Menu::instance();
    Window2::SetResizeSettleMs(0);
    clock_ = std::make_unique<plat::ScopedTestClock>();
    doubles_.Install();
    pointer_ = std::make_unique<plat::ScopedService<plat::PointerMover>>(pointerRec);
  }

  void TearDown() override {
    testsupport::ResetProgramState();
    pointer_.reset();
    doubles_.Remove();
    clock_.reset();
  }

  /// Runs queued work (paint requests, timers, deferred deletes) until none is left.
  static void Pump() { testsupport::RunQueuedWork(); }

  /// A menu command chosen as the user chooses it: the menus enabled as they
  /// are when opened, then the item, then the queued work it started.
  static void Choose(const char* item) {
    Menu::instance().EnableMenuItems();
    Menu::instance().Choose(QString::fromLatin1(item));
    Pump();
  }

  /// Fills the input window and presses START; returns the plot window it
  /// opened, after its first paint.
  Window2* Start(const std::vector<std::pair<const char*, const char*>>& poles,
                 const std::vector<std::pair<const char*, const char*>>& zeros, const char* l = "-5",
                 const char* r = "5", const char* b = "-5", const char* t = "5", bool zPlane = false,
                 bool pump = true) {
    Window1& w = Window1::instance();
    QApplication::setActiveWindow(&w);
    Pump();
    w.NumPoles->setText(QString::number(poles.size()));
    for (size_t k = 0; k < poles.size(); ++k) {
      w.Pr[static_cast<int>(k) + 1]->setText(QString::fromLatin1(poles[k].first));
      w.Pi[static_cast<int>(k) + 1]->setText(QString::fromLatin1(poles[k].second));
    }
    w.NumZeros->setText(QString::number(zeros.size()));
    for (size_t k = 0; k < zeros.size(); ++k) {
      w.Zr[static_cast<int>(k) + 1]->setText(QString::fromLatin1(zeros[k].first));
      w.Zi[static_cast<int>(k) + 1]->setText(QString::fromLatin1(zeros[k].second));
    }
    w.BoundaryLeft->setText(QString::fromLatin1(l));
    w.BoundaryRight->setText(QString::fromLatin1(r));
    w.BoundaryBottom->setText(QString::fromLatin1(b));
    w.BoundaryTop->setText(QString::fromLatin1(t));
    if (zPlane) QTest::mouseClick(w.ButtonPlaneZ, Qt::LeftButton, {}, QPoint(5, 5));
    Pump();
    QTest::mouseClick(w.ButtonStart, Qt::LeftButton);
    if (pump) Pump();
    return Window2::existing();
  }

  /// The canvas's region of the window image.
  static QImage CanvasImage(Window2* p) { return testsupport::CanvasOf(p); }

  /// Resizes the form to w x h as a user would; the resize settles when
  /// queued work next runs.
  static void ResizeForm(Window2* p, int w, int h) {
    const int mb = p->MenuBar() ? p->height() - p->Form()->height() : 0;
    p->resize(w, h + mb);
  }

  /// Resizes the form to w x h as a user would and lets the resize settle.
  static void UserResize(Window2* p, int w, int h) {
    ResizeForm(p, w, h);
    Pump();
  }

  /// Counts the calls of the paint dispatch's steps (the real steps still run).
  struct Counts {
    int main = 0, maininvis = 0, transient = 0, frequency = 0;
  };
  Counts& CountSteps() {
    w2::ViewSteps& s = w2::Steps();
    auto main = s.main, invis = s.maininvis, tr = s.transientRedraw, fr = s.frequencyRedraw;
    s.main = [this, main] { ++counts.main; main(); };
    s.maininvis = [this, invis] { ++counts.maininvis; invis(); };
    s.transientRedraw = [this, tr] { ++counts.transient; tr(); };
    s.frequencyRedraw = [this, fr] { ++counts.frequency; fr(); };
    return counts;
  }

  Counts counts;
  testsupport::WindowDoubles doubles_{QRect(0, 0, 800, 600)};
  plat::SoundRecorder& soundRec = doubles_.soundRec;
  plat::AlertRecorder& alertRec = doubles_.alertRec;
  plat::PointerRecorder pointerRec;
  plat::FixedScreen& screenDouble = doubles_.screen;

 private:
  std::unique_ptr<plat::ScopedTestClock> clock_;
  std::unique_ptr<plat::ScopedService<plat::PointerMover>> pointer_;
};

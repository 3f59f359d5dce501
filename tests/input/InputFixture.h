// Shared set-up of the input window tests: fresh shared state, the menu bar,
// recorders for sounds, messages and the screen, and a fresh input window.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <memory>

#include "Typing.h"
#include "app/Globals.h"
#include "app/Menu.h"
#include "app/Resources.h"
#include "help/Window3.h"
#include "help/Window5.h"
#include "help/Window6.h"
#include "input/Window1.h"
#include "plot/Window2.h"
#include "poly/Window4.h"
#include "platform/Alert.h"
#include "platform/Clock.h"
#include "platform/EventPump.h"
#include "platform/KeyState.h"
#include "platform/ServiceDoubles.h"
#include "ProgramState.h"
#include "WindowDoubles.h"

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::ResetProgramState();
    plat::KeyState::UseTrackedCapsLock(true);
    plat::KeyState::ReleaseAll();
    plat::KeyState::SetDown(plat::vk::CapsLock, false);
    Menu::instance();
    // The plot window opened by START draws nothing here: the tests look at
    // the hand-over, not at the locus.
    auto& steps = w2::Steps();
    steps.main = steps.maininvis = steps.offscreenpics = steps.thinlines = [] {};
    steps.listpz = steps.listpoints = steps.transientRedraw = steps.frequencyRedraw = [] {};
    doubles_.Install();
  }

  void TearDown() override {
    testsupport::ResetProgramState();
    doubles_.Remove();
  }

  /// Runs queued work (paint requests, deferred deletes) until none is left.
  static void Pump() { typing::Pump(); }

  /// A fresh input window, shown and active.
  Window1& Open() {
    Window1& w = Window1::instance();
    QApplication::setActiveWindow(&w);
    Pump();
    return w;
  }

  /// The window's picture, in window (form) coordinates.
  static QImage Picture(Window1& w) {
    Pump();
    return w.Form()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  }

  static QRgb Rgb(int r, int g, int b) { return qRgb(r, g, b); }

  /// Red ink of the "Boundary Error" message in its rectangle on the
  /// window's picture.
  static bool BoundaryMessageRed(Window1& w) {
    const QImage pic = Picture(w);
    int red = 0;
    for (int y = 100; y < 120; ++y)
      for (int x = 440; x < 550; ++x) red += pic.pixel(x, y) == Rgb(255, 0, 0);
    return red > 20;
  }

  /// Types keys into a field one by one, running queued work after each
  /// (input that arrives while work is queued waits for it).
  static void Keys(QWidget* field, const QString& keys) { typing::Keys(field, keys); }

  /// Gives a field the focus and types keys at its end.
  static void Type(QLineEdit* field, const QString& keys) { typing::Type(field, keys); }

  static void Click(QWidget* button) { QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(10, 10)); }

  /// Presses the Polynomial button and closes the Polynomial window it opens
  /// over the input window (as its SOLVE does).
  static void PressPolyButton(Window1& w) {
    Click(w.PolyButton);
    Pump();
    if (Window4* p = Window4::existing()) p->Close();
    Pump();
  }

  int SoundCount(const QString& id) const {
    int n = 0;
    for (const auto& s : soundRec.played)
      if (s.id == id) ++n;
    return n;
  }

  testsupport::WindowDoubles doubles_{QRect(0, 0, 800, 600)};
  plat::SoundRecorder& soundRec = doubles_.soundRec;
  plat::AlertRecorder& alertRec = doubles_.alertRec;
  plat::FixedScreen& screenDouble = doubles_.screen;

 private:
};

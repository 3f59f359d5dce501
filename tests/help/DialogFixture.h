// Shared set-up of the small-window tests: fresh shared state, the menu bar,
// recorders for sounds, messages, links and a fixed 1280 x 800 screen, the
// test clock (one tick a yield: the program's waits cost no real time), and
// helpers that open a real plot window over a traced locus.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QTest>
#include <memory>
#include <utility>
#include <vector>

#include "app/Globals.h"
#include "app/Menu.h"
#include "app/Resources.h"
#include "help/Window3.h"
#include "help/Window5.h"
#include "help/Window6.h"
#include "input/Window1.h"
#include "platform/Alert.h"
#include "platform/Clock.h"
#include "platform/EventPump.h"
#include "platform/KeyState.h"
#include "platform/ServiceDoubles.h"
#include "plot/Window2.h"
#include "PlanePixel.h"
#include "PlotCanvas.h"
#include "ProgramState.h"
#include "WindowDoubles.h"

class DialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::ResetProgramState();
    plat::KeyState::UseTrackedCapsLock(true);
    plat::KeyState::ReleaseAll();
    Menu::instance();
    doubles_.Install();
    links_ = std::make_unique<plat::ScopedService<plat::LinkOpener>>(linkRec);
  }

  void TearDown() override {
    testsupport::ResetProgramState();
    links_.reset();
    doubles_.Remove();
  }

  /// Runs queued work (paint requests, menu handlers, deferred deletes).
  static void Pump() {
    for (int i = 0; i < 8; ++i) {
      plat::Yield();
      QCoreApplication::processEvents();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }

  /// The input record of G(s) = 1 / (s (s + 2)), negative feedback, shown on
  /// the rectangle -4..2 x -3..3.
  static void DoubleIntegratorLikeInput() {
    auto& inp = Globals::inp;
    for (int i = 0; i <= 21; ++i)
      for (int j = 0; j <= 3; ++j) inp(i, j) = 0;
    inp(0, 0) = 2;
    inp(0, 1) = 0;
    inp(0, 2) = 1;
    inp(0, 3) = -1;
    inp(1, 0) = 0;
    inp(2, 0) = -2;
    inp(21, 0) = -4;
    inp(21, 1) = 2;
    inp(21, 2) = -3;
    inp(21, 3) = 3;
    for (int i = 0; i <= 21; ++i)
      for (int j = 0; j <= 3; ++j) Globals::inpo(i, j) = inp(i, j);
    Globals::tau = 0;
  }

  /// Opens the plot window over the locus of DoubleIntegratorLikeInput(),
  /// makes it the active window and waits until its first locus is drawn.
  Window2& OpenPlot() {
    DoubleIntegratorLikeInput();
    Globals::start_button_pressed = true;
    Window2& w = Window2::instance();
    QApplication::setActiveWindow(&w);
    WaitForLocus();
    return w;
  }

  static void WaitForLocus() {
    for (int i = 0; i < 3000 && !Globals::locus_exist; ++i) plat::Yield();
    Pump();
  }

  /// Tools > Gain Flags typed as its shortcut in the plot window.
  void GainFlagsCommand(Window2& plot) {
    QApplication::setActiveWindow(&plot);
    QTest::keyClick(&plot, Qt::Key_G, Qt::ControlModifier);
    Pump();
  }

  /// The plot canvas as it shows now, in canvas coordinates.
  static QImage PlaneImage(Window2& plot) { return testsupport::CanvasOf(&plot); }

  /// How many pixels of colour c lie within `radius` of p.
  static int CountNear(const QImage& img, QPoint p, int radius, const QColor& c) {
    int n = 0;
    for (int y = p.y() - radius; y <= p.y() + radius; ++y)
      for (int x = p.x() - radius; x <= p.x() + radius; ++x)
        if (img.rect().contains(x, y) && img.pixelColor(x, y) == c) ++n;
    return n;
  }

  int SoundCount(const QString& id) const {
    int n = 0;
    for (const auto& s : soundRec.played)
      if (s.id == id) ++n;
    return n;
  }

  /// Names of the enabled entries of the menu bar (titles and separators left out).
  static QStringList EnabledItems() {
    Menu::instance().EnableMenuItems();
    QStringList on;
    for (const auto& item : Menu::instance().Items()) {
      if (item->ItemKind() == MenuItem::Kind::Title || item->ItemKind() == MenuItem::Kind::Separator) continue;
      if (item->Enabled()) on << item->Name();
    }
    return on;
  }

  plat::ScopedTestClock clock_;
  testsupport::WindowDoubles doubles_{QRect(0, 0, 1280, 800)};
  plat::SoundRecorder& soundRec = doubles_.soundRec;
  plat::AlertRecorder& alertRec = doubles_.alertRec;
  plat::FixedScreen& screenDouble = doubles_.screen;
  plat::LinkRecorder linkRec;

 private:
  std::unique_ptr<plat::ScopedService<plat::LinkOpener>> links_;
};

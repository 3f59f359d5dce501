// Shared set-up of the response-plot window tests: the editing fixture's plot
// window switched into a response mode, a press with the pointer moved there
// first (as the read-out that sets the gain needs), the arrow keys through the
// key handler, and points on the locus of 1/(s(s + 2)) to press on.
#pragma once

#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "EditFixture.h"
#include "platform/KeyState.h"
#include "platform/Picture.h"

class ResponsesTest : public EditTest {
 protected:
  Window2* OpenIn(const char* mode, const std::vector<std::pair<const char*, const char*>>& poles,
                  const std::vector<std::pair<const char*, const char*>>& zeros, const char* lo = "-5",
                  const char* hi = "5", bool zPlane = false) {
    Window2* p = Start(poles, zeros, lo, hi, lo, hi, zPlane);
    if (p == nullptr) return nullptr;
    QApplication::setActiveWindow(p);
    Pump();
    Choose(mode);
    return p;
  }

  // The pointer onto (x, y), then a press there.
  void PlotAt(Window2* p, QPoint at, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    MoveTo(p, at.x(), at.y());
    if (mods & Qt::ShiftModifier) plat::KeyState::SetDown(plat::vk::Shift, true);
    Click(p, at, mods);
    plat::KeyState::SetDown(plat::vk::Shift, false);
  }

  // A press at `at` on a locus pixel whose gain is taken as `k` (the pointer
  // moved there first, then the read-out's gain replaced); with `addTrace`
  // Shift is held, so the trace joins those shown.
  void PlotAtGain(Window2* p, QPoint at, double k, bool addTrace = false) {
    MoveTo(p, at.x(), at.y());
    Globals::k = k;
    Globals::kpolished = false;
    plat::KeyState::SetDown(plat::vk::Shift, addTrace);
    {
      plat::HandlerScope scope(p);
      p->Plane_MouseDown(at.x(), at.y());
    }
    plat::KeyState::SetDown(plat::vk::Shift, false);
    Pump();
  }

  static QImage Pic(const std::unique_ptr<plat::Picture>& pic, QSize size) {
    return pic->Image().copy(QRect(QPoint(0, 0), size)).convertToFormat(QImage::Format_RGB32);
  }

  // Red pixels of the upper branch of 1/(s(s + 2)) (re = -1, column 171 for
  // bounds -5..5), one every 20 rows upwards from row 160: rising gains.
  static std::vector<QPoint> UpperBranchPoints(Window2* p, std::size_t count) {
    return testsupport::RedPointsUpABand(CanvasImage(p), QRect(QPoint(169, 41), QPoint(173, 160)), 20, count);
  }
};

class ResponseKeysTest : public ResponsesTest {
 protected:
  // Holds `keys`, runs the key handler, and releases the arrows on the first
  // yield of their release wait (and any earlier yield). The clock moves one
  // tick per yield unless told otherwise.
  void Press(Window2* p, std::initializer_list<int> keys, double microsPerYield = 1e6 / 60.0) {
    for (int k : keys) plat::KeyState::SetDown(k, true);
    {
      edittest::ScopedHookClock hook;
      hook.clock->step = microsPerYield;
      hook.clock->onYield = [] {
        for (int a : {plat::vk::Right, plat::vk::Left, plat::vk::Up, plat::vk::Down})
          plat::KeyState::SetDown(a, false);
      };
      Key(p, QString());
    }
    plat::KeyState::ReleaseAll();
  }

  // The poles 0 and -2 in transient mode with four traces up the branch at -1
  // (x = 213 - 42, points from `pointsUpTheBranch`), the locus shown again
  // between them; the transient plot of the fourth stays. Null, with the
  // failure told, when the window or the traces could not be made.
  template <typename PointsFinder>
  Window2* FourTraces(PointsFinder pointsUpTheBranch) {
    Window2* p = OpenIn("ToolsTransientResponse", {{"0", "0"}, {"-2", "0"}}, {});
    EXPECT_NE(p, nullptr);
    if (p == nullptr) return nullptr;
    const std::vector<QPoint> hits = pointsUpTheBranch(CanvasImage(p), 4);
    EXPECT_EQ(hits.size(), 4u);
    if (hits.size() != 4u) return nullptr;
    for (int t = 0; t < 4; ++t) {
      PlotAt(p, hits[t], t ? Qt::ShiftModifier : Qt::NoModifier);
      if (t < 3) Click(p, QPoint(3, 3));
    }
    EXPECT_EQ(Globals::tracecounter, 4);
    return Globals::tracecounter == 4 ? p : nullptr;
  }

  // Every stored sample and gain of the four traces.
  static std::vector<std::vector<double>> TraceContents() {
    using namespace Globals;
    const std::vector<const BoundedArray<double>*> arrays = {
        &trace1step_mag, &trace1imp_phs, &timearray1, &trace2step_mag, &trace2imp_phs, &timearray2,
        &trace3step_mag, &trace3imp_phs, &timearray3, &trace4step_mag, &trace4imp_phs, &timearray4};
    std::vector<std::vector<double>> all;
    for (const BoundedArray<double>* a : arrays) {
      std::vector<double> v;
      for (int i = 0; i <= a->Ubound(); ++i) v.push_back((*a)(i));
      all.push_back(v);
    }
    for (int t = 1; t <= 4; ++t) all.push_back({tracegain(t)});
    return all;
  }

  // A click on a menu's title in the window's bar, or on an entry of the open
  // menu, as the mouse gives it.
  static void ClickTitle(Window2* p, MenuItem& title) {
    QMenuBar* bar = p->MenuBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(title.Action()).center());
  }
  static void ClickEntry(MenuItem& entry) {
    QMenu* menu = entry.Parent()->Popup();
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entry.Action()).center());
  }

  // A sentinel in trace 1 that a recomputation overwrites.
  static void Mark() { Globals::trace1step_mag(1) = 12345.0; }
  static bool Recomputed() {
    return Globals::trace1step_mag.Ubound() < 1 || Globals::trace1step_mag(1) != 12345.0;
  }
};

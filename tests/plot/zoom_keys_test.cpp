// The zoom rectangle, the keyboard on the locus view, and gain points after
// an edit.
#include <QGuiApplication>
#include <QStyleHints>
#include <cmath>

#include "EditFixture.h"
#include "platform/Convert.h"
#include "platform/NumberText.h"
#include "platform/Surface.h"
#include "plot/PlaneMapping.h"
#include "response/Response.h"
#include "ServerKeys.h"

using edittest::ScopedHookClock;

namespace {

// kGrey is the colour of the zoom band. kMarker is the colour of gain-point markers and their
// labels.
const QRgb kGrey = qRgb(120, 120, 120);
const QRgb kMarker = qRgb(64, 128, 128);

// The mask compares only the colour channels, so pixels that differ only in alpha count as the
// same colour.
int CountColour(const QImage& img, QRgb c) {
  int count = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if ((img.pixel(x, y) & 0xFFFFFF) == (c & 0xFFFFFF)) ++count;
  return count;
}

struct Bounds {
  double l, r, b, t;
};

// Row 21 of inp holds the plot bounds in the order left, right, bottom, top.
Bounds Row21() { return {Globals::inp(21, 0), Globals::inp(21, 1), Globals::inp(21, 2), Globals::inp(21, 3)}; }

}  // namespace

// ---------------------------------------------------------------------------
// Zoom
// ---------------------------------------------------------------------------

class ZoomTest : public EditTest {
 protected:
  // The plot has poles at -1 and -3. The bounds are -5..5 each way, which the zoom tests reset row
  // 21 to and expect when nothing zooms.
  Window2* OpenPlot() { return Open({{"-1", "0"}, {"-3", "0"}}, {}); }

  void ExpectRow21(Bounds e, const char* what) {
    EXPECT_EQ(Globals::inp(21, 0), e.l) << what;
    EXPECT_EQ(Globals::inp(21, 1), e.r) << what;
    EXPECT_EQ(Globals::inp(21, 2), e.b) << what;
    EXPECT_EQ(Globals::inp(21, 3), e.t) << what;
  }
};

TEST_F(ZoomTest, ReleaseSetsTheBoundsFromTheBandsCorners) {
  Window2* p = OpenPlot();
  ASSERT_NE(p, nullptr);
  bool magnifiedInMain = false;
  CountMains([&] { magnifiedInMain = Globals::magnified; });
  // With -5..5 on the 424 by 404 canvas, pixel (213, 203) is the origin, at 42 pixels a unit
  // across and 40 up. A band from (113, 103) to (213, 183) therefore gives left (113 - 213) / 42,
  // right 0, bottom -(183 - 203) / 40 = 0.5 and top -(103 - 203) / 40 = 2.5. y is negated because
  // screen y grows downward.
  const Bounds expected{(113.0 - 213.0) / 42.0, 0.0, -(183.0 - 203.0) / 40.0, -(103.0 - 203.0) / 40.0};
  EXPECT_EQ(expected.l, -2.380952380952381);
  EXPECT_EQ(expected.b, 0.5);
  EXPECT_EQ(expected.t, 2.5);
  struct Case {
    const char* what;
    QPoint from, to;
  };
  // Both drags cover the same band, one from each corner. The release sorts the corners, so both
  // give the same bounds.
  const Case cases[] = {{"down and right", {113, 103}, {213, 183}}, {"up and left", {213, 183}, {113, 103}}};
  for (const Case& c : cases) {
    // Row 21 becomes left -5, right 5, bottom -5, top 5 before each drag.
    for (int j = 0; j <= 3; ++j) Globals::inp(21, j) = j < 2 ? (j ? 5 : -5) : (j == 2 ? -5 : 5);
    Globals::magnified = false;
    mains = 0;
    // The hook runs inside main, so magnifiedInMain shows that magnified is already set when the
    // zoomed locus is traced.
    Drag(p, c.from, {(c.from + c.to) / 2}, c.to);
    ExpectRow21(expected, c.what);
    EXPECT_TRUE(Globals::magnified) << c.what;
    EXPECT_TRUE(magnifiedInMain) << c.what;
    EXPECT_EQ(mains, 1) << c.what;
  }
}

TEST_F(ZoomTest, TheBandFollowsThePointerInEveryDirection) {
  Window2* p = OpenPlot();
  ASSERT_NE(p, nullptr);
  CountMains();
  struct Case {
    const char* what;
    QPoint from, to;
  };
  const Case cases[] = {{"down and right", {113, 103}, {163, 153}}, {"up and left", {213, 183}, {163, 133}}};
  for (const Case& c : cases) {
    SendMouse(p, QEvent::MouseButtonPress, c.from, Qt::LeftButton, Qt::LeftButton);
    SendMouse(p, QEvent::MouseMove, c.to, Qt::NoButton, Qt::LeftButton);
    const QImage canvas = CanvasImage(p);
    const int top = std::min(c.from.y(), c.to.y());
    const int left = std::min(c.from.x(), c.to.x());
    // A pixel 20 along the band's top edge and one 20 down its left edge must be grey, measured
    // from the band's top-left corner. This is checked whichever way the pointer moved.
    EXPECT_EQ(canvas.pixel(left + 20, top) & 0xFFFFFF, kGrey & 0xFFFFFF) << c.what;
    EXPECT_EQ(canvas.pixel(left, top + 20) & 0xFFFFFF, kGrey & 0xFFFFFF) << c.what;
    // Never into the picture a repaint copies.
    EXPECT_EQ(CountColour(Globals::offscreenpic2->Image(), kGrey),
              CountColour(Globals::offscreenpic1->Image(), kGrey)) << c.what;
    // A release too small to zoom erases the band.
    SendMouse(p, QEvent::MouseButtonRelease, c.from + QPoint(3, 3), Qt::LeftButton, Qt::NoButton);
    // A release 3 pixels from the press is too small a band to zoom, so no trace runs.
    Pump();
    EXPECT_FALSE(Globals::magnified);
  }
  EXPECT_EQ(mains, 0);
}

TEST_F(ZoomTest, CornersMoreThanSixPixelsApartEachWayZoom) {
  Window2* p = OpenPlot();
  ASSERT_NE(p, nullptr);
  CountMains();
  // The corners are 6 pixels apart horizontally and 50 vertically. Six is not more than six, so
  // there is no zoom, and the band is erased by copying pic2 back to the canvas. The next drag is
  // 7 pixels apart each way and zooms.
  Drag(p, {113, 103}, {{116, 130}}, {119, 153});
  EXPECT_FALSE(Globals::magnified);
  EXPECT_EQ(mains, 0);
  EXPECT_EQ(Globals::inp(21, 0), -5);
  const QImage canvas = CanvasImage(p);
  EXPECT_TRUE(canvas == Globals::offscreenpic2->Image().copy(0, 0, canvas.width(), canvas.height()).convertToFormat(canvas.format()));
  Drag(p, {113, 103}, {{116, 106}}, {120, 110});
  EXPECT_TRUE(Globals::magnified);
  EXPECT_EQ(mains, 1);
}

TEST_F(ZoomTest, ReleaseIsClampedToTheFrameButThePressIsNot) {
  Window2* p = OpenPlot();
  ASSERT_NE(p, nullptr);
  CountMains();
  // boundaryR and boundaryB are the last canvas column and row, 423 and 403.
  ASSERT_EQ(Globals::boundaryR, 423);
  ASSERT_EQ(Globals::boundaryB, 403);
  // The release at (600, 500) is clamped to (423, 403). That gives right (423 - 213) / 42 = 5 and
  // bottom -(403 - 203) / 40 = -5.
  Drag(p, {113, 103}, {{300, 300}}, {600, 500});
  ExpectRow21({(113.0 - 213.0) / 42.0, 5, -5, 2.5}, "clamped release");
  Globals::magnified = false;
  for (int j = 0; j <= 3; ++j) Globals::inp(21, j) = j == 0 || j == 2 ? -5 : 5;
  // The press at x 1 is used as it stands: (1 - 213) / 42 = -5.047619..., a little beyond the old
  // left bound of -5.
  Drag(p, {1, 103}, {{100, 150}}, {213, 203});
  EXPECT_EQ(Globals::inp(21, 0), -5.0476190476190474);
}

TEST_F(ZoomTest, NoZoomWhileMagnifiedOrInAToolMode) {
  Window2* p = OpenPlot();
  ASSERT_NE(p, nullptr);
  CountMains();
  // The empty entry stands for the magnified window with no tool chosen. Every other entry chooses
  // a tool mode and is not magnified. None of them may draw a band or change row 21.
  const char* modes[] = {"", "ToolsGainPoints", "ToolsTransientResponse", "ToolsFrequencyResponse",
                         "DrawPZAddPZ", "DrawPZDeletePZ", "DrawPZMovePZ"};
  for (const char* mode : modes) {
    if (*mode) {
      Choose(mode);
      Globals::magnified = false;
    } else {
      Globals::magnified = true;
    }
    // Releasing all keys first means no modifier held from the previous case changes this press.
    plat::KeyState::ReleaseAll();
    const QImage before = CanvasImage(p);
    SendMouse(p, QEvent::MouseButtonPress, {113, 103}, Qt::LeftButton, Qt::LeftButton);
    SendMouse(p, QEvent::MouseMove, {213, 183}, Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(CountColour(CanvasImage(p), kGrey), CountColour(before, kGrey)) << mode;
    SendMouse(p, QEvent::MouseButtonRelease, {213, 183}, Qt::LeftButton, Qt::NoButton);
    Pump();
    EXPECT_EQ(Globals::inp(21, 0), -5) << mode;
    EXPECT_EQ(Globals::inp(21, 3), 5) << mode;
    // Some modes may show an alert; clearing the record keeps the cases apart.
    alertRec.shown.clear();
  }
  EXPECT_EQ(mains, 0);
}

TEST_F(ZoomTest, AContextualClickAfterTheZoomRestoresTheBoundsFromBeforeIt) {
  Window2* p = OpenPlot();
  ASSERT_NE(p, nullptr);
  Drag(p, {113, 103}, {{160, 150}}, {213, 183});
  ASSERT_TRUE(Globals::magnified);
  // The zoom must really have changed the left bound, or the later check for -5 would prove
  // nothing.
  ASSERT_NE(Globals::inp(21, 0), -5);
  SendMouse(p, QEvent::MouseButtonPress, {200, 200}, Qt::RightButton, Qt::RightButton);
  SendMouse(p, QEvent::MouseButtonRelease, {200, 200}, Qt::RightButton, Qt::NoButton);
  Pump();
  ExpectRow21({-5, 5, -5, 5}, "un-zoomed");
  EXPECT_FALSE(Globals::magnified);
}

TEST_F(ZoomTest, WithoutThePictureTheBandIsStillDrawn) {
  Window2* p = OpenPlot();
  ASSERT_NE(p, nullptr);
  CountMains();
  // Dropping pic2 shows that the band does not depend on the picture a repaint copies. Pixel (133,
  // 103) lies 20 along the top edge of the band.
  Globals::offscreenpic2.reset();
  SendMouse(p, QEvent::MouseButtonPress, {113, 103}, Qt::LeftButton, Qt::LeftButton);
  SendMouse(p, QEvent::MouseMove, {163, 153}, Qt::NoButton, Qt::LeftButton);
  EXPECT_EQ(CanvasImage(p).pixel(133, 103) & 0xFFFFFF, kGrey & 0xFFFFFF);
  SendMouse(p, QEvent::MouseButtonRelease, {116, 106}, Qt::LeftButton, Qt::NoButton);
  Pump();
  EXPECT_FALSE(Globals::magnified);
}

// ---------------------------------------------------------------------------
// Keyboard
// ---------------------------------------------------------------------------

class KeysTest : public EditTest {
 protected:
  // These are the same poles as the zoom tests, with bounds -10..10 each way. The pan steps stated
  // in the tests follow from this span.
  Window2* OpenPlot() { return Open({{"-1", "0"}, {"-3", "0"}}, {}, "-10", "10", "-10", "10"); }
  // This is the key text sent with the Right arrow held down in these tests; Text(28), Text(30),
  // Text(31) and Text(27) go with Left, Up, Down and Esc.
  static QString Arrow() { return Text(29); }
};

TEST_F(KeysTest, AShortArrowPressPansOneStep) {
  Window2* p = OpenPlot();
  ASSERT_NE(p, nullptr);
  CountMains();
  using plat::KeyState;
  namespace vk = plat::vk;
  struct Case {
    bool shift;
    Bounds expected;
  };
  // Panning right adds one step to both left and right: -10 + 0.1 = -9.9, and with Shift -10 + 1 =
  // -9. Bottom and top stay at -10 and 10.
  for (const Case& c : {Case{false, {-9.9, 10.1, -10, 10}}, Case{true, {-9, 11, -10, 10}}}) {
    for (int j = 0; j <= 3; ++j) Globals::inp(21, j) = j == 0 || j == 2 ? -10 : 10;
    // Row 21 was just reset to -10..10, and GETPLANE runs on it before the pan starts.
    w2::GETPLANE();
    mains = 0;
    ScopedHookClock hook;
    // Right is released at the first yield, so the hold ends after the first pass. main runs once,
    // after the pan.
    hook.clock->onYield = [] { KeyState::SetDown(vk::Right, false); };
    KeyState::SetDown(vk::Shift, c.shift);
    KeyState::SetDown(vk::Right, true);
    EXPECT_FALSE(Key(p, Arrow()));
    KeyState::ReleaseAll();
    const Bounds b = Row21();
    EXPECT_NEAR(b.l, c.expected.l, 1e-12) << c.shift;
    EXPECT_NEAR(b.r, c.expected.r, 1e-12) << c.shift;
    EXPECT_EQ(b.b, -10);
    EXPECT_EQ(b.t, 10);
    EXPECT_EQ(mains, 1) << c.shift;
  }
}

// A held arrow pans like a repeating key: one pass at the press, the next
// after the 500 ms repeat delay, then one per repeat interval. Bounds -10..10
// give a step of 0.1 (1 with Shift). The test clock moves 0.1 ms a yield, so
// the yields of a pass's own drawing take next to no time.
TEST_F(KeysTest, AHeldArrowPansAtTheKeyRepeatPace) {
  Window2* p = OpenPlot();
  ASSERT_NE(p, nullptr);
  CountMains();
  using plat::KeyState;
  namespace vk = plat::vk;
  int rate = QGuiApplication::styleHints()->keyboardAutoRepeatRate();
  if (rate <= 0) rate = 30;
  // Held 1.5 s: the press, then (1.5 - 0.5) s of repeats at `rate` a second.
  const int held = 1 + rate;
  struct Case {
    double seconds;
    bool shift;
    int fewest, most;  // passes
  };
  // 0.1 s and 0.45 s both end before the repeat delay, so each gives exactly the one pass at the
  // press.
  const Case cases[] = {{0.1, false, 1, 1},           {0.1, true, 1, 1},
                        {0.45, false, 1, 1},          {1.5, false, held - 1, held + 1},
                        {1.5, true, held - 1, held + 1}};
  for (const Case& c : cases) {
    for (int j = 0; j <= 3; ++j) Globals::inp(21, j) = j == 0 || j == 2 ? -10 : 10;
    w2::GETPLANE();
    mains = 0;
    ScopedHookClock hook;
    edittest::HookClock* clock = hook.clock;
    clock->step = 100;
    hook.clock->onYield = [clock, &c] {
      // Right is released at the first yield on or after the case's hold time.
      if (clock->Microseconds() >= c.seconds * 1e6) KeyState::SetDown(vk::Right, false);
    };
    KeyState::SetDown(vk::Shift, c.shift);
    KeyState::SetDown(vk::Right, true);
    EXPECT_FALSE(Key(p, Arrow()));
    KeyState::ReleaseAll();
    const double step = c.shift ? 1.0 : 0.1;
    // The pass count is how far the right bound moved divided by the step. It must be a whole
    // number, and the left bound must move along with it so the span stays 20.
    const double passes = (Globals::inp(21, 1) - 10) / step;
    EXPECT_NEAR(passes, std::round(passes), 1e-6) << c.seconds << " " << c.shift;
    EXPECT_GE(std::lround(passes), c.fewest) << c.seconds << " " << c.shift;
    EXPECT_LE(std::lround(passes), c.most) << c.seconds << " " << c.shift;
    EXPECT_NEAR(Globals::inp(21, 0) - Globals::inp(21, 1), -20, 1e-9) << c.seconds;
    EXPECT_EQ(mains, 1) << c.seconds << " " << c.shift;
  }
}

// Down held 1.5 s on an X server that repeats it after 660 ms, every 40 ms,
// as release and press pairs with one timestamp: each release in one yield,
// its press in the next, none marked as a repeat. The pan keeps the pace of a
// 1.5 s hold and redraws the locus once, in the yield of the real release.
TEST_F(KeysTest, AHeldArrowPansOnThroughTheServersRepeats) {
  Window2* p = OpenPlot();
  ASSERT_NE(p, nullptr);
  double mainAt = -1;
  ScopedHookClock hook;
  edittest::HookClock* clock = hook.clock;
  CountMains([&] { mainAt = clock->Microseconds(); });
  using testsupport::ServerKeys;
  using testsupport::kXKeycodeDown;
  int rate = QGuiApplication::styleHints()->keyboardAutoRepeatRate();
  if (rate <= 0) rate = 30;
  const int held = 1 + rate;
  ServerKeys server;
  clock->step = 100;
  // The first repeat pair comes at 660 ms and the rest follow every 40 ms. Up to the 1.5 s release
  // that is (1500 - 660) / 40 = 21 pairs, so at least 20 are expected.
  double nextRepeat = 660e3, releasedAt = -1;
  quint64 pairTime = 0;
  bool pressDue = false;
  int repeats = 0;
  // This runs at each yield. A pending press is sent first, one yield after its release. At 1.5 s
  // the real release goes out through server.Release. Otherwise, when a repeat is due, a release
  // goes out with the timestamp that its press will reuse.
  clock->onYield = [&] {
    if (releasedAt >= 0) return;
    const double now = clock->Microseconds();
    if (pressDue) {
      ServerKeys::Send(p, QEvent::KeyPress, Qt::Key_Down, kXKeycodeDown, pairTime);
      pressDue = false;
    } else if (now >= 1.5e6) {
      server.Release(p, Qt::Key_Down, kXKeycodeDown, static_cast<quint64>(now / 1000));
      releasedAt = now;
    } else if (now >= nextRepeat) {
      pairTime = static_cast<quint64>(now / 1000);
      ServerKeys::Send(p, QEvent::KeyRelease, Qt::Key_Down, kXKeycodeDown, pairTime);
      pressDue = true;
      nextRepeat += 40e3;
      ++repeats;
    }
  };
  server.Press(p, Qt::Key_Down, kXKeycodeDown, 0);
  Pump();
  EXPECT_GE(repeats, 20);
  // Down lowers the top bound, so the passes are how far the top fell divided by 0.1.
  const double passes = (10 - Globals::inp(21, 3)) / 0.1;
  EXPECT_NEAR(passes, std::round(passes), 1e-6);
  EXPECT_GE(std::lround(passes), held - 1);
  EXPECT_LE(std::lround(passes), held + 1);
  EXPECT_NEAR(Globals::inp(21, 3) - Globals::inp(21, 2), 20, 1e-9);
  EXPECT_EQ(mains, 1);
  // main runs in the same yield as the real release, so it records the same clock time. None of
  // the release and press pairs in between starts a redraw.
  EXPECT_EQ(mainAt, releasedAt);
  EXPECT_FALSE(plat::KeyState::isDown(plat::vk::Down));
}

TEST_F(KeysTest, TheStepIsFixedForTheWholeHold) {
  Window2* p = OpenPlot();
  ASSERT_NE(p, nullptr);
  CountMains();
  using plat::KeyState;
  namespace vk = plat::vk;
  ScopedHookClock hook;
  int passes = 0;
  double lastTop = 10;
  // Each change of the top bound is one pass. Shift goes down after the first pass, comes up after
  // the second, and Up is released after the third. All three steps stay 0.1 (10 + 0.3), because
  // the step is chosen at the press and never re-read.
  hook.clock->onYield = [&] {
    if (Globals::inp(21, 3) != lastTop) {
      lastTop = Globals::inp(21, 3);
      ++passes;
      if (passes == 1) KeyState::SetDown(vk::Shift, true);
      if (passes == 2) KeyState::SetDown(vk::Shift, false);
      if (passes == 3) KeyState::SetDown(vk::Up, false);
    }
  };
  KeyState::SetDown(vk::Up, true);
  EXPECT_FALSE(Key(p, Text(30)));
  EXPECT_EQ(passes, 3);
  EXPECT_NEAR(Globals::inp(21, 2), -10 + 0.3, 1e-12);
  EXPECT_NEAR(Globals::inp(21, 3), 10 + 0.3, 1e-12);
  EXPECT_EQ(Globals::inp(21, 0), -10);
  EXPECT_EQ(mains, 1);
}

TEST_F(KeysTest, TwoArrowsPanOneAfterTheOther) {
  Window2* p = OpenPlot();
  ASSERT_NE(p, nullptr);
  std::vector<Bounds> atMain;
  CountMains([&] { atMain.push_back(Row21()); });
  using plat::KeyState;
  namespace vk = plat::vk;
  ScopedHookClock hook;
  // Each arrow is released as soon as its bound has moved, so each pans exactly once.
  hook.clock->onYield = [] {
    if (Globals::inp(21, 1) != 10) KeyState::SetDown(vk::Right, false);
    if (Globals::inp(21, 3) != 10) KeyState::SetDown(vk::Up, false);
  };
  KeyState::SetDown(vk::Right, true);
  KeyState::SetDown(vk::Up, true);
  EXPECT_FALSE(Key(p, Arrow()));
  // The arrows pan one after the other, each with its own trace. The first trace sees only the
  // right bound moved; the second sees both.
  ASSERT_EQ(atMain.size(), 2u);
  EXPECT_NEAR(atMain[0].r, 10.1, 1e-12);
  EXPECT_EQ(atMain[0].t, 10);
  EXPECT_NEAR(atMain[1].r, 10.1, 1e-12);
  EXPECT_NEAR(atMain[1].t, 10.1, 1e-12);
}

TEST_F(KeysTest, DeactivationEndsAPan) {
  Window2* p = OpenPlot();
  ASSERT_NE(p, nullptr);
  int yields = 0, yieldsAtMain = 0;
  CountMains([&] { yieldsAtMain = yields; });
  QWidget elsewhere;
  elsewhere.resize(40, 40);
  elsewhere.show();
  Pump();
  QApplication::setActiveWindow(p);
  Pump();
  using plat::KeyState;
  ScopedHookClock hook;
  hook.clock->onYield = [&] {
    ++yields;
    // Making another window active at the third yield must end the pan. The release at yield 50
    // only keeps the test from looping if the pan does not stop, and main must come before it.
    if (yields == 3) QApplication::setActiveWindow(&elsewhere);
    if (yields == 50) KeyState::SetDown(plat::vk::Left, false);  // the pan would not end by itself
  };
  KeyState::SetDown(plat::vk::Left, true);
  EXPECT_FALSE(Key(p, Text(28)));
  EXPECT_LT(yieldsAtMain, 50);
  EXPECT_EQ(mains, 1);
  // The pan moved left at least one step before the deactivation stopped it.
  EXPECT_LT(Globals::inp(21, 0), -10);
}

TEST_F(KeysTest, SpaceUndoesAZoomAfterPanning) {
  Window2* p = OpenPlot();
  ASSERT_NE(p, nullptr);
  bool magnifiedInMain = true;
  CountMains([&] { magnifiedInMain = Globals::magnified; });
  // Space while not magnified does nothing.
  EXPECT_FALSE(Key(p, QStringLiteral(" ")));
  EXPECT_EQ(mains, 0);
  Drag(p, {113, 103}, {{160, 150}}, {213, 183});
  ASSERT_TRUE(Globals::magnified);
  {
    using plat::KeyState;
    ScopedHookClock hook;
    // A single Down step pans the zoomed view, so the bounds no longer match the zoom itself.
    hook.clock->onYield = [] { KeyState::SetDown(plat::vk::Down, false); };
    KeyState::SetDown(plat::vk::Down, true);
    Key(p, Text(31));
  }
  mains = 0;
  // Space restores the bounds from before the zoom, -10..10 each way, not the panned ones. It
  // clears magnified before the trace, so main sees false, which differs from the contextual
  // click.
  EXPECT_FALSE(Key(p, QStringLiteral(" ")));
  const Bounds b = Row21();
  EXPECT_EQ(b.l, -10);
  EXPECT_EQ(b.r, 10);
  EXPECT_EQ(b.b, -10);
  EXPECT_EQ(b.t, 10);
  EXPECT_FALSE(Globals::magnified);
  EXPECT_FALSE(magnifiedInMain);
  EXPECT_EQ(mains, 1);
}

TEST_F(KeysTest, EscLeavesTheToolMode) {
  Window2* p = OpenPlot();
  ASSERT_NE(p, nullptr);
  struct Case {
    const char* item;
    int pointsAfter;
  };
  // Esc leaves the gain-point and transient modes with pointscounter unchanged, at 3. In the three
  // pole-zero modes it sets pointscounter to currentpointscounter, here 7.
  const Case cases[] = {{"ToolsGainPoints", 3},  {"ToolsTransientResponse", 3}, {"DrawPZAddPZ", 7},
                        {"DrawPZDeletePZ", 7},  {"DrawPZMovePZ", 7}};
  for (const Case& c : cases) {
    Choose(c.item);
    Globals::pointscounter = 3;
    Globals::currentpointscounter = 7;
    Globals::gainflag_selected = true;
    Globals::dampinglines_selected = true;
    Globals::originalpz_selected = true;
    Globals::pz_captured = true;
    p->FixedTextKEquals->setVisible(true);
    p->FixedTextCursorCoordinates->setText(QStringLiteral("x"));
    EXPECT_FALSE(Key(p, Text(27))) << c.item;
    EXPECT_EQ(Globals::pointscounter, c.pointsAfter) << c.item;
    EXPECT_FALSE(Globals::gainpoints_selected || Globals::transient_selected || Globals::frequency_selected ||
                 Globals::addpz_selected || Globals::deletepz_selected || Globals::movepz_selected)
        << c.item;
    // Esc ends only the tool mode. These display flags and the captured state stay as they were.
    EXPECT_TRUE(Globals::gainflag_selected && Globals::dampinglines_selected && Globals::originalpz_selected &&
                Globals::pz_captured)
        << c.item;
    EXPECT_FALSE(p->FixedTextKEquals->isVisible()) << c.item;
    EXPECT_TRUE(p->FixedTextModeMessage->text().isEmpty()) << c.item;
    EXPECT_TRUE(p->FixedTextCursorCoordinates->text().isEmpty()) << c.item;
    EXPECT_EQ(p->CursorName(), QStringLiteral("arrow")) << c.item;
  }
}

TEST_F(KeysTest, KeysOnAResponsePlotLeaveTheLocusAlone) {
  Window2* p = OpenPlot();
  ASSERT_NE(p, nullptr);
  CountMains();
  // The scales a shown plot would have: the arrow then rescales it, and its
  // release wait ends at the first yield.
  w2::TRANSIENT09_ZCOMPTIMEBASE();
  w2::FREQUENCY01_INITIALPARAMETERS();
  Globals::rangesnewindextb = Globals::rangesnewindexhiab = Globals::rangesnewindexloab = 55;
  ScopedHookClock hook;
  hook.clock->onYield = [] { plat::KeyState::SetDown(plat::vk::Right, false); };
  // Both response views run in turn. Row 21, the zoom and the chosen response mode must come
  // through the arrow, Esc and Space unchanged, and no locus is traced.
  for (bool* view : {&Globals::transient_exist, &Globals::frequency_exist}) {
    Choose(view == &Globals::transient_exist ? "ToolsTransientResponse" : "ToolsFrequencyResponse");
    *view = true;
    Globals::locus_exist = false;
    Globals::magnified = true;
    Globals::currentboundaryleft = -3;
    plat::KeyState::SetDown(plat::vk::Right, true);
    EXPECT_FALSE(Key(p, Arrow()));
    EXPECT_FALSE(Key(p, Text(27)));
    EXPECT_FALSE(Key(p, QStringLiteral(" ")));
    plat::KeyState::ReleaseAll();
    EXPECT_EQ(Globals::inp(21, 0), -10);
    EXPECT_EQ(Globals::inp(21, 1), 10);
    EXPECT_TRUE(Globals::magnified);
    EXPECT_TRUE(Globals::transient_selected || Globals::frequency_selected);
    *view = false;
  }
  EXPECT_EQ(mains, 0);
}

TEST_F(KeysTest, EveryKeyNotesThePointerAndTheModeFlag) {
  Window2* p = OpenPlot();
  ASSERT_NE(p, nullptr);
  CountMains();
  // The last pointer position is (123, 77). Each key, even one with empty text, copies it into
  // clickedX and clickedY and sets mode.
  SendMouse(p, QEvent::MouseMove, {123, 77}, Qt::NoButton, Qt::NoButton);
  Pump();
  Choose("DrawPZAddPZ");
  Globals::mode = false;
  for (const QString& key : {QStringLiteral("a"), QStringLiteral("\r"), QString()}) {
    Globals::clickedX = Globals::clickedY = 0;
    EXPECT_FALSE(Key(p, key));
    EXPECT_EQ(Globals::clickedX, 123);
    EXPECT_EQ(Globals::clickedY, 77);
    EXPECT_TRUE(Globals::mode);
  }
  EXPECT_EQ(mains, 0);
}

// ---------------------------------------------------------------------------
// Gain points after an edit
// ---------------------------------------------------------------------------

TEST_F(EditTest, GainPointsRemovedByAnEditStayGone) {
  Window2* p = Open({{"-1", "0"}, {"-3", "0"}}, {});
  ASSERT_NE(p, nullptr);
  // A red pixel, the colour the other tests count as the locus, is painted under each click before
  // it is made.
  auto placePoint = [&](QPoint at) {
    p->Plane->Graphics().ForeColor = QColor(255, 0, 0);
    p->Plane->Graphics().FillRect(at.x(), at.y(), 1, 1);
    Click(p, at);
  };
  Choose("ToolsGainPoints");
  placePoint({100, 60});
  placePoint({300, 60});
  placePoint({100, 350});
  ASSERT_EQ(Globals::pointscounter, 3);
  ASSERT_GT(CountColour(CanvasImage(p), kMarker), 0);
  Choose("DrawPZAddPZ");
  // Holding P while clicking in the add mode adds a pole at -4, which raises inp(0, 0) from 2 to
  // 3.
  plat::KeyState::SetDown(plat::vk::P, true);
  MoveTo(p, Px(-4, 0).x(), Px(-4, 0).y());
  Click(p, Px(-4, 0));
  plat::KeyState::SetDown(plat::vk::P, false);
  ASSERT_EQ(Globals::inp(0, 0), 3);
  EXPECT_FALSE(Key(p, Text(27)));
  // Esc after the edit leaves the counter at 3, even though the edit removed the points.
  EXPECT_EQ(Globals::pointscounter, 3);
  // Choosing damping lines redraws the plot. The removed points must not come back on the canvas,
  // in pic2 or in the ten records.
  Choose("ToolsDampingLines");
  EXPECT_EQ(CountColour(CanvasImage(p), kMarker), 0);
  EXPECT_EQ(CountColour(Globals::offscreenpic2->Image(), kMarker), 0);
  for (int i = 1; i <= 10; ++i) EXPECT_TRUE(Globals::pointsrecord(i, 1).isEmpty()) << i;
  // The next point is number 4, and a redraw labels it so.
  Choose("ToolsGainPoints");
  placePoint({300, 350});
  // The counter carries on from 3, so the new point is number 4 and record 1 holds "4" as its
  // label.
  ASSERT_EQ(Globals::pointscounter, 4);
  EXPECT_EQ(Globals::pointsrecord(1, 2), QStringLiteral("4"));
  Choose("ToolsDampingLines");
  // Record columns 8 and 9 hold the point's plane coordinates. They are mapped to pixels through
  // the scale and origin, with y negated because screen y grows downward.
  const double lx = plat::Val(Globals::pointsrecord(1, 8)) * Globals::sx + Globals::coordx;
  const double ly = -plat::Val(Globals::pointsrecord(1, 9)) * Globals::sy + Globals::coordy;
  EXPECT_EQ(CanvasImage(p).pixel(301, 350) & 0xFFFFFF, kMarker & 0xFFFFFF);
  // The label's pixels are those of "4" drawn alone at the same place.
  auto labelPixels = [&](const QString& text) {
    plat::Picture pic(p->Plane->Width(), p->Plane->Height());
    plat::Surface& s = pic.Graphics();
    s.ForeColor = QColor(64, 128, 128);
    s.TextFont = QStringLiteral("Helvetica");
    s.TextSize = 9;
    s.DrawString(text, plat::ToInt32(lx), plat::ToInt32(ly));
    std::vector<QPoint> out;
    for (int y = 0; y < pic.Height(); ++y)
      for (int x = 0; x < pic.Width(); ++x)
        if ((pic.Image().pixel(x, y) & 0xFFFFFF) == (kMarker & 0xFFFFFF)) out.emplace_back(x, y);
    return out;
  };
  const QImage canvas = CanvasImage(p);
  // This is true only when there is at least one such pixel and every one of them is
  // marker-coloured on the canvas. An empty set cannot pass.
  auto allMarked = [&](const std::vector<QPoint>& pts) {
    for (const QPoint& q : pts)
      if ((canvas.pixel(q) & 0xFFFFFF) != (kMarker & 0xFFFFFF)) return false;
    return !pts.empty();
  };
  EXPECT_TRUE(allMarked(labelPixels(QStringLiteral("4"))));
  // The pixels of "1" are not all marked, so the redraw labels the point 4 and not by its place in
  // the records.
  EXPECT_FALSE(allMarked(labelPixels(QStringLiteral("1"))));
}

// The transient plot's scales, the completion that shows a response plot,
// and the notice at the trace limit.
#include <QStringList>
#include <functional>

#include "ResponseDrawFixture.h"
#include "platform/Clock.h"
#include "platform/NumberText.h"
#include "plot/Lists.h"

namespace {

// Every test starts from half-scales of 2, a time base of 20 and a freshly drawn transient frame
// in the off-screen picture.
class TransientScales : public ResponseDrawTest {
 protected:
  void SetUp() override {
    ResponseDrawTest::SetUp();
    Globals::hiampbase = Globals::loampbase = 2;
    Globals::timebase = 20;
    w2::TRANSIENT02_DRAWRASTEROFFSCR();
  }
  // Rows y-11..y+3 of the left margin (columns 4..42, inside the frame and
  // left of the panes).
  static QRect LeftBand(int y) { return QRect(4, y - 11, 39, 15); }
  // Rows y-11..y+3 of the bottom margin, columns x-1..x+w.
  static QRect BottomBox(int x, int y, int w) { return QRect(x - 1, y - 11, w + 2, 15); }
};

// The end label of the time axis differs by plane: "20" at x 405 in the s-plane and "20 Ts" at x
// 393 in the z-plane; both boxes end at x 420, so the longer label is moved left by its extra
// width.
TEST_F(TransientScales, LabelsInBothPlanes) {
  for (double plane : {1.0, -1.0}) {
    w2::TRANSIENT02_DRAWRASTEROFFSCR();
    Globals::inp(0, 2) = plane;
    w2::TRANSIENT12_DRAWSCALESOFFSCR();
    const QImage& p = Pic3();
    ExpectTexts(p, {{"0", 43, 386}}, BottomBox(43, 386, 10));
    ExpectTexts(p, {{"Time (sec)", 189, 396}}, BottomBox(189, 396, 70));
    if (plane == 1) ExpectTexts(p, {{"20", 405, 386}}, BottomBox(405, 386, 15));
    else ExpectTexts(p, {{"20 Ts", 393, 386}}, BottomBox(393, 386, 27));
    ExpectTexts(p, {{"2 E+0", 12, 16}}, LeftBand(16));
    ExpectTexts(p, {{"Step", 13, 56}}, LeftBand(56));
    ExpectTexts(p, {{"0", 25, 98}}, LeftBand(98));
    // A negative label is the minus sign at x 7 followed by the same text at x 12 as the positive
    // label, so the digits line up in one column.
    ExpectTexts(p, {{"-", 7, 180}, {"2 E+0", 12, 180}}, LeftBand(180));
    ExpectTexts(p, {{"2 E+0", 12, 206}}, LeftBand(206));
    ExpectTexts(p, {{"Impulse", 6, 244}}, LeftBand(244));
    ExpectTexts(p, {{"0", 25, 288}}, LeftBand(288));
    ExpectTexts(p, {{"-", 7, 370}, {"2 E+0", 12, 370}}, LeftBand(370));
  }
}

// Each mantissa keeps one digit and the exponent its sign with one digit, as in 0.005 giving "5
// E-3" and 3e6 giving "3 E+6".
TEST_F(TransientScales, AmplitudeLabelKeepsOneDigitOfTheExponent) {
  const struct {
    double v;
    const char* label;
  } cases[] = {{2, "2 E+0"}, {0.005, "5 E-3"}, {3e6, "3 E+6"}, {0.7, "7 E-1"}, {1e6, "1 E+6"}, {0, "0 E+0"}};
  for (const auto& c : cases) {
    Globals::hiampbase = c.v;
    Globals::loampbase = c.v;
    w2::TRANSIENT02_DRAWRASTEROFFSCR();
    w2::TRANSIENT12_DRAWSCALESOFFSCR();
    ExpectTexts(Pic3(), {{c.label, 12, 16}}, LeftBand(16));
    // A half-scale of zero (a plot at K = 0) has no negative: no "-0 E+0".
    if (c.v == 0) {
      ExpectTexts(Pic3(), {{c.label, 12, 180}}, LeftBand(180));
      ExpectTexts(Pic3(), {{c.label, 12, 370}}, LeftBand(370));
    } else {
      ExpectTexts(Pic3(), {{"-", 7, 370}, {c.label, 12, 370}}, LeftBand(370));
    }
  }
}

// At the 410-pixel height the step pane's centre falls at 8 + 175/2 = 95.5 and the zero label sits
// at 99, against 98 for the 94 of the default height; rounding would give 100. This differs from
// the grid lines, which round half pixels away from zero.
TEST_F(TransientScales, HalfPixelBaselineIsTruncated) {
  ResizeCanvas(424, 410);
  w2::TRANSIENT02_DRAWRASTEROFFSCR();
  w2::TRANSIENT12_DRAWSCALESOFFSCR();
  ExpectTexts(Pic3(), {{"0", 25, 99}}, LeftBand(99));
}

// Red lines are drawn into each margin, the gap, the top strip and the bottom margin; after the
// scales step no red may be left anywhere outside the two pane interiors, and every outline must
// be whole.
TEST_F(TransientScales, MarginsAndGapAreRepaintedAndOutlinesWhole) {
  plat::Surface& g = Globals::offscreenpic3->Graphics();
  g.ForeColor = kRed;
  g.DrawLine(5, 50, 60, 50);     // into the left margin
  g.DrawLine(100, 170, 100, 210);  // across the gap
  g.DrawLine(400, 100, 422, 100);  // into the right margin
  g.DrawLine(100, 1, 100, 20);   // the strip above the frame and the top margin
  g.DrawLine(100, 360, 100, 400);  // the bottom margin
  w2::TRANSIENT12_DRAWSCALESOFFSCR();
  const QImage& p = Pic3();
  for (int y = 0; y < 404; ++y)
    for (int x = 0; x < 424; ++x) {
      // The interiors lie one pixel inside the outlines at columns 43 and 416 and rows 8, 179, 198
      // and 369.
      const bool interior = x >= 44 && x <= 415 && ((y >= 9 && y <= 178) || (y >= 199 && y <= 368));
      if (!interior) {
        ASSERT_NE(At(p, x, y), kRed) << x << "," << y;
      }
    }
  for (int x = 3; x <= 423; ++x) {
    EXPECT_EQ(At(p, x, 3), kBlack);
    EXPECT_EQ(At(p, x, 403), kBlack);
  }
  for (int x = 43; x <= 416; ++x)
    for (int y : {8, 179, 198, 369}) EXPECT_EQ(At(p, x, y), kBlack) << x << "," << y;
  for (int y = 8; y <= 369; ++y) {
    // Rows 180..197 are the gap between the panes, which has no side outlines.
    if (y > 179 && y < 198) continue;
    EXPECT_EQ(At(p, 43, y), kBlack) << y;
    EXPECT_EQ(At(p, 416, y), kBlack) << y;
  }
  // The gap is repainted ivory and the strip above the frame the background colour.
  EXPECT_EQ(At(p, 60, 190), kIvory);
  EXPECT_EQ(At(p, 100, 1), kBack);
}

// ---- completion ---------------------------------------------------------------

using Completion = TransientScales;

// Completion marks the transient plot as shown, clears the locus flag, leaves the frequency flag
// as it was, and writes only the gain record of the current count: -0.5 gives a text starting with
// "-" and holding "5.000", 12.5 gives "1.250E+1", and a count of 0 writes an empty entry 0 while
// entry 1 keeps its text.
TEST_F(Completion, ShowsThePictureSwitchesTheViewAndWritesTheNewestGain) {
  Globals::locus_exist = true;
  for (bool freq : {false, true}) {
    Globals::frequency_exist = freq;
    Globals::gainrecord(1) = "kept";
    Globals::tracecounter = 2;
    Globals::tracegain(2) = -0.5;
    w2::TRANSIENT13_BLIT();
    EXPECT_TRUE(Globals::transient_exist);
    EXPECT_FALSE(Globals::locus_exist);
    EXPECT_EQ(Globals::frequency_exist, freq);
    EXPECT_EQ(Globals::gainrecord(1), "kept");
    EXPECT_TRUE(Globals::gainrecord(2).startsWith('-')) << Globals::gainrecord(2).toStdString();
    EXPECT_TRUE(Globals::gainrecord(2).contains("5.000"));
  }
  Globals::tracecounter = 1;
  Globals::tracegain(1) = 12.5;
  w2::TRANSIENT13_BLIT();
  EXPECT_EQ(Globals::gainrecord(1), "1.250E+1");

  Globals::tracecounter = 0;
  w2::TRANSIENT13_BLIT();
  EXPECT_EQ(Globals::gainrecord(0), "");
  EXPECT_EQ(Globals::gainrecord(1), "1.250E+1");

  // The canvas shows the picture over the whole canvas.
  const QImage canvas = CanvasArea();
  // The canvas must equal the top-left 424 x 404 of the picture, the picture's extra margin aside.
  EXPECT_EQ(canvas, Pic3().copy(0, 0, 424, 404));
}

TEST_F(Completion, GainsAppearBesideThePlotInTheTraceColours) {
  Globals::tracecounter = 1;
  Globals::tracegain(1) = 4;
  w2::TRANSIENT13_BLIT();
  Globals::tracecounter = 2;
  Globals::tracegain(2) = 8;
  w2::TRANSIENT13_BLIT();
  const QRect col = w2::ListControlRect("Rectangle18");
  // Each gain takes an 11-pixel line in the list column beside the plot, inside its one-pixel
  // border; the second trace's line lies 11 pixels below the first.
  const QRect line1(col.left() + 1, col.top() + 11 - 9, col.width() - 2, 11);
  const QRect line2 = line1.translated(0, 11);
  EXPECT_FALSE(PixelsOf(Win(), line1, kBlue).empty());
  EXPECT_FALSE(PixelsOf(Win(), line2, kRed).empty());
  EXPECT_TRUE(PixelsOf(Win(), line1, kRed).empty());
}

// Only with endsound set is Sound1 played and a wait of at least 6 ticks made; without it nothing
// is played and the call returns in under 6 ticks.
TEST_F(Completion, SoundsAndPausesOnlyWhenAsked) {
  Globals::tracecounter = 1;
  for (bool endsound : {false, true}) {
    sounds_.played.clear();
    Globals::endsound = endsound;
    const auto t0 = plat::Clock::Ticks();
    w2::TRANSIENT13_BLIT();
    const auto waited = plat::Clock::Ticks() - t0;
    if (endsound) {
      EXPECT_EQ(sounds_.ids(), QStringList{"Sound1"});
      EXPECT_GE(waited, 6);
    } else {
      EXPECT_TRUE(sounds_.ids().isEmpty());
      EXPECT_LT(waited, 6);
    }
  }
}

// ---- trace-limit notice ---------------------------------------------------------

// A sound player that notes how much red the window shows when a sound starts.
struct RedAtSound : plat::SoundPlayer {
  const QImage* window = nullptr;
  std::vector<std::pair<QString, size_t>> heard;
  // The red count is taken when play is called, so it records what the window showed before the
  // notice was drawn.
  void play(plat::Sound& s) override { heard.push_back({s.id(), AllOf(*window, kRed).size()}); }
};

// A test clock that takes a look at the window halfway through a wait.
struct PeekingClock : plat::ClockSource {
  double now = 0;
  int yields = 0;
  std::function<void()> peek;
  double Microseconds() override { return now; }
  void OnYield() override {
    now += 1e6 / 60.0;
    // Each yield moves the clock on by a sixtieth of a second, so the 60th yield, one simulated
    // second into the wait, takes the snapshot.
    if (++yields == 60 && peek) peek();
  }
};

// The notice plays Sound5 before anything red appears, brings the window up to date once, waits at
// least 121 ticks with the red text showing, puts the foreground colour back to black, and then
// repaints only the strip it used from the picture.
TEST_F(Completion, TraceLimitNoticeShowsInRedThenTheStripIsRepainted) {
  w2::TRANSIENT12_DRAWSCALESOFFSCR();
  Globals::tracecounter = 4;
  for (int t = 1; t <= 4; ++t) {
    Globals::tracegain(t) = t;
    Globals::gainrecord(t) = plat::Format(t, "-#.000E+");
  }
  // The canvas shows something else (the locus) before the notice.
  canvasSurface_->ForeColor = QColor(10, 20, 30);
  canvasSurface_->FillRect(0, 0, 424, 404);

  RedAtSound probe;
  probe.window = &Win();
  plat::ScopedService<plat::SoundPlayer> scope(probe);
  auto owned = std::make_unique<PeekingClock>();
  PeekingClock* clock = owned.get();
  QImage during;
  clock->peek = [&] { during = Win().copy(); };
  // Install hands back the clock it replaces; putting it back at 624 keeps the peeking clock out
  // of later tests.
  auto previous = plat::Clock::Install(std::move(owned));
  int updates = 0;
  w2::Link().updateNow = [&] { ++updates; };

  const auto t0 = plat::Clock::Ticks();
  w2::MAXTRACES();
  const auto waited = plat::Clock::Ticks() - t0;
  plat::Clock::Install(std::move(previous));

  ASSERT_EQ(probe.heard.size(), 1u);
  EXPECT_EQ(probe.heard[0].first, "Sound5");
  EXPECT_EQ(probe.heard[0].second, 0u);  // nothing red yet when the sound starts
  EXPECT_EQ(updates, 1);
  EXPECT_GE(waited, 121);

  const PixelSet red = AllOf(during, kRed);
  EXPECT_GT(red.size(), 100u);
  for (const auto& [x, y] : red) {
    EXPECT_GE(x, 112);
    EXPECT_GE(y, 313);
    EXPECT_LE(y, 332);
  }
  const QRect band(100, 305, 424 - 100, 35);
  EXPECT_EQ(PixelsOf(during, band, kRed),
            TextPixels({{"MAXIMUM NUMBER OF TRACES REACHED", 112, 330}}, "Geneva", 12, band));
  EXPECT_EQ(w2::Link().windowSurface->ForeColor, kBlack);

  // Afterwards the strip equals the picture, the rest of the canvas is as it
  // was, and the count and gains are unchanged.
  const QImage after = CanvasArea();
  for (int y = 0; y < 404; ++y)
    for (int x = 0; x < 424; ++x) {
      // The strip is columns 43..416, rows 313..332; everything else must keep the colour filled
      // in before the notice.
      const bool strip = x >= 43 && x <= 416 && y >= 313 && y <= 332;
      ASSERT_EQ(At(after, x, y), strip ? At(Pic3(), x, y) : QColor(10, 20, 30)) << x << "," << y;
    }
  EXPECT_EQ(Globals::tracecounter, 4);
  for (int t = 1; t <= 4; ++t) EXPECT_EQ(Globals::gainrecord(t), plat::Format(t, "-#.000E+"));
}

}  // namespace

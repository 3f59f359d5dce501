// The driver's notices and finale: texts, the delay-pole notice, gain-point
// markers, the edit modes, the gain-flag legend, the sound and the view flags.
#include <cmath>

#include "LocusFixture.h"
#include "platform/NumberText.h"
#include "plot/Lists.h"

namespace {

int CountColour(const QImage& img, const QRect& r, const QColor& c) {
  int count = 0;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x)
      if (img.pixelColor(x, y) == c) ++count;
  return count;
}

}  // namespace

TEST_F(LocusTest, CoincidentPairNotice) {
  struct Case {
    std::vector<cplx> poles, zeros;
    QString want;
  } cases[] = {
      {{-1, -2}, {-1}, "1 coincident PZ pair removed"},
      {{-1, -2, -3, -4}, {-1, -2, -3}, "3 coincident PZ pairs removed"},
      {{-1}, {-2}, "earlier text"},
  };
  for (const auto& c : cases) {
    Globals::pzcancellationcounter = 0;
    Globals::numdelaypoles = 0;
    w2::Link().coincidentText = "earlier text";
    Input(c.poles, c.zeros, -5, 1, -2, 2);
    w2::MAIN();
    EXPECT_EQ(w2::Link().coincidentText, c.want);
    EXPECT_EQ(w2::Link().coincidentFont, "System");
    EXPECT_EQ(w2::Link().coincidentSize, 10);
  }
}

TEST_F(LocusTest, DelayPoleNoticeInTheZPlane) {
  plat::Picture window(600, 420);
  w2::Link().windowSurface = &window.Graphics();
  auto previous = plat::Clock::Install(std::make_unique<plat::RunningClock>());

  auto run = [&](int delayPoles) {
    Globals::pzcancellationcounter = 1;
    Globals::numdelaypoles = delayPoles;
    std::vector<cplx> poles{0.5};
    for (int i = 0; i < delayPoles; ++i) poles.emplace_back(0, 0);
    Input(poles, {}, -1.5, 1.5, -1.5, 1.5, -1.0);
    const auto t0 = plat::Clock::Ticks();
    w2::MAIN();
    return plat::Clock::Ticks() - t0;
  };
  const auto plain = run(0);
  Globals::delaypolesmessageshown = false;
  const auto noticed = run(2);
  EXPECT_GT(noticed - plain, 180);
  EXPECT_TRUE(Globals::delaypolesmessageshown);
  EXPECT_EQ(w2::Link().coincidentText, "2 time delay poles added at origin");
  // Drawn in red at x = (3 + 423)/2 - 88 = 125, baseline (403 - 3)/2 - 10 = 190.
  EXPECT_GT(CountColour(window.Image(), QRect(120, 175, 200, 18), QColor(255, 0, 0)), 20);
  EXPECT_EQ(window.Graphics().ForeColor, QColor(0, 0, 0));
  EXPECT_EQ(window.Graphics().TextFont, "System");

  // A second run sets no colour: the notice takes the surface's settings as
  // they are (black, as the first notice left them), never red again.
  window.Image().fill(Qt::white);
  run(1);
  const QRect area(120, 175, 200, 18);
  EXPECT_EQ(CountColour(window.Image(), area, QColor(255, 0, 0)), 0);
  EXPECT_LT(CountColour(window.Image(), area, QColor(255, 255, 255)), area.width() * area.height() - 20);
  EXPECT_EQ(w2::Link().coincidentText, "1 time delay pole added at origin");

  Globals::numdelaypoles = 0;
  plat::Clock::Install(std::move(previous));
}

TEST_F(LocusTest, GainPointMarkersLegendAndEditModes) {
  plat::Picture window(600, 420);
  w2::Link().windowSurface = &window.Graphics();
  for (int i = 1; i <= 10; ++i) {
    Globals::pointsrecord(i, 1) = "line written";
    Globals::pointsrecord(i, 6) = "-1";
    Globals::pointsrecord(i, 7) = "1";
    Globals::pointsrecord(i, 8) = plat::Str(-0.9);
    Globals::pointsrecord(i, 9) = plat::Str(1.1);
  }
  Globals::pointscounter = 12;  // more than the table's ten rows
  Globals::gainflag_selected = true;
  Globals::kdef = 2.5;
  Globals::addpz_selected = true;
  Input({-2}, {}, -3, 1, -2, 2);
  ASSERT_NO_THROW(w2::MAIN());

  const QColor teal(64, 128, 128);
  // Marker of (-1, 1): X = 213, Y = 103, a 6x6 disc.
  EXPECT_EQ(CanvasImage().pixelColor(213, 103), teal);
  EXPECT_EQ(Pic2().pixelColor(213, 103), teal);
  EXPECT_NE(Pic1().pixelColor(213, 103), teal);

  // Legend 30 px from the left, baseline 15 above the frame's bottom (row 388).
  const QRect legend(30, 375, 160, 16);
  EXPECT_GT(CountColour(Pic2(), legend, QColor(0, 0, 0)), 20);
  EXPECT_GT(CountColour(CanvasImage(), legend, QColor(0, 0, 0)), 20);
  EXPECT_EQ(CountColour(Pic1(), legend, QColor(0, 0, 0)), 0);

  // Edit mode: the gain-point columns are blanked in ivory and every row is free.
  const QColor ivory(255, 255, 240);
  for (const QRect& r : w2::kGainPointBoxes) {
    EXPECT_EQ(window.Image().pixelColor(r.left() + 1, r.top() + 1), ivory);
    EXPECT_EQ(window.Image().pixelColor(r.right() - 1, r.bottom() - 1), ivory);
    EXPECT_NE(window.Image().pixelColor(r.left(), r.top()), ivory);
  }
  for (int i = 1; i <= 10; ++i) EXPECT_TRUE(Globals::pointsrecord(i, 1).isEmpty());
  EXPECT_EQ(Globals::pointscounter, 12);

  Globals::gainflag_selected = false;
  Globals::addpz_selected = false;
  Globals::pointscounter = 0;
}

TEST_F(LocusTest, CompletionSoundAndViewFlags) {
  Input({-1}, {}, -3, 1, -2, 2);
  Globals::tracecounter = 3;
  w2::MAIN();
  EXPECT_EQ(sounds_.ids(), QStringList{"Sound1"});
  EXPECT_TRUE(Globals::locus_exist);
  EXPECT_EQ(Globals::tracecounter, 0);
  EXPECT_TRUE(w2::Link().executionTimeText.startsWith("Execution time:"));

  // A run while a response is shown plays no sound and ends in the locus view.
  sounds_.played.clear();
  Globals::transient_exist = true;
  w2::MAIN();
  EXPECT_TRUE(sounds_.played.empty());
  EXPECT_TRUE(Globals::locus_exist);
  EXPECT_FALSE(Globals::transient_exist);
}

TEST_F(LocusTest, InputHeldDuringARunIsReplayedAfterIt) {
  Input({0, -1, -2}, {}, -4, 2, -3, 3);
  w2::MAIN();
  const QImage undisturbed = Pic1().copy();

  bool ranDuringTrace = false;
  bool ran = false;
  {
    plat::HandlerScope handler;  // MAIN runs inside a handler, as from a paint request
    // A pan request queued while the run yields must wait for its end.
    plat::Post(nullptr, [&] {
      ran = true;
      Globals::inp(21, 0) += 1;
    });
    w2::MAIN();
    ranDuringTrace = ran;
  }
  for (int i = 0; i < 20 && !ran; ++i) plat::Yield();
  EXPECT_FALSE(ranDuringTrace);
  EXPECT_TRUE(ran);
  EXPECT_EQ(Pic1(), undisturbed);
}

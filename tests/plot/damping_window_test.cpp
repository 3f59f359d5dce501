// Damping lines in the real plot window: the Damping Lines command, Wipe
// Tools, the z-plane notice, and a notice that is up while the window is
// resized and asked to repaint.
#include <cmath>
#include <functional>

#include "PlotWindowFixture.h"
#include "app/Menu.h"

namespace {

const QColor kLine(150, 200, 250);

bool Near(const QImage& img, int x, int y, int radius, const QColor& c) {
  for (int dy = -radius; dy <= radius; ++dy)
    for (int dx = -radius; dx <= radius; ++dx) {
      const int px = x + dx, py = y + dy;
      if (img.rect().contains(px, py) && img.pixelColor(px, py) == c) return true;
    }
  return false;
}

int Count(const QImage& img, const QColor& c) {
  int count = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (img.pixelColor(x, y) == c) ++count;
  return count;
}

// A message dialog that, while it is up, lets the given work happen (events
// run), then answers with its button.
class BusyDialogs : public plat::MessageDialogs {
 public:
  std::function<void()> whileShown;
  int shown = 0;
  QString show(QWidget*, const QString&, const QString&, const QString& actionCaption) override {
    ++shown;
    if (whileShown) whileShown();
    return actionCaption;
  }
};

}  // namespace

using DampingWindowTest = PlotWindowTest;

TEST_F(DampingWindowTest, SPlaneRaysComeWithTheCommandAndGoWithWipeTools) {
  Window2* p = Start({{"-0.5", "0"}}, {}, "-4", "1", "-3", "3");
  ASSERT_NE(p, nullptr);
  ASSERT_EQ(p->Plane->Width(), 424);
  EXPECT_EQ(Count(CanvasImage(p), kLine), 0);
  Choose("ToolsDampingLines");
  EXPECT_TRUE(alertRec.shown.empty());
  const QImage canvas = CanvasImage(p);
  const QImage& pic2 = Globals::offscreenpic2->Image();
  for (double zeta : {0.3, 0.5, 0.7}) {
    const double x = 339 + 84 * (-1.5 * zeta);
    const double dy = 400.0 / 6 * 1.5 * std::sqrt(1 - zeta * zeta);
    for (const QImage* img : {&canvas, &pic2}) {
      EXPECT_TRUE(Near(*img, int(x), int(203 - dy), 1, kLine)) << zeta;
      EXPECT_TRUE(Near(*img, int(x), int(203 + dy), 1, kLine)) << zeta;
    }
  }
  EXPECT_EQ(Count(Globals::offscreenpic1->Image(), kLine), 0);

  // The rays stay through a repaint, and Wipe Tools takes them away.
  p->Plane->update();
  Pump();
  EXPECT_GT(Count(CanvasImage(p), kLine), 0);
  Choose("ToolsWipeTools");
  EXPECT_EQ(Count(CanvasImage(p), kLine), 0);
  EXPECT_EQ(Count(Globals::offscreenpic2->Image(), kLine), 0);
}

TEST_F(DampingWindowTest, ZPlaneNoticeThenTheSquareAroundTheUnitCircle) {
  Window2* p = Start({{"0.5", "0"}}, {}, "-2", "2", "-2", "2", /*zPlane=*/true);
  ASSERT_NE(p, nullptr);
  ASSERT_EQ(Globals::inp(0, 2), -1.0);
  EXPECT_TRUE(alertRec.shown.empty());
  soundRec.played.clear();
  Choose("ToolsDampingLines");
  ASSERT_EQ(alertRec.shown.size(), 1u);
  const auto& a = alertRec.shown[0];
  EXPECT_EQ(a.message, "Attention.");
  EXPECT_EQ(a.explanation,
            "The boundaries will be adjusted to show the damping lines clearly.  Use  'Original PZ'  in the "
            "DrawPZ menu to undo.");
  EXPECT_EQ(a.withinAtCall, static_cast<QWidget*>(p));
  ASSERT_FALSE(soundRec.played.empty());
  EXPECT_EQ(soundRec.played[0].id, "Sound5");
  EXPECT_LT(soundRec.played[0].seq, a.seq);
  ASSERT_TRUE(Globals::dlog);
  EXPECT_EQ(Globals::dlog->message, "Attention.");

  for (int j = 0; j < 4; ++j) {
    EXPECT_EQ(Globals::inp(21, j), j % 2 ? 1.35 : -1.35);
    EXPECT_EQ(Globals::inpo(21, j), j % 2 ? 2 : -2);
  }
  EXPECT_NEAR(Globals::sx, 155.56, 0.005);
  EXPECT_NEAR(Globals::sy, 148.15, 0.005);
  EXPECT_EQ(Globals::coordx, 213);
  EXPECT_EQ(Globals::coordy, 203);
  const QImage canvas = CanvasImage(p);
  const QImage& pic2 = Globals::offscreenpic2->Image();
  for (const QImage* img : {&canvas, &pic2}) {
    EXPECT_TRUE(Near(*img, 227, 136, 1, kLine));
    EXPECT_TRUE(Near(*img, 227, 269, 1, kLine));
  }
  // The locus traced after the reset uses the square: the pole at 0.5 has
  // its cross at column 213 + 0.5·155.56.
  EXPECT_TRUE(Near(canvas, 290, 203, 2, QColor(0, 0, 255)));

  // The next run finds the square and says nothing.
  Choose("ToolsDampingLines");
  EXPECT_EQ(alertRec.shown.size(), 1u);
}

TEST_F(DampingWindowTest, OriginalPzUndoesTheZPlaneSquareAndTurnsTheToolOff) {
  Window2* p = Start({{"0.5", "0"}}, {}, "-2", "2", "-2", "2", /*zPlane=*/true);
  ASSERT_NE(p, nullptr);
  Choose("ToolsDampingLines");
  ASSERT_EQ(alertRec.shown.size(), 1u);
  ASSERT_EQ(Globals::inp(21, 1), 1.35);

  Choose("DrawPZOriginalPZ");
  EXPECT_EQ(alertRec.shown.size(), 1u);  // no second notice
  EXPECT_FALSE(Globals::dampinglines_selected);
  for (int j = 0; j < 4; ++j) EXPECT_EQ(Globals::inp(21, j), j % 2 ? 2 : -2) << j;
  EXPECT_EQ(Globals::xa, 2);
  // The ±2 frame (420 px over 4 units) with no damping curve left on it.
  EXPECT_NEAR(Globals::sx, 105, 1e-9);
  EXPECT_EQ(Count(CanvasImage(p), kLine), 0);
  EXPECT_EQ(Count(Globals::offscreenpic2->Image(), kLine), 0);

  // Choosing the tool again adjusts the frame again, with its notice.
  Choose("ToolsDampingLines");
  EXPECT_EQ(alertRec.shown.size(), 2u);
  EXPECT_TRUE(Globals::dampinglines_selected);
  EXPECT_EQ(Globals::inp(21, 0), -1.35);
  EXPECT_GT(Count(CanvasImage(p), kLine), 0);
}

TEST_F(DampingWindowTest, OriginalPzKeepsTheToolWhereItChangesNoBounds) {
  struct Case {
    const char* what;
    bool zPlane;
    const char* bound;  // the entered bounds are -bound..bound
  };
  const Case cases[] = {{"s-plane", false, "2"}, {"z-plane, entered bounds pass the test", true, "1.35"}};
  for (const Case& c : cases) {
    Window2* p = Start({{"-0.5", "0"}}, {}, (QByteArray("-") + c.bound).constData(), c.bound,
                       (QByteArray("-") + c.bound).constData(), c.bound, c.zPlane);
    ASSERT_NE(p, nullptr) << c.what;
    Choose("ToolsDampingLines");
    Choose("DrawPZOriginalPZ");
    EXPECT_TRUE(alertRec.shown.empty()) << c.what;
    EXPECT_TRUE(Globals::dampinglines_selected) << c.what;
    EXPECT_GT(Count(CanvasImage(p), kLine), 0) << c.what;
    p->Close();
    Pump();
  }
}

TEST_F(DampingWindowTest, NoticeUpWhileTheWindowIsResizedAndRepainted) {
  Window2* p = Start({{"0.5", "0"}}, {}, "-2", "2", "-2", "2", /*zPlane=*/true);
  ASSERT_NE(p, nullptr);
  Counts& c = CountSteps();
  int depth = 0, deepest = 0, startsDuringNotice = 0;
  bool noticeUp = false;
  w2::ViewSteps& s = w2::Steps();
  auto main = s.main;
  s.main = [&, main] {
    if (noticeUp) ++startsDuringNotice;
    ++depth;
    deepest = std::max(deepest, depth);
    main();
    --depth;
  };

  BusyDialogs dialogs;
  plat::ScopedService<plat::MessageDialogs> scope(dialogs);
  dialogs.whileShown = [&] {
    noticeUp = true;
    ResizeForm(p, 640, 460);
    p->Plane->update();
    p->Form()->update();
    for (int i = 0; i < 30; ++i) plat::Yield();
    noticeUp = false;
  };
  Choose("ToolsDampingLines");
  Pump();

  EXPECT_EQ(dialogs.shown, 1);
  EXPECT_EQ(c.main, 2);  // the command's run, then one for the new size after OK
  EXPECT_EQ(deepest, 1);
  EXPECT_EQ(startsDuringNotice, 0);
  EXPECT_EQ(p->Plane->Width(), 464);
  EXPECT_EQ(Globals::inp(21, 0), -1.35);

  // The same plot drawn again, undisturbed, at the final size.
  const QImage disturbed = CanvasImage(p);
  Choose("ToolsDampingLines");
  EXPECT_EQ(dialogs.shown, 1);
  EXPECT_TRUE(CanvasImage(p) == disturbed);
  EXPECT_TRUE(Near(disturbed, int(Globals::coordx + 0.095244 * Globals::sx),
                   int(Globals::coordy - 0.445879 * Globals::sy), 1, kLine));
}

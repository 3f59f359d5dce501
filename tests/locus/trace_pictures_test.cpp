// The traced loci of the benchmark systems (and a few more) against reference
// pictures kept beside this file: the red pixels of each trace, on screen
// (the canvas) and off screen (picture 1), must be exactly those of the
// reference. Only the locus is compared: the traces are drawn onto white
// pictures, so grid, labels and symbols do not enter. Systems far outside a
// small frame are checked against the pixels of their known locus instead.
//
// With KELDRA_WRITE_TRACE_PICTURES=1 in the environment the test writes the
// reference pictures from the current tracer instead of comparing.
#include <QDir>
#include <QImage>
#include <QString>
#include <cmath>
#include <cstdlib>

#include "LocusFixture.h"
#include "TraceSystems.h"
#include "plot/PlaneMapping.h"
#include "plot/Raster.h"

#ifndef KELDRA_TEST_SOURCE_DIR
#error "the test build defines KELDRA_TEST_SOURCE_DIR"
#endif

namespace {

const QString kPictureDir = QStringLiteral(KELDRA_TEST_SOURCE_DIR "/locus/trace_pictures");

bool WritingReferences() {
  const char* v = std::getenv("KELDRA_WRITE_TRACE_PICTURES");
  return v != nullptr && QByteArray(v) == "1";
}

// One bit per pixel: 1 where the image is pure red.
QImage RedMask(const QImage& img) {
  QImage mask(img.size(), QImage::Format_Mono);
  mask.setColorTable({qRgb(255, 255, 255), qRgb(255, 0, 0)});
  mask.fill(0);
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (img.pixel(x, y) == qRgb(255, 0, 0)) mask.setPixel(x, y, 1);
  return mask;
}

}  // namespace

class TracePicturesTest : public LocusTest {
 protected:
  // Everything MAIN does before tracing, then the branches alone onto white
  // pictures (and a white canvas when on screen).
  void Trace(const testsupport::TraceSystem& sys, bool onScreen) {
    Globals::Initialize();
    Globals::offscreenpic1 = std::make_unique<plat::Picture>(427, 407);
    Globals::offscreenpic2 = std::make_unique<plat::Picture>(427, 407);
    testsupport::LoadTraceSystem(sys);
    w2::CALCPIE();
    w2::GETPZ();
    w2::GETPLANE();
    w2::SetDrawingOnScreen(onScreen);
    w2::RASTER();
    w2::ORDERLEVEL();
    w2::CROSSINGPOINTS();
    canvas_->Image().fill(Qt::white);
    Globals::offscreenpic1->Image().fill(Qt::white);
    Globals::offscreenpic2->Image().fill(Qt::white);
    Globals::startcounter = 0;
    Globals::arraycounter = 0;
    Globals::missedbreakcounter = 0;
    ASSERT_TRUE(w2::TraceAllBranches(onScreen));
    w2::SetDrawingOnScreen(true);
  }

  // Compares the mask with one reference picture (or writes it).
  void Check(const QImage& mask, const QString& file) {
    const QString path = kPictureDir + "/" + file;
    if (WritingReferences()) {
      QDir().mkpath(kPictureDir);
      ASSERT_TRUE(mask.save(path, "PNG")) << path.toStdString();
      return;
    }
    const QImage ref(path);
    ASSERT_FALSE(ref.isNull()) << "missing reference picture " << path.toStdString();
    ASSERT_EQ(ref.size(), mask.size()) << file.toStdString();
    int differ = 0;
    QString first;
    for (int y = 0; y < ref.height(); ++y)
      for (int x = 0; x < ref.width(); ++x) {
        const bool want = ref.pixel(x, y) == qRgb(255, 0, 0);
        const bool got = mask.pixel(x, y) == qRgb(255, 0, 0);
        if (want == got) continue;
        if (differ++ < 8) first += QStringLiteral(" (%1,%2)%3").arg(x).arg(y).arg(got ? "+" : "-");
      }
    EXPECT_EQ(differ, 0) << file.toStdString() << ": pixels that differ (+ red now, - red before):"
                         << first.toStdString();
  }
};

TEST_F(TracePicturesTest, TracesMatchTheReferencePicturesOnAndOffScreen) {
  for (const testsupport::TraceSystem& sys : testsupport::PictureTraceSystems()) {
    SCOPED_TRACE(sys.name);
    const QString stem = QString::fromStdString(sys.id);

    Trace(sys, true);
    if (HasFatalFailure()) return;
    const QImage onScreen = RedMask(CanvasImage());
    // Every locus drawn has a good number of red pixels; an empty mask would
    // compare equal to an empty reference and prove nothing.
    int red = 0;
    for (int y = 0; y < onScreen.height(); ++y)
      for (int x = 0; x < onScreen.width(); ++x) red += onScreen.pixelIndex(x, y);
    EXPECT_GT(red, 300);
    EXPECT_EQ(RedMask(Pic1()), RedMask(Pic2()));
    Check(onScreen, stem + "-on.png");

    Trace(sys, false);
    if (HasFatalFailure()) return;
    Check(RedMask(Pic1()), stem + "-off.png");
  }
}

// Poles and zeros so far outside a frame of +-1 that the angle condition
// hardly changes across it: only the branches that really cross the frame
// may be drawn. Inside the frame each locus is known exactly.
//   - One real pole p far to the right, negative feedback: every point left
//     of p is on the locus, so the whole visible real axis and nothing else.
//   - The pair 0.5 +- 2e5 j closed positively: the angles of a conjugate pair
//     cancel on the real axis and on the line Re s = 0.5 between the two
//     poles, so the locus is the whole real axis and the whole column of 0.5.
//   - A pole at -1e6 and a zero at +1e5, negative feedback: the branch runs
//     from the pole to the zero along the real axis, the whole visible axis.
// The expected pixels come from the mapping alone: the row of Im s = 0 and the
// column of Re s = 0.5, from frame line to frame line (a branch entering the
// frame starts on the frame line).
TEST_F(TracePicturesTest, FarPolesAndZerosDrawOnlyTheTrueLocusInsideTheFrame) {
  struct Case {
    testsupport::TraceSystem sys;
    bool column;  // the column of Re s = 0.5 is on the locus too
  } cases[] = {
      {{"pole 1e5", "", {1e5}, {}}, false},
      {{"pole 3e5", "", {3e5}, {}}, false},
      {{"pole 1e6", "", {1e6}, {}}, false},
      {{"pair 0.5 +- 2e5 j, positive feedback", "", {{0.5, 2e5}, {0.5, -2e5}}, {}, -1, 1, -1, 1, 1, 1}, true},
      {{"pole -1e6, zero 1e5", "", {-1e6}, {1e5}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sys.name);
    for (bool onScreen : {true, false}) {
      SCOPED_TRACE(onScreen ? "on screen" : "off screen");
      Trace(c.sys, onScreen);
      if (HasFatalFailure()) return;
      const int row = static_cast<int>(std::lround(w2::PlaneToPixelY(0)));
      const int column = static_cast<int>(std::lround(w2::PlaneToPixelX(0.5)));
      ASSERT_EQ(row, 203);
      ASSERT_EQ(column, 318);
      for (const QImage* img : {onScreen ? &CanvasImage() : &Pic1(), &Pic2()}) {
        const QImage mask = RedMask(*img);
        int wrong = 0, missing = 0;
        QString first;
        for (int y = 0; y < mask.height(); ++y)
          for (int x = 0; x < mask.width(); ++x) {
            const bool inFrame = Globals::boundaryL <= x && x <= Globals::boundaryR &&
                                 Globals::boundaryT <= y && y <= Globals::boundaryB;
            const bool want = inFrame && (y == row || (c.column && x == column));
            const bool got = mask.pixelIndex(x, y) == 1;
            if (want == got) continue;
            ++(got ? wrong : missing);
            if (wrong + missing <= 8) first += QStringLiteral(" (%1,%2)%3").arg(x).arg(y).arg(got ? "+" : "-");
          }
        EXPECT_EQ(wrong, 0) << "red off the locus:" << first.toStdString();
        EXPECT_EQ(missing, 0) << "locus pixels not drawn:" << first.toStdString();
      }
    }
  }
}

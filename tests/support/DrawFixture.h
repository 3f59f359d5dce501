// Shared set-up of the plot drawing tests: fresh Globals, a 424x404 canvas
// handed to the engine, both off-screen pictures, a test clock, recorders for
// sounds and messages, and helpers that read pixels and render reference
// texts.
#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <QRect>
#include <complex>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "app/Globals.h"
#include "locus/Engine.h"
#include "platform/Clock.h"
#include "platform/EventPump.h"
#include "platform/Picture.h"
#include "platform/ServiceDoubles.h"
#include "platform/Surface.h"
#include "plot/Frame.h"

using cplx = std::complex<double>;
using PixelSet = std::set<std::pair<int, int>>;

class PlotDrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Globals::Initialize();
    Globals::ResetScalars();
    plat::ResetGateForTests();
    canvas_ = std::make_unique<plat::Picture>(424, 404);
    w2::SetCanvas(&canvas_->Graphics());
    Globals::offscreenpic1 = std::make_unique<plat::Picture>(427, 407);
    Globals::offscreenpic2 = std::make_unique<plat::Picture>(427, 407);
    w2::Link() = w2::PlotWindowLink{};
    w2::Link().backColor = QColor(230, 230, 230);
    w2::SetEntryRowLimit(200);
    w2::SetDrawingOnScreen(true);
  }
  void TearDown() override {
    w2::SetCanvas(nullptr);
    w2::Link() = w2::PlotWindowLink{};
    Globals::offscreenpic1.reset();
    Globals::offscreenpic2.reset();
    plat::ResetGateForTests();
  }

  /// Writes an input record: poles, zeros, bounds (left, right, bottom, top),
  /// plane (+1 s, -1 z) and feedback (-1 negative, +1 positive).
  static void Input(const std::vector<cplx>& poles, const std::vector<cplx>& zeros, double l, double r,
                    double bo, double t, double plane = 1.0, double feedback = -1.0) {
    auto& inp = Globals::inp;
    for (int i = 0; i <= 21; ++i)
      for (int j = 0; j <= 3; ++j) inp(i, j) = 0;
    inp(0, 0) = static_cast<double>(poles.size());
    inp(0, 1) = static_cast<double>(zeros.size());
    inp(0, 2) = plane;
    inp(0, 3) = feedback;
    for (size_t i = 0; i < poles.size(); ++i) {
      inp(static_cast<int>(i) + 1, 0) = poles[i].real();
      inp(static_cast<int>(i) + 1, 1) = poles[i].imag();
    }
    for (size_t i = 0; i < zeros.size(); ++i) {
      inp(static_cast<int>(i) + 1, 2) = zeros[i].real();
      inp(static_cast<int>(i) + 1, 3) = zeros[i].imag();
    }
    inp(21, 0) = l;
    inp(21, 1) = r;
    inp(21, 2) = bo;
    inp(21, 3) = t;
    Globals::tau = 0;
  }

  /// Tables, bounds and the empty plane, as MAIN prepares them before tracing.
  static void Plane() {
    w2::CALCPIE();
    w2::GETPZ();
    w2::GETPLANE();
    w2::RASTER();
  }

  const QImage& Pic1() const { return Globals::offscreenpic1->Image(); }
  const QImage& Pic2() const { return Globals::offscreenpic2->Image(); }
  const QImage& CanvasImage() const { return canvas_->Image(); }
  std::vector<const QImage*> AllThree() const { return {&CanvasImage(), &Pic1(), &Pic2()}; }

  static QColor At(const QImage& img, int x, int y) { return img.pixelColor(x, y); }

  /// The pixels of one colour within a rectangle of an image.
  static PixelSet PixelsOf(const QImage& img, const QRect& r, const QColor& c) {
    PixelSet s;
    const QRect in = r.intersected(img.rect());
    for (int y = in.top(); y <= in.bottom(); ++y)
      for (int x = in.left(); x <= in.right(); ++x)
        if (img.pixelColor(x, y) == c) s.insert({x, y});
    return s;
  }

  struct Placed {
    QString text;
    int x, y;
  };
  /// The pixels that the given texts cover when drawn alone in one colour on a
  /// blank image, in a font of the drawing surfaces, within a rectangle.
  static PixelSet TextPixels(const std::vector<Placed>& texts, const QString& font, int size,
                             const QRect& r, int width = 700, int height = 500) {
    QImage img(width, height, QImage::Format_RGB32);
    img.fill(QColor(255, 255, 255));
    plat::Surface s(&img);
    s.TextFont = font;
    s.TextSize = size;
    s.ForeColor = QColor(0, 0, 0);
    for (const Placed& p : texts) s.DrawString(p.text, p.x, p.y);
    return PixelsOf(img, r, QColor(0, 0, 0));
  }

  /// True when some pixel within `radius` of (x, y) has the colour.
  static bool Near(const QImage& img, int x, int y, int radius, const QColor& c) {
    for (int dy = -radius; dy <= radius; ++dy)
      for (int dx = -radius; dx <= radius; ++dx) {
        const int px = x + dx, py = y + dy;
        if (px >= 0 && py >= 0 && px < img.width() && py < img.height() && img.pixelColor(px, py) == c)
          return true;
      }
    return false;
  }

  std::unique_ptr<plat::Picture> canvas_;
  plat::ScopedTestClock clock_;
  plat::SoundRecorder sounds_;
  plat::AlertRecorder alerts_;
  plat::ScopedService<plat::SoundPlayer> soundScope_{sounds_};
  plat::ScopedService<plat::MessageDialogs> alertScope_{alerts_};
};

inline const QColor kBlue(0, 0, 255);
inline const QColor kRed(255, 0, 0);
inline const QColor kIvory(255, 255, 240);
inline const QColor kAxisGrey(120, 120, 120);
inline const QColor kGridGrey(200, 200, 200);
inline const QColor kCircleGrey(150, 150, 150);
inline const QColor kFlagGrey(95, 95, 95);

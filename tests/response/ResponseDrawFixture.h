// Shared set-up of the response drawing tests: the plot drawing set-up (fresh
// Globals, recorders, test clock) with a 600 x 420 window image whose top
// left 424 x 404 region is the canvas handed to the engine (the canvas lies
// at the window's origin, as in the plot window), the window's surface linked
// as the plot window's own, offscreenpic3, and the frame colours the locus
// frame leaves. Helpers lay out traces and compare drawn pixels with lines,
// dots and texts drawn alone.
#pragma once

#include <QImage>
#include <QRect>
#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "DrawFixture.h"
#include "app/Globals.h"
#include "locus/Engine.h"
#include "locus/WindowLink.h"
#include "platform/Picture.h"
#include "platform/Surface.h"
#include "plot/Lists.h"
#include "response/Response.h"

inline const QColor kGreen(0, 185, 0);
inline const QColor kGrey(95, 95, 95);
inline const QColor kBlack(0, 0, 0);
inline const QColor kPane(255, 255, 235);
inline const QColor kBack(230, 230, 230);

/// A sample of an s-plane trace: its time and its value.
struct TimedSample {
  double t, v;
};

/// A segment between whole pixels.
struct Seg {
  int x1, y1, x2, y2;
};

class ResponseDrawTest : public PlotDrawTest {
 protected:
  void SetUp() override {
    PlotDrawTest::SetUp();
    window_ = std::make_unique<plat::Picture>(600, 420, QColor(240, 240, 240));
    canvasSurface_ = std::make_unique<plat::Surface>(&window_->Image(), QRect(0, 0, 424, 404));
    w2::SetCanvas(canvasSurface_.get());
    w2::Link().windowSurface = &window_->Graphics();
    w2::Link().listPoints = [] { w2::LISTPOINTS(); };
    w2::Link().backColor = kBack;
    Globals::offscreenpic3 = std::make_unique<plat::Picture>(427, 407);
    Globals::color0 = Globals::RGB(0, 0, 0);
    Globals::color1 = Globals::RGB(200, 200, 200);
    Globals::color2 = Globals::RGB(150, 150, 150);
    Globals::color4 = Globals::RGB(255, 255, 240);
    Globals::inp(0, 2) = 1;
    Globals::inp(0, 3) = -1;
  }
  void TearDown() override {
    w2::SetCanvas(nullptr);
    Globals::offscreenpic3.reset();
    canvasSurface_.reset();
    window_.reset();
    PlotDrawTest::TearDown();
  }

  /// Gives the canvas another size (the window image grows with it).
  void ResizeCanvas(int w, int h) {
    window_ = std::make_unique<plat::Picture>(std::max(600, w + 176), std::max(420, h + 16), QColor(240, 240, 240));
    canvasSurface_ = std::make_unique<plat::Surface>(&window_->Image(), QRect(0, 0, w, h));
    w2::SetCanvas(canvasSurface_.get());
    w2::Link().windowSurface = &window_->Graphics();
    Globals::offscreenpic3 = std::make_unique<plat::Picture>(w + 3, h + 3);
  }

  const QImage& Pic3() const { return Globals::offscreenpic3->Image(); }
  const QImage& Win() const { return window_->Image(); }
  QImage CanvasArea() const { return window_->Image().copy(canvasSurface_->Bounds()); }

  static BoundedArray<double>& Step(int t) {
    std::array<BoundedArray<double>*, 4> a = {&Globals::trace1step_mag, &Globals::trace2step_mag,
                                              &Globals::trace3step_mag, &Globals::trace4step_mag};
    return *a[t - 1];
  }
  static BoundedArray<double>& Impulse(int t) {
    std::array<BoundedArray<double>*, 4> a = {&Globals::trace1imp_phs, &Globals::trace2imp_phs,
                                              &Globals::trace3imp_phs, &Globals::trace4imp_phs};
    return *a[t - 1];
  }
  static BoundedArray<double>& TimeArray(int t) {
    std::array<BoundedArray<double>*, 4> a = {&Globals::timearray1, &Globals::timearray2, &Globals::timearray3,
                                              &Globals::timearray4};
    return *a[t - 1];
  }

  /// Fills an array from element 1 on (element 0 holds 0).
  static void Fill(BoundedArray<double>& a, const std::vector<double>& from1) {
    a.Redim(static_cast<int>(from1.size()));
    a(0) = 0;
    for (size_t i = 0; i < from1.size(); ++i) a(static_cast<int>(i) + 1) = from1[i];
  }
  /// Fills an array from element 0 on.
  static void Fill0(BoundedArray<double>& a, const std::vector<double>& from0) {
    a.Redim(static_cast<int>(from0.size()) - 1);
    for (size_t i = 0; i < from0.size(); ++i) a(static_cast<int>(i)) = from0[i];
  }

  /// An s-plane trace t: step and impulse samples with their times.
  static void STrace(int t, const std::vector<TimedSample>& step, const std::vector<TimedSample>& impulse) {
    std::vector<double> times, sv, iv;
    const auto& longer = step.size() >= impulse.size() ? step : impulse;
    for (const TimedSample& s : longer) times.push_back(s.t);
    for (const TimedSample& s : step) sv.push_back(s.v);
    for (const TimedSample& s : impulse) iv.push_back(s.v);
    Fill(TimeArray(t), times);
    Fill(Step(t), sv);
    Fill(Impulse(t), iv);
  }

  /// The pixels that lines drawn alone cover.
  static PixelSet LinePixels(const std::vector<Seg>& segs, int dy = 0) {
    QImage img(700, 500, QImage::Format_RGB32);
    img.fill(QColor(255, 255, 255));
    plat::Surface s(&img);
    s.ForeColor = kBlack;
    for (const Seg& g : segs) s.DrawLine(g.x1, g.y1 + dy, g.x2, g.y2 + dy);
    return PixelsOf(img, img.rect(), kBlack);
  }
  /// The pixels of a 5 x 5 dot drawn alone with its box at (x, y).
  static PixelSet DotPixels(int x, int y) {
    QImage img(700, 500, QImage::Format_RGB32);
    img.fill(QColor(255, 255, 255));
    plat::Surface s(&img);
    s.ForeColor = kBlack;
    s.FillOval(x, y, 5, 5);
    return PixelsOf(img, img.rect(), kBlack);
  }
  static PixelSet Union(PixelSet a, const PixelSet& b) {
    a.insert(b.begin(), b.end());
    return a;
  }

  /// Black pixels of a picture around texts placed as given, against the
  /// same texts drawn alone in Geneva of the given size. The texts must show
  /// within the rectangle, so that an empty picture never matches.
  static void ExpectTexts(const QImage& img, const std::vector<Placed>& texts, const QRect& r, int size = 9) {
    const PixelSet want = TextPixels(texts, QStringLiteral("Geneva"), size, r);
    EXPECT_FALSE(want.empty()) << "text " << texts.front().text.toStdString() << " draws nothing in the box";
    EXPECT_EQ(PixelsOf(img, r, kBlack), want)
        << "text " << texts.front().text.toStdString() << " at (" << texts.front().x << ", " << texts.front().y << ")";
  }
  /// The box a short label occupies: from 1 left of x, 11 rows above to 3
  /// rows below its baseline.
  static QRect Around(int x, int y, int width) { return QRect(x - 1, y - 11, width + 2, 15); }

  std::unique_ptr<plat::Picture> window_;
  std::unique_ptr<plat::Surface> canvasSurface_;
};

/// Pixels of a colour in the whole image.
inline PixelSet AllOf(const QImage& img, const QColor& c) {
  PixelSet s;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (img.pixelColor(x, y) == c) s.insert({x, y});
  return s;
}

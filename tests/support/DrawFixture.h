// The plot drawing tests' fixture: the shared engine set-up, plus helpers
// that read pixels and render reference texts.
#pragma once

#include <QImage>
#include <QRect>
#include <complex>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "EngineFixture.h"
#include "platform/Surface.h"
#include "plot/PlaneMapping.h"
#include "plot/Raster.h"

using PixelSet = std::set<std::pair<int, int>>;

class PlotDrawTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Globals::ResetScalars();
    w2::SetDrawingOnScreen(true);
  }

  /// Tables, bounds and the empty plane, as MAIN prepares them before tracing.
  static void Plane() {
    w2::CALCPIE();
    w2::GETPZ();
    w2::GETPLANE();
    w2::RASTER();
  }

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
};

inline const QColor kBlue(0, 0, 255);
inline const QColor kRed(255, 0, 0);
inline const QColor kIvory(255, 255, 240);
inline const QColor kAxisGrey(120, 120, 120);
inline const QColor kGridGrey(200, 200, 200);
inline const QColor kCircleGrey(150, 150, 150);
inline const QColor kFlagGrey(95, 95, 95);

/*
 * Draws into a QImage, either the whole image or a region of it whose top left corner is the
 * drawing origin. Drawing calls truncate their coordinates to whole numbers, shift them by the
 * region's origin and clip to Bounds(), which is the region cut to the image, so nothing lands
 * outside it. Colour comes from ForeColor, line thickness from PenWidth and PenHeight, and text
 * from the font fields. Each method that changes pixels reports the changed box to dirty_, when
 * one is set, before it draws.
 */
#include "platform/Surface.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "platform/DirtyArea.h"
#include "platform/Fonts.h"
#include "platform/Picture.h"

namespace plat {

namespace {

// Callers return early on NaN or infinite input, so no later cast to an integer meets such a
// value.
bool Finite(double a, double b) { return std::isfinite(a) && std::isfinite(b); }
bool Finite(double a, double b, double c, double d) {
  return std::isfinite(a) && std::isfinite(b) && std::isfinite(c) && std::isfinite(d);
}

// Lines are clipped to the drawable area plus this margin, in doubles, before
// any conversion to int.
constexpr double kLineMargin = 2.0;

// Liang-Barsky clipping of (x1,y1)-(x2,y2) to [xmin,xmax] x [ymin,ymax].
bool ClipLine(double& x1, double& y1, double& x2, double& y2, double xmin, double ymin,
              double xmax, double ymax) {
  // p and q hold the four edge tests (left, right, top, bottom); t0 and t1 narrow the part of the
  // segment, as fractions of its length, that stays inside.
  const double dx = x2 - x1, dy = y2 - y1;
  double t0 = 0.0, t1 = 1.0;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {x1 - xmin, xmax - x1, y1 - ymin, ymax - y1};
  for (int i = 0; i < 4; ++i) {
    // A segment parallel to an edge lies wholly outside when its start is on the wrong side of
    // that edge.
    if (p[i] == 0.0) {
      if (q[i] < 0.0) return false;
      continue;
    }
    const double r = q[i] / p[i];
    // A negative p enters through that edge and raises t0; a positive p leaves and lowers t1. When
    // they cross, nothing is left.
    if (p[i] < 0.0) {
      if (r > t1) return false;
      t0 = std::max(t0, r);
    } else {
      if (r < t0) return false;
      t1 = std::min(t1, r);
    }
  }
  const double nx1 = x1 + t0 * dx, ny1 = y1 + t0 * dy;
  const double nx2 = x1 + t1 * dx, ny2 = y1 + t1 * dy;
  x1 = nx1;
  y1 = ny1;
  x2 = nx2;
  y2 = ny2;
  return true;
}

}  // namespace

// A whole-image surface uses the image's own rect and ignores region_.
Surface::Surface(QImage* image) : image_(image), whole_(true) {}

Surface::Surface(QImage* image, const QRect& region)
    : image_(image), region_(region), whole_(false) {}

void Surface::SetTarget(QImage* image, const QRect& region) {
  image_ = image;
  region_ = region;
  whole_ = false;
}

// Empty when there is no image or it is null; every drawing call then does nothing.
QRect Surface::Bounds() const {
  if (image_ == nullptr || image_->isNull()) return {};
  if (whole_) return image_->rect();
  return region_.intersected(image_->rect());
}

// In region mode this is the region's width, not cut to the image, and never negative.
int Surface::Width() const {
  if (whole_) return image_ != nullptr ? image_->width() : 0;
  return std::max(0, region_.width());
}

int Surface::Height() const {
  if (whole_) return image_ != nullptr ? image_->height() : 0;
  return std::max(0, region_.height());
}

void Surface::Drawn(const QRect& r, const QRect& bounds) const {
  if (dirty_ != nullptr) dirty_->Mark(r.intersected(bounds));
}

QFont Surface::Font() const {
  return MakeFont(TextFont, TextSize, Bold, Italic, Underline, /*crisp=*/true);
}

// The box is worked out in long long with inclusive corners, so a large x plus w cannot overflow
// int. For example, x=-3 and w=5 on bounds starting at 0 give columns 0..1.
void Surface::FillClipped(long long x, long long y, long long w, long long h, const QColor& c) {
  const QRect b = Bounds();
  if (b.isEmpty() || w < 1 || h < 1) return;
  const long long ox = whole_ ? 0 : region_.x();
  const long long oy = whole_ ? 0 : region_.y();
  long long x0 = x + ox, y0 = y + oy, x1 = x0 + w - 1, y1 = y0 + h - 1;
  x0 = std::max<long long>(x0, b.left());
  y0 = std::max<long long>(y0, b.top());
  x1 = std::min<long long>(x1, b.right());
  y1 = std::min<long long>(y1, b.bottom());
  if (x0 > x1 || y0 > y1) return;
  if (dirty_ != nullptr)
    dirty_->Mark(static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1), static_cast<int>(y1));
  const QRgb rgb = c.rgb();
  // With 32-bit pixels a whole row is filled at once; other depths go through setPixel.
  const bool fast = image_->depth() == 32;
  for (long long yy = y0; yy <= y1; ++yy) {
    if (fast) {
      QRgb* line = reinterpret_cast<QRgb*>(image_->scanLine(static_cast<int>(yy)));
      std::fill(line + x0, line + x1 + 1, rgb);
    } else {
      for (long long xx = x0; xx <= x1; ++xx)
        image_->setPixel(static_cast<int>(xx), static_cast<int>(yy), rgb);
    }
  }
}

void Surface::DrawLine(double x1, double y1, double x2, double y2) {
  if (!Finite(x1, y1, x2, y2)) return;
  const QRect b = Bounds();
  if (b.isEmpty()) return;
  LineTarget t = Target(b);
  Segment(t, x1, y1, x2, y2);
}

// Bounds and the pixel buffer are looked up once for the whole batch of segments.
void Surface::DrawLines(const QLine* lines, std::size_t count) {
  if (count == 0) return;
  const QRect b = Bounds();
  if (b.isEmpty()) return;
  LineTarget t = Target(b);
  for (std::size_t i = 0; i < count; ++i)
    Segment(t, lines[i].x1(), lines[i].y1(), lines[i].x2(), lines[i].y2());
}

Surface::LineTarget Surface::Target(const QRect& b) {
  LineTarget t;
  t.bounds = b;
  t.ox = whole_ ? 0.0 : region_.x();
  t.oy = whole_ ? 0.0 : region_.y();
  // Each point is stamped PenHeight pixels tall, at least 1; PenWidth plays no part in lines.
  t.rows = std::max(1, PenHeight);
  t.rgb = ForeColor.rgb();
  // One look-up of the pixel rows for all the lines (scanLine would check
  // the image for sharing again at every pixel).
  t.bits = image_->depth() == 32 ? image_->bits() : nullptr;
  t.stride = image_->bytesPerLine();
  return t;
}

void Surface::Segment(const LineTarget& t, double x1, double y1, double x2, double y2) {
  const QRect& b = t.bounds;
  // Positions in image pixels, whole numbers as the caller's Int32 would be.
  double ax = std::trunc(x1) + t.ox, ay = std::trunc(y1) + t.oy;
  double bx = std::trunc(x2) + t.ox, by = std::trunc(y2) + t.oy;
  const int rows = t.rows;
  // The clip box is the bounds widened by kLineMargin on every side and, at the bottom, by rows-1
  // more.
  const double xmin = b.left() - kLineMargin, ymin = b.top() - kLineMargin;
  const double xmax = b.right() + kLineMargin, ymax = b.bottom() + kLineMargin + (rows - 1);
  // A line with both ends in the clip box is left as it is: clipping would
  // give back the same whole numbers, and rounding would not change them.
  const bool within = xmin <= ax && ax <= xmax && xmin <= bx && bx <= xmax && ymin <= ay &&
                      ay <= ymax && ymin <= by && by <= ymax;
  if (!within) {
    if (!ClipLine(ax, ay, bx, by, xmin, ymin, xmax, ymax)) return;
    // Clipping gives fractional ends; rounding brings them back to whole pixels.
    ax = static_cast<double>(std::lround(ax));
    ay = static_cast<double>(std::lround(ay));
    bx = static_cast<double>(std::lround(bx));
    by = static_cast<double>(std::lround(by));
  }
  int px = static_cast<int>(ax), py = static_cast<int>(ay);
  const int qx = static_cast<int>(bx), qy = static_cast<int>(by);
  // The dirty box covers both ends plus the extra pen rows, cut to the bounds.
  if (dirty_ != nullptr) {
    const int l = std::max(std::min(px, qx), b.left()), r = std::min(std::max(px, qx), b.right());
    const int top = std::max(std::min(py, qy), b.top());
    const int bottom = std::min(std::max(py, qy) + rows - 1, b.bottom());
    if (l <= r && top <= bottom) dirty_->Mark(l, top, r, bottom);
  }
  const QRgb rgb = t.rgb;
  uchar* const bits = t.bits;
  const qsizetype stride = t.stride;
  // Clipped ends may lie in the margin, so each pixel is tested against the bounds again.
  auto plot = [&](int x, int y) {
    for (int r = 0; r < rows; ++r) {
      const int yy = y + r;
      if (x < b.left() || x > b.right() || yy < b.top() || yy > b.bottom()) continue;
      if (bits)
        reinterpret_cast<QRgb*>(bits + yy * stride)[x] = rgb;
      else
        image_->setPixel(x, yy, rgb);
    }
  };
  // Bresenham, both end points included.
  const int dx = std::abs(qx - px), sx = px < qx ? 1 : -1;
  const int dy = -std::abs(qy - py), sy = py < qy ? 1 : -1;
  // Example: from (0,0) to (3,1), err starts at 2 and the loop plots (0,0), (1,0), (2,1) and
  // (3,1).
  int err = dx + dy;
  for (;;) {
    plot(px, py);
    if (px == qx && py == qy) break;
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      px += sx;
    }
    if (e2 <= dx) {
      err += dx;
      py += sy;
    }
  }
}

void Surface::FillRect(double x, double y, double w, double h) {
  if (!Finite(x, y, w, h)) return;
  // Clamping to ±4e9 keeps the casts to long long defined; fractional parts are dropped, so a
  // width of 2.9 fills 2 pixels.
  const auto cx = static_cast<long long>(std::clamp(std::trunc(x), -4e9, 4e9));
  const auto cy = static_cast<long long>(std::clamp(std::trunc(y), -4e9, 4e9));
  const auto cw = static_cast<long long>(std::clamp(std::trunc(w), -4e9, 4e9));
  const auto ch = static_cast<long long>(std::clamp(std::trunc(h), -4e9, 4e9));
  FillClipped(cx, cy, cw, ch, ForeColor);
}

void Surface::DrawRect(double x, double y, double w, double h) {
  if (!Finite(x, y, w, h)) return;
  const auto cx = static_cast<long long>(std::clamp(std::trunc(x), -4e9, 4e9));
  const auto cy = static_cast<long long>(std::clamp(std::trunc(y), -4e9, 4e9));
  const auto cw = static_cast<long long>(std::clamp(std::trunc(w), -4e9, 4e9));
  const auto ch = static_cast<long long>(std::clamp(std::trunc(h), -4e9, 4e9));
  // Pen sizes are clamped to the box. For example, a 10x6 box with pen 2x1 fills row 0, row 5,
  // columns 0-1 and columns 8-9; the corners are filled twice.
  if (cw < 1 || ch < 1) return;
  const long long pw = std::clamp<long long>(PenWidth, 1, cw);
  const long long ph = std::clamp<long long>(PenHeight, 1, ch);
  FillClipped(cx, cy, cw, ph, ForeColor);
  FillClipped(cx, cy + ch - ph, cw, ph, ForeColor);
  FillClipped(cx, cy, pw, ch, ForeColor);
  FillClipped(cx + cw - pw, cy, pw, ch, ForeColor);
}

namespace {

// Ovals are drawn only when their box meets the surface; the
// box is then small enough for exact float arithmetic.
bool OvalVisible(const QRect& b, double x, double y, double w, double h) {
  // Zero-size or oversized boxes are skipped; otherwise the box must come within one pixel of the
  // bounds.
  if (w < 1 || h < 1) return false;
  if (w > 1e6 || h > 1e6) return false;
  return x <= b.right() + 1 && y <= b.bottom() + 1 && x + w >= b.left() - 1 &&
         y + h >= b.top() - 1;
}

}  // namespace

namespace {

// The ellipse inscribed in a box of whole pixels: a pixel belongs to it when
// its centre lies inside (or on) the ellipse.
struct Ellipse {
  double cx, cy, rx, ry;
  QRect box;
  bool Inside(int px, int py) const {
    if (!box.contains(px, py)) return false;
    // Tests the pixel centre. For a 4x4 box at 0, pixel (0,0) gives 0.5625+0.5625, which is
    // outside, and pixel (1,0) gives 0.0625+0.5625, which is inside.
    const double dx = (px + 0.5 - cx) / rx, dy = (py + 0.5 - cy) / ry;
    // The small tolerance keeps centres exactly on the ellipse inside despite rounding.
    return dx * dx + dy * dy <= 1.0 + 1e-9;
  }
};

}  // namespace

void Surface::DrawOval(double x, double y, double w, double h) { Oval(x, y, w, h, false); }

void Surface::FillOval(double x, double y, double w, double h) { Oval(x, y, w, h, true); }

void Surface::Oval(double x, double y, double w, double h, bool fill) {
  if (!Finite(x, y, w, h)) return;
  const QRect b = Bounds();
  if (b.isEmpty()) return;
  const double ox = whole_ ? 0.0 : region_.x(), oy = whole_ ? 0.0 : region_.y();
  const double ix = std::trunc(x) + ox, iy = std::trunc(y) + oy;
  const double iw = std::trunc(w), ih = std::trunc(h);
  if (!OvalVisible(b, ix, iy, iw, ih)) return;
  Ellipse e{ix + iw / 2, iy + ih / 2, iw / 2, ih / 2,
            QRect(static_cast<int>(ix), static_cast<int>(iy), static_cast<int>(iw),
                  static_cast<int>(ih))};
  // Only pixels in the box cut to the bounds are visited, so a huge oval costs no more than the
  // visible area.
  const QRect draw = e.box.intersected(b);
  Drawn(draw, b);
  const QRgb rgb = ForeColor.rgb();
  for (int py = draw.top(); py <= draw.bottom(); ++py)
    for (int px = draw.left(); px <= draw.right(); ++px) {
      if (!e.Inside(px, py)) continue;
      // The outline is the rim: pixels with a neighbour outside the oval.
      if (!fill && e.Inside(px - 1, py) && e.Inside(px + 1, py) && e.Inside(px, py - 1) &&
          e.Inside(px, py + 1))
        continue;
      image_->setPixel(px, py, rgb);
    }
}

void Surface::DrawString(const QString& text, double x, double y) {
  if (!Finite(x, y) || text.isEmpty()) return;
  const QRect b = Bounds();
  if (b.isEmpty()) return;
  const double ox = whole_ ? 0.0 : region_.x(), oy = whole_ ? 0.0 : region_.y();
  const double ix = std::trunc(x) + ox, iy = std::trunc(y) + oy;
  const QFont f = Font();
  const QFontMetricsF fm(f);
  // Skip texts that cannot reach the surface (keeps huge positions away from
  // the rasteriser).
  if (ix > b.right() + 2 || iy + fm.descent() + 2 < b.top() || iy - fm.ascent() - 2 > b.bottom())
    return;
  const double advance = fm.horizontalAdvance(text);
  if (ix + advance + 2 < b.left()) return;
  if (dirty_ != nullptr) {
    // The advance box, widened by the ink that may overhang it (italics).
    const QRectF ink = fm.boundingRect(text).translated(ix, iy);
    const QRectF box(ix, iy - fm.ascent(), advance, fm.ascent() + fm.descent());
    // Widened by 2 pixels to cover glyph overhang.
    Drawn(ink.united(box).toAlignedRect().adjusted(-2, -2, 2, 2), b);
  }
  QPainter p(image_);
  // Antialiasing is off, so text pixels are plain ForeColor with no blending.
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setRenderHint(QPainter::TextAntialiasing, false);
  p.setClipRect(b);
  p.setFont(f);
  p.setPen(ForeColor);
  p.drawText(QPointF(ix, iy), text);
}

double Surface::StringWidth(const QString& text) const {
  return QFontMetricsF(Font()).horizontalAdvance(text);
}

void Surface::DrawImage(const QImage& img, double x, double y) {
  if (!Finite(x, y) || img.isNull()) return;
  const QRect b = Bounds();
  if (b.isEmpty()) return;
  const double ox = whole_ ? 0.0 : region_.x(), oy = whole_ ? 0.0 : region_.y();
  const double ix = std::trunc(x) + ox, iy = std::trunc(y) + oy;
  if (ix > b.right() || iy > b.bottom() || ix + img.width() <= b.left() ||
      iy + img.height() <= b.top())
    return;
  // Painting an image onto itself while reading it needs a separate copy; the recursive call then
  // takes the normal path.
  if (&img == image_) {  // copying a surface's image onto itself
    const QImage copy = img.copy();
    DrawImage(copy, x, y);
    return;
  }
  Drawn(QRect(static_cast<int>(ix), static_cast<int>(iy), img.width(), img.height()), b);
  QPainter p(image_);
  p.setClipRect(b);
  // Source-over blends the image's transparent pixels with what is already there.
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
  p.drawImage(QPointF(ix, iy), img);
}

void Surface::DrawPicture(const Picture& pic, double x, double y) {
  DrawImage(pic.Image(), x, y);
}

void Surface::DrawPicture(const Picture& pic, double x, double y, double w, double h, double sx,
                          double sy, double sw, double sh) {
  if (!Finite(x, y, w, h) || !Finite(sx, sy, sw, sh) || pic.Image().isNull()) return;
  const QRect b = Bounds();
  if (b.isEmpty()) return;
  const double ox = whole_ ? 0.0 : region_.x(), oy = whole_ ? 0.0 : region_.y();
  const double ix = std::trunc(x) + ox, iy = std::trunc(y) + oy;
  const double iw = std::trunc(w), ih = std::trunc(h);
  // The destination and source sizes must each be at least one pixel; the source position and size
  // are truncated before use.
  if (iw < 1 || ih < 1 || sw < 1 || sh < 1) return;
  if (iw > 1e6 || ih > 1e6 || ix > b.right() || iy > b.bottom() || ix + iw <= b.left() ||
      iy + ih <= b.top())
    return;
  const QImage src = (&pic.Image() == image_) ? pic.Image().copy() : pic.Image();
  // The destination grown by a pixel: scaling may round its edges outward.
  Drawn(QRect(static_cast<int>(ix) - 1, static_cast<int>(iy) - 1, static_cast<int>(iw) + 2,
              static_cast<int>(ih) + 2),
        b);
  QPainter p(image_);
  p.setClipRect(b);
  p.drawImage(QRectF(ix, iy, iw, ih), src,
              QRectF(std::trunc(sx), std::trunc(sy), std::trunc(sw), std::trunc(sh)));
}

QColor Surface::Pixel(double x, double y) const {
  // Non-finite input, an empty surface or a point outside the bounds all give kOutsideColor.
  if (!Finite(x, y)) return kOutsideColor;
  const QRect b = Bounds();
  if (b.isEmpty()) return kOutsideColor;
  const double ox = whole_ ? 0.0 : region_.x(), oy = whole_ ? 0.0 : region_.y();
  const double ix = std::trunc(x) + ox, iy = std::trunc(y) + oy;
  if (ix < b.left() || ix > b.right() || iy < b.top() || iy > b.bottom()) return kOutsideColor;
  return QColor(image_->pixel(static_cast<int>(ix), static_cast<int>(iy)));
}

}  // namespace plat

// Drawing surfaces: the drawing state and operations over a retained image.
//
// A Surface draws into a QImage (RGB32, no antialiasing) or into a rectangular
// region of one; coordinates are pixels with the origin at the region's top
// left corner, x to the right and y downwards. Its settings (colour, pen, font)
// are plain members that last between calls until changed, so code may set
// ForeColor once and draw later through the same surface.
//
// Every operation clips to the region. A call with a non-finite coordinate draws
// nothing. Coordinates are taken as doubles and truncated toward zero; lines
// are clipped in double precision before they reach QPainter, so huge values
// (up to the +-2^30 of plat::ToInt32) are safe.
#pragma once

#include <QColor>
#include <QImage>
#include <QLine>
#include <QRect>
#include <QString>
#include <cstddef>

class QFont;

namespace plat {

class DirtyArea;
class Picture;

class Surface {
 public:
  /// A surface over nothing: draws nothing, measures text, Pixel gives the
  /// outside colour.
  Surface() = default;
  /// A surface over the whole of *image (which must outlive the surface; the
  /// image object may be reassigned, e.g. resized, while the surface lives).
  explicit Surface(QImage* image);
  /// A surface over `region` (image pixels) of *image.
  Surface(QImage* image, const QRect& region);

  // ---- settings (last until changed) ----
  QColor ForeColor{0, 0, 0};
  int PenWidth = 1;   ///< width of vertical strokes of outlines (lines are 1 wide)
  int PenHeight = 1;  ///< 2: a line is drawn again one row below
  QString TextFont = QStringLiteral("System");  ///< "Helvetica", "Courier", "Monaco" ...
  int TextSize = 0;   ///< pixels; 0 = the default size
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
  /// Kept for the code that asks for thin lines; drawing is never antialiased.
  bool UseOldRenderer = false;

  // ---- drawing ----
  void DrawLine(double x1, double y1, double x2, double y2);
  /// Draws the lines in order, each exactly as DrawLine would, with one
  /// set-up for all of them (for traces of many short segments).
  void DrawLines(const QLine* lines, std::size_t count);
  /// One-pixel outline on the outermost columns x and x+w-1 and rows y and
  /// y+h-1 (PenWidth columns and PenHeight rows thick, drawn inward).
  void DrawRect(double x, double y, double w, double h);
  /// Fills columns x..x+w-1 and rows y..y+h-1; nothing when w or h < 1.
  void FillRect(double x, double y, double w, double h);
  /// Outline of the ellipse inscribed in the rectangle x..x+w-1, y..y+h-1.
  void DrawOval(double x, double y, double w, double h);
  void FillOval(double x, double y, double w, double h);
  /// (x, y) is the left end of the text's baseline; no wrapping.
  void DrawString(const QString& text, double x, double y);
  /// Width in pixels of text in the current font settings.
  double StringWidth(const QString& text) const;
  /// Copies a whole picture at its own size, top-left at (x, y).
  void DrawPicture(const Picture& pic, double x, double y);
  /// Copies the source rectangle (sx, sy, sw, sh) of a picture, scaled to the
  /// destination rectangle (x, y, w, h).
  void DrawPicture(const Picture& pic, double x, double y, double w, double h, double sx,
                   double sy, double sw, double sh);
  /// Copies a whole image at its own size, top-left at (x, y).
  void DrawImage(const QImage& img, double x, double y);

  // ---- reading ----
  /// The colour at (x, y); outside the surface (or non-finite) it returns
  /// kOutsideColor, which is neither pure red nor pure blue.
  QColor Pixel(double x, double y) const;
  static inline const QColor kOutsideColor{255, 255, 255};

  int Width() const;
  int Height() const;

  /// The font the text settings describe (pixel size, no antialiasing).
  QFont Font() const;

  /// Retargets the surface (used by the owners when their image or region
  /// changes); settings are kept.
  void SetTarget(QImage* image, const QRect& region);
  void SetRegion(const QRect& region) { SetTarget(image_, region); }
  QImage* Image() const { return image_; }
  /// The drawable rectangle in image pixels (region clipped to the image).
  QRect Bounds() const;
  /// Where the surface marks the pixels it draws (a window's image: the
  /// window sets it; none for a picture). Copies of the surface mark the same.
  void SetDirtyArea(DirtyArea* area) { dirty_ = area; }

 private:
  // What every line of one drawing call shares.
  struct LineTarget {
    QRect bounds;
    double ox = 0, oy = 0;  // the region's origin in image pixels
    int rows = 1;
    QRgb rgb = 0;
    uchar* bits = nullptr;  // the pixel rows of a 32-bit image, else null
    qsizetype stride = 0;
  };
  LineTarget Target(const QRect& bounds);
  void Segment(const LineTarget& t, double x1, double y1, double x2, double y2);
  void Oval(double x, double y, double w, double h, bool fill);
  void FillClipped(long long x, long long y, long long w, long long h, const QColor& c);
  /// Marks the image pixels of `r` that lie within `bounds` as drawn.
  void Drawn(const QRect& r, const QRect& bounds) const;
  QImage* image_ = nullptr;
  DirtyArea* dirty_ = nullptr;
  QRect region_;
  bool whole_ = true;  ///< region follows the image size
};

}  // namespace plat

// Off-screen pictures: a retained image with its own drawing surface.
#pragma once

#include <QColor>
#include <QImage>

#include "platform/Surface.h"

namespace plat {

class Picture {
 public:
  /// A width x height picture (RGB32), filled with `fill` (white unless given);
  /// never uninitialised. Negative sizes give an empty picture; sizes are
  /// limited to kMaxSide pixels a side.
  Picture(int width, int height, const QColor& fill = QColor(255, 255, 255));
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  static constexpr int kMaxSide = 16384;

  int Width() const { return image_.width(); }
  int Height() const { return image_.height(); }
  /// The picture's drawing surface; its settings last for the picture's life.
  Surface& Graphics() { return graphics_; }
  const QImage& Image() const { return image_; }
  QImage& Image() { return image_; }

 private:
  QImage image_;
  Surface graphics_;
};

}  // namespace plat

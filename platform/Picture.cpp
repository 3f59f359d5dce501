/*
 * Builds an RGB32 picture with each side clamped to 0..kMaxSide, binds its drawing surface, then
 * fills it unless empty.
 */
#include "platform/Picture.h"

#include <algorithm>

namespace plat {

Picture::Picture(int width, int height, const QColor& fill)
    : image_(std::clamp(width, 0, kMaxSide), std::clamp(height, 0, kMaxSide),
             QImage::Format_RGB32),
      graphics_(&image_) {
  image_.setDevicePixelRatio(1.0);
  if (!image_.isNull()) image_.fill(fill.rgb());
}

}  // namespace plat

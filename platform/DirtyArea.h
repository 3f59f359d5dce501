// The part of a window's retained image drawn since it was last brought to
// the screen.
//
// Every surface over a window's image (the form's and each canvas's) marks
// what it draws here: a union of rectangles kept as one bounding rectangle, a
// few comparisons a call, never a repaint. The event pump brings every marked
// area to the screen (plat::ShowDrawing): in plat::Yield when it pumps, at the
// start of plat::WaitMoreThan, in UpdateNow, and on the event loop's next
// pass after the first mark. So whatever code draws, outside a paint event or
// not, is on screen before the program waits and when it returns to the
// event loop, and no caller has to know which widget shows which pixels.
// The members not defined here are in platform/EventPump.cpp, beside the
// pump's list of marked areas.
#pragma once

#include <QRect>
#include <algorithm>

namespace plat {

class DirtyArea {
 public:
  DirtyArea() = default;
  DirtyArea(const DirtyArea&) = delete;
  DirtyArea& operator=(const DirtyArea&) = delete;
  virtual ~DirtyArea();

  /// Adds the pixels x0..x1, y0..y1 (both ends included, image coordinates,
  /// x0 <= x1 and y0 <= y1) to the area.
  void Mark(int x0, int y0, int x1, int y1) {
    if (x0_ > x1_) {
      x0_ = x0;
      y0_ = y0;
      x1_ = x1;
      y1_ = y1;
      Enlist();
      return;
    }
    x0_ = std::min(x0_, x0);
    y0_ = std::min(y0_, y0);
    x1_ = std::max(x1_, x1);
    y1_ = std::max(y1_, y1);
  }
  void Mark(const QRect& r) {
    if (!r.isEmpty()) Mark(r.left(), r.top(), r.right(), r.bottom());
  }
  bool IsEmpty() const { return x0_ > x1_; }
  /// The marked area (empty when nothing is marked).
  QRect Area() const { return IsEmpty() ? QRect() : QRect(QPoint(x0_, y0_), QPoint(x1_, y1_)); }

  /// Takes the marked area and shows it: painted at once (`now`) or at the
  /// event loop's next paint. The event pump calls it.
  void BringToScreen(bool now);

 protected:
  /// Puts `area` of the image on the screen.
  virtual void Show(const QRect& area, bool now) = 0;

 private:
  void Enlist();  // tells the event pump (platform/EventPump.cpp)
  int x0_ = 1, y0_ = 1, x1_ = 0, y1_ = 0;
};

}  // namespace plat

// A canvas: a control that is a region of its window's retained image.
//
// The canvas and its window share one image; what either draws over the
// canvas area shows there (the last writer wins). Handlers are std::function
// members set by the window that owns the canvas; each runs inside a
// plat::HandlerScope. Paint runs from a queued request (first show, the end of
// a resize, the window's Refresh), never inside Qt's paintEvent.
#pragma once

#include <QWidget>
#include <functional>

#include "platform/Surface.h"

namespace plat {

class Window;

class Canvas : public QWidget {
  Q_OBJECT

 public:
  /// A canvas on `window`'s form at (x, y), w x h in window coordinates.
  Canvas(Window* window, int x, int y, int w, int h);
  ~Canvas() override;

  /// Drawing surface over the canvas's region of the window's image.
  Surface& Graphics() { return graphics_; }
  int Left() const { return geometry().x(); }
  int Top() const { return geometry().y(); }
  int Width() const { return geometry().width(); }
  int Height() const { return geometry().height(); }
  void SetBounds(int x, int y, int w, int h);
  /// True during a press made with the right button or with Control held.
  bool ContextualClick() const { return contextual_; }

  // ---- handlers ----
  std::function<void(Surface&)> Paint;
  /// Return true to receive the drag and the release of this press.
  std::function<bool(int x, int y)> MouseDown;
  std::function<void(int x, int y)> MouseDrag;
  std::function<void(int x, int y)> MouseUp;
  std::function<void(int x, int y)> MouseMove;
  std::function<void()> MouseEnter;
  std::function<void()> MouseExit;

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void enterEvent(QEnterEvent* e) override;
  void leaveEvent(QEvent* e) override;
  void moveEvent(QMoveEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  friend class Window;
  void RunPaint();
  Window* window_;
  Surface graphics_;
  bool tracking_ = false;
  bool contextual_ = false;
};

}  // namespace plat

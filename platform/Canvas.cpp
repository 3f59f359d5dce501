/*
 * Shows and feeds one rectangle of a window's shared retained image. The constructor ties the
 * surface to the window's image and dirty area and enters the canvas in the window's list, which
 * the destructor leaves. Geometry changes reset the surface region. RunPaint draws through Paint
 * and schedules a repaint that copies the image. Mouse events record the pointer in window
 * coordinates and run the handlers, delivering drag and release only after a MouseDown that
 * returned true.
 */
#include "platform/Canvas.h"

#include <QMouseEvent>
#include <QPainter>

#include "platform/EventPump.h"
#include "platform/Window.h"

namespace plat {

Canvas::Canvas(Window* window, int x, int y, int w, int h)
    : QWidget(window->Form()), window_(window), graphics_(&window->image_, QRect(x, y, w, h)) {
  graphics_.SetDirtyArea(&window->dirty_);
  setGeometry(x, y, w, h);
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
  window->canvases_.append(this);
}

Canvas::~Canvas() {
  if (window_ != nullptr) window_->canvases_.removeAll(this);
}

void Canvas::SetBounds(int x, int y, int w, int h) {
  // Negative sizes become 0, and the surface takes the clamped geometry.
  setGeometry(x, y, std::max(0, w), std::max(0, h));
  graphics_.SetRegion(geometry());
}

void Canvas::moveEvent(QMoveEvent*) { graphics_.SetRegion(geometry()); }
void Canvas::resizeEvent(QResizeEvent*) { graphics_.SetRegion(geometry()); }

void Canvas::RunPaint() {
  if (Paint) Paint(graphics_);
  update();
}

void Canvas::paintEvent(QPaintEvent* e) {
  if (window_ == nullptr) return;
  QPainter p(this);
  const QRect r = e->rect();
  p.fillRect(r, window_->BackColor());
  // The image is in window coordinates, so the source is shifted by the canvas position. For a
  // canvas at (10, 20), rect (0, 0, 5, 5) copies image area (10, 20, 5, 5).
  p.drawImage(r.topLeft(), window_->image_, r.translated(pos()));
}

void Canvas::mousePressEvent(QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  if (window_ != nullptr) {
    window_->mouseX_ = p.x() + x();
    window_->mouseY_ = p.y() + y();
  }
  // Set before MouseDown runs, so the handler can read ContextualClick.
  contextual_ = e->button() == Qt::RightButton || e->modifiers().testFlag(Qt::ControlModifier);
  HandlerScope scope(this);
  tracking_ = MouseDown ? MouseDown(p.x(), p.y()) : false;
}

void Canvas::mouseDoubleClickEvent(QMouseEvent* e) { mousePressEvent(e); }

void Canvas::mouseMoveEvent(QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  if (window_ != nullptr) {
    window_->mouseX_ = p.x() + x();
    window_->mouseY_ = p.y() + y();
  }
  HandlerScope scope(this);
  if (e->buttons() != Qt::NoButton) {
    if (tracking_ && MouseDrag) MouseDrag(p.x(), p.y());
  } else if (MouseMove) {
    MouseMove(p.x(), p.y());
  }
}

void Canvas::mouseReleaseEvent(QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  const bool was = tracking_;
  tracking_ = false;
  HandlerScope scope(this);
  if (was && MouseUp) MouseUp(p.x(), p.y());
  contextual_ = false;
}

void Canvas::enterEvent(QEnterEvent* e) {
  // The pointer's place is known from its entry, before it moves on.
  if (window_ != nullptr) {
    const QPoint p = e->position().toPoint();
    window_->mouseX_ = p.x() + x();
    window_->mouseY_ = p.y() + y();
  }
  Post(this, [this] {
    if (MouseEnter) MouseEnter();
  });
}

void Canvas::leaveEvent(QEvent*) {
  Post(this, [this] {
    if (MouseExit) MouseExit();
  });
}

}  // namespace plat

/*
 * Paints a fill inside a one-pixel border: square corners when corner is 0, otherwise an
 * antialiased rounded outline.
 */
#include "platform/Shape.h"

#include <QPainter>

namespace plat {

ShapeWidget::ShapeWidget(QWidget* parent, const QColor& fill, const QColor& border, int corner)
    : QWidget(parent), fill_(fill), border_(border), corner_(corner) {
  setFocusPolicy(Qt::NoFocus);
}

void ShapeWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QRect r = rect();
  if (corner_ == 0) {
    p.fillRect(r, border_);
    p.fillRect(r.adjusted(1, 1, -1, -1), fill_);
    return;
  }
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(QPen(border_, 1));
  p.setBrush(fill_);
  // corner is the oval's width, so each radius is half of it.
  const double radius = corner_ / 2.0;
  p.drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}

}  // namespace plat

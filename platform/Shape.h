// A rectangle of a window's form: a fill with a one-pixel border, square or
// with rounded corners. Other controls lie on it. Like the toolkit's own
// controls it paints itself in paintEvent: it shows only its fixed fill and
// border, and nothing is drawn on it.
#pragma once

#include <QColor>
#include <QWidget>

namespace plat {

class ShapeWidget : public QWidget {
 public:
  /// `corner` is the width of the corner oval (0: square corners).
  ShapeWidget(QWidget* parent, const QColor& fill, const QColor& border, int corner);

  QColor Fill() const { return fill_; }

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  QColor fill_;
  QColor border_;
  int corner_;
};

}  // namespace plat

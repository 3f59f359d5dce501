/*
 * Builds a label child of the parent at the given rectangle, sets its font, alignment and text
 * colour, keeps it out of the focus chain, and shows it.
 */
#include "platform/FixedText.h"

#include <QLabel>
#include <QPalette>

namespace plat {

QLabel* MakeFixedText(QWidget* parent, const QRect& r, const QString& text, const QFont& font,
                      Qt::Alignment align, const QColor& colour) {
  auto* l = new QLabel(text, parent);
  l->setGeometry(r);
  l->setFont(font);
  l->setAlignment(align);
  l->setFocusPolicy(Qt::NoFocus);
  QPalette p = l->palette();
  p.setColor(QPalette::WindowText, colour);
  l->setPalette(p);
  l->show();
  return l;
}

}  // namespace plat

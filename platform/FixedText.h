// A fixed text of a form: a label that takes neither the focus nor edits,
// placed, set in its font and colour, and shown with its parent.
#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

class QLabel;
class QWidget;

namespace plat {

/// Makes a fixed text at `r` (in the parent's coordinates).
QLabel* MakeFixedText(QWidget* parent, const QRect& r, const QString& text, const QFont& font,
                      Qt::Alignment align, const QColor& colour = QColor(0, 0, 0));

}  // namespace plat

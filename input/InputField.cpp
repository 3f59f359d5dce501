/*
 * Runs a one-line edit field whose input is routed through callbacks and a character filter. A
 * typed character is offered first to `keyDown`; if that declines it, Return goes to `returnHook`
 * and a printable key is dropped once the typed limit is reached. Text that arrives by the paste
 * shortcut, the context menu's Paste, a drop or a middle-click passes through `InsertFiltered`,
 * which keeps only characters from `characterSet` and cuts the text to `Room()`. The focus
 * callbacks run after the base class has handled the change.
 */
#include "input/InputField.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPalette>

// Accepts drops of text from elsewhere, but text cannot be dragged out of the field.
InputField::InputField(QWidget* parent, int index) : QLineEdit(parent), index_(index) {
  setFocusPolicy(Qt::StrongFocus);
  setAcceptDrops(true);
  setDragEnabled(false);
}

// Both the Base and Window roles take the colour, and auto-fill makes the widget paint it.
void InputField::SetBackColor(const QColor& c) {
  QPalette p = palette();
  p.setColor(QPalette::Base, c);
  p.setColor(QPalette::Window, c);
  setPalette(p);
  setAutoFillBackground(true);
}

QColor InputField::BackColor() const { return palette().color(QPalette::Base); }

// A limit of 0 or less counts as no limit (1 << 20 characters). Selected text counts as free
// because new input replaces it: with limit 10, 8 characters and 3 selected, kept is 5 and room is
// 5.
int InputField::Room() const {
  if (limit_ <= 0) return 1 << 20;
  const int kept = static_cast<int>(text().size() - selectedText().size());
  return limit_ - kept;
}

// With no handler installed the key is never taken, so normal editing goes on.
bool InputField::Offer(const QString& key) { return keyDown ? keyDown(key) : false; }

// With no `characterSet`, nothing passes the filter. With the set "0123456789." and text "1a2.5",
// the kept text is "12.5", and a room of 3 cuts it to "12.".
void InputField::InsertFiltered(const QString& text) {
  const QString allowed = characterSet ? characterSet() : QString();
  QString kept;
  for (QChar ch : text) {
    if (allowed.contains(ch)) kept.append(ch);
  }
  const int room = Room();
  if (room <= 0 || kept.isEmpty()) return;
  kept.truncate(room);
  insert(kept);
}

bool InputField::event(QEvent* e) {
  // Tab and Shift-Tab are offered to the KeyDown handler before Qt moves the
  // focus; a swallowed Tab moves nothing.
  if (e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    // Ctrl+Tab and Alt+Tab are left to Qt.
    if ((k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) &&
        !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
      if (Offer(QStringLiteral("\t"))) {
        e->accept();
        return true;
      }
    }
  }
  return QLineEdit::event(e);
}

// The paste shortcut bypasses both `keyDown` and the plain paste, so clipboard text meets the same
// filter as a drop.
void InputField::keyPressEvent(QKeyEvent* e) {
  if (e->matches(QKeySequence::Paste)) {
    InsertFiltered(QApplication::clipboard()->text());
    e->accept();
    return;
  }
  const QString t = e->text();
  // Keys without a character (arrows, Home, function keys) and the editing
  // shortcuts go straight to the field; the handler sees what types a
  // character.
  if (t.isEmpty()) {
    QLineEdit::keyPressEvent(e);
    return;
  }
  // Return and Enter both reach the handler as "\r"; any other key sends only its first character.
  const bool isReturn = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
  const QString key = isReturn ? QStringLiteral("\r") : t.left(1);
  if (Offer(key)) {
    e->accept();
    return;
  }
  if (isReturn) {
    e->accept();
    if (returnHook) returnHook();
    return;
  }
  // Control characters and DEL are not limited here and go on to the field's own shortcut
  // handling.
  const ushort code = key.at(0).unicode();
  const bool printable = code >= 32 && code != 127;
  if (printable && static_cast<int>(t.size()) > Room()) {
    e->accept();  // the typed limit is reached: the key is dropped
    return;
  }
  QLineEdit::keyPressEvent(e);
}

// The handler runs after the base class, so the field already shows its new focus state.
void InputField::focusInEvent(QFocusEvent* e) {
  QLineEdit::focusInEvent(e);
  if (gotFocus) gotFocus();
}

void InputField::focusOutEvent(QFocusEvent* e) {
  QLineEdit::focusOutEvent(e);
  if (lostFocus) lostFocus();
}

void InputField::contextMenuEvent(QContextMenuEvent* e) {
  QMenu* menu = createStandardContextMenu();
  // The menu's Paste goes through the same filter as a pasted key.
  for (QAction* a : menu->actions()) {
    // The standard Paste action is found by its object name, and its existing connections are
    // replaced by the filtered insert.
    if (a->objectName() == QLatin1String("edit-paste")) {
      disconnect(a, &QAction::triggered, nullptr, nullptr);
      connect(a, &QAction::triggered, this,
              [this] { InsertFiltered(QApplication::clipboard()->text()); });
    }
  }
  // The menu deletes itself when it closes, since `popup` returns at once.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(e->globalPos());
}

// A read-only field refuses the drag at entry, so no drop follows.
void InputField::dragEnterEvent(QDragEnterEvent* e) {
  if (e->mimeData()->hasText() && !isReadOnly()) {
    e->setDropAction(Qt::CopyAction);
    e->accept();
  } else {
    e->ignore();
  }
}

void InputField::dragMoveEvent(QDragMoveEvent* e) {
  if (e->mimeData()->hasText()) {
    e->setDropAction(Qt::CopyAction);
    e->accept();
  } else {
    e->ignore();
  }
}

void InputField::dropEvent(QDropEvent* e) {
  if (!e->mimeData()->hasText()) {
    e->ignore();
    return;
  }
  // The text goes in where it was dropped, not at the old cursor position, and the copy action
  // leaves the source unchanged.
  setCursorPosition(cursorPositionAt(e->position().toPoint()));
  InsertFiltered(e->mimeData()->text());
  e->setDropAction(Qt::CopyAction);
  e->accept();
}

// On a platform without a selection clipboard, the middle button is still taken and inserts
// nothing.
void InputField::mouseReleaseEvent(QMouseEvent* e) {
  // The middle button pastes the selection on X11: filter it too.
  if (e->button() == Qt::MiddleButton) {
    QClipboard* cb = QApplication::clipboard();
    if (cb->supportsSelection()) {
      setCursorPosition(cursorPositionAt(e->position().toPoint()));
      InsertFiltered(cb->text(QClipboard::Selection));
    }
    e->accept();
    return;
  }
  QLineEdit::mouseReleaseEvent(e);
}

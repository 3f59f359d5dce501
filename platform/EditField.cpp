#include "platform/EditField.h"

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
#include <QRegularExpression>
#include <QRegularExpressionValidator>

#include "platform/Window.h"

namespace plat {

EditField::EditField(QWidget* parent, int index, KeyRule keys, PasteRule paste)
    : QLineEdit(parent), index_(index), keys_(keys), paste_(paste) {
  setFocusPolicy(Qt::StrongFocus);
  setDragEnabled(false);
  switch (paste_) {
    case PasteRule::KeepAccepted:
      setAcceptDrops(true);
      break;
    case PasteRule::WholeOrNothing:
      break;
    case PasteRule::Refuse:
      setAcceptDrops(false);
      setContextMenuPolicy(Qt::NoContextMenu);
      break;
  }
}

void EditField::SetAcceptedCharacters(const QString& allowed) {
  setValidator(new QRegularExpressionValidator(
      QRegularExpression(QStringLiteral("[") + QRegularExpression::escape(allowed) +
                         QStringLiteral("]*")),
      this));
}

void EditField::SetBackColor(const QColor& c) {
  QPalette p = palette();
  p.setColor(QPalette::Base, c);
  p.setColor(QPalette::Window, c);
  setPalette(p);
  setAutoFillBackground(true);
}

QColor EditField::BackColor() const { return palette().color(QPalette::Base); }

int EditField::Room() const {
  if (limit_ <= 0) return 1 << 20;
  const int kept = static_cast<int>(text().size() - selectedText().size());
  return limit_ - kept;
}

bool EditField::Offer(const QString& key) { return keyDown ? keyDown(key) : false; }

bool EditField::Counts(const QFocusEvent* e) const {
  if (!ignoreWindowFocus_) return true;
  // A window that becomes active again gives the focus back to the field
  // that had it: that is no new focus.
  return e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason;
}

void EditField::InsertFiltered(const QString& text) {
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

void EditField::DropHandlers() {
  keyDown = nullptr;
  characterSet = nullptr;
  gotFocus = nullptr;
  lostFocus = nullptr;
  returnHook = nullptr;
  mouseDown = nullptr;
}

bool EditField::event(QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    const bool tab = k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab;
    if (tab && keys_ == KeyRule::Every) {
      // Tab never moves the focus: it is a key like any other.
      keyPressEvent(k);
      return true;
    }
    // Tab and Shift-Tab are offered to the KeyDown handler before Qt moves
    // the focus; a swallowed Tab moves nothing.
    if (tab && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
      if (Offer(QStringLiteral("\t"))) {
        e->accept();
        return true;
      }
      const bool done = QLineEdit::event(e);
      e->accept();
      return done;
    }
  }
  return QLineEdit::event(e);
}

void EditField::keyPressEvent(QKeyEvent* e) {
  if (paste_ == PasteRule::KeepAccepted && e->matches(QKeySequence::Paste)) {
    InsertFiltered(QApplication::clipboard()->text());
    e->accept();
    return;
  }
  const QString t = e->text();
  const bool isReturn = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
  QString key;
  switch (keys_) {
    case KeyRule::Typing:
      // Keys without a character and the editing shortcuts without one go
      // straight to the field; the handler sees what types a character.
      if (t.isEmpty()) {
        QLineEdit::keyPressEvent(e);
        return;
      }
      key = isReturn ? QStringLiteral("\r") : t.left(1);
      break;
    case KeyRule::Controls:
      // Editing shortcuts (copy, paste, select all, undo) go to the field.
      if (e->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) {
        QLineEdit::keyPressEvent(e);
        return;
      }
      key = KeyText(e->key(), t);
      if (key.isEmpty()) key = QString(QChar(0));  // keys without a text count as control keys
      key = key.left(1);
      break;
    case KeyRule::Every:
      key = KeyText(e->key(), t);
      break;
  }
  if (Offer(key)) {
    e->accept();
    return;
  }
  if (isReturn && keys_ != KeyRule::Every) {
    e->accept();
    if (returnHook) returnHook();
    return;
  }
  if (!key.isEmpty()) {
    const ushort code = key.at(0).unicode();
    const bool printable = code >= 32 && code != 127;
    if (printable && static_cast<int>(t.size()) > Room()) {
      e->accept();  // the typed limit is reached: the key is dropped
      return;
    }
  }
  QLineEdit::keyPressEvent(e);
}

void EditField::focusInEvent(QFocusEvent* e) {
  QLineEdit::focusInEvent(e);
  // A read-only field shows no selection.
  if (isReadOnly()) deselect();
  if (gotFocus && Counts(e)) gotFocus();
}

void EditField::focusOutEvent(QFocusEvent* e) {
  QLineEdit::focusOutEvent(e);
  if (lostFocus && Counts(e)) lostFocus();
}

void EditField::contextMenuEvent(QContextMenuEvent* e) {
  switch (paste_) {
    case PasteRule::WholeOrNothing:
      QLineEdit::contextMenuEvent(e);
      return;
    case PasteRule::Refuse:
      e->accept();
      return;
    case PasteRule::KeepAccepted:
      break;
  }
  QMenu* menu = createStandardContextMenu();
  // The menu's Paste goes through the same filter as a pasted key.
  for (QAction* a : menu->actions()) {
    if (a->objectName() == QLatin1String("edit-paste")) {
      disconnect(a, &QAction::triggered, nullptr, nullptr);
      connect(a, &QAction::triggered, this,
              [this] { InsertFiltered(QApplication::clipboard()->text()); });
    }
  }
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(e->globalPos());
}

void EditField::dragEnterEvent(QDragEnterEvent* e) {
  if (paste_ != PasteRule::KeepAccepted) {
    QLineEdit::dragEnterEvent(e);
    return;
  }
  if (e->mimeData()->hasText() && !isReadOnly()) {
    e->setDropAction(Qt::CopyAction);
    e->accept();
  } else {
    e->ignore();
  }
}

void EditField::dragMoveEvent(QDragMoveEvent* e) {
  if (paste_ != PasteRule::KeepAccepted) {
    QLineEdit::dragMoveEvent(e);
    return;
  }
  if (e->mimeData()->hasText()) {
    e->setDropAction(Qt::CopyAction);
    e->accept();
  } else {
    e->ignore();
  }
}

void EditField::dropEvent(QDropEvent* e) {
  if (paste_ != PasteRule::KeepAccepted) {
    QLineEdit::dropEvent(e);
    return;
  }
  if (!e->mimeData()->hasText()) {
    e->ignore();
    return;
  }
  setCursorPosition(cursorPositionAt(e->position().toPoint()));
  InsertFiltered(e->mimeData()->text());
  e->setDropAction(Qt::CopyAction);
  e->accept();
}

void EditField::mousePressEvent(QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  if (mouseDown && mouseDown(p.x(), p.y())) {
    e->accept();
    return;
  }
  QLineEdit::mousePressEvent(e);
}

void EditField::mouseDoubleClickEvent(QMouseEvent* e) {
  // In a read-only field a double click is a second press; the text is not
  // selected.
  if (isReadOnly()) {
    mousePressEvent(e);
    return;
  }
  QLineEdit::mouseDoubleClickEvent(e);
}

void EditField::mouseReleaseEvent(QMouseEvent* e) {
  // The middle button pastes the selection on X11: filter it too.
  if (paste_ == PasteRule::KeepAccepted && e->button() == Qt::MiddleButton) {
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

bool IsControlKey(const QString& key) {
  if (key.isEmpty()) return true;
  const ushort code = key.at(0).unicode();
  return code < 32 || code == 127;
}

bool KeyRefused(const QString& key, const QString& allowed) {
  return !IsControlKey(key) && !allowed.contains(key.at(0));
}

}  // namespace plat

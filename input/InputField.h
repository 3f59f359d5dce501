// An edit field of the input window.
//
// A plain single-line field with two additions that the form needs:
//
// - A key hook: every typed key is first offered, as a one-character text, to
//   the field's KeyDown handler, which returns true to swallow it. Tab and
//   Shift-Tab reach the hook before Qt moves the focus ("\t" for both; the
//   handler asks the key state whether Shift is down).
// - A limit on typed characters. It governs what the user types, pastes or
//   drops, never text set by code: setText() keeps the whole text however
//   long it is. Pasted and dropped text keeps only the characters that the
//   field's character set admits, and as many as the limit leaves room for.
//
// Return and Enter that the KeyDown handler lets through are handed to the
// returnHook (the window's default button).
#pragma once

#include <QLineEdit>
#include <QString>
#include <functional>

class InputField : public QLineEdit {
  Q_OBJECT

 public:
  explicit InputField(QWidget* parent, int index = 0);

  /// Element index within a control array (1..20), 0 for a single field.
  int Index() const { return index_; }

  /// Most characters the user may type into the field (0: no limit).
  void SetTypedLimit(int limit) { limit_ = limit; }
  int TypedLimit() const { return limit_; }

  /// The KeyDown handler: receives the key's text and returns true to
  /// swallow it.
  std::function<bool(const QString& key)> keyDown;
  /// The characters that pasted or dropped text may bring in (asked anew at
  /// every paste, since a field's set can depend on other controls).
  std::function<QString()> characterSet;
  /// GotFocus and LostFocus handlers.
  std::function<void()> gotFocus;
  std::function<void()> lostFocus;
  /// Runs for Return or Enter that keyDown did not swallow.
  std::function<void()> returnHook;

  /// Sets the field's background colour.
  void SetBackColor(const QColor& c);
  QColor BackColor() const;

  /// Inserts text at the cursor as if the user had pasted it: characters
  /// outside the character set are dropped and the rest is cut to the room
  /// the typed limit leaves.
  void InsertFiltered(const QString& text);

 protected:
  bool event(QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void contextMenuEvent(QContextMenuEvent* e) override;
  void dragEnterEvent(QDragEnterEvent* e) override;
  void dragMoveEvent(QDragMoveEvent* e) override;
  void dropEvent(QDropEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  /// Room left for typed characters, given the current text and selection.
  int Room() const;
  /// Runs the KeyDown hook for a key; true when the key is swallowed.
  bool Offer(const QString& key);

  int index_;
  int limit_ = 0;
};

// The program's one edit field: a single-line text field whose key presses
// are first offered to a KeyDown handler.
//
// - keyDown receives the key as a text and returns true to swallow it. Tab
//   and Shift-Tab reach it before Qt moves the focus ("\t" for both; the
//   handler asks the key state whether Shift is down); a swallowed Tab moves
//   nothing.
// - gotFocus and lostFocus run when the field gains and loses the keyboard
//   focus; mouseDown, when set, sees a press first and may take it.
// - returnHook runs for Return and Enter that keyDown lets through (the
//   window's default button).
//
// The differences between the windows' fields are options:
// - KeyRule: which keys keyDown sees and in what form.
// - PasteRule: how pasted, dropped and middle-clicked text is admitted.
// - A typed limit: the most characters the user may type (or paste, when
//   pasted text is filtered). It never cuts text set by code.
// - Focus changes caused by the window being activated or deactivated may
//   be ignored.
//
// The handlers run as they are given: a window wraps them with plat::Guard
// so that they run inside a handler scope of its own.
#pragma once

#include <QColor>
#include <QLineEdit>
#include <QString>
#include <functional>

namespace plat {

class EditField : public QLineEdit {
  Q_OBJECT

 public:
  /// Which keys reach keyDown.
  enum class KeyRule {
    /// Keys that type a character, as their first character (Return and
    /// Enter as "\r"). Keys without a character (arrows, Home, function
    /// keys) go straight to the field.
    Typing,
    /// Every key but the Ctrl and Meta shortcuts, which go straight to the
    /// field. Keys without a character come as control codes
    /// (plat::KeyText), unknown ones as code 0.
    Controls,
    /// Every key, shortcuts and Tab with any modifier included, as
    /// plat::KeyText gives it. Return and Enter that keyDown lets through
    /// go to the field, not to returnHook.
    Every,
  };

  /// How text that does not come from typed keys gets in.
  enum class PasteRule {
    /// Paste, drop and middle-button paste keep only the characters that
    /// characterSet admits, as many as the typed limit leaves room for.
    KeepAccepted,
    /// Pasted and dropped text must consist wholly of the accepted
    /// characters, or it is refused (a validator on the field).
    WholeOrNothing,
    /// Nothing is pasted or dropped, and there is no context menu.
    Refuse,
  };

  explicit EditField(QWidget* parent, int index = 0, KeyRule keys = KeyRule::Typing,
                     PasteRule paste = PasteRule::KeepAccepted);

  /// Element index within a control array, 0 for a single field.
  int Index() const { return index_; }

  KeyRule Keys() const { return keys_; }
  PasteRule Paste() const { return paste_; }

  /// Most characters the user may type into the field (0: no limit).
  void SetTypedLimit(int limit) { limit_ = limit; }

  /// For PasteRule::WholeOrNothing: the characters a pasted or dropped text
  /// may consist of.
  void SetAcceptedCharacters(const QString& allowed);

  /// Focus gained or lost because the window was activated or deactivated
  /// (or a popup opened) runs no focus handler when this is on.
  void SetIgnoreWindowFocus(bool on) { ignoreWindowFocus_ = on; }

  /// The KeyDown handler: receives the key's text and returns true to
  /// swallow it.
  std::function<bool(const QString& key)> keyDown;
  /// The characters that pasted or dropped text may bring in under
  /// PasteRule::KeepAccepted (asked anew at every paste, since a field's
  /// set can depend on other controls).
  std::function<QString()> characterSet;
  std::function<void()> gotFocus;
  std::function<void()> lostFocus;
  /// Runs for Return or Enter that keyDown did not swallow.
  std::function<void()> returnHook;
  /// Receives the press position; true takes the press from the field.
  std::function<bool(int x, int y)> mouseDown;

  /// Sets the field's background colour.
  void SetBackColor(const QColor& c);
  QColor BackColor() const;

  /// Inserts text at the cursor as if the user had pasted it: characters
  /// outside the character set are dropped and the rest is cut to the room
  /// the typed limit leaves.
  void InsertFiltered(const QString& text);

  /// Forgets every handler above. The window that owns the field calls it
  /// when it is being destroyed: the focus leaving the field while Qt takes
  /// the window apart must not call back into a half-destroyed window.
  void DropHandlers();

 protected:
  bool event(QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void contextMenuEvent(QContextMenuEvent* e) override;
  void dragEnterEvent(QDragEnterEvent* e) override;
  void dragMoveEvent(QDragMoveEvent* e) override;
  void dropEvent(QDropEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  /// Room left for typed characters, given the current text and selection.
  int Room() const;
  /// Runs the KeyDown hook for a key; true when the key is swallowed.
  bool Offer(const QString& key);
  /// A focus change that runs the focus handlers.
  bool Counts(const QFocusEvent* e) const;

  int index_;
  KeyRule keys_;
  PasteRule paste_;
  int limit_ = 0;
  bool ignoreWindowFocus_ = false;
};

/// A key that every field's filter lets through: an empty key text, or a
/// control character (code below 32, or 127).
bool IsControlKey(const QString& key);

/// The usual key filter: control characters pass, other keys pass only when
/// they are among `allowed`. True means the key is swallowed.
bool KeyRefused(const QString& key, const QString& allowed);

}  // namespace plat

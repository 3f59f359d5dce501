// The edit field: which keys its KeyDown handler sees under each key rule,
// Return, the typed limit, the two paste rules and window-activation focus.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QMimeData>
#include <QTest>
#include <QWidget>
#include <optional>

#include "platform/EditField.h"

namespace {

using plat::EditField;
using Keys = EditField::KeyRule;
using Paste = EditField::PasteRule;

// Test host: a shown, active top-level widget holding one EditField whose keyDown hook records the
// key string it was offered and returns swallow as its answer.
struct Host {
  QWidget top;
  EditField* field;
  // Reset before each press, so an empty value after a press means the handler was never called
  // for that key.
  std::optional<QString> seen;  // what the last key offered, if any
  // True keeps the key from the field: the text stays unchanged, returnHook does not run and a Tab
  // leaves the focus where it is.
  bool swallow = false;

  explicit Host(Keys keys, Paste paste = Paste::KeepAccepted) {
    top.resize(200, 40);
    field = new EditField(&top, 0, keys, paste);
    field->setGeometry(5, 5, 150, 20);
    field->keyDown = [this](const QString& k) {
      seen = k;
      return swallow;
    };
    // The window is shown and made active before setFocus, so the field really holds the focus
    // when keys are clicked.
    top.show();
    QApplication::setActiveWindow(&top);
    field->setFocus();
  }
  // Returns the key string the handler was offered for one click, or nothing when the rule sends
  // that key straight to the field.
  std::optional<QString> Press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    seen.reset();
    QTest::keyClick(field, key, mods);
    return seen;
  }
};

}  // namespace

// Each row pairs a key rule and a key press with what the handler should receive. For example,
// Left arrives as code 28 under Controls, Down as 31 under Every, F5 as 0 and Delete as 127.
TEST(EditField, EachKeyRuleOffersItsOwnKeys) {
  const std::optional<QString> none;
  struct Case {
    const char* what;
    Keys rule;
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    std::optional<QString> offered;
  };
  const Case cases[] = {
      {"typing: a letter", Keys::Typing, Qt::Key_A, Qt::NoModifier, QStringLiteral("a")},
      {"typing: an arrow goes straight to the field", Keys::Typing, Qt::Key_Left, Qt::NoModifier, none},
      {"typing: Enter reads as Return", Keys::Typing, Qt::Key_Enter, Qt::NoModifier, QStringLiteral("\r")},
      {"typing: Tab before the focus moves", Keys::Typing, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t")},
      {"controls: an arrow as its control code", Keys::Controls, Qt::Key_Left, Qt::NoModifier, QString(QChar(28))},
      {"controls: Delete as 127", Keys::Controls, Qt::Key_Delete, Qt::NoModifier, QString(QChar(127))},
      {"controls: a key without text as code 0", Keys::Controls, Qt::Key_F5, Qt::NoModifier, QString(QChar(0))},
      {"controls: Ctrl shortcuts skip the handler", Keys::Controls, Qt::Key_A, Qt::ControlModifier, none},
      {"every: Ctrl shortcuts too", Keys::Every, Qt::Key_A, Qt::ControlModifier, QStringLiteral("a")},
      {"every: Ctrl-Tab as Tab", Keys::Every, Qt::Key_Tab, Qt::ControlModifier, QStringLiteral("\t")},
      {"every: Down as its control code", Keys::Every, Qt::Key_Down, Qt::NoModifier, QString(QChar(31))},
  };
  for (const Case& c : cases) {
    Host h(c.rule);
    h.swallow = true;
    EXPECT_EQ(h.Press(c.key, c.mods), c.offered) << c.what;
  }
}

TEST(EditField, SwallowedKeysChangeNothingAndReturnReachesTheHookOnlyWhenLetThrough) {
  Host h(Keys::Typing);
  int returns = 0;
  h.field->returnHook = [&] { ++returns; };
  h.swallow = true;
  QTest::keyClicks(h.field, QStringLiteral("12"));
  h.Press(Qt::Key_Return);
  EXPECT_EQ(h.field->text(), QString());
  EXPECT_EQ(returns, 0);

  // A swallowed Tab keeps the focus; a Tab let through moves it on.
  auto* other = new EditField(&h.top);
  other->setGeometry(5, 25, 150, 10);
  other->show();
  h.field->setFocus();
  h.Press(Qt::Key_Tab);
  EXPECT_TRUE(h.field->hasFocus());

  h.swallow = false;
  QTest::keyClicks(h.field, QStringLiteral("12"));
  h.Press(Qt::Key_Return);
  EXPECT_EQ(h.field->text(), QStringLiteral("12"));
  EXPECT_EQ(returns, 1);
  h.Press(Qt::Key_Tab);
  EXPECT_TRUE(other->hasFocus());
}

// With a limit of 4, typing "123456" stops at "1234". The paste case works like this: the field
// holds "1" with the cursor at the end, the digits-only set filters "a2-b3 45" down to "2345", and
// room is left for only 3 of them, giving "1234".
TEST(EditField, TypedLimitAndFilteredPaste) {
  Host h(Keys::Typing);
  h.field->SetTypedLimit(4);
  h.field->characterSet = [] { return QStringLiteral("0123456789"); };
  QTest::keyClicks(h.field, QStringLiteral("123456"));
  EXPECT_EQ(h.field->text(), QStringLiteral("1234"));
  // Text set by code is never cut.
  h.field->setText(QStringLiteral("1234567"));
  EXPECT_EQ(h.field->text(), QStringLiteral("1234567"));

  // A paste keeps the admitted characters, as many as the limit leaves room for.
  h.field->setText(QStringLiteral("1"));
  // Moves the cursor to the end without selecting anything, so the paste appends instead of
  // replacing "1".
  h.field->end(false);
  QApplication::clipboard()->setText(QStringLiteral("a2-b3 45"));
  h.Press(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(h.field->text(), QStringLiteral("1234"));
}

// Under WholeOrNothing, "1,5" is refused entirely because the comma is not in the accepted set.
// "-1.5e3" is made only of accepted characters, so it goes in whole.
TEST(EditField, WholeOrNothingPasteAndRefusedDrops) {
  Host h(Keys::Controls, Paste::WholeOrNothing);
  h.field->SetAcceptedCharacters(QStringLiteral("0123456789.+-eE"));
  QApplication::clipboard()->setText(QStringLiteral("1,5"));
  h.Press(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(h.field->text(), QString());
  QApplication::clipboard()->setText(QStringLiteral("-1.5e3"));
  h.Press(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(h.field->text(), QStringLiteral("-1.5e3"));

  // A refusing field takes no drop and keeps no selection on focus.
  Host r(Keys::Every, Paste::Refuse);
  r.field->setReadOnly(true);
  r.field->setText(QStringLiteral("entry"));
  EXPECT_FALSE(r.field->acceptDrops());
  // A focus-in for Tab reason is the case in which a line edit usually selects all of its text.
  QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
  QApplication::sendEvent(r.field, &in);
  EXPECT_FALSE(r.field->hasSelectedText());
}

// Window-activation focus changes reach gotFocus and lostFocus only while ignore is false. A mouse
// focus-in always counts, so got ends at 1 when ignoring and 2 otherwise.
TEST(EditField, WindowActivationFocusCanBeIgnored) {
  for (bool ignore : {false, true}) {
    // The counters outlive the host: its window moves the focus out of the
    // field when it is destroyed.
    int got = 0, lost = 0;
    Host h(Keys::Controls);
    h.field->SetIgnoreWindowFocus(ignore);
    h.field->gotFocus = [&] { ++got; };
    h.field->lostFocus = [&] { ++lost; };
    QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QFocusEvent in(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(h.field, &out);
    QApplication::sendEvent(h.field, &in);
    EXPECT_EQ(got, ignore ? 0 : 1);
    EXPECT_EQ(lost, ignore ? 0 : 1);
    // A focus change of the user's own always counts.
    QFocusEvent click(QEvent::FocusIn, Qt::MouseFocusReason);
    QApplication::sendEvent(h.field, &click);
    EXPECT_EQ(got, ignore ? 1 : 2);
  }
}

// The menu bar: the items as built, enabling by the active window, and
// dispatch of choices and shortcuts to the handler that window bound.
#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "app/Menu.h"
#include "input/Window1.h"
#include "platform/Clock.h"
#include "platform/ServiceDoubles.h"
#include "platform/EventPump.h"
#include "platform/Window.h"
#include "MenuEntries.h"
#include "ProgramState.h"

namespace {

// Runs the event loop through the program's pump until `done` or a bound of
// passes; the test clock makes every pass a real one.
template <class F>
bool PumpUntil(F done, int passes = 200) {
  plat::ScopedTestClock clock;
  for (int i = 0; i < passes && !done(); ++i) plat::Yield();
  return done();
}

// A window that enables a given set of items and counts its handlers.
class TestWindow : public plat::Window {
 public:
  QStringList enables;
  bool hasEnabler = true;
  QStringList ran;

  void Bind(const QString& item) {
    AddMenuHandler(item, [this, item] {
      ran << item;
      return true;
    });
  }
  void Event_EnableMenuItems() override {
    if (!hasEnabler) return;
    for (const QString& n : enables) Menu::instance().Item(n).Enable();
    Menu::FileQuit().Enable();
  }
  void OpenActive() {
    SetFormSize(300, 120);
    SetMenuBar(Menu::instance().CreateBar());
    Show();
    activateWindow();
    ASSERT_TRUE(PumpUntil([this] { return isActiveWindow(); }));
  }
};

using testsupport::EnabledEntries;

}  // namespace

TEST(Menu, ItemsAreBuiltOnceWithTheirNamesCaptionsShortcutsAndKinds) {
  Menu& first = Menu::instance();
  EXPECT_EQ(&Menu::instance(), &first);

  using K = MenuItem::Kind;
  struct Row { const char* name; const char* text; const char* shortcut; K kind; const char* title; };
  const Row rows[] = {
      {"FileMenu", "File", "", K::Title, ""},
      {"FileRandomPZ", "Random PZ", "Cmd+R", K::Ordinary, "FileMenu"},
      {"FileSaveInputs", "Save Inputs", "Cmd+Z", K::Ordinary, "FileMenu"},
      {"FileLoadInputs", "Load Inputs", "Cmd+X", K::Ordinary, "FileMenu"},
      {"FileDivider1", "-", "", K::Separator, "FileMenu"},
      {"FileSavePlot", "Save Plot", "Cmd+S", K::Ordinary, "FileMenu"},
      {"FilePrintPlot", "Print Plot", "Cmd+C", K::Ordinary, "FileMenu"},
      {"FileDivider2", "-", "", K::Separator, "FileMenu"},
      {"FileQuit", "Quit", "Cmd+Q", K::Quit, "FileMenu"},
      {"ToolsMenu", "Tools", "", K::Title, ""},
      {"ToolsGainPoints", "Gain Points", "Cmd+P", K::Ordinary, "ToolsMenu"},
      {"ToolsGainFlag", "Gain Flags", "Cmd+G", K::Ordinary, "ToolsMenu"},
      {"ToolsDampingLines", "Damping Lines", "Cmd+L", K::Ordinary, "ToolsMenu"},
      {"ToolsTransientResponse", "Transient Response", "Cmd+T", K::Ordinary, "ToolsMenu"},
      {"ToolsFrequencyResponse", "Frequency Response", "Cmd+F", K::Ordinary, "ToolsMenu"},
      {"ToolsDivider1", "-", "", K::Separator, "ToolsMenu"},
      {"ToolsWipeTools", "Wipe Tools", "Cmd+W", K::Ordinary, "ToolsMenu"},
      {"DrawPZMenu", "DrawPZ", "", K::Title, ""},
      {"DrawPZAddPZ", "Add PZ", "Cmd+A", K::Ordinary, "DrawPZMenu"},
      {"DrawPZDeletePZ", "Delete PZ", "Cmd+D", K::Ordinary, "DrawPZMenu"},
      {"DrawPZMovePZ", "Move PZ", "Cmd+M", K::Ordinary, "DrawPZMenu"},
      {"DrawPZDivider1", "-", "", K::Separator, "DrawPZMenu"},
      {"DrawPZOriginalPZ", "Original PZ", "Cmd+O", K::Ordinary, "DrawPZMenu"},
      {"Help", "Help", "", K::Title, ""},
      {"HelpKeldraHelp", "KeldraHelp", "", K::Ordinary, "Help"},
      {"AppleAboutKeldra", "About Keldra", "", K::ApplicationMenu, "Help"},
  };
  const auto& items = first.Items();
  ASSERT_EQ(items.size(), std::size(rows));
  for (std::size_t i = 0; i < items.size(); ++i) {
    const Row& r = rows[i];
    const MenuItem& it = *items[i];
    SCOPED_TRACE(r.name);
    EXPECT_EQ(it.Name(), QString::fromLatin1(r.name));
    EXPECT_EQ(it.Text(), QString::fromLatin1(r.text));
    EXPECT_EQ(it.KeyboardShortcut(), QString::fromLatin1(r.shortcut));
    EXPECT_EQ(it.ItemKind(), r.kind);
    EXPECT_EQ(it.AutoEnable(), it.Name() == QLatin1String("FileQuit"));
    if (r.kind == K::Title) {
      EXPECT_EQ(it.Parent(), nullptr);
    } else {
      ASSERT_NE(it.Parent(), nullptr);
      EXPECT_EQ(it.Parent()->Name(), QString::fromLatin1(r.title));
    }
  }
  // "Cmd" is Ctrl here, and a shortcut is Ctrl with the letter alone.
  EXPECT_EQ(Menu::FileSaveInputs().Key(), QKeySequence(Qt::ControlModifier | Qt::Key_Z));
  EXPECT_TRUE(Menu::HelpKeldraHelp().Key().isEmpty());
  EXPECT_EQ(&FileQuit(), &Menu::FileQuit());
  EXPECT_THROW(first.Item(QStringLiteral("EditMenu")), std::out_of_range);

  // Every bar shows the same four menus, with no Edit menu.
  std::unique_ptr<QMenuBar> bar1(first.CreateBar());
  std::unique_ptr<QMenuBar> bar2(first.CreateBar());
  ASSERT_EQ(bar1->actions().size(), 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(bar1->actions()[i], bar2->actions()[i]);
  EXPECT_EQ(bar1->actions()[0]->text(), QStringLiteral("File"));
  EXPECT_EQ(bar1->actions()[3]->text(), QStringLiteral("Help"));
  EXPECT_EQ(Menu::FileMenu().Popup()->actions().size(), 8);
}

TEST(Menu, EnablingFollowsTheActiveWindowAndOnlyQuitWithoutAnEnabler) {
  TestWindow input;
  input.enables = {"FileRandomPZ", "FileSaveInputs", "FileLoadInputs", "HelpKeldraHelp", "AppleAboutKeldra"};
  input.OpenActive();
  Menu::instance().EnableMenuItems();
  EXPECT_EQ(EnabledEntries(), (QStringList{"FileRandomPZ", "FileSaveInputs", "FileLoadInputs", "FileQuit",
                                           "HelpKeldraHelp", "AppleAboutKeldra"}));

  // A window without an enabling handler (the About box, the Gain Flags
  // dialog) leaves Quit alone enabled, whatever was enabled before.
  TestWindow about;
  about.hasEnabler = false;
  about.OpenActive();
  EXPECT_EQ(EnabledEntries(), QStringList{"FileQuit"});  // activation is an enabling pass

  // Back in the first window, its items come back before a menu opens.
  input.activateWindow();
  ASSERT_TRUE(PumpUntil([&input] { return input.isActiveWindow(); }));
  emit Menu::FileMenu().Popup()->aboutToShow();
  EXPECT_TRUE(Menu::FileRandomPZ().Enabled());
  EXPECT_FALSE(Menu::FileSavePlot().Enabled());
  EXPECT_FALSE(Menu::ToolsGainPoints().Enabled());
}

TEST(Menu, ChoosingRunsTheActiveWindowsOwnHandlerQueued) {
  TestWindow one, two;
  for (TestWindow* w : {&one, &two}) {
    w->enables = {"HelpKeldraHelp", "AppleAboutKeldra"};
    w->Bind("HelpKeldraHelp");
    w->Bind("AppleAboutKeldra");
  }
  one.OpenActive();
  two.OpenActive();

  // Both windows bind the same names: the active one's handler runs, and only
  // once control is back in the event loop.
  Menu::AppleAboutKeldra().Action()->trigger();
  EXPECT_TRUE(two.ran.isEmpty());
  ASSERT_TRUE(PumpUntil([&] { return !two.ran.isEmpty(); }));
  EXPECT_EQ(two.ran, QStringList{"AppleAboutKeldra"});
  EXPECT_TRUE(one.ran.isEmpty());

  // A disabled item runs nothing.
  two.enables.clear();
  EXPECT_FALSE(Menu::instance().Choose(QStringLiteral("HelpKeldraHelp")));
  PumpUntil([] { return false; }, 5);
  EXPECT_EQ(two.ran, QStringList{"AppleAboutKeldra"});
}

// A window that binds Save Inputs and Load Inputs, open and active, with a
// focused line edit holding "12".
static QLineEdit* OpenWithTypedEdit(TestWindow& w) {
  w.enables = {"FileSaveInputs", "FileLoadInputs"};
  w.Bind("FileSaveInputs");
  w.Bind("FileLoadInputs");
  auto* edit = new QLineEdit(w.Form());
  edit->setGeometry(10, 10, 120, 22);
  w.OpenActive();
  edit->setFocus();
  QTest::keyClicks(edit, "12");
  PumpUntil([&] { return edit->text() == QStringLiteral("12"); });
  return edit;
}

TEST(Menu, ShortcutsWinOverAFocusedLineEditsUndoAndCut) {
  TestWindow w;
  QLineEdit* edit = OpenWithTypedEdit(w);
  ASSERT_EQ(edit->text(), QStringLiteral("12"));

  QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
  ASSERT_TRUE(PumpUntil([&] { return w.ran.size() == 1; }));
  EXPECT_EQ(w.ran, QStringList{"FileSaveInputs"});
  EXPECT_EQ(edit->text(), QStringLiteral("12"));  // no undo happened

  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_X, Qt::ControlModifier);
  ASSERT_TRUE(PumpUntil([&] { return w.ran.size() == 2; }));
  EXPECT_EQ(w.ran.last(), QStringLiteral("FileLoadInputs"));
  EXPECT_EQ(edit->text(), QStringLiteral("12"));  // no cut happened

  // A shortcut of an item this window does not enable does nothing, and the
  // key with Shift is not a menu shortcut.
  QTest::keyClick(edit, Qt::Key_S, Qt::ControlModifier);
  QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  PumpUntil([] { return false; }, 5);
  EXPECT_EQ(w.ran.size(), 2);
}

TEST(Menu, AShortcutTypedWhileAHandlerRunsRunsItsItemOnceWhenItReturns) {
  TestWindow w;
  QLineEdit* edit = OpenWithTypedEdit(w);
  ASSERT_EQ(edit->text(), QStringLiteral("12"));

  // Typed while a handler is busy: the keys wait and are replayed after it,
  // where each must run its item exactly once (not once per parent widget of
  // the focused field) and still never reach the field's undo or cut.
  {
    plat::HandlerScope busy(&w);
    QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_X, Qt::ControlModifier);
    EXPECT_TRUE(w.ran.isEmpty());
  }
  ASSERT_TRUE(PumpUntil([&] { return w.ran.size() >= 2; }));
  PumpUntil([] { return false; }, 20);
  EXPECT_EQ(w.ran, (QStringList{"FileSaveInputs", "FileLoadInputs"}));
  EXPECT_EQ(edit->text(), QStringLiteral("12"));
  plat::ResetGateForTests();
}

TEST(Menu, QuitIsEnabledEverywhereAndTakesTheQuitPathOnceHandlersHaveReturned) {
  int quits = 0;
  plat::SetQuitHook([&quits] { ++quits; });
  TestWindow dialog;
  dialog.hasEnabler = false;  // like the About box
  dialog.OpenActive();

  QTest::keyClick(&dialog, Qt::Key_Q, Qt::ControlModifier);
  EXPECT_EQ(quits, 0);  // queued, not run inside the key handling
  ASSERT_TRUE(PumpUntil([&] { return quits == 1; }));

  plat::SetQuitHook({});
  plat::ResetGateForTests();
}

TEST(Menu, TheInputWindowEnablesItsFileItemsHelpAboutAndQuitOnly) {
  plat::SoundRecorder sounds;
  plat::ScopedService<plat::SoundPlayer> s(sounds);
  Window1& input = Window1::instance();
  input.activateWindow();
  ASSERT_TRUE(PumpUntil([&input] { return input.isActiveWindow(); }));
  emit Menu::ToolsMenu().Popup()->aboutToShow();
  EXPECT_EQ(EnabledEntries(), (QStringList{"FileRandomPZ", "FileSaveInputs", "FileLoadInputs", "FileQuit",
                                           "HelpKeldraHelp", "AppleAboutKeldra"}));
  // The input window carries the shared menus in a bar of its own.
  ASSERT_NE(input.MenuBar(), nullptr);
  ASSERT_EQ(input.MenuBar()->actions().size(), 4);
  EXPECT_EQ(input.MenuBar()->actions()[0], Menu::FileMenu().Action());
  testsupport::CloseWindowsAndResetState();
}

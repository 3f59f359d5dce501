#include "app/Menu.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>
#include <QWindow>

#include <stdexcept>

#include "platform/EventPump.h"
#include "platform/Window.h"

namespace {

Menu* g_menu = nullptr;  // created at start-up, freed at finalisation

// The window whose handlers and enabling the menus serve: the active window
// when it is one of ours.
plat::Window* ActiveProgramWindow() {
  return qobject_cast<plat::Window*>(QApplication::activeWindow());
}

// "Cmd+R" -> Ctrl+R. Only "Cmd+" and one capital letter occur.
QKeySequence KeyOf(const QString& shortcut) {
  static const QString prefix = QStringLiteral("Cmd+");
  if (!shortcut.startsWith(prefix) || shortcut.size() != prefix.size() + 1) return {};
  const QChar letter = shortcut.at(prefix.size());
  if (letter < QLatin1Char('A') || letter > QLatin1Char('Z')) return {};
  return QKeySequence(QKeyCombination(Qt::ControlModifier, Qt::Key(Qt::Key_A + (letter.unicode() - 'A'))));
}

}  // namespace

// ---- items ----------------------------------------------------------------------

QKeySequence MenuItem::Key() const { return KeyOf(shortcut_); }

bool MenuItem::Enabled() const { return action_ && action_->isEnabled(); }

void MenuItem::SetEnabled(bool on) {
  if (action_) action_->setEnabled(on);
}

// ---- the bar --------------------------------------------------------------------

Menu& Menu::instance() {
  if (!g_menu) g_menu = new Menu();
  return *g_menu;
}

Menu* Menu::existing() { return g_menu; }

void Menu::Release() {
  delete g_menu;
  g_menu = nullptr;
}

Menu::Menu() {
  Untitled1();
  Untitled2();
  Untitled3();
  Untitled4();
  // Shortcuts are dispatched here, ahead of the focused control.
  qApp->installEventFilter(this);
  // Activation of a window is an enabling pass.
  connect(qApp, &QGuiApplication::focusWindowChanged, this, [this] { EnableMenuItems(); });
  // During long work Ctrl+Q quits at once, and the commands other than Quit
  // are disabled.
  plat::SetQuitKey(Item(QStringLiteral("FileQuit")).Key()[0]);
  plat::SetLongWorkHook([this](bool working) {
    if (working)
      DisableForWork();
    else
      EnableAfterWork();
  });
}

Menu::~Menu() {
  plat::SetLongWorkHook({});
  plat::SetQuitKey(QKeyCombination());
  if (qApp) qApp->removeEventFilter(this);
  for (QMenu* m : menus_) delete m;  // their actions are children of the menus
  menus_.clear();
}

MenuItem& Menu::AddTitle(const QString& name, const QString& text) {
  auto item = std::make_unique<MenuItem>();
  item->name_ = name;
  item->autoEnable_ = false;
  item->text_ = text;
  item->shortcut_ = QString();
  item->kind_ = MenuItem::Kind::Title;
  auto* popup = new QMenu(text);
  popup->setObjectName(name);
  menus_.push_back(popup);
  item->menu_ = popup;
  item->action_ = popup->menuAction();
  item->action_->setObjectName(name);
  connect(popup, &QMenu::aboutToShow, this, [this] { EnableMenuItems(); });
  items_.push_back(std::move(item));
  return *items_.back();
}

MenuItem& Menu::AddEntry(const QString& titleName, MenuItem::Kind kind, const QString& name,
                         const QString& text, const QString& shortcut, bool autoEnable) {
  auto item = std::make_unique<MenuItem>();
  item->name_ = name;
  item->autoEnable_ = autoEnable;
  item->text_ = text;
  item->kind_ = kind;
  if (kind != MenuItem::Kind::Separator) item->shortcut_ = shortcut;

  MenuItem& title = Item(titleName);  // the title is found among the bar's items by its name
  item->parent_ = &title;
  QMenu* popup = title.menu_;
  QAction* action = nullptr;
  if (kind == MenuItem::Kind::Separator) {
    action = popup->addSeparator();
  } else {
    action = popup->addAction(text);
    if (kind == MenuItem::Kind::Quit) action->setMenuRole(QAction::QuitRole);
    if (kind == MenuItem::Kind::ApplicationMenu) action->setMenuRole(QAction::AboutRole);
    const QKeySequence key = KeyOf(item->shortcut_);
    if (!key.isEmpty()) {
      // Shown in the menu; the key itself is dispatched by eventFilter, so the
      // shortcut acts only while the menu itself has the focus.
      action->setShortcut(key);
      action->setShortcutContext(Qt::WidgetShortcut);
    }
    MenuItem* raw = item.get();
    connect(action, &QAction::triggered, this, [this, raw] { Trigger(*raw); });
  }
  action->setObjectName(name);
  item->action_ = action;
  items_.push_back(std::move(item));
  return *items_.back();
}

void Menu::Untitled1() {
  const QString t = QStringLiteral("FileMenu");
  AddTitle(t, QStringLiteral("File"));
  AddEntry(t, MenuItem::Kind::Ordinary, QStringLiteral("FileRandomPZ"), QStringLiteral("Random PZ"), QStringLiteral("Cmd+R"), false);
  AddEntry(t, MenuItem::Kind::Ordinary, QStringLiteral("FileSaveInputs"), QStringLiteral("Save Inputs"), QStringLiteral("Cmd+Z"), false);
  AddEntry(t, MenuItem::Kind::Ordinary, QStringLiteral("FileLoadInputs"), QStringLiteral("Load Inputs"), QStringLiteral("Cmd+X"), false);
  AddEntry(t, MenuItem::Kind::Separator, QStringLiteral("FileDivider1"), QStringLiteral("-"), QString(), false);
  AddEntry(t, MenuItem::Kind::Ordinary, QStringLiteral("FileSavePlot"), QStringLiteral("Save Plot"), QStringLiteral("Cmd+S"), false);
  AddEntry(t, MenuItem::Kind::Ordinary, QStringLiteral("FilePrintPlot"), QStringLiteral("Print Plot"), QStringLiteral("Cmd+C"), false);
  AddEntry(t, MenuItem::Kind::Separator, QStringLiteral("FileDivider2"), QStringLiteral("-"), QString(), false);
  AddEntry(t, MenuItem::Kind::Quit, QStringLiteral("FileQuit"), QStringLiteral("Quit"), QStringLiteral("Cmd+Q"), true);
}

void Menu::Untitled2() {
  const QString t = QStringLiteral("ToolsMenu");
  AddTitle(t, QStringLiteral("Tools"));
  AddEntry(t, MenuItem::Kind::Ordinary, QStringLiteral("ToolsGainPoints"), QStringLiteral("Gain Points"), QStringLiteral("Cmd+P"), false);
  AddEntry(t, MenuItem::Kind::Ordinary, QStringLiteral("ToolsGainFlag"), QStringLiteral("Gain Flags"), QStringLiteral("Cmd+G"), false);
  AddEntry(t, MenuItem::Kind::Ordinary, QStringLiteral("ToolsDampingLines"), QStringLiteral("Damping Lines"), QStringLiteral("Cmd+L"), false);
  AddEntry(t, MenuItem::Kind::Ordinary, QStringLiteral("ToolsTransientResponse"), QStringLiteral("Transient Response"), QStringLiteral("Cmd+T"), false);
  AddEntry(t, MenuItem::Kind::Ordinary, QStringLiteral("ToolsFrequencyResponse"), QStringLiteral("Frequency Response"), QStringLiteral("Cmd+F"), false);
  AddEntry(t, MenuItem::Kind::Separator, QStringLiteral("ToolsDivider1"), QStringLiteral("-"), QString(), false);
  AddEntry(t, MenuItem::Kind::Ordinary, QStringLiteral("ToolsWipeTools"), QStringLiteral("Wipe Tools"), QStringLiteral("Cmd+W"), false);
}

void Menu::Untitled3() {
  const QString t = QStringLiteral("DrawPZMenu");
  AddTitle(t, QStringLiteral("DrawPZ"));
  AddEntry(t, MenuItem::Kind::Ordinary, QStringLiteral("DrawPZAddPZ"), QStringLiteral("Add PZ"), QStringLiteral("Cmd+A"), false);
  AddEntry(t, MenuItem::Kind::Ordinary, QStringLiteral("DrawPZDeletePZ"), QStringLiteral("Delete PZ"), QStringLiteral("Cmd+D"), false);
  AddEntry(t, MenuItem::Kind::Ordinary, QStringLiteral("DrawPZMovePZ"), QStringLiteral("Move PZ"), QStringLiteral("Cmd+M"), false);
  AddEntry(t, MenuItem::Kind::Separator, QStringLiteral("DrawPZDivider1"), QStringLiteral("-"), QString(), false);
  AddEntry(t, MenuItem::Kind::Ordinary, QStringLiteral("DrawPZOriginalPZ"), QStringLiteral("Original PZ"), QStringLiteral("Cmd+O"), false);
}

void Menu::Untitled4() {
  const QString t = QStringLiteral("Help");
  AddTitle(t, QStringLiteral("Help"));
  AddEntry(t, MenuItem::Kind::Ordinary, QStringLiteral("HelpKeldraHelp"), QStringLiteral("KeldraHelp"), QString(), false);
  AddEntry(t, MenuItem::Kind::ApplicationMenu, QStringLiteral("AppleAboutKeldra"), QStringLiteral("About Keldra"), QString(), false);
}

QMenuBar* Menu::CreateBar() const {
  auto* bar = new QMenuBar();
  bar->setNativeMenuBar(false);
  for (QMenu* m : menus_) bar->addMenu(m);
  return bar;
}

MenuItem* Menu::Find(const QString& name) const {
  for (const auto& item : items_)
    if (item->name_ == name) return item.get();
  return nullptr;
}

MenuItem& Menu::Item(const QString& name) const {
  if (MenuItem* item = Find(name)) return *item;
  throw std::out_of_range("Menu: no item named " + name.toStdString());
}

void Menu::EnableMenuItems() {
  if (plat::InLongWork()) {
    // Only Quit while the work runs; the pass is made when it has ended.
    DisableForWork();
    passAfterWork_ = true;
    return;
  }
  for (const auto& item : items_) {
    switch (item->kind_) {
      case MenuItem::Kind::Title:
        item->SetEnabled(true);  // a menu can always be opened to look at its items
        break;
      case MenuItem::Kind::Separator:
        break;
      default:
        item->SetEnabled(item->autoEnable_);
    }
  }
  if (plat::Window* w = ActiveProgramWindow()) w->Event_EnableMenuItems();
}

void Menu::DisableForWork() {
  if (disabledForWork_) return;
  disabledForWork_ = true;
  passAfterWork_ = false;
  enabledBeforeWork_.clear();
  for (const auto& item : items_) {
    if (item->kind_ == MenuItem::Kind::Title || item->kind_ == MenuItem::Kind::Separator) continue;
    enabledBeforeWork_.push_back(item->Enabled());
    if (item->kind_ != MenuItem::Kind::Quit) item->SetEnabled(false);
  }
}

void Menu::EnableAfterWork() {
  if (!disabledForWork_) return;
  disabledForWork_ = false;
  std::size_t i = 0;
  for (const auto& item : items_) {
    if (item->kind_ == MenuItem::Kind::Title || item->kind_ == MenuItem::Kind::Separator) continue;
    item->SetEnabled(enabledBeforeWork_[i++]);
  }
  enabledBeforeWork_.clear();
  if (passAfterWork_) {
    passAfterWork_ = false;
    EnableMenuItems();
  }
}

void Menu::Trigger(MenuItem& item) {
  if (!item.Enabled()) return;
  plat::Window* w = ActiveProgramWindow();
  const QString name = item.name_;
  if (w && w->HasMenuHandler(name)) {
    w->PostMenuHandler(name);  // queued behind held input, run inside a handler scope
    return;
  }
  if (item.kind_ == MenuItem::Kind::Quit) plat::RequestQuit();
}

bool Menu::Choose(const QString& name) {
  MenuItem* item = Find(name);
  if (!item || item->kind_ == MenuItem::Kind::Title || item->kind_ == MenuItem::Kind::Separator)
    return false;
  EnableMenuItems();
  if (!item->Enabled()) return false;
  Trigger(*item);
  return true;
}

MenuItem* Menu::ItemForKey(int key, Qt::KeyboardModifiers modifiers) const {
  // Ctrl and a letter, nothing else (Shift, Alt and Meta make other keys).
  const Qt::KeyboardModifiers mods = modifiers & ~Qt::KeypadModifier;
  if (mods != Qt::ControlModifier) return nullptr;
  if (key < Qt::Key_A || key > Qt::Key_Z) return nullptr;
  const QKeySequence wanted(QKeyCombination(Qt::ControlModifier, Qt::Key(key)));
  for (const auto& item : items_) {
    if (item->kind_ == MenuItem::Kind::Title || item->kind_ == MenuItem::Kind::Separator) continue;
    if (!item->shortcut_.isEmpty() && item->Key() == wanted) return item.get();
  }
  return nullptr;
}

bool Menu::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress) return false;
  if (!watched->isWidgetType()) return false;
  // While a handler runs the input gate holds keys; let it see them.
  if (plat::InHandler()) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  MenuItem* item = ItemForKey(key->key(), key->modifiers());
  if (!item) return false;
  // Only in our own windows: a message or file dialog keeps its keys.
  auto* widget = static_cast<QWidget*>(watched);
  QWidget* top = widget->window();
  if (!qobject_cast<plat::Window*>(top) || top != QApplication::activeWindow()) return false;
  if (type == QEvent::ShortcutOverride) {
    // Claim the key from the focused control's own editing shortcuts; the key
    // press that follows comes here.
    event->accept();
    return true;
  }
  // Accept the key as well as filtering it: a key press that arrives here not
  // accepted (a replayed one, say) would otherwise be offered to every parent
  // widget in turn, each pass through here running the item again.
  key->accept();
  if (key->isAutoRepeat()) return true;
  EnableMenuItems();
  Trigger(*item);
  return true;
}

MenuItem& FileQuit() { return Menu::instance().Item(QStringLiteral("FileQuit")); }

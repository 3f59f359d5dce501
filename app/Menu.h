// The program's one menu bar: File, Tools, DrawPZ and Help.
//
// The items are built once (Menu::instance()) and shared: each of the input,
// plot and Polynomial windows shows them in a menu bar of its own made by
// CreateBar() (Qt gives a menu bar widget one window only); the Gain Flags
// dialog, the About box and the help viewer show none.
//
// The bar does nothing itself when an item is chosen. Every item has a name;
// a window binds its handlers to item names (plat::Window::AddMenuHandler) and
// enables the items that apply in its Event_EnableMenuItems. Enabling passes
// run before a menu opens, when a window becomes active, before a shortcut is
// dispatched and whenever code calls EnableMenuItems(): every item is first
// disabled (Quit, whose AutoEnable is on, enabled), then the active window's
// Event_EnableMenuItems runs. Choosing an enabled item, or typing its
// shortcut, queues the handler the active window bound to the item's name, so
// that handlers that yield never run inside Qt's menu handling. Quit without
// a handler takes the program's Quit path.
//
// Shortcuts are Ctrl + one capital letter. They are handled before the
// focused control sees the key, so Ctrl+Z and Ctrl+X run Save Inputs and Load
// Inputs even while a line edit has the focus.
//
// While long work runs (plat::LongWork) the menus open but every entry other
// than Quit is disabled, so that no other command starts inside the work;
// Quit, and Ctrl+Q (which the input gate does not hold back during the work),
// ask for the quit, which stops the work at its next yield. An enabling pass asked for during
// the work is made when the work ends; without one, each entry is given back
// the state it had before the work.
#pragma once

#include <QKeySequence>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;
class Menu;

/// One item of the menu bar: a title, an entry or a separator.
class MenuItem {
 public:
  enum class Kind {
    Title,            ///< a menu's title item
    Ordinary,         ///< an ordinary entry
    Separator,        ///< caption "-": a separator line
    Quit,             ///< the Quit entry: choosing it quits the program
    ApplicationMenu,  ///< the About entry (shown as the Help menu's last entry)
  };

  const QString& Name() const { return name_; }
  /// The caption, as built ("-" for a separator).
  const QString& Text() const { return text_; }
  /// "Cmd+<letter>" as built, or empty (Cmd is the Ctrl key here).
  const QString& KeyboardShortcut() const { return shortcut_; }
  bool AutoEnable() const { return autoEnable_; }
  Kind ItemKind() const { return kind_; }
  /// The title item this entry belongs to (null for a title).
  MenuItem* Parent() const { return parent_; }
  /// The key of the shortcut (empty when there is none).
  QKeySequence Key() const;

  bool Enabled() const;
  /// Enables the item (what an enabling handler calls).
  void Enable() { SetEnabled(true); }
  void SetEnabled(bool on);

  /// The Qt action that stands for the item in every menu bar.
  QAction* Action() const { return action_; }
  /// For a title: its menu.
  QMenu* Popup() const { return menu_; }

 private:
  friend class ::Menu;
  QString name_, text_, shortcut_;
  Kind kind_ = Kind::Ordinary;
  bool autoEnable_ = false;
  MenuItem* parent_ = nullptr;
  QAction* action_ = nullptr;
  QMenu* menu_ = nullptr;
};

class Menu : public QObject {
  Q_OBJECT

 public:
  /// The menu bar, built on the first call; every later call returns it.
  static Menu& instance();
  /// The menu bar, or null before the first call and after Release().
  static Menu* existing();
  /// Frees the menu bar (finalisation).
  static void Release();

  ~Menu() override;

  /// A new menu bar widget showing the four menus, for a window to own
  /// (plat::Window::SetMenuBar).
  QMenuBar* CreateBar() const;

  /// Every item in build order (titles, entries and separators).
  const std::vector<std::unique_ptr<MenuItem>>& Items() const { return items_; }
  /// The item named `name`; throws std::out_of_range for an unknown name.
  MenuItem& Item(const QString& name) const;
  /// The item named `name`, or null.
  MenuItem* Find(const QString& name) const;

  /// An enabling pass for the active window (see above).
  void EnableMenuItems();

  /// Chooses item `name` as a click would: when it is enabled, queues the
  /// handler that the active window bound to it (Quit without one quits).
  /// Returns false for a disabled item, a title or a separator.
  bool Choose(const QString& name);

  // Item accessors, named like the items.
  static MenuItem& FileMenu() { return instance().Item(QStringLiteral("FileMenu")); }
  static MenuItem& FileRandomPZ() { return instance().Item(QStringLiteral("FileRandomPZ")); }
  static MenuItem& FileSaveInputs() { return instance().Item(QStringLiteral("FileSaveInputs")); }
  static MenuItem& FileLoadInputs() { return instance().Item(QStringLiteral("FileLoadInputs")); }
  static MenuItem& FileSavePlot() { return instance().Item(QStringLiteral("FileSavePlot")); }
  static MenuItem& FilePrintPlot() { return instance().Item(QStringLiteral("FilePrintPlot")); }
  static MenuItem& FileQuit() { return instance().Item(QStringLiteral("FileQuit")); }
  static MenuItem& ToolsMenu() { return instance().Item(QStringLiteral("ToolsMenu")); }
  static MenuItem& DrawPZMenu() { return instance().Item(QStringLiteral("DrawPZMenu")); }
  static MenuItem& Help() { return instance().Item(QStringLiteral("Help")); }
  static MenuItem& ToolsGainPoints() { return instance().Item(QStringLiteral("ToolsGainPoints")); }
  static MenuItem& ToolsGainFlag() { return instance().Item(QStringLiteral("ToolsGainFlag")); }
  static MenuItem& ToolsDampingLines() { return instance().Item(QStringLiteral("ToolsDampingLines")); }
  static MenuItem& ToolsTransientResponse() { return instance().Item(QStringLiteral("ToolsTransientResponse")); }
  static MenuItem& ToolsFrequencyResponse() { return instance().Item(QStringLiteral("ToolsFrequencyResponse")); }
  static MenuItem& ToolsWipeTools() { return instance().Item(QStringLiteral("ToolsWipeTools")); }
  static MenuItem& DrawPZAddPZ() { return instance().Item(QStringLiteral("DrawPZAddPZ")); }
  static MenuItem& DrawPZDeletePZ() { return instance().Item(QStringLiteral("DrawPZDeletePZ")); }
  static MenuItem& DrawPZMovePZ() { return instance().Item(QStringLiteral("DrawPZMovePZ")); }
  static MenuItem& DrawPZOriginalPZ() { return instance().Item(QStringLiteral("DrawPZOriginalPZ")); }
  static MenuItem& HelpKeldraHelp() { return instance().Item(QStringLiteral("HelpKeldraHelp")); }
  static MenuItem& AppleAboutKeldra() { return instance().Item(QStringLiteral("AppleAboutKeldra")); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Menu();
  // Build steps, one per menu, called by the constructor in this order.
  void Untitled1();  // File
  void Untitled2();  // Tools
  void Untitled3();  // DrawPZ
  void Untitled4();  // Help

  MenuItem& AddTitle(const QString& name, const QString& text);
  MenuItem& AddEntry(const QString& titleName, MenuItem::Kind kind, const QString& name,
                     const QString& text, const QString& shortcut, bool autoEnable);
  void Trigger(MenuItem& item);
  MenuItem* ItemForKey(int key, Qt::KeyboardModifiers modifiers) const;
  // Long work: every entry but Quit disabled, and given back afterwards.
  void DisableForWork();
  void EnableAfterWork();

  std::vector<std::unique_ptr<MenuItem>> items_;
  std::vector<QMenu*> menus_;  // owned (menus have no Qt parent)
  bool disabledForWork_ = false;
  bool passAfterWork_ = false;           // an enabling pass was asked for during the work
  std::vector<bool> enabledBeforeWork_;  // each entry's state, in build order
};

/// The application's accessor of its Quit item (the help viewer enables Quit
/// through it).
MenuItem& FileQuit();

// The base of every window of the program.
//
// A window has an optional menu bar on top and below it a form area of the
// window's own coordinates (pixels, origin at the form's top left), where the
// controls are placed at absolute positions as children of Form(). The form
// shows one window-sized retained image: code draws on it through Graphics()
// (and the canvases draw on regions of the same image); paintEvent only copies
// it. What those surfaces draw is marked in the window's DirtyArea and reaches
// the screen through the event pump (platform/DirtyArea.h). Handlers are virtual functions named after the window events they answer (Event_KeyDown, Plane_MouseDown); the
// window runs every one of them inside a plat::HandlerScope, so a handler
// that yields is never re-entered and input that arrives meanwhile waits for
// it. Paint handlers, resize handlers and activation handlers always run from
// a queued request (plat::Post), never inside Qt's own event handling.
#pragma once

#include <QColor>
#include <QHash>
#include <QImage>
#include <QString>
#include <QWidget>
#include <functional>

#include "platform/DirtyArea.h"
#include "platform/Surface.h"

class QMenuBar;

namespace plat {

class Canvas;

class Window : public QWidget {
  Q_OBJECT

 public:
  explicit Window(QWidget* parent = nullptr);
  ~Window() override;

  // ---- form and frame ----
  /// Parent for the window's controls; its coordinates are window coordinates.
  QWidget* Form() const { return form_; }
  /// Places a menu bar above the form (the window takes ownership; nullptr
  /// removes and deletes the present one).
  void SetMenuBar(QMenuBar* bar);
  QMenuBar* MenuBar() const { return menuBar_; }
  /// Size of the form area (the window's content below the menu bar).
  void SetFormSize(int width, int height);
  int Width() const { return image_.width(); }
  int Height() const { return image_.height(); }
  /// Screen position of the form's top left corner.
  int Left() const;
  int Top() const;
  void SetLeftTop(int left, int top);
  void SetResizable(bool on);
  bool Resizable() const { return resizable_; }
  /// Limits of the form size while resizable.
  void SetMinFormSize(int width, int height);
  void SetMaxFormSize(int width, int height);
  /// The limits as last set (the maximum is QWIDGETSIZE_MAX wide and high
  /// until one is set).
  QSize MinFormSize() const { return minForm_; }
  QSize MaxFormSize() const { return maxForm_; }
  void SetBoxes(bool closeBox, bool minimizeBox, bool maximizeBox);
  void SetTitle(const QString& title) { setWindowTitle(title); }
  QString Title() const { return windowTitle(); }
  QColor BackColor() const { return backColor_; }
  /// Sets the background colour (fills the retained image with it).
  void SetBackColor(const QColor& c);

  // ---- drawing ----
  /// Drawing surface over the whole retained image.
  Surface& Graphics() { return graphics_; }
  QImage& RetainedImage() { return image_; }
  /// Queues the paint handlers: Event_Paint, then the Paint of each canvas.
  void Refresh();
  /// Copies the retained image to the screen now, with whatever any window
  /// has drawn and not yet shown.
  void UpdateNow();

  // ---- life ----
  /// Opens the window the first time (Event_Open), shows and raises it, and
  /// queues its first paint.
  void Show();
  /// Shows the window application-modal and returns when it has closed.
  void ShowModal();
  /// Shows the window as a sheet of `parent`: modal to that window only.
  void ShowWithin(Window* parent);
  /// Closes the window from code: Event_Close, hidden, gone for its accessor,
  /// deleted later (never while one of its handlers runs).
  void Close();
  bool IsClosed() const { return closed_; }
  bool IsOpen() const { return opened_ && !closed_; }
  /// Called once when the window closes or is destroyed (the single-instance
  /// accessor forgets the window through it).
  void SetGoneHook(std::function<void()> hook) { goneHook_ = std::move(hook); }

  /// The pointer position in window coordinates, as last seen by the window.
  int MouseX() const { return mouseX_; }
  int MouseY() const { return mouseY_; }
  /// True during a press on the form made with the right button or with
  /// Control held (read it in Event_MouseDown); false again after release.
  bool ContextualClick() const { return contextual_; }

  // ---- menus ----
  /// Binds a menu item (by item name, e.g. "FileSaveInputs") to a handler.
  void AddMenuHandler(const QString& item, std::function<bool()> handler);
  bool HasMenuHandler(const QString& item) const;
  /// Runs the bound handler now inside a HandlerScope; false if none is bound.
  bool RunMenuHandler(const QString& item);
  /// Queues the bound handler behind held input (what a menu trigger does).
  void PostMenuHandler(const QString& item);
  /// Enables the menu items this window serves (the menu bar calls it).
  virtual void Event_EnableMenuItems() {}

  /// The canvases of this window, in creation order.
  const QList<Canvas*>& Canvases() const { return canvases_; }

 signals:
  /// Emitted once when the window closes.
  void WindowClosed();

 protected:
  virtual void Event_Open() {}
  virtual void Event_Close() {}
  /// Return true to refuse a close asked for by the user.
  virtual bool Event_CancelClose() { return false; }
  virtual void Event_Activate() {}
  virtual void Event_Deactivate() {}
  virtual void Event_Resized() {}
  virtual void Event_Paint(Surface& g) { (void)g; }
  /// `key` is the key's text: "\b" Backspace, "\x7f" forward Delete, "\x1b"
  /// Esc, "\r" Return, "\x03" Enter, "\t" Tab, chr(28)..chr(31) for the arrows
  /// Left, Right, Up, Down. Return true when handled.
  virtual bool Event_KeyDown(const QString& key) { (void)key; return false; }
  virtual bool Event_KeyUp(const QString& key) { (void)key; return false; }
  /// Return true to receive the drag and the release of this press.
  virtual bool Event_MouseDown(int x, int y) { (void)x; (void)y; return false; }
  virtual void Event_MouseDrag(int x, int y) { (void)x; (void)y; }
  virtual void Event_MouseUp(int x, int y) { (void)x; (void)y; }
  virtual void Event_MouseMove(int x, int y) { (void)x; (void)y; }
  virtual void Event_MouseEnter() {}
  virtual void Event_MouseExit() {}

  // Qt side (not handlers)
  bool event(QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;

 private:
  friend class Canvas;
  friend class FormArea;
  void LayOut();
  void FormResized(int w, int h);
  void RunPaintHandlers();
  void Gone();
  void ApplyLimits();
  void FormMouse(QEvent* e);

  // The drawn and not yet shown part of the image; the form repaints it, and
  // with it the canvases that lie over it.
  class ScreenArea : public DirtyArea {
   public:
    explicit ScreenArea(Window* w) : win_(w) {}

   protected:
    void Show(const QRect& area, bool now) override;

   private:
    Window* win_;
  };

  QWidget* form_ = nullptr;
  QMenuBar* menuBar_ = nullptr;
  QImage image_;
  ScreenArea dirty_{this};
  Surface graphics_;
  QColor backColor_{255, 255, 255};
  bool resizable_ = false;
  QSize minForm_{1, 1};
  QSize maxForm_{QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
  bool opened_ = false;
  bool closed_ = false;
  bool tracking_ = false;  ///< the current press is reported to the window
  bool contextual_ = false;
  int mouseX_ = 0;
  int mouseY_ = 0;
  std::function<void()> goneHook_;
  QHash<QString, std::function<bool()>> menuHandlers_;
  QList<Canvas*> canvases_;
  char paintKey_ = 0, resizeKey_ = 0;
};

/// Text a key handler receives for a Qt key event (see Event_KeyDown).
QString KeyText(int qtKey, const QString& text);

}  // namespace plat

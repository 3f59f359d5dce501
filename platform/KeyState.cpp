#include "platform/KeyState.h"

#include <QGuiApplication>
#include <QStyleHints>
#include <array>

#if defined(KELDRA_HAVE_X11)
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#endif

namespace plat {

namespace {

struct State {
  std::array<bool, 128> keys{};
  bool mouse = false;
  bool capsTracked = false;
  bool forceTracked = false;
  std::function<int(quint32)> keyMap;  // a test's map of held keys
};

State& S() {
  static State s;
  return s;
}

#if defined(KELDRA_HAVE_X11)
// The X display the application runs on, or nullptr.
Display* X11Display() {
  if (qGuiApp == nullptr || QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 == nullptr ? nullptr : x11->display();
}

// The Caps Lock indicator of the X display, or -1 when there is none.
int X11CapsLock() {
  Display* display = X11Display();
  if (display == nullptr) return -1;
  unsigned int state = 0;
  if (XkbGetIndicatorState(display, XkbUseCoreKbd, &state) != Success) return -1;
  return (state & 1u) != 0 ? 1 : 0;
}
#endif

// Whether the window system has the key with this native code down now (1)
// or up (0); -1 when it cannot say. The X server answers after sending every
// event it made before the question, so a repeat's press has been made by the
// time the server is asked about its release.
int HeldInWindowSystem(quint32 nativeKey) {
  if (S().keyMap) return S().keyMap(nativeKey);
#if defined(KELDRA_HAVE_X11)
  Display* display = X11Display();
  if (display == nullptr || nativeKey < 8 || nativeKey > 255) return -1;
  char keys[32] = {};
  XQueryKeymap(display, keys);
  return (static_cast<unsigned char>(keys[nativeKey / 8]) >> (nativeKey % 8)) & 1u;
#else
  return -1;
#endif
}

}  // namespace

bool KeyState::isDown(int code) {
  if (code == vk::CapsLock) {
#if defined(KELDRA_HAVE_X11)
    if (!S().forceTracked) {
      const int x = X11CapsLock();
      if (x >= 0) return x == 1;
    }
#endif
    return S().capsTracked;
  }
  if (code < 0 || code >= static_cast<int>(S().keys.size())) return false;
  return S().keys[static_cast<size_t>(code)];
}

bool KeyState::MouseDown() { return S().mouse; }

KeyRepeat KeyState::AutoRepeat() {
  int rate = 0;
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr)
    rate = QGuiApplication::styleHints()->keyboardAutoRepeatRate();
  if (rate <= 0) rate = 30;
  return KeyRepeat{500e3, 1e6 / rate};
}

int KeyState::CodeForQtKey(int qtKey) {
  switch (qtKey) {
    case Qt::Key_A: return vk::A;
    case Qt::Key_S: return vk::S;
    case Qt::Key_Z: return vk::Z;
    case Qt::Key_I: return vk::I;
    case Qt::Key_P: return vk::P;
    case Qt::Key_Backspace: return vk::Backspace;
    case Qt::Key_Escape: return vk::Esc;
    case Qt::Key_Shift: return vk::Shift;
    case Qt::Key_Control: return vk::Control;
    case Qt::Key_CapsLock: return vk::CapsLock;
    case Qt::Key_Delete: return vk::ForwardDelete;
    case Qt::Key_Left: return vk::Left;
    case Qt::Key_Right: return vk::Right;
    case Qt::Key_Down: return vk::Down;
    case Qt::Key_Up: return vk::Up;
    default: return -1;
  }
}

void KeyState::SetDown(int code, bool down) {
  if (code == vk::CapsLock) {
    S().capsTracked = down;
    return;
  }
  if (code < 0 || code >= static_cast<int>(S().keys.size())) return;
  S().keys[static_cast<size_t>(code)] = down;
}

void KeyState::SetMouseDown(bool down) { S().mouse = down; }

void KeyState::ReleaseAll() {
  S().keys.fill(false);
  S().mouse = false;
}

void KeyState::OnQtKey(int qtKey, Qt::KeyboardModifiers mods, bool press, quint32 nativeKey) {
  if (qtKey == Qt::Key_CapsLock) {
    if (press) S().capsTracked = !S().capsTracked;
    return;
  }
  const int code = CodeForQtKey(qtKey);
  // A release of a key the window system still has down is the first half
  // of a repeat: its press is on its way, and the key stays down meanwhile.
  const bool repeatsRelease = !press && nativeKey != 0 && code >= 0 && HeldInWindowSystem(nativeKey) == 1;
  if (code >= 0 && !repeatsRelease) SetDown(code, press);
  // The modifier keys themselves report the state before the change.
  if (qtKey != Qt::Key_Shift && qtKey != Qt::Key_Control) OnModifiers(mods);
}

void KeyState::OnModifiers(Qt::KeyboardModifiers mods) {
  SetDown(vk::Shift, mods.testFlag(Qt::ShiftModifier));
  SetDown(vk::Control, mods.testFlag(Qt::ControlModifier));
}

void KeyState::UseTrackedCapsLock(bool on) { S().forceTracked = on; }

void KeyState::UseKeyMap(std::function<int(quint32)> down) { S().keyMap = std::move(down); }

}  // namespace plat

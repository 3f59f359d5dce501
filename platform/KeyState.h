// The physical state of keys and of the mouse button.
//
// Handlers that act while a key is held, or wait for a release, read the key
// state at the moment of the test by the virtual key codes below. The state is
// fed by the input gate from every press and release the program receives,
// even while that input itself is held back for its handler; everything counts
// as released when a window loses focus or closes. Tests set states directly.
//
// An X server repeats a held key as a release and a press with one timestamp,
// and the toolkit marks the pair as a repeat only when it already has the
// press in hand as it reads the release; the rest arrive as a real release
// and a real press. A release is therefore checked against the server's own
// map of the keys that are down: while the server has the key down, the
// release is the first half of a repeat and the key stays down; a real
// release finds it up there and the key is up at once.
#pragma once

#include <Qt>
#include <QtGlobal>
#include <functional>

namespace plat {

/// Virtual key codes read by the program.
namespace vk {
inline constexpr int A = 0x00;
inline constexpr int S = 0x01;
inline constexpr int Z = 0x06;
inline constexpr int I = 0x22;
inline constexpr int P = 0x23;
inline constexpr int Backspace = 0x33;  ///< Backspace
inline constexpr int Esc = 0x35;
inline constexpr int Shift = 0x38;
inline constexpr int CapsLock = 0x39;
inline constexpr int Control = 0x3B;
inline constexpr int ForwardDelete = 0x75;
inline constexpr int Left = 0x7B;
inline constexpr int Right = 0x7C;
inline constexpr int Down = 0x7D;
inline constexpr int Up = 0x7E;
}  // namespace vk

/// How a held key repeats: the first repeat comes `delayMicros` after the
/// press, the next ones `intervalMicros` apart.
struct KeyRepeat {
  double delayMicros;
  double intervalMicros;
};

class KeyState {
 public:
  /// True while the key with this virtual code is held. For vk::CapsLock,
  /// true while Caps Lock is on (read from the X11 indicator where there is
  /// an X display, else the tracked lock state).
  static bool isDown(int code);
  static bool ShiftDown() { return isDown(vk::Shift); }
  static bool ControlDown() { return isDown(vk::Control); }
  static bool CapsLockOn() { return isDown(vk::CapsLock); }
  static bool MouseDown();

  /// The pacing of a held key's repeats: the platform's repeat rate (30 a
  /// second where it gives none) after a delay of 500 ms, since the toolkit
  /// reports no repeat delay.
  static KeyRepeat AutoRepeat();

  /// The virtual code for a Qt key (Qt::Key_Left -> vk::Left ...), or -1.
  static int CodeForQtKey(int qtKey);

  // ---- feeding (input gate) and injection (tests) ----
  static void SetDown(int code, bool down);
  static void SetMouseDown(bool down);
  /// Releases every key and the mouse button (Caps Lock's lock stays).
  static void ReleaseAll();
  /// Records a physical press or release of a Qt key (with its modifiers).
  /// `nativeKey` is the window system's code for the key (the X keycode), 0
  /// when there is none; a release of a key the window system still has down
  /// leaves it down.
  static void OnQtKey(int qtKey, Qt::KeyboardModifiers mods, bool press, quint32 nativeKey = 0);
  /// Records the modifier state carried by any input event.
  static void OnModifiers(Qt::KeyboardModifiers mods);
  /// Ignore the X11 Caps Lock indicator (tests).
  static void UseTrackedCapsLock(bool on);
  /// Replaces the window system's map of held keys (tests): `down` tells
  /// whether the key with a native code is down there now (1), up (0), or
  /// that it cannot say (-1). An empty function restores the X server's map.
  static void UseKeyMap(std::function<int(quint32 nativeKey)> down);
};

}  // namespace plat

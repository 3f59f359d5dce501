// The keyboard as an X server presents it: a map of the keys that are down
// (installed as the key state's map for the lifetime of the object), and key
// events carrying the key's X keycode and the server's timestamp, none marked
// as a repeat. A held key repeats as a release and a press with one timestamp
// while the key stays down in the map.
#pragma once

#include <QCoreApplication>
#include <QKeyEvent>
#include <set>

#include "platform/KeyState.h"

namespace testsupport {

/// X keycode of the Down arrow on the usual PC keyboard map.
inline constexpr quint32 kXKeycodeDown = 116;

class ServerKeys {
 public:
  ServerKeys() {
    plat::KeyState::UseKeyMap([this](quint32 k) { return held_.count(k) != 0 ? 1 : 0; });
  }
  ~ServerKeys() { plat::KeyState::UseKeyMap({}); }
  ServerKeys(const ServerKeys&) = delete;
  ServerKeys& operator=(const ServerKeys&) = delete;

  /// The key goes down on the server and its press is sent.
  void Press(QObject* to, Qt::Key key, quint32 keycode, quint64 time) {
    held_.insert(keycode);
    Send(to, QEvent::KeyPress, key, keycode, time);
  }
  /// The key goes up on the server and its release is sent.
  void Release(QObject* to, Qt::Key key, quint32 keycode, quint64 time) {
    held_.erase(keycode);
    Send(to, QEvent::KeyRelease, key, keycode, time);
  }
  /// One half of a repeat of a held key: the key stays down on the server.
  static void Send(QObject* to, QEvent::Type type, Qt::Key key, quint32 keycode, quint64 time) {
    QKeyEvent e(type, key, Qt::NoModifier, keycode, 0, 0);
    e.setTimestamp(time);
    QCoreApplication::sendEvent(to, &e);
  }

 private:
  std::set<quint32> held_;
};

}  // namespace testsupport

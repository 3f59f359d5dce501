// One expiry of a running QTimer, delivered as the event loop delivers it once
// the interval has passed: a test ticks a window's timer without waiting for it.
#pragma once

#include <QCoreApplication>
#include <QTimer>
#include <QTimerEvent>

namespace testsupport {

/// Sends `timer` the event of its own running timer, so its timeout handlers
/// run once, now. A stopped timer has no event to send and does nothing.
inline void TimerTick(QTimer* timer) {
  if (!timer->isActive()) return;
  QTimerEvent tick(timer->timerId());
  QCoreApplication::sendEvent(timer, &tick);
}

}  // namespace testsupport

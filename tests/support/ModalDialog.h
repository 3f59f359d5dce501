// Acting inside a real modal dialog: the code under test runs the dialog in
// an event loop of its own, and a test reaches the dialog from that loop.
#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <utility>

namespace testsupport {

/// Runs `act` once, on the first modal widget that is up and visible. A timer
/// of no interval polls for it on every pass of the event loop, the dialog's
/// own loop included, and stops once it has acted. It reads no clock and
/// bounds nothing: without a dialog it polls on, and a dialog that `act`
/// leaves open stays open (the test program's time limit ends such a test).
inline void WhenModalShows(std::function<void(QWidget*)> act) {
  auto* poll = new QTimer;
  poll->setInterval(0);
  QObject::connect(poll, &QTimer::timeout, [poll, act = std::move(act)] {
    if (QWidget* w = QApplication::activeModalWidget(); w && w->isVisible()) {
      poll->stop();
      poll->deleteLater();
      act(w);
    }
  });
  poll->start();
}

}  // namespace testsupport

// Driving a window's fields as a user does: typing one key at a time and
// running the queued work after each, so input that arrives while work is
// queued waits for it as it does in the program.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QString>
#include <QTest>
#include <QWidget>

namespace typing {

/// Runs queued work (paint requests, deferred deletes) until none is left.
inline void Pump() {
  for (int i = 0; i < 6; ++i) {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

/// Types keys into a field one by one, running queued work after each.
inline void Keys(QWidget* field, const QString& keys) {
  for (QChar ch : keys) {
    QTest::keyClicks(field, QString(ch));
    Pump();
  }
}

/// Gives a field the focus and types keys at its end.
inline void Type(QLineEdit* field, const QString& keys) {
  field->setFocus(Qt::MouseFocusReason);
  field->end(false);
  Keys(field, keys);
}

}  // namespace typing

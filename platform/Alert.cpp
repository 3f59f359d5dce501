#include "platform/Alert.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

#include "platform/Sound.h"

namespace plat {

namespace {

std::function<Sound*()>& alertSoundProvider() {
  static std::function<Sound*()> provider;
  return provider;
}

// A QMessageBox with the one action button, modal within the given window.
// The box is a child of that window only while it is open; a QPointer guards
// it, so a window destroyed while the box waits takes the box with it and
// this call still returns safely.
class RealMessageDialogs : public MessageDialogs {
 public:
  QString show(QWidget* within, const QString& message, const QString& explanation,
               const QString& actionCaption) override {
    QPointer<QMessageBox> box = new QMessageBox(within);
    box->setIcon(QMessageBox::Warning);
    box->setWindowTitle(QGuiApplication::applicationDisplayName());
    box->setTextFormat(Qt::PlainText);
    box->setText(message);
    if (!explanation.isEmpty()) box->setInformativeText(explanation);
    QPushButton* ok = box->addButton(actionCaption, QMessageBox::AcceptRole);
    box->setDefaultButton(ok);
    box->setEscapeButton(ok);
    box->setWindowModality(within ? Qt::WindowModal : Qt::ApplicationModal);
    box->exec();
    QString pressed = actionCaption;  // the only way to close it
    if (box) {
      if (QAbstractButton* b = box->clickedButton()) pressed = b->text();
      delete box.data();
    }
    return pressed;
  }
};

}  // namespace

template <>
MessageDialogs& Service<MessageDialogs>::real() {
  static RealMessageDialogs dialogs;
  return dialogs;
}

void SetAlertSoundProvider(std::function<Sound*()> provider) {
  alertSoundProvider() = std::move(provider);
}

AlertResult Alert(QWidget* within, const QString& message, const QString& explanation) {
  if (const auto& provider = alertSoundProvider()) {
    if (Sound* s = provider()) s->Play();
  }
  AlertResult r;
  r.message = message;
  r.explanation = explanation;
  r.actionCaption = QStringLiteral("OK");
  r.within = within;
  r.pressedCaption = messageDialogs().show(within, message, explanation, r.actionCaption);
  return r;
}

}  // namespace plat

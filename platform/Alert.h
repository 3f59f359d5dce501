// The program's one message dialog.
//
// Every warning and error goes through plat::Alert: it plays the alert sound
// (Sound5), then shows a dialog with a message, an explanation (may be empty)
// and one button "OK", modal within the given window, and returns when the
// user has pressed OK. It keeps nothing itself: the caller stores what the
// returned AlertResult describes (the program keeps it as Globals::dlog and
// Globals::dlob).
//
// The alert sound belongs to the resource catalogue; it is reached through a
// provider function registered with SetAlertSoundProvider, so that this layer
// does not depend on the program's resources. Without a provider, or when it
// returns null, the dialog is shown without a sound.
#pragma once

#include <QPointer>
#include <QString>
#include <functional>

#include "platform/Services.h"

class QWidget;

namespace plat {

class Sound;

/// What one alert showed, and how it was closed.
struct AlertResult {
  QString message;
  QString explanation;
  QString actionCaption;   ///< caption of the one button: "OK"
  QString pressedCaption;  ///< caption of the button that closed the dialog
  QPointer<QWidget> within;
};

/// Shows the dialog part of an alert (the sound is played by Alert before).
class MessageDialogs {
 public:
  virtual ~MessageDialogs() = default;
  /// Shows `message` with `explanation` (informative text, may be empty) and
  /// one button captioned `actionCaption`, modal within `within` (application
  /// modal when null), and waits until it is closed. Returns the caption of
  /// the button that closed it.
  virtual QString show(QWidget* within, const QString& message, const QString& explanation,
                       const QString& actionCaption) = 0;
};
template <> MessageDialogs& Service<MessageDialogs>::real();
inline MessageDialogs& messageDialogs() { return Service<MessageDialogs>::get(); }

/// Registers the function that returns the alert sound (Sound5) at the moment
/// of an alert. Pass an empty function to unregister.
void SetAlertSoundProvider(std::function<Sound*()> provider);

/// The alert: plays the alert sound, then shows `message` and `explanation`
/// with one button "OK" modal within `within`; returns when it is closed.
AlertResult Alert(QWidget* within, const QString& message, const QString& explanation = QString());

}  // namespace plat

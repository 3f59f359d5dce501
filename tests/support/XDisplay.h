// An X server of the test's own (Xvfb on a display it picks itself), and
// xdotool to act on it as a person would. The server is started without a
// Qt application, so a test program can start it before its application
// object connects to it.
#pragma once

#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>
#include <sys/types.h>

namespace testsupport {

class XDisplay {
 public:
  /// Starts the server with one screen of `screen` pixels (24-bit colour).
  explicit XDisplay(QSize screen = QSize(1280, 1024));
  ~XDisplay();
  XDisplay(const XDisplay&) = delete;
  XDisplay& operator=(const XDisplay&) = delete;

  /// True when Xvfb and xdotool are both on the PATH.
  static bool ToolsInstalled();
  /// True once the server runs and has told its display number.
  bool usable() const { return !name_.isEmpty(); }
  /// ":N", or empty when the server did not start.
  QString name() const { return name_; }
  /// Why the server is not usable (empty when it is).
  QString problem() const { return problem_; }

  /// Runs xdotool on this display; nothing when it does not end in time.
  /// Needs a Qt application object.
  std::optional<QString> Tool(const QStringList& args, int timeoutMs = 30000) const;
  /// The same on the X display named `display` (":N").
  static std::optional<QString> ToolOn(const QString& display, const QStringList& args, int timeoutMs = 30000);

 private:
  pid_t pid_ = -1;
  QString name_;
  QString problem_;
};

}  // namespace testsupport

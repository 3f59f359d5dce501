/*
 * Starts a private Xvfb server in a forked child, learns the display number it picked through a
 * pipe, and stops the child when the object is destroyed. The constructor either sets name_ to
 * ":N" or leaves it empty and sets problem_, so usable() tells the two apart. xdotool runs as a
 * QProcess with DISPLAY set to that name.
 */
#include "XDisplay.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

namespace {

std::string Find(const char* tool) {
  return QStandardPaths::findExecutable(QString::fromLatin1(tool)).toStdString();
}

}  // namespace

bool XDisplay::ToolsInstalled() { return !Find("Xvfb").empty() && !Find("xdotool").empty(); }

XDisplay::XDisplay(QSize screen) {
  const std::string server = Find("Xvfb");
  if (server.empty()) {
    problem_ = QStringLiteral("Xvfb is not installed");
    return;
  }
  // The child writes its display number into fds[1] and the parent reads it from fds[0].
  int fds[2];
  if (::pipe(fds) != 0) {
    problem_ = QStringLiteral("no pipe for the display number");
    return;
  }
  // With the default size this gives "1280x1024x24".
  const std::string size = std::to_string(screen.width()) + "x" + std::to_string(screen.height()) + "x24";
  const std::string fd = std::to_string(fds[1]);
  pid_ = ::fork();
  if (pid_ == 0) {
    // -displayfd: the server picks a free display and writes its number.
    ::close(fds[0]);
    // Server output goes to /dev/null so it does not mix with the test output.
    const int null = ::open("/dev/null", O_WRONLY);
    if (null >= 0) {
      ::dup2(null, STDOUT_FILENO);
      ::dup2(null, STDERR_FILENO);
    }
    ::execl(server.c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", size.c_str(), "-nolisten",
            "tcp", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(fds[1]);
  // The parent's write end is already closed at this point, so once the server exits, read()
  // returns 0 instead of blocking.
  if (pid_ < 0) {
    ::close(fds[0]);
    problem_ = QStringLiteral("could not start Xvfb");
    return;
  }
  std::string number;
  // Polls in 100 ms steps until a newline arrives, giving up after 200 empty polls (20 s). An
  // interrupted poll counts as one empty step.
  for (int waited = 0; waited < 20000 && number.find('\n') == std::string::npos;) {
    pollfd p{fds[0], POLLIN, 0};
    const int r = ::poll(&p, 1, 100);
    if (r < 0 && errno != EINTR) break;
    if (r <= 0) {
      waited += 100;
      continue;
    }
    char buf[32];
    const ssize_t n = ::read(fds[0], buf, sizeof buf);
    if (n <= 0) break;  // the server ended without telling its number
    number.append(buf, static_cast<size_t>(n));
  }
  ::close(fds[0]);
  while (!number.empty() && (number.back() == '\n' || number.back() == ' ')) number.pop_back();
  if (number.empty()) {
    problem_ = QStringLiteral("Xvfb did not report a display");
    return;
  }
  // For example, "99\n" is trimmed to "99" and becomes ":99".
  name_ = QStringLiteral(":") + QString::fromStdString(number);
}

XDisplay::~XDisplay() {
  // pid_ stays -1 when Xvfb or the pipe was missing, and is negative when fork failed. In those
  // cases there is no child to stop.
  if (pid_ <= 0) return;
  ::kill(pid_, SIGTERM);
  // The server gets up to 50 × 100 ms = 5 s to exit on SIGTERM. After that it is killed and then
  // reaped.
  for (int i = 0; i < 50; ++i) {
    if (::waitpid(pid_, nullptr, WNOHANG) == pid_) return;
    ::usleep(100000);
  }
  ::kill(pid_, SIGKILL);
  ::waitpid(pid_, nullptr, 0);
}

std::optional<QString> XDisplay::Tool(const QStringList& args, int timeoutMs) const {
  return ToolOn(name_, args, timeoutMs);
}

// Returns std::nullopt when the process does not finish within timeoutMs, and also when it never
// starts. Otherwise returns its trimmed standard output whatever its exit status.
std::optional<QString> XDisplay::ToolOn(const QString& display, const QStringList& args, int timeoutMs) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("DISPLAY"), display);
  p.setProcessEnvironment(env);
  p.start(QStringLiteral("xdotool"), args);
  if (!p.waitForFinished(timeoutMs)) {
    p.kill();
    p.waitForFinished(5000);
    return std::nullopt;
  }
  return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
}

}  // namespace testsupport

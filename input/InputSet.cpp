#include "input/InputSet.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cmath>

#include "platform/NumberText.h"
#include "platform/Services.h"

namespace input {

QStringList SplitLines(const QByteArray& data, int maxLines) {
  QStringList lines;
  qsizetype start = 0;
  const qsizetype size = data.size();
  while (start < size && lines.size() < maxLines) {
    qsizetype end = start;
    while (end < size && data[end] != '\n' && data[end] != '\r') ++end;
    lines << QString::fromUtf8(data.constData() + start, end - start);
    if (end >= size) break;  // the last line has no terminator
    if (data[end] == '\r' && end + 1 < size && data[end + 1] == '\n') ++end;
    start = end + 1;
  }
  return lines;
}

namespace {

// A count line: empty, or one or two digits with a value of 0..20.
std::optional<int> CountOf(const QString& line) {
  if (line.isEmpty()) return 0;
  if (line.size() > 2) return std::nullopt;
  for (QChar ch : line) {
    if (ch < QLatin1Char('0') || ch > QLatin1Char('9')) return std::nullopt;
  }
  const int v = line.toInt();
  if (v > 20) return std::nullopt;
  return v;
}

}  // namespace

std::optional<InputSet> ParseInputSet(const QByteArray& data, bool whole) {
  // Only the lines the format can need are looked at; a line that is too
  // long or holds a NUL byte makes the data no input set. Of data cut from a
  // longer file, only the lines that end within it count.
  const qsizetype usable =
      whole ? data.size() : std::max(data.lastIndexOf('\n'), data.lastIndexOf('\r')) + 1;
  const QStringList lines = SplitLines(data.left(usable), kMaxInputSetLines);
  auto sane = [](const QString& l) {
    return l.size() <= kMaxInputSetLineLength && !l.contains(QChar(0));
  };
  if (lines.size() < 2 || !sane(lines[0]) || !sane(lines[1])) return std::nullopt;
  const std::optional<int> n = CountOf(lines[0]);
  const std::optional<int> m = CountOf(lines[1]);
  if (!n || !m) return std::nullopt;
  const int needed = 2 * *n + 2 * *m + 9;
  if (lines.size() < needed) return std::nullopt;
  InputSet set;
  set.lines = lines.mid(0, needed);
  for (int i = 0; i < needed; ++i) {
    const QString& l = set.lines[i];
    if (!sane(l)) return std::nullopt;
    const bool letterLine = i == needed - 3 || i == needed - 2;  // plane, feedback
    if (i >= 2 && !letterLine && !std::isfinite(plat::Val(l))) return std::nullopt;
  }
  // The delay field takes no minus sign in either plane, and START would
  // read a negative delay as none.
  if (plat::Val(set.lines[needed - 1]) < 0) return std::nullopt;
  return set;
}

std::optional<InputSet> ReadInputSet(const QString& path, QString* message, QString* explanation) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    *message = QStringLiteral("The file could not be opened.");
    *explanation = file.errorString();
    return std::nullopt;
  }
  // Enough bytes for the longest input set in its longest form; one byte
  // more tells whether the file goes on beyond them.
  QByteArray data = file.read(kMaxInputSetBytes + 1);
  if (file.error() != QFileDevice::NoError) {
    *message = QStringLiteral("The file could not be opened.");
    *explanation = file.errorString();
    return std::nullopt;
  }
  const bool whole = data.size() <= kMaxInputSetBytes;
  if (!whole) data.truncate(kMaxInputSetBytes);
  std::optional<InputSet> set = ParseInputSet(data, whole);
  if (!set) {
    *message = QStringLiteral("This file is not an input set.");
    *explanation = QStringLiteral("The inputs have not been changed.");
  }
  return set;
}

namespace {

QString& LastInputSetFolder() {
  static QString folder;  // empty: none chosen yet in this run
  return folder;
}

}  // namespace

QString InputSetFolder() {
  const QString& last = LastInputSetFolder();
  return last.isEmpty() ? QDir::homePath() : last;
}

void RememberInputSetFolder(const QString& path) {
  if (!path.isEmpty()) LastInputSetFolder() = QFileInfo(path).absolutePath();
}

void ForgetInputSetFolder() { LastInputSetFolder().clear(); }

QByteArray InputSetData(const QStringList& lines) {
  QByteArray data;
  for (const QString& l : lines) {
    data += l.toUtf8();
    data += '\n';
  }
  return data;
}

bool WriteInputSet(const QString& path, const QStringList& lines, QString* reason) {
  return plat::WriteFileWhole(path, InputSetData(lines), reason);
}

}  // namespace input

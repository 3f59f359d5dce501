// A folder where writing runs out of room, for tests of the program's file
// writers. Run as root where mounting is allowed (as the suite's command runs
// it), the folder is a 64 KB in-memory file system filled to its last block:
// writes fail with "No space left on device", as on a full disk. Otherwise
// the process is put under a file-size limit of a few bytes for the fixture's
// lifetime, so that writes fail with "File too large". Either way the real
// write path meets a write that fails part-way; nothing is skipped.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <sys/resource.h>

class FullDisk {
 public:
  FullDisk();
  ~FullDisk();
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;

  /// False when the folder could not be made at all (the test must fail).
  bool ok() const { return ok_; }
  /// True when a small file system was mounted, false under the size limit.
  bool mounted() const { return mounted_; }
  /// The system's text for the failure a write meets.
  QString expectedReason() const;

  QString path(const QString& name) const;
  /// Writes a file before the room runs out (a file to be overwritten).
  bool put(const QString& name, const QByteArray& bytes);
  /// Takes the room: fills the file system, or sets the size limit. With
  /// `roomLeft` a new file still takes that many bytes (a whole number of
  /// the file system's 4 KB pages when mounted) before a write fails part-way.
  bool fill(int roomLeft = 0);
  /// The names in the folder, the filler left out, sorted.
  QStringList entries() const;
  QByteArray contents(const QString& name) const;

 private:
  QTemporaryDir dir_;
  bool ok_ = false;
  bool mounted_ = false;
  bool limited_ = false;
  rlimit savedLimit_{};
  void (*savedHandler_)(int) = nullptr;
};

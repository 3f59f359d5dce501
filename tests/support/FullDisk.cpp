/*
 * Implements the full-disk folder. The constructor makes a temporary folder and, when running as
 * root, mounts a small tmpfs over it. `fill` then uses up the room: with the mount, a filler file
 * is written until the device is full; without it, a file-size limit is set and SIGXFSZ is
 * ignored. Call `put` before `fill`, since afterwards writes fail. The destructor restores the
 * saved limit and handler and detaches the mount.
 */
#include "FullDisk.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace {
const char* const kFiller = ".filler";
}

FullDisk::FullDisk() {
  if (!dir_.isValid()) return;
  ok_ = true;
  // A failed mount leaves `mounted_` false, so `fill` falls back to the size limit.
  if (::geteuid() == 0) {
    const QByteArray where = QFile::encodeName(dir_.path());
    mounted_ = ::mount("keldra-test", where.constData(), "tmpfs", 0, "size=64k,mode=0700") == 0;
  }
}

FullDisk::~FullDisk() {
  if (limited_) {
    ::setrlimit(RLIMIT_FSIZE, &savedLimit_);
    std::signal(SIGXFSZ, savedHandler_);
  }
  // MNT_DETACH unmounts lazily, even if a file there is still open.
  if (mounted_) ::umount2(QFile::encodeName(dir_.path()).constData(), MNT_DETACH);
}

QString FullDisk::expectedReason() const {
  return mounted_ ? QStringLiteral("No space left on device") : QStringLiteral("File too large");
}

QString FullDisk::path(const QString& name) const { return QDir(dir_.path()).filePath(name); }

bool FullDisk::put(const QString& name, const QByteArray& bytes) {
  QFile f(path(name));
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.flush();
}

bool FullDisk::fill(int roomLeft) {
  if (!ok_) return false;
  if (mounted_) {
    const int fd = ::open(QFile::encodeName(path(QString::fromLatin1(kFiller))).constData(),
                          O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) return false;
    const QByteArray block(512, 'x');
    ssize_t w;
    do {
      w = ::write(fd, block.constData(), static_cast<size_t>(block.size()));
    } while (w > 0);
    // Only an ENOSPC failure counts as full; a zero-byte write ends the loop with `full` false.
    const bool full = w < 0 && errno == ENOSPC;
    // Single bytes into what is left of the last block.
    while (::write(fd, "x", 1) == 1) {
    }
    // Room given back from the filler's end.
    bool room = true;
    if (roomLeft > 0) {
      const off_t size = ::lseek(fd, 0, SEEK_END);
      // With a 65536-byte filler and `roomLeft` 4096, the filler is cut to 61440; a `roomLeft`
      // larger than the filler fails.
      room = size >= roomLeft && ::ftruncate(fd, size - roomLeft) == 0;
    }
    ::close(fd);
    return full && room;
  }
  // A limit of a few bytes on every file this process writes; the signal a
  // larger write would raise is ignored, so the write fails instead.
  if (::getrlimit(RLIMIT_FSIZE, &savedLimit_) != 0) return false;
  savedHandler_ = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = savedLimit_;
  // Never below 8 bytes, so `roomLeft` 0 still gives a limit of 8.
  small.rlim_cur = static_cast<rlim_t>(std::max(8, roomLeft));
  limited_ = ::setrlimit(RLIMIT_FSIZE, &small) == 0;
  return limited_;
}

QStringList FullDisk::entries() const {
  QStringList names = QDir(dir_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                                  QDir::Name);
  names.removeAll(QString::fromLatin1(kFiller));
  return names;
}

QByteArray FullDisk::contents(const QString& name) const {
  QFile f(path(name));
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

#include "platform/Services.h"

#include <QBuffer>
#include <QCursor>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QImageWriter>
#include <QPrinter>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QScreen>
#include <QStandardPaths>
#include <cerrno>
#include <cstring>

#include <unistd.h>

namespace plat {

// ---------------------------------------------------------------------------
// File dialogs
// ---------------------------------------------------------------------------

namespace {

class RealFileDialogs : public FileDialogs {
 public:
  QString getOpenFile(QWidget* parent, const QString& nameFilter, const QString& folder) override {
    return QFileDialog::getOpenFileName(parent, QString(), folder, nameFilter);
  }
  QString getSaveFile(QWidget* parent, const QString& suggestedName, const QString& folder,
                      const QString& defaultSuffix) override {
    const QString start = folder.isEmpty() ? suggestedName : QDir(folder).filePath(suggestedName);
    if (defaultSuffix.isEmpty()) return QFileDialog::getSaveFileName(parent, QString(), start);
    // The dialog object adds the suffix itself, so its question about
    // replacing a file is about the file that will be written.
    QFileDialog dialog(parent, QString(), start);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(defaultSuffix);
    if (!folder.isEmpty()) dialog.setDirectory(folder);
    dialog.selectFile(suggestedName);
    if (dialog.exec() != QDialog::Accepted) return QString();
    const QStringList files = dialog.selectedFiles();
    return files.isEmpty() ? QString() : files.first();
  }
};

}  // namespace

template <>
FileDialogs& Service<FileDialogs>::real() {
  static RealFileDialogs dialogs;
  return dialogs;
}

QString DesktopFolder() {
  const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
  return !desktop.isEmpty() && QDir(desktop).exists() ? desktop : QDir::homePath();
}

// ---------------------------------------------------------------------------
// Random numbers
// ---------------------------------------------------------------------------

namespace {

// Qt's global generator is seeded by the system; the program never seeds it.
class RealRandom : public RandomSource {
 public:
  double next() override { return QRandomGenerator::global()->generateDouble(); }
};

}  // namespace

template <>
RandomSource& Service<RandomSource>::real() {
  static RealRandom source;
  return source;
}

// ---------------------------------------------------------------------------
// Screen
// ---------------------------------------------------------------------------

namespace {

class RealScreen : public ScreenInfo {
 public:
  QRect available() override {
    if (QScreen* s = QGuiApplication::primaryScreen()) return s->availableGeometry();
    return QRect(0, 0, 1024, 768);  // no screen at all: a plain default
  }
};

}  // namespace

template <>
ScreenInfo& Service<ScreenInfo>::real() {
  static RealScreen screen;
  return screen;
}

// ---------------------------------------------------------------------------
// Pointer positioning
// ---------------------------------------------------------------------------

namespace {

class RealPointer : public PointerMover {
 public:
  void setPos(int x, int y) override { QCursor::setPos(x, y); }
};

}  // namespace

template <>
PointerMover& Service<PointerMover>::real() {
  static RealPointer mover;
  return mover;
}

// ---------------------------------------------------------------------------
// Links
// ---------------------------------------------------------------------------

bool IsWebOrMailLink(const QUrl& url) {
  if (!url.isValid()) return false;
  const QString scheme = url.scheme().toLower();
  if (scheme == QLatin1String("mailto")) return !url.path().isEmpty();
  return (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty();
}

namespace {

class RealLinks : public LinkOpener {
 public:
  bool open(const QUrl& url) override {
    if (!IsWebOrMailLink(url)) return false;
    return QDesktopServices::openUrl(url);
  }
};

}  // namespace

template <>
LinkOpener& Service<LinkOpener>::real() {
  static RealLinks links;
  return links;
}

// ---------------------------------------------------------------------------
// Printing
// ---------------------------------------------------------------------------

namespace {

class RealPrinter : public PagePrinter {
 public:
  PrintResult printPage(QWidget* parent, const std::function<void(QPainter&)>& drawPage,
                        QString* reason) override {
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, parent);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    if (dialog.exec() != QDialog::Accepted) return PrintResult::Cancelled;
    return PrintOnPrinter(printer, drawPage, reason);
  }
};

}  // namespace

template <>
PagePrinter& Service<PagePrinter>::real() {
  static RealPrinter printer;
  return printer;
}

PrintResult PrintOnDevice(QPaintDevice& device, const std::function<void(QPainter&)>& drawPage) {
  QPainter painter;
  if (!painter.begin(&device)) return PrintResult::Failed;
  // Page units of 72 per inch from the top left of the printable area.
  painter.scale(device.logicalDpiX() / 72.0, device.logicalDpiY() / 72.0);
  drawPage(painter);
  return painter.end() ? PrintResult::Printed : PrintResult::Failed;
}

PrintResult PrintOnPrinter(QPrinter& printer, const std::function<void(QPainter&)>& drawPage, QString* reason) {
  const QString file = printer.outputFileName();
  if (printer.outputFormat() != QPrinter::PdfFormat || file.isEmpty()) return PrintOnDevice(printer, drawPage);
  // The printer's own PDF output writes straight into the file and does not
  // tell a failed write: the document is made in memory and written whole.
  QBuffer pdfData;
  pdfData.open(QIODevice::WriteOnly);
  {
    QPdfWriter pdf(&pdfData);
    pdf.setPdfVersion(printer.pdfVersion());
    pdf.setResolution(printer.resolution());
    pdf.setPageLayout(printer.pageLayout());
    pdf.setTitle(printer.docName());
    pdf.setCreator(printer.creator());
    const PrintResult drawn = PrintOnDevice(pdf, drawPage);
    if (drawn != PrintResult::Printed) return drawn;
  }
  return WriteFileWhole(file, pdfData.data(), reason) ? PrintResult::Printed : PrintResult::NotWritten;
}

// ---------------------------------------------------------------------------
// Files written whole
// ---------------------------------------------------------------------------

bool WriteFileWhole(const QString& path, const QByteArray& data, QString* reason) {
  auto fail = [&](const QString& why) {
    if (reason) *reason = why;
    return false;
  };
  if (path.isEmpty()) return fail(QStringLiteral("No file name was given."));
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return fail(file.errorString());
  // Each step is checked here; the new file is removed (cancelWriting, then
  // the destructor) on the first failure.
  auto cancel = [&](const QString& why) {
    file.cancelWriting();
    return fail(why);
  };
  // The data goes straight to the file's descriptor, nothing held in a
  // buffer. A device with a little room left takes part of a write; the rest
  // is written again, and the write the device then refuses gives the
  // system's reason (a part-way write through the file's own buffer is
  // reported with none).
  const char* next = data.constData();
  qsizetype left = data.size();
  while (left > 0) {
    const ssize_t written = ::write(file.handle(), next, static_cast<size_t>(left));
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return cancel(QString::fromLocal8Bit(std::strerror(errno)));
    if (written == 0) return cancel(QString::fromLocal8Bit(std::strerror(EIO)));
    next += written;
    left -= written;
  }
  if (!file.flush() || file.error() != QFileDevice::NoError) return cancel(file.errorString());
  // A device may also refuse the data only when it is synced.
  if (::fsync(file.handle()) != 0 && errno != EINVAL && errno != EROFS)
    return cancel(QString::fromLocal8Bit(std::strerror(errno)));
  if (!file.commit()) return fail(file.errorString());
  return true;
}

// ---------------------------------------------------------------------------
// Picture files
// ---------------------------------------------------------------------------

bool SavePicture(const QImage& picture, const QString& path, QString* reason) {
  auto fail = [&](const QString& why) {
    if (reason) *reason = why;
    return false;
  };
  if (picture.isNull()) return fail(QStringLiteral("There is no picture to save."));
  if (path.isEmpty()) return fail(QStringLiteral("No file name was given."));
  QBuffer png;
  png.open(QIODevice::WriteOnly);
  QImageWriter writer(&png, "PNG");
  if (!writer.write(picture)) return fail(writer.errorString());
  return WriteFileWhole(path, png.data(), reason);
}

}  // namespace plat

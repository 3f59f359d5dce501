#include "platform/Services.h"

#include <QCursor>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QPainter>
#include <QPrintDialog>
#include <QImageWriter>
#include <QPrinter>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QScreen>
#include <QStandardPaths>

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
  PrintResult printPage(QWidget* parent, const std::function<void(QPainter&)>& drawPage) override {
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, parent);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    if (dialog.exec() != QDialog::Accepted) return PrintResult::Cancelled;
    return PrintOnDevice(printer, drawPage);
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
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return fail(file.errorString());
  QImageWriter writer(&file, "PNG");
  if (!writer.write(picture)) {
    const QString why = writer.errorString();
    file.cancelWriting();
    return fail(why);
  }
  if (!file.commit()) return fail(file.errorString());
  return true;
}

}  // namespace plat

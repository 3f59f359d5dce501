#include "platform/Services.h"

#include <QCursor>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QPainter>
#include <QPrintDialog>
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
  QString getSaveFile(QWidget* parent, const QString& suggestedName, const QString& folder) override {
    const QString start = folder.isEmpty() ? suggestedName : QDir(folder).filePath(suggestedName);
    return QFileDialog::getSaveFileName(parent, QString(), start);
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
  return desktop.isEmpty() ? QDir::homePath() : desktop;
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
  bool printPage(QWidget* parent, const std::function<void(QPainter&)>& drawPage) override {
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, parent);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    if (dialog.exec() != QDialog::Accepted) return false;
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    // Page units of 72 per inch from the top left of the printable area.
    const double scale = printer.resolution() / 72.0;
    painter.scale(scale, scale);
    drawPage(painter);
    painter.end();
    return true;
  }
};

}  // namespace

template <>
PagePrinter& Service<PagePrinter>::real() {
  static RealPrinter printer;
  return printer;
}

// ---------------------------------------------------------------------------
// Picture files
// ---------------------------------------------------------------------------

bool SavePicture(const QImage& picture, const QString& path) {
  if (picture.isNull() || path.isEmpty()) return false;
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  if (!picture.save(&file, "PNG")) {
    file.cancelWriting();
    return false;
  }
  return file.commit();
}

}  // namespace plat

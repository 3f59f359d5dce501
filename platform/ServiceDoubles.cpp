/*
 * Implements the recording doubles: each call appends a record stamped from NextRecordSeq and
 * answers at once. File dialogs take scripted answers first-in first-out and give an empty path,
 * read as a cancel, once their queue is empty; RandomScript throws instead. PageCapture checks
 * confirm, then cannotOpen, may print to a PDF file through PrintOnPrinter, and then draws the
 * page into an image.
 */
#include "platform/ServiceDoubles.h"

#include <QPainter>
#include <QPrinter>
#include <stdexcept>

namespace plat {

// The counter starts at zero, so the first record gets 1.
std::uint64_t NextRecordSeq() {
  static std::uint64_t counter = 0;
  return ++counter;
}

void SoundRecorder::play(Sound& sound) { played.push_back({sound.id(), NextRecordSeq()}); }

QStringList SoundRecorder::ids() const {
  QStringList out;
  for (const auto& p : played) out << p.id;
  return out;
}

QString AlertRecorder::show(QWidget* within, const QString& message, const QString& explanation,
                            const QString& actionCaption) {
  // The window is stored twice, as a guarded pointer and as a raw pointer. The caption is returned
  // as though its button were pressed.
  shown.push_back({within, within, message, explanation, actionCaption, NextRecordSeq()});
  return actionCaption;
}

QString FileDialogScript::getOpenFile(QWidget* parent, const QString& nameFilter,
                                      const QString& folder) {
  // A request is recorded even when no answer is scripted.
  requests.push_back({Request::Open, parent, nameFilter, folder, NextRecordSeq(), QString()});
  if (openAnswers.empty()) return QString();
  QString a = openAnswers.front();
  openAnswers.pop_front();
  return a;
}

QString FileDialogScript::getSaveFile(QWidget* parent, const QString& suggestedName,
                                      const QString& folder, const QString& defaultSuffix) {
  requests.push_back({Request::Save, parent, suggestedName, folder, NextRecordSeq(), defaultSuffix});
  if (saveAnswers.empty()) return QString();
  QString a = saveAnswers.front();
  saveAnswers.pop_front();
  return a;
}

double RandomScript::next() {
  if (values.empty()) throw std::out_of_range("RandomScript: no scripted value left");
  const double v = values.front();
  values.pop_front();
  ++drawn;
  return v;
}

bool LinkRecorder::open(const QUrl& url) {
  if (!IsWebOrMailLink(url)) return false;
  opened.push_back(url);
  return true;
}

PrintResult PageCapture::printPage(QWidget* parent, const std::function<void(QPainter&)>& drawPage,
                                   QString* reason) {
  ++dialogs;
  lastParent = parent;
  // dialogs and lastParent are set even on a cancel or a failure.
  if (!confirm) return PrintResult::Cancelled;
  if (cannotOpen) return PrintResult::Failed;
  if (!toFile.isEmpty()) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(toFile);
    const PrintResult r = PrintOnPrinter(printer, drawPage, reason);
    // A failed PDF returns here and leaves page holding the previous capture.
    if (r != PrintResult::Printed) return r;
  }
  // The image has one pixel per page unit. The painter ends before the image is copied into page.
  QImage img(pageSize, QImage::Format_RGB32);
  img.fill(Qt::white);
  {
    QPainter painter(&img);
    drawPage(painter);
  }
  page = img;
  return PrintResult::Printed;
}

}  // namespace plat

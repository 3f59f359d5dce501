// Save Plot and Print Plot: the current view's picture to a file, or one
// printed page with the picture and the inputs.
#include "plot/Window2SavePrint.h"

#include <QFileInfo>
#include <QPainter>
#include <cmath>

#include "app/Globals.h"
#include "app/ViewState.h"
#include "platform/Fonts.h"
#include "platform/NumberText.h"
#include "platform/Picture.h"
#include "platform/Services.h"
#include "plot/Window2.h"

namespace w2 {

namespace {

// Rows of a pole or zero list that exist: the count, read as 0 when it is
// negative or not a number, and never beyond the 20 rows of the record.
int ListRows(double count) {
  if (!(count > 0)) return 0;
  return count >= 20 ? 20 : static_cast<int>(count);
}

// The picture is PNG data: a chosen name without an extension gets ".png".
QString WithPngExtension(const QString& path) {
  const QFileInfo info(path);
  if (!info.suffix().isEmpty()) return path;
  return path.endsWith(QLatin1Char('.')) ? path + QStringLiteral("png") : path + QStringLiteral(".png");
}

// The picture of the current view; null when there is none yet.
const plat::Picture* ViewPicture() {
  if (Globals::locus_exist) return Globals::offscreenpic2.get();
  if (Globals::ResponseViewShown()) return Globals::offscreenpic3.get();
  return nullptr;
}

// The folder Save Plot last saved into during this run; empty before the
// first save.
QString& LastPlotFolder() {
  static QString folder;
  return folder;
}

}  // namespace

QString PlotFolder() {
  const QString& last = LastPlotFolder();
  return last.isEmpty() ? plat::DesktopFolder() : last;
}

void ForgetPlotFolder() { LastPlotFolder().clear(); }

PlotPageLayout PlotPage() {
  PlotPageLayout page;
  std::vector<PageText>& t = page.texts;
  auto text = [&t](const QString& s, double x, double y, int size = 9, bool underline = false) {
    t.push_back(PageText{s, x, y, size, underline});
  };

  page.picture = ViewPicture();
  if (page.picture) page.source = QRect(3, 3, page.picture->Width() - 6, page.picture->Height() - 6);

  if (Globals::locus_exist) text(QStringLiteral("Root Locus Plot"), 230, 460, 12, true);
  else if (Globals::transient_exist) text(QStringLiteral("Transient Response Plot"), 200, 460, 12, true);
  else if (Globals::frequency_exist) text(QStringLiteral("Frequency Response Plot"), 200, 460, 12, true);

  // Poles and zeros: the rows entered, then "..." down to the twentieth line.
  struct List {
    const char* heading;
    double headingX;
    double count;
    int column;
    double x1, x2;
  };
  const List lists[] = {{"Poles", 120, Globals::inp(0, 0), 0, 100, 160},
                        {"Zeros", 260, Globals::inp(0, 1), 2, 240, 300}};
  for (const List& l : lists) {
    text(QString::fromLatin1(l.heading), l.headingX, 500, 9, true);
    const int rows = ListRows(l.count);
    for (int i = 1; i <= 20; ++i) {
      const double y = 520 + 12 * (i - 1);
      if (i <= rows) {
        text(plat::Str(Globals::inp(i, l.column)), l.x1, y);
        text(plat::Str(Globals::inp(i, l.column + 1)), l.x2, y);
      } else {
        text(QStringLiteral("..."), l.x1, y);
        text(QStringLiteral("..."), l.x2, y);
      }
    }
  }

  const QString plane =
      Globals::SPlane() ? QStringLiteral("Plane   : S Plane") : QStringLiteral("Plane   : Z Plane");
  const QString feedback =
      Globals::inp(0, 3) == -1 ? QStringLiteral("Feedback: Negative") : QStringLiteral("Feedback: Positive");
  const QString delay = Globals::tau == 0
                            ? QStringLiteral("Delay   : None")
                            : QStringLiteral("Delay   : ") + plat::Str(Globals::tau) + QStringLiteral(" seconds");

  if (!Globals::transient_selected && !Globals::frequency_selected && !Globals::ResponseViewShown()) {
    text(QStringLiteral("Boundaries"), 400, 500, 9, true);
    const char* labels[] = {"Left  : ", "Right : ", "Bottom: ", "Top   : "};
    for (int j = 0; j < 4; ++j)
      text(QString::fromLatin1(labels[j]) + plat::Str(Globals::inp(21, j)), 400, 520 + 12 * j);
    text(plane, 400, 640);
    text(feedback, 400, 660);
    text(delay, 400, 680);
  } else {
    text(plane, 400, 520);
    text(feedback, 400, 540);
    text(delay, 400, 560);
    const char* labels[] = {"RL Gain Blue Trace : ", "RL Gain Red Trace  : ", "RL Gain Green Trace: ",
                            "RL Gain Grey Trace : "};
    const int traces = Globals::tracecounter < 0 ? 0 : (Globals::tracecounter > 4 ? 4 : Globals::tracecounter);
    const double x = traces == 4 ? 372 : 370;
    for (int i = 1; i <= traces; ++i)
      text(QString::fromLatin1(labels[i - 1]) + Globals::gainrecord(i), x, 640 + 20 * (i - 1));
  }
  return page;
}

void DrawPlotPage(QPainter& painter, const PlotPageLayout& page) {
  painter.save();
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  if (page.picture && !page.picture->Image().isNull() && page.source.isValid())
    painter.drawImage(page.target, page.picture->Image(), QRectF(page.source));
  painter.setPen(QColor(0, 0, 0));
  for (const PageText& t : page.texts) {
    // Sizes are in page units: the painter is already scaled to 72 per inch.
    painter.setFont(plat::MakeFont(QStringLiteral("Monaco"), t.size, false, false, t.underline));
    painter.drawText(QPointF(t.x, t.y), t.text);
  }
  painter.restore();
}

}  // namespace w2

bool Window2::_FileSavePlot_Action() {
  // The picture of the view goes to the file whole, margin included. With no
  // picture yet there is nothing to offer, and no dialog is shown.
  auto save = [this](const plat::Picture* picture, const QString& name) {
    if (!picture) return;
    const QString chosen = plat::fileDialogs().getSaveFile(this, name, w2::PlotFolder(), QStringLiteral("png"));
    if (chosen.isEmpty()) return;  // cancelled
    const QString path = w2::WithPngExtension(chosen);
    w2::LastPlotFolder() = QFileInfo(path).absolutePath();
    QString reason;
    if (!plat::SavePicture(picture->Image(), path, &reason))
      Globals::Alert(this, QStringLiteral("The plot could not be saved."), reason);
  };
  if (Globals::locus_exist) save(Globals::offscreenpic2.get(), QStringLiteral("Root Locus Image.png"));
  if (Globals::transient_exist) save(Globals::offscreenpic3.get(), QStringLiteral("Transient Response Image.png"));
  if (Globals::frequency_exist) save(Globals::offscreenpic3.get(), QStringLiteral("Frequency Response Image.png"));
  return false;
}

bool Window2::_FilePrintPlot_Action() {
  // The page is composed once the dialog has been confirmed.
  QString reason;
  const plat::PrintResult r = plat::printer().printPage(
      nullptr, [](QPainter& painter) { w2::DrawPlotPage(painter, w2::PlotPage()); }, &reason);
  if (r == plat::PrintResult::Failed)
    Globals::Alert(this, QStringLiteral("The plot could not be printed."),
                   QStringLiteral("The printer could not be opened."));
  if (r == plat::PrintResult::NotWritten)
    Globals::Alert(this, QStringLiteral("The plot could not be printed."),
                   QStringLiteral("The file could not be written: ") + reason);
  return false;
}

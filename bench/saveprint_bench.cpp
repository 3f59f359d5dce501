// Save Plot and Print Plot benchmarks: writing a 1003 x 703 picture file,
// and composing and drawing the locus page on a captured page and on a PDF
// printer.
#include <benchmark/benchmark.h>

#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <memory>

#include "app/Globals.h"
#include "locus/Engine.h"
#include "platform/Picture.h"
#include "platform/ServiceDoubles.h"
#include "platform/Services.h"
#include "plot/Window2SavePrint.h"

namespace {

// A locus view of poles 0 and -2 within -5..5 in a 1000 x 700 plot.
class LocusView {
 public:
  // Canvas and pictures are built, the two poles and the -5..5 bounds set, and MAIN draws the
  // locus once, so each benchmark times only saving or printing.
  LocusView() {
    Globals::Initialize();
    Globals::ResetScalars();
    canvas_ = std::make_unique<plat::Picture>(1000, 700);
    w2::SetCanvas(&canvas_->Graphics());
    // Each picture is 3 pixels larger than the canvas on each axis: 1003 x 703 for the 1000 x 700
    // canvas.
    Globals::offscreenpic1 = std::make_unique<plat::Picture>(1003, 703);
    Globals::offscreenpic2 = std::make_unique<plat::Picture>(1003, 703);
    Globals::inp(0, 0) = 2;
    Globals::inp(2, 0) = -2;
    Globals::inp(0, 2) = 1;
    Globals::inp(0, 3) = -1;
    Globals::inp(21, 0) = -5;
    Globals::inp(21, 1) = 5;
    Globals::inp(21, 2) = -5;
    Globals::inp(21, 3) = 5;
    w2::MAIN();
  }
  ~LocusView() {
    w2::SetCanvas(nullptr);
    w2::SetDrawingOnScreen(false);
    // Puts back 427 x 407 pictures, the 424 x 404 first plot size plus 3, rather than leaving the
    // large ones behind.
    Globals::offscreenpic1 = std::make_unique<plat::Picture>(427, 407);
    Globals::offscreenpic2 = std::make_unique<plat::Picture>(427, 407);
  }

 private:
  std::unique_ptr<plat::Picture> canvas_;
};

void BM_SavePlotPicture(benchmark::State& state) {
  LocusView view;
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("Root Locus Image.png"));
  // Every pass writes the whole picture to the same path in the scratch folder.
  for (auto _ : state) benchmark::DoNotOptimize(plat::SavePicture(Globals::offscreenpic2->Image(), path));
}
BENCHMARK(BM_SavePlotPicture)->Unit(benchmark::kMillisecond);

void BM_PrintPageOnCapture(benchmark::State& state) {
  LocusView view;
  plat::PageCapture capture;
  // The page is composed again inside each pass, so PlotPage is timed along with the drawing.
  for (auto _ : state)
    capture.printPage(nullptr, [](QPainter& p) { w2::DrawPlotPage(p, w2::PlotPage()); });
}
BENCHMARK(BM_PrintPageOnCapture)->Unit(benchmark::kMillisecond);

void BM_PrintPageToPdf(benchmark::State& state) {
  LocusView view;
  QTemporaryDir dir;
  for (auto _ : state) {
    // A new printer each pass, so every pass sets up and ends a whole PDF job.
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(dir.filePath(QStringLiteral("plot.pdf")));
    plat::PrintOnDevice(pdf, [](QPainter& p) { w2::DrawPlotPage(p, w2::PlotPage()); });
  }
}
BENCHMARK(BM_PrintPageToPdf)->Unit(benchmark::kMillisecond);

}  // namespace

// Save Plot and Print Plot: the page composed from the shared state, the page
// drawn on a captured page, a 300-dpi page and a PDF printer, and the two
// commands in the plot window with their dialogs and failures.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cmath>
#include <limits>

#include "DrawFixture.h"
#include "FullDisk.h"
#include "PlotWindowFixture.h"
#include "platform/Services.h"
#include "plot/Window2SavePrint.h"

namespace {

using w2::PageText;

// Returns the first text with exactly this string at exactly this page position, or null.
// Positions are compared with == on doubles, so the expected coordinates must be the ones the
// layout computes, such as 520 + 12 * (i - 1) for list row i.
const PageText* Find(const std::vector<PageText>& texts, const QString& text, double x, double y) {
  for (const PageText& t : texts)
    if (t.text == text && t.x == x && t.y == y) return &t;
  return nullptr;
}

// Counts the texts with this string in column x at any height. The tests use it to count the "..."
// placeholders that fill the unused rows of a list column.
int CountAt(const std::vector<PageText>& texts, const QString& text, double x) {
  int count = 0;
  for (const PageText& t : texts)
    if (t.text == text && t.x == x) ++count;
  return count;
}

// True when any text on the page has this string, wherever it stands.
bool Has(const std::vector<PageText>& texts, const QString& text) {
  for (const PageText& t : texts)
    if (t.text == text) return true;
  return false;
}

// Rows and columns of everything that is not white within a band of rows.
QRect InkWithin(const QImage& img, int fromRow, int toRow) {
  // A default QRect is null, and |= with a null rectangle yields the other one. So ink grows into
  // the bounding box of every non-white pixel in rows fromRow..toRow, and stays empty when the
  // band is all white. Alpha is masked off, and both rows must lie inside the image.
  QRect ink;
  for (int y = fromRow; y <= toRow; ++y)
    for (int x = 0; x < img.width(); ++x)
      if ((img.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) ink |= QRect(x, y, 1, 1);
  return ink;
}

}  // namespace

// ---- the page, headless ----------------------------------------------------

class PlotPageTest : public PlotDrawTest {
 protected:
  // The locus view of poles {0, -2} within -5..5, s-plane, negative
  // feedback, no delay.
  void LocusView() {
    // Poles 0 and -2, no zeros, and bounds -5..5 on both axes. Setting locus_exist makes the locus
    // the shown view, so PlotPage takes offscreenpic2 and the "Root Locus Plot" title.
    Input({0, -2}, {}, -5, 5, -5, 5);
    Globals::locus_exist = true;
  }
};

TEST_F(PlotPageTest, LocusPage) {
  LocusView();
  // PlotPage only composes the layout (texts, picture, source and target rectangles), so these
  // checks need no device.
  const w2::PlotPageLayout page = w2::PlotPage();
  const auto& t = page.texts;

  const PageText* title = Find(t, "Root Locus Plot", 230, 460);
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->size, 12);
  EXPECT_TRUE(title->underline);
  QStringList underlined;
  for (const PageText& x : t)
    if (x.underline) underlined << x.text;
  // Exactly four texts are underlined, in this order, so the order in which the layout emits its
  // texts is part of what is checked.
  EXPECT_EQ(underlined, (QStringList{"Root Locus Plot", "Poles", "Zeros", "Boundaries"}));
  for (const PageText& x : t)
    if (x.text != "Root Locus Plot") {
      EXPECT_EQ(x.size, 9) << x.text.toStdString();
    }

  // The locus view prints from offscreenpic2. The source is the 427 x 407 picture less a 3-pixel
  // margin on each side (427 - 6 = 421, 407 - 6 = 401), stretched into a 500 x 400 box at (40,
  // 20).
  EXPECT_EQ(page.picture, Globals::offscreenpic2.get());
  EXPECT_EQ(page.source, QRect(3, 3, 421, 401));
  EXPECT_EQ(page.target, QRectF(40, 20, 500, 400));

  // Headings sit at y 500. Poles list in columns 100 and 160 and zeros in 240 and 300, with rows
  // 12 apart from y 520.
  ASSERT_NE(Find(t, "Poles", 120, 500), nullptr);
  ASSERT_NE(Find(t, "Zeros", 260, 500), nullptr);
  EXPECT_NE(Find(t, "0", 100, 520), nullptr);
  EXPECT_NE(Find(t, "0", 160, 520), nullptr);
  EXPECT_NE(Find(t, "-2", 100, 532), nullptr);
  EXPECT_NE(Find(t, "0", 160, 532), nullptr);
  // With two poles, rows 3..20 of both pole columns show "...", at y 544 up to 520 + 12 * 19 =
  // 748.
  for (int i = 3; i <= 20; ++i) {
    EXPECT_NE(Find(t, "...", 100, 520 + 12 * (i - 1)), nullptr) << i;
    EXPECT_NE(Find(t, "...", 160, 520 + 12 * (i - 1)), nullptr) << i;
  }
  // 20 rows less the 2 poles gives 18 placeholders. The empty zero list leaves all 20 rows of each
  // zero column as placeholders.
  EXPECT_EQ(CountAt(t, "...", 100), 18);
  EXPECT_EQ(CountAt(t, "...", 240), 20);
  EXPECT_EQ(CountAt(t, "...", 300), 20);
  EXPECT_NE(Find(t, "...", 300, 748), nullptr);

  EXPECT_NE(Find(t, "Boundaries", 400, 500), nullptr);
  // Boundary lines are 12 apart from y 520. The plane, feedback and delay lines that follow are 20
  // apart from y 640.
  EXPECT_NE(Find(t, "Left  : -5", 400, 520), nullptr);
  EXPECT_NE(Find(t, "Right : 5", 400, 532), nullptr);
  EXPECT_NE(Find(t, "Bottom: -5", 400, 544), nullptr);
  EXPECT_NE(Find(t, "Top   : 5", 400, 556), nullptr);
  EXPECT_NE(Find(t, "Plane   : S Plane", 400, 640), nullptr);
  EXPECT_NE(Find(t, "Feedback: Negative", 400, 660), nullptr);
  EXPECT_NE(Find(t, "Delay   : None", 400, 680), nullptr);
  // A locus page prints no gain line.
  EXPECT_FALSE(Has(t, "RL Gain Blue Trace : "));
}

TEST_F(PlotPageTest, ResponseAndOtherPages) {
  // Response views print from offscreenpic3, so a picture of the same 427 x 407 size is made for
  // them.
  Globals::offscreenpic3 = std::make_unique<plat::Picture>(427, 407);
  // gainrecord(1..4) is refilled from these before each case. A page lists one gain line per
  // trace, in trace order.
  const char* gains[] = {"2.000E+0", "4.000E+0", "1.000E+1", "3.000E+1"};
  struct Case {
    const char* name;
    std::function<void()> set;
    std::function<void(const w2::PlotPageLayout&)> check;
  };
  const std::vector<Case> cases = {
      {"transient view, 3 traces",
       [&] {
         Globals::transient_exist = true;
         Globals::tracecounter = 3;
       },
       [&](const w2::PlotPageLayout& p) {
         const auto& t = p.texts;
         // Response titles start at x 200, not at the locus title's 230.
         EXPECT_NE(Find(t, "Transient Response Plot", 200, 460), nullptr);
         EXPECT_FALSE(Has(t, "Boundaries"));
         // Without the boundaries block, the plane, feedback and delay lines move up to start at y
         // 520.
         EXPECT_NE(Find(t, "Plane   : S Plane", 400, 520), nullptr);
         EXPECT_NE(Find(t, "Feedback: Negative", 400, 540), nullptr);
         EXPECT_NE(Find(t, "Delay   : None", 400, 560), nullptr);
         // Three traces print Blue, Red and Green at y 640, 660 and 680 from x 370. The fourth,
         // Grey, line is left out.
         EXPECT_NE(Find(t, "RL Gain Blue Trace : 2.000E+0", 370, 640), nullptr);
         EXPECT_NE(Find(t, "RL Gain Red Trace  : 4.000E+0", 370, 660), nullptr);
         EXPECT_NE(Find(t, "RL Gain Green Trace: 1.000E+1", 370, 680), nullptr);
         EXPECT_FALSE(Has(t, "RL Gain Grey Trace : 3.000E+1"));
         EXPECT_EQ(p.picture, Globals::offscreenpic3.get());
       }},
      {"transient view, 4 traces",
       [&] {
         Globals::transient_exist = true;
         Globals::tracecounter = 4;
       },
       [&](const w2::PlotPageLayout& p) {
         const auto& t = p.texts;
         // With four traces the gain lines start at x 372 instead of 370, and Grey is printed at y
         // 700.
         EXPECT_NE(Find(t, "RL Gain Blue Trace : 2.000E+0", 372, 640), nullptr);
         EXPECT_NE(Find(t, "RL Gain Red Trace  : 4.000E+0", 372, 660), nullptr);
         EXPECT_NE(Find(t, "RL Gain Green Trace: 1.000E+1", 372, 680), nullptr);
         EXPECT_NE(Find(t, "RL Gain Grey Trace : 3.000E+1", 372, 700), nullptr);
       }},
      {"frequency view, 1 trace",
       [&] {
         Globals::frequency_exist = true;
         Globals::tracecounter = 1;
       },
       [&](const w2::PlotPageLayout& p) {
         const auto& t = p.texts;
         EXPECT_NE(Find(t, "Frequency Response Plot", 200, 460), nullptr);
         // A single trace prints only the Blue gain line, and the frequency view also prints from
         // offscreenpic3.
         EXPECT_NE(Find(t, "RL Gain Blue Trace : 2.000E+0", 370, 640), nullptr);
         EXPECT_FALSE(Has(t, "RL Gain Red Trace  : 4.000E+0"));
         EXPECT_EQ(p.picture, Globals::offscreenpic3.get());
       }},
      {"locus shown, Transient Response mode, no trace",
       [&] {
         // The locus is shown while Transient Response is selected with no trace yet. The page
         // keeps the locus title and picture, leaves out the boundaries and gain lines, and starts
         // the plane lines at y 520.
         Globals::locus_exist = true;
         Globals::transient_selected = true;
         Globals::tracecounter = 0;
       },
       [&](const w2::PlotPageLayout& p) {
         const auto& t = p.texts;
         EXPECT_NE(Find(t, "Root Locus Plot", 230, 460), nullptr);
         EXPECT_EQ(p.picture, Globals::offscreenpic2.get());
         EXPECT_FALSE(Has(t, "Boundaries"));
         EXPECT_FALSE(Has(t, "Left  : -5"));
         for (const PageText& x : t) EXPECT_FALSE(x.text.startsWith("RL Gain"));
         EXPECT_NE(Find(t, "Plane   : S Plane", 400, 520), nullptr);
         EXPECT_NE(Find(t, "Feedback: Negative", 400, 540), nullptr);
         EXPECT_NE(Find(t, "Delay   : None", 400, 560), nullptr);
       }},
      {"20 poles",
       [&] {
         Globals::locus_exist = true;
         // inp(0, 0) holds the pole count and inp(i, 0) the first column of pole i. Twenty poles
         // fill every row, so no placeholder is left, and pole 20 prints "-20" at y 748.
         Globals::inp(0, 0) = 20;
         for (int i = 1; i <= 20; ++i) Globals::inp(i, 0) = -i;
       },
       [&](const w2::PlotPageLayout& p) {
         EXPECT_EQ(CountAt(p.texts, "...", 100) + CountAt(p.texts, "...", 160), 0);
         EXPECT_NE(Find(p.texts, "-20", 100, 748), nullptr);
       }},
      {"z-plane, delay 3, positive feedback",
       [&] {
         Globals::locus_exist = true;
         // Together with tau = 3, these two header cells are expected to print Z Plane, Positive
         // feedback and "3 seconds".
         Globals::inp(0, 2) = -1;
         Globals::inp(0, 3) = 1;
         Globals::tau = 3;
       },
       [&](const w2::PlotPageLayout& p) {
         EXPECT_NE(Find(p.texts, "Plane   : Z Plane", 400, 640), nullptr);
         EXPECT_NE(Find(p.texts, "Feedback: Positive", 400, 660), nullptr);
         EXPECT_NE(Find(p.texts, "Delay   : 3 seconds", 400, 680), nullptr);
       }},
      {"a negative zero",
       [&] {
         Globals::locus_exist = true;
         // Negative zero in the second column of pole 2 keeps its sign on the page: "-0" at (160,
         // 532).
         Globals::inp(2, 1) = -0.0;
       },
       [&](const w2::PlotPageLayout& p) { EXPECT_NE(Find(p.texts, "-0", 160, 532), nullptr); }},
      {"no view, no pictures",
       [&] {
         // With neither picture and no view flag, the page has no picture and no 12-point title.
         // The lists, boundaries and settings are still laid out where the locus page puts them.
         Globals::offscreenpic2.reset();
         Globals::offscreenpic3.reset();
       },
       [&](const w2::PlotPageLayout& p) {
         EXPECT_EQ(p.picture, nullptr);
         for (const PageText& x : p.texts) EXPECT_NE(x.size, 12);
         EXPECT_NE(Find(p.texts, "Poles", 120, 500), nullptr);
         EXPECT_NE(Find(p.texts, "Left  : -5", 400, 520), nullptr);
         EXPECT_NE(Find(p.texts, "Delay   : None", 400, 680), nullptr);
       }},
      {"locus view whose picture is gone",
       [&] {
         // Even when the locus picture is gone, the title is still printed, but no picture is.
         Globals::locus_exist = true;
         Globals::offscreenpic2.reset();
       },
       [&](const w2::PlotPageLayout& p) {
         EXPECT_EQ(p.picture, nullptr);
         EXPECT_NE(Find(p.texts, "Root Locus Plot", 230, 460), nullptr);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from the same input and cleared scalars. Pictures are recreated only when
    // an earlier case dropped them, and the gains are written back before the case's own settings
    // apply.
    Input({0, -2}, {}, -5, 5, -5, 5);
    Globals::ResetScalars();
    if (!Globals::offscreenpic2) Globals::offscreenpic2 = std::make_unique<plat::Picture>(427, 407);
    if (!Globals::offscreenpic3) Globals::offscreenpic3 = std::make_unique<plat::Picture>(427, 407);
    for (int i = 1; i <= 4; ++i) Globals::gainrecord(i) = QString::fromLatin1(gains[i - 1]);
    c.set();
    c.check(w2::PlotPage());
  }
  // Leaves no response picture behind once the cases are done.
  Globals::offscreenpic3.reset();
}

TEST_F(PlotPageTest, ListCountsOutsideTheRecordReadNoFurtherRows) {
  // Counts outside 0..20 read no row beyond the record. -3 and NaN read none, so all 20
  // placeholders show. Infinity, 25 and 1e300 read all 20 rows, so none show.
  const double counts[] = {-3, std::nan(""), std::numeric_limits<double>::infinity(), 25, 1e300};
  const int rows[] = {0, 0, 20, 20, 20};
  for (int i = 0; i < 5; ++i) {
    Input({}, {}, -5, 5, -5, 5);
    Globals::inp(0, 0) = counts[i];
    Globals::inp(0, 1) = counts[i];
    const w2::PlotPageLayout page = w2::PlotPage();
    // Placeholders are the 20 rows less the rows read, checked in the first pole column and the
    // second zero column.
    EXPECT_EQ(CountAt(page.texts, "...", 100), 20 - rows[i]) << counts[i];
    EXPECT_EQ(CountAt(page.texts, "...", 300), 20 - rows[i]) << counts[i];
  }
  // Negative trace counts print no gain line.
  Globals::transient_exist = true;
  // With a response view shown and a trace count below zero, no "RL Gain" line may appear.
  Globals::tracecounter = -2;
  for (const PageText& t : w2::PlotPage().texts) EXPECT_FALSE(t.text.startsWith("RL Gain"));
}

TEST_F(PlotPageTest, DrawnPageOnTheCapture) {
  LocusView();
  // Draws the locus into offscreenpic2 so the page has red branches to carry.
  w2::MAIN();
  // The scoped service makes PageCapture the printer for this block. printPage, given a null
  // parent, runs the drawing callback on the captured page and must report Printed.
  plat::PageCapture cap;
  plat::ScopedService<plat::PagePrinter> scope(cap);
  ASSERT_EQ(plat::printer().printPage(nullptr, [](QPainter& p) { w2::DrawPlotPage(p, w2::PlotPage()); }),
            plat::PrintResult::Printed);
  const QImage& page = cap.page;
  ASSERT_EQ(page.size(), QSize(576, 756));
  // Row 20 is the frame's row 3, black but where the branch σ = -1 leaves
  // through the top edge; row 19 is white: the margin is left out.
  for (int x = 40; x <= 539; ++x) {
    // Columns 231..249 are skipped. With -5..5 spread over 500 columns from x 40, σ = -1 falls
    // near 40 + 500 * 4 / 10 = 240, where the red branch crosses the black frame.
    if (x <= 230 || x >= 250) {
      EXPECT_EQ(page.pixel(x, 20) & 0xFFFFFF, 0u) << x;
    }
    EXPECT_EQ(page.pixel(x, 19) & 0xFFFFFF, 0xFFFFFFu) << x;
  }
  // Every red pixel must fall inside the picture's target rectangle: at least 200 inside and none
  // among the texts.
  int redInside = 0, redOutside = 0;
  const QRect target(40, 20, 500, 400);
  for (int y = 0; y < page.height(); ++y)
    for (int x = 0; x < page.width(); ++x)
      if ((page.pixel(x, y) & 0xFFFFFF) == 0xFF0000u) ++(target.contains(x, y) ? redInside : redOutside);
  EXPECT_GT(redInside, 200);
  EXPECT_EQ(redOutside, 0);
  // Between the picture and the lists only the title.
  const QRect ink = InkWithin(page, 421, 489);
  EXPECT_FALSE(ink.isEmpty());
  EXPECT_TRUE(QRect(230, 448, 109, 16).contains(ink)) << ink.x() << "," << ink.y() << " " << ink.width() << "x"
                                                       << ink.height();
}

TEST_F(PlotPageTest, DrawnPageAt300DotsPerInchAndToPdf) {
  LocusView();
  w2::MAIN();
  // At 300 dpi, 576 x 756 page units become 576 * 300 / 72 = 2400 by 756 * 300 / 72 = 3150 pixels.
  // Dots per meter are set so the image reports that resolution.
  QImage img(2400, 3150, QImage::Format_RGB32);
  img.fill(Qt::white);
  img.setDotsPerMeterX(qRound(300 / 0.0254));
  img.setDotsPerMeterY(qRound(300 / 0.0254));
  ASSERT_EQ(plat::PrintOnDevice(img, [](QPainter& p) { w2::DrawPlotPage(p, w2::PlotPage()); }),
            plat::PrintResult::Printed);
  // 12 page units are 50 pixels: the title stays within its box (a font
  // sized in points would be scaled twice and reach far beyond it).
  const QRect ink = InkWithin(img, 1760, 2040);
  EXPECT_FALSE(ink.isEmpty());
  EXPECT_TRUE(QRect(950, 1865, 471, 71).contains(ink)) << ink.x() << "," << ink.y() << " " << ink.width() << "x"
                                                        << ink.height();
  // At page scale the title is about 109 units wide, and 109 * 300 / 72 is about 454 pixels. A
  // width over 400 shows the text was scaled up with the page.
  EXPECT_GT(ink.width(), 400);

  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // A HighResolution PDF printer writes to a scratch file. The result must start with "%PDF" and
  // hold exactly one page object. The lookahead keeps "/Pages" from matching.
  QPrinter pdf(QPrinter::HighResolution);
  pdf.setOutputFormat(QPrinter::PdfFormat);
  pdf.setOutputFileName(dir.filePath("plot.pdf"));
  ASSERT_EQ(plat::PrintOnDevice(pdf, [](QPainter& p) { w2::DrawPlotPage(p, w2::PlotPage()); }),
            plat::PrintResult::Printed);
  QFile f(dir.filePath("plot.pdf"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray data = f.readAll();
  EXPECT_TRUE(data.startsWith("%PDF"));
  EXPECT_EQ(QString::fromLatin1(data).count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?![A-Za-z])"))), 1);
}

// ---- the commands in the plot window ---------------------------------------

class SavePrintTest : public PlotWindowTest {
 protected:
  // Every test here saves into dir_, so a scratch folder that cannot be made stops the test at
  // once.
  void SetUp() override {
    PlotWindowTest::SetUp();
    ASSERT_TRUE(dir_.isValid());
  }
  // Returns a null image when the file cannot be opened or does not begin with the eight-byte PNG
  // signature. Otherwise it returns the file decoded as PNG, in RGB32 so it compares with the
  // pictures after the same conversion.
  static QImage Saved(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return QImage();
    if (f.read(8) != QByteArray("\x89PNG\r\n\x1a\n", 8)) return QImage();
    return QImage(path, "PNG").convertToFormat(QImage::Format_RGB32);
  }
  // Builds a path inside the scratch folder.
  QString Path(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }

  // Members are built in declaration order and destroyed in reverse. So the scoped services are
  // installed after files_ and pages_ exist, and removed before those two are destroyed.
  QTemporaryDir dir_;
  plat::FileDialogScript files_;
  plat::PageCapture pages_;
  plat::ScopedService<plat::FileDialogs> filesScope_{files_};
  plat::ScopedService<plat::PagePrinter> pagesScope_{pages_};
};

TEST_F(SavePrintTest, SaveWritesTheViewsPicture) {
  // Starts the plot window for poles 0 and -2 with the fixture's default bounds.
  Window2* p = Start({{"0", "0"}, {"-2", "0"}}, {});
  ASSERT_NE(p, nullptr);
  // Drops any sound from the start, so only the save's sounds are checked.
  soundRec.played.clear();

  // Each queued answer completes one save dialog with that path. An empty queue acts as Cancel.
  // The request records the dialog's kind, suggested name, default suffix and parent.
  files_.saveAnswers.push_back(Path("Root Locus Image.png"));
  Choose("FileSavePlot");
  ASSERT_EQ(files_.requests.size(), 1u);
  EXPECT_EQ(files_.requests[0].kind, plat::FileDialogScript::Request::Save);
  EXPECT_EQ(files_.requests[0].filterOrName, "Root Locus Image.png");
  EXPECT_EQ(files_.requests[0].defaultSuffix, "png");
  EXPECT_EQ(files_.requests[0].parent, static_cast<QWidget*>(p));
  const QImage locus = Saved(Path("Root Locus Image.png"));
  // The saved file is the locus picture itself: the same 427 x 407 size and the same pixels after
  // conversion to RGB32.
  ASSERT_EQ(locus.size(), QSize(427, 407));
  EXPECT_TRUE(locus == Globals::offscreenpic2->Image().convertToFormat(QImage::Format_RGB32));
  int reds = 0;
  for (int y = 0; y < locus.height(); ++y)
    for (int x = 0; x < locus.width(); ++x) reds += (locus.pixel(x, y) & 0xFFFFFF) == 0xFF0000u;
  EXPECT_GT(reds, 100);

  // The response views: offscreenpic3, offered in the folder of that save.
  ASSERT_TRUE(Globals::offscreenpic3);
  // A green rectangle gives the response picture content, so a saved file matching it is not
  // simply blank.
  Globals::offscreenpic3->Graphics().ForeColor = QColor(0, 128, 0);
  Globals::offscreenpic3->Graphics().FillRect(10, 10, 50, 20);
  struct View {
    bool* flag;
    const char* name;
  } views[] = {{&Globals::transient_exist, "Transient Response Image.png"},
               {&Globals::frequency_exist, "Frequency Response Image.png"}};
  for (const View& v : views) {
    files_.requests.clear();
    // Only one view flag is set per pass. The suggested name follows that view, and the dialog
    // opens in dir_, the folder of the previous save.
    Globals::locus_exist = Globals::transient_exist = Globals::frequency_exist = false;
    *v.flag = true;
    files_.saveAnswers.push_back(Path(v.name));
    Choose("FileSavePlot");
    ASSERT_EQ(files_.requests.size(), 1u) << v.name;
    EXPECT_EQ(files_.requests[0].filterOrName, v.name);
    EXPECT_EQ(QDir(files_.requests[0].folder), QDir(dir_.path())) << v.name;
    EXPECT_EQ(files_.requests[0].defaultSuffix, "png");
    const QImage saved = Saved(Path(v.name));
    EXPECT_TRUE(saved == Globals::offscreenpic3->Image().convertToFormat(QImage::Format_RGB32)) << v.name;
  }
  EXPECT_TRUE(alertRec.shown.empty());
  EXPECT_TRUE(soundRec.played.empty());
}

// Save Plot opens on the desktop, or in the home folder without one; then in
// the folder of the last save, whichever view is shown. The user's folders
// are pointed at a scratch home for the test.
TEST_F(SavePrintTest, SaveOpensOnTheDesktopOrAtHomeThenWhereItLastSaved) {
  Window2* p = Start({{"0", "0"}, {"-2", "0"}}, {});
  ASSERT_NE(p, nullptr);
  // HOME and XDG_CONFIG_HOME are saved and then pointed at a scratch home, so the desktop and home
  // lookups use folders the test controls. Both are put back at the end.
  const QByteArray oldHome = qgetenv("HOME"), oldConfig = qgetenv("XDG_CONFIG_HOME");
  const bool hadConfig = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
  QTemporaryDir home;
  ASSERT_TRUE(home.isValid());
  qputenv("HOME", home.path().toLocal8Bit());
  qputenv("XDG_CONFIG_HOME", (home.path() + "/.config").toLocal8Bit());
  // Compared canonically, since the temporary path may pass through a symbolic link.
  const QString homePath = QDir(home.path()).canonicalPath();

  // Cancelled dialogs remember nothing.
  Choose("FileSavePlot");
  // With no answer queued, the dialog is cancelled. Without a Desktop folder it offered the home
  // folder itself.
  ASSERT_EQ(files_.requests.size(), 1u);
  EXPECT_EQ(QDir(files_.requests.back().folder).canonicalPath(), homePath);  // no desktop folder
  // Once a Desktop folder exists, the next dialog offers it.
  ASSERT_TRUE(QDir(home.path()).mkdir("Desktop"));
  Choose("FileSavePlot");
  ASSERT_EQ(files_.requests.size(), 2u);
  EXPECT_EQ(QDir(files_.requests.back().folder).canonicalPath(), homePath + "/Desktop");

  // A save elsewhere: the next dialog, in a response view too, opens there.
  ASSERT_TRUE(QDir(dir_.path()).mkdir("plots"));
  // This answered save, in plots/, becomes the folder the next dialog offers, even after switching
  // to the transient view.
  files_.saveAnswers.push_back(Path("plots/first.png"));
  Choose("FileSavePlot");
  Globals::locus_exist = false;
  Globals::transient_exist = true;
  Choose("FileSavePlot");
  // Four dialogs in all: two cancelled, the save into plots, and this last one, cancelled because
  // no answer was queued.
  ASSERT_EQ(files_.requests.size(), 4u);
  EXPECT_EQ(QDir(files_.requests.back().folder), QDir(Path("plots")));
  EXPECT_EQ(files_.requests.back().filterOrName, "Transient Response Image.png");

  // Restores the environment, unsetting XDG_CONFIG_HOME if it was not set before.
  if (hadConfig) qputenv("XDG_CONFIG_HOME", oldConfig);
  else qunsetenv("XDG_CONFIG_HOME");
  qputenv("HOME", oldHome);
}

// The file is PNG data: a name chosen without an extension gets ".png"; a
// name with one is kept as chosen.
TEST_F(SavePrintTest, ANameWithoutAnExtensionGetsPng) {
  Window2* p = Start({{"0", "0"}, {"-2", "0"}}, {});
  ASSERT_NE(p, nullptr);
  struct Case {
    const char* chosen;
    const char* written;
  };
  // A bare name and a name ending in a lone dot both become "<name>.png". Names with any
  // extension, whatever its case, are written as chosen.
  const Case cases[] = {{"plain", "plain.png"},
                        {"dotted.", "dotted.png"},
                        {"kept.PNG", "kept.PNG"},
                        {"picture.image", "picture.image"}};
  for (const Case& c : cases) {
    files_.saveAnswers.push_back(Path(c.chosen));
    Choose("FileSavePlot");
    EXPECT_TRUE(Saved(Path(c.written)) == Globals::offscreenpic2->Image().convertToFormat(QImage::Format_RGB32))
        << c.chosen;
  }
  // The extension-less names are never written as files themselves.
  EXPECT_FALSE(QFileInfo::exists(Path("plain")));
  EXPECT_FALSE(QFileInfo::exists(Path("dotted.")));
  EXPECT_TRUE(alertRec.shown.empty());
}

TEST_F(SavePrintTest, CancelledOrPictureLessSavesAreSilent) {
  Window2* p = Start({{"0", "0"}, {"-2", "0"}}, {});
  ASSERT_NE(p, nullptr);
  soundRec.played.clear();
  // Cancel: nothing written, nothing said.
  Choose("FileSavePlot");
  // The cancelled dialog was asked, but no file appears in the folder.
  EXPECT_EQ(files_.requests.size(), 1u);
  EXPECT_TRUE(QDir(dir_.path()).entryList(QDir::Files).isEmpty());

  // No picture for the view, or no view: no dialog at all.
  files_.requests.clear();
  // No dialog opens in any of three states: the locus view without offscreenpic2, no view at all,
  // or the transient view without offscreenpic3.
  Globals::offscreenpic2.reset();
  Choose("FileSavePlot");
  Globals::locus_exist = false;
  Choose("FileSavePlot");
  Globals::transient_exist = true;
  Globals::offscreenpic3.reset();
  Choose("FileSavePlot");
  EXPECT_TRUE(files_.requests.empty());
  EXPECT_TRUE(alertRec.shown.empty());
  EXPECT_TRUE(soundRec.played.empty());
}

TEST_F(SavePrintTest, FailedSaveSaysWhyAndWritesNothing) {
  Window2* p = Start({{"0", "0"}, {"-2", "0"}}, {});
  ASSERT_NE(p, nullptr);
  // A folder named folder.png makes the save fail on a directory. "missing/x.png" fails because
  // its folder does not exist.
  ASSERT_TRUE(QDir(dir_.path()).mkdir("folder.png"));
  struct Case {
    QString path;
    const char* reason;
  } cases[] = {{Path("missing/x.png"), "No such file or directory"},
               {Path("folder.png"), "Filename refers to a directory"}};
  for (const Case& c : cases) {
    alertRec.shown.clear();
    soundRec.played.clear();
    files_.saveAnswers.push_back(c.path);
    Choose("FileSavePlot");
    // Each failure shows one alert over the plot window, with a fixed message and the system's
    // reason as explanation. Sound5 plays before the alert, as the seq numbers show.
    ASSERT_EQ(alertRec.shown.size(), 1u) << c.reason;
    EXPECT_EQ(alertRec.shown[0].message, "The plot could not be saved.");
    EXPECT_EQ(alertRec.shown[0].explanation, c.reason);
    EXPECT_EQ(alertRec.shown[0].withinAtCall, static_cast<QWidget*>(p));
    ASSERT_EQ(soundRec.ids(), QStringList{"Sound5"});
    EXPECT_LT(soundRec.played[0].seq, alertRec.shown[0].seq);
  }
  // A failed save creates neither the missing folder nor a file inside the one that is in the way.
  EXPECT_FALSE(QFileInfo::exists(Path("missing")));
  EXPECT_TRUE(QFileInfo(Path("folder.png")).isDir());
  EXPECT_TRUE(QDir(Path("folder.png")).entryList(QDir::Files).isEmpty());
}

// Printing to a file with room: one PDF page, written whole in place of an
// older file of that name, and nothing said.
TEST_F(SavePrintTest, PrintToAFileReplacesItWithThePage) {
  Window2* p = Start({{"0", "0"}, {"-2", "0"}}, {});
  ASSERT_NE(p, nullptr);
  {
    // An older file of the same name is written first, so the print must replace it.
    QFile old(Path("plot.pdf"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("an old file");
  }
  // toFile sends the captured print to a file at this path.
  pages_.toFile = Path("plot.pdf");
  Choose("FilePrintPlot");
  EXPECT_TRUE(alertRec.shown.empty());
  QFile f(Path("plot.pdf"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray data = f.readAll();
  EXPECT_TRUE(data.startsWith("%PDF"));
  // The file ends with "%%EOF", so it was written whole. The folder's only file is plot.pdf, so no
  // other file is left beside it.
  EXPECT_TRUE(data.trimmed().endsWith("%%EOF"));
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList{"plot.pdf"});
}

// A full disk: Save Plot and Print Plot to a file say so through the message
// dialog, leave no file behind, and a file they were to replace keeps its
// bytes.
TEST_F(SavePrintTest, AFullDiskIsToldAndLosesNoFile) {
  Window2* p = Start({{"0", "0"}, {"-2", "0"}}, {});
  ASSERT_NE(p, nullptr);
  // The old files are put on the small disk before it is filled, so each command meets both a new
  // name and one to replace.
  FullDisk disk;
  ASSERT_TRUE(disk.ok());
  const QByteArray oldPicture = QByteArray("\x89PNG old picture ").repeated(600);
  const QByteArray oldPdf = QByteArray("%PDF-1.4 old page ").repeated(40);
  ASSERT_TRUE(disk.put("old.pict", oldPicture));
  ASSERT_TRUE(disk.put("old.pdf", oldPdf));
  ASSERT_TRUE(disk.fill());
  const QString why = disk.expectedReason();
  struct Case {
    const char* command;
    const char* file;
    const char* message;
    QString explanation;
  } cases[] = {
      {"FileSavePlot", "new.pict", "The plot could not be saved.", why},
      {"FileSavePlot", "old.pict", "The plot could not be saved.", why},
      {"FilePrintPlot", "new.pdf", "The plot could not be printed.", "The file could not be written: " + why},
      {"FilePrintPlot", "old.pdf", "The plot could not be printed.", "The file could not be written: " + why},
  };
  for (const Case& c : cases) {
    alertRec.shown.clear();
    soundRec.played.clear();
    // Save is aimed through the dialog's answer, Print through toFile.
    if (QByteArray(c.command) == "FileSavePlot") files_.saveAnswers.push_back(disk.path(c.file));
    else pages_.toFile = disk.path(c.file);
    Choose(c.command);
    ASSERT_EQ(alertRec.shown.size(), 1u) << c.file;
    EXPECT_EQ(alertRec.shown[0].message, c.message) << c.file;
    EXPECT_EQ(alertRec.shown[0].explanation, c.explanation) << c.file;
    EXPECT_EQ(alertRec.shown[0].withinAtCall, static_cast<QWidget*>(p));
    EXPECT_EQ(soundRec.ids(), QStringList{"Sound5"}) << c.file;
  }
  // After all four failures only the two old files remain, each with its bytes unchanged.
  EXPECT_EQ(disk.entries(), (QStringList{"old.pdf", "old.pict"}));
  EXPECT_EQ(disk.contents("old.pict"), oldPicture);
  EXPECT_EQ(disk.contents("old.pdf"), oldPdf);
}

// A disk with a little room left takes the start of a printed page's file
// and then refuses the rest: the message gives the system's reason, no file
// is left and an old one keeps its bytes.
TEST_F(SavePrintTest, APrintFileThatFailsPartWayIsToldWithTheSystemsReason) {
  Window2* p = Start({{"0", "0"}, {"-2", "0"}}, {});
  ASSERT_NE(p, nullptr);
  FullDisk disk;
  ASSERT_TRUE(disk.ok());
  const QByteArray oldPdf = QByteArray("%PDF-1.4 old page ").repeated(40);
  ASSERT_TRUE(disk.put("old.pdf", oldPdf));
  // fill(4096) leaves some room, so the printer's file starts being written before the disk
  // refuses it.
  ASSERT_TRUE(disk.fill(4096));  // less than the page's file takes
  for (const char* file : {"new.pdf", "old.pdf"}) {
    alertRec.shown.clear();
    pages_.toFile = disk.path(file);
    Choose("FilePrintPlot");
    ASSERT_EQ(alertRec.shown.size(), 1u) << file;
    EXPECT_EQ(alertRec.shown[0].message, "The plot could not be printed.") << file;
    // Compared as std::string so a mismatch prints both texts readably.
    EXPECT_EQ(alertRec.shown[0].explanation.toStdString(),
              ("The file could not be written: " + disk.expectedReason()).toStdString())
        << file;
  }
  EXPECT_EQ(disk.entries(), QStringList{"old.pdf"});
  EXPECT_EQ(disk.contents("old.pdf"), oldPdf);
}

TEST_F(SavePrintTest, PrintOneApplicationModalPage) {
  Window2* p = Start({{"0", "0"}, {"-2", "0"}}, {});
  ASSERT_NE(p, nullptr);
  soundRec.played.clear();
  Choose("FilePrintPlot");
  // One print dialog, with no parent window.
  EXPECT_EQ(pages_.dialogs, 1);
  EXPECT_EQ(pages_.lastParent, nullptr);
  ASSERT_FALSE(pages_.page.isNull());
  // The title and the picture's red locus are on the page.
  EXPECT_FALSE(InkWithin(pages_.page, 440, 465).isEmpty());
  int reds = 0;
  // Red pixels are counted only within the picture's target, 40..539 by 20..419.
  for (int y = 20; y < 420; ++y)
    for (int x = 40; x < 540; ++x) reds += (pages_.page.pixel(x, y) & 0xFFFFFF) == 0xFF0000u;
  EXPECT_GT(reds, 100);
  EXPECT_TRUE(alertRec.shown.empty());

  // Cancel: nothing printed, nothing said.
  pages_.page = QImage();
  pages_.confirm = false;
  Choose("FilePrintPlot");
  EXPECT_EQ(pages_.dialogs, 2);
  EXPECT_TRUE(pages_.page.isNull());
  EXPECT_TRUE(alertRec.shown.empty());
  EXPECT_TRUE(soundRec.played.empty());

  // A printer that cannot be opened.
  pages_.confirm = true;
  pages_.cannotOpen = true;
  Choose("FilePrintPlot");
  ASSERT_EQ(alertRec.shown.size(), 1u);
  EXPECT_EQ(alertRec.shown[0].message, "The plot could not be printed.");
  EXPECT_EQ(alertRec.shown[0].explanation, "The printer could not be opened.");
  EXPECT_EQ(alertRec.shown[0].withinAtCall, static_cast<QWidget*>(p));
  EXPECT_EQ(soundRec.ids(), QStringList{"Sound5"});
  EXPECT_TRUE(pages_.page.isNull());

  // With no view: the texts without picture and title.
  pages_.cannotOpen = false;
  Globals::locus_exist = false;
  Choose("FilePrintPlot");
  ASSERT_FALSE(pages_.page.isNull());
  EXPECT_TRUE(InkWithin(pages_.page, 0, 470).isEmpty());
  EXPECT_FALSE(InkWithin(pages_.page, 490, 560).isEmpty());
}

// The frequency plot: its logarithmic frame, the magnitude and phase curves,
// the scales and the completion, and its rebuild when the window is resized.
#include <cmath>
#include <complex>
#include <cstring>
#include <limits>
#include <vector>

#include "PlotWindowFixture.h"
#include "ResponseDrawFixture.h"
#include "TraceSystems.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

class FrequencyPlot : public ResponseDrawTest {
 protected:
  void SetUp() override {
    ResponseDrawTest::SetUp();
    Globals::numdecades = 2;
    Globals::minfrequency = 1;
    Globals::numdecibels = 40;
  }
  // Every trace t: magnitude and phase constant over samples 0..count.
  static void Flat(int t, int count, double mag, double phase) {
    Step(t).Redim(count);
    Impulse(t).Redim(count);
    for (int i = 0; i <= count; ++i) {
      Step(t)(i) = mag;
      Impulse(t)(i) = phase;
    }
  }
  static QRect LeftBand(int y) { return QRect(4, y - 11, 39, 15); }
};

// ---- frame ------------------------------------------------------------------

TEST_F(FrequencyPlot, DecadeGainAndPhaseGrid) {
  w2::FREQUENCY05_DRAWRASTEROFFSCR();
  const QImage& p = Pic3();
  for (int x : {99, 132, 156, 174, 189, 201, 212, 221, 286, 319, 343, 361, 376, 388, 399, 408})
    EXPECT_EQ(At(p, x, 20), kGridGrey) << "column " << x;
  EXPECT_EQ(At(p, 230, 20), kCircleGrey);
  EXPECT_EQ(At(p, 417, 20), kCircleGrey);
  EXPECT_EQ(At(p, 100, 20), kPane);
  for (int y : {25, 42, 60, 77, 111, 128, 146, 163}) EXPECT_EQ(At(p, 60, y), kGridGrey) << "row " << y;
  EXPECT_EQ(At(p, 60, 94), kCircleGrey);
  for (int y : {356, 341, 327, 313, 298, 270, 255, 241, 227, 212}) EXPECT_EQ(At(p, 60, y), kGridGrey) << "row " << y;
  EXPECT_EQ(At(p, 60, 284), kCircleGrey);
  EXPECT_EQ(At(p, 230, 25), kGridGrey);  // the gain line over the decade line
  EXPECT_EQ(At(p, 230, 94), kCircleGrey);
  EXPECT_EQ(At(p, 230, 284), kCircleGrey);
  EXPECT_EQ(Globals::distance, 417);

  w2::FREQUENCY07_DRAWSCALESOFFSCR();
  EXPECT_EQ(At(Pic3(), 417, 20), kIvory);
}

TEST_F(FrequencyPlot, OneAndFourDecades) {
  Globals::numdecades = 1;
  w2::FREQUENCY05_DRAWRASTEROFFSCR();
  for (int x : {156, 221, 268, 304, 334, 359, 381, 400}) EXPECT_EQ(At(Pic3(), x, 300), kGridGrey) << x;
  EXPECT_EQ(At(Pic3(), 417, 300), kCircleGrey);
  EXPECT_EQ(At(Pic3(), 230, 300), kPane);

  // 93.5 and 280.5 from plotL round away from zero.
  Globals::numdecades = 4;
  w2::FREQUENCY05_DRAWRASTEROFFSCR();
  for (int x : {137, 230, 324, 417}) EXPECT_EQ(At(Pic3(), x, 300), kCircleGrey) << x;
  for (int x : {136, 138, 323, 325}) EXPECT_NE(At(Pic3(), x, 300), kCircleGrey) << x;
}

TEST_F(FrequencyPlot, SameGeometryStripsAndOutlineAsTheTransientFrame) {
  for (auto [w, h] : {std::pair{424, 404}, std::pair{426, 406}}) {
    ResizeCanvas(w, h);
    w2::TRANSIENT02_DRAWRASTEROFFSCR();
    using namespace Globals;
    const std::vector<int> transient = {boundaryL, boundaryR, boundaryT, boundaryB, plotL,   plotR,        plotwidth,
                                        plotT,     plotB,     hiplotB,   loplotT,   hiplotheight, loplotheight};
    const QImage framed = Pic3().copy();
    Globals::offscreenpic3 = std::make_unique<plat::Picture>(w + 3, h + 3);
    w2::FREQUENCY05_DRAWRASTEROFFSCR();
    EXPECT_EQ((std::vector<int>{boundaryL, boundaryR, boundaryT, boundaryB, plotL, plotR, plotwidth, plotT, plotB,
                                hiplotB, loplotT, hiplotheight, loplotheight}),
              transient);
    int differing = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const bool panes = x >= plotL && x <= plotR && ((y >= plotT && y <= hiplotB) || (y >= loplotT && y <= plotB));
        if (!panes && framed.pixelColor(x, y) != Pic3().pixelColor(x, y)) ++differing;
      }
    EXPECT_EQ(differing, 0) << w << "x" << h;
    EXPECT_EQ(At(Pic3(), plotL, plotT), kBlack);
    EXPECT_EQ(At(Pic3(), plotR - 1, plotB - 1), kBlack);
  }
}

// ---- traces -----------------------------------------------------------------

// On a 650 x 500 canvas: plotL 43, plotwidth 600, upper pane 8..228 (centre
// 118), lower pane 246..466 (centre 356), both 220 high; 40 dB half-scale.
class FrequencyTraces : public FrequencyPlot {
 protected:
  void SetUp() override {
    FrequencyPlot::SetUp();
    ResizeCanvas(650, 500);
    Globals::numfrequencies = 600;
    Globals::tracecounter = 1;
    w2::FREQUENCY05_DRAWRASTEROFFSCR();
  }
  // The one row of column 300 in a pane's rows that holds blue.
  static int BlueRowAt300(const QImage& p, int from, int to) {
    int row = -1;
    for (int y = from; y <= to; ++y)
      if (At(p, 300, y) == kBlue) {
        EXPECT_EQ(row, -1) << "second blue row " << y;
        row = y;
      }
    return row;
  }
};

TEST_F(FrequencyTraces, MagnitudeAndPhaseRows) {
  const struct {
    double mag;
    int row;
  } mags[] = {{20, 63}, {-40, 228}, {-60, 246}};
  for (const auto& c : mags) {
    w2::FREQUENCY05_DRAWRASTEROFFSCR();
    Flat(1, 600, c.mag, 0);
    w2::FREQUENCY06_DRAWTRACESOFFSCR();
    EXPECT_EQ(BlueRowAt300(Pic3(), 0, 300), c.row) << c.mag << " dB";
  }
  // Above the pane there is no limit: +60 dB lies on row -47, off the picture;
  // only the first segment up column 43 shows.
  w2::FREQUENCY05_DRAWRASTEROFFSCR();
  Flat(1, 600, 60, 0);
  w2::FREQUENCY06_DRAWTRACESOFFSCR();
  EXPECT_EQ(PixelsOf(Pic3(), QRect(0, 0, 653, 240), kBlue), LinePixels({{43, 0, 43, 118}}));

  const struct {
    double phase;
    int row;
  } phases[] = {{-90, 411}, {180, 246}, {-180, 466}};
  for (const auto& c : phases) {
    w2::FREQUENCY05_DRAWRASTEROFFSCR();
    Flat(1, 600, 0, c.phase);
    w2::FREQUENCY06_DRAWTRACESOFFSCR();
    EXPECT_EQ(BlueRowAt300(Pic3(), 130, 502), c.row) << c.phase << " degrees";
  }
}

TEST_F(FrequencyTraces, CurvesStartWithAVerticalOnTheLeftEdgeOneSamplePerColumn) {
  Flat(1, 600, 0, 0);
  Step(1)(0) = 20;
  Step(1)(300) = 20;
  Impulse(1)(0) = -90;
  w2::FREQUENCY06_DRAWTRACESOFFSCR();
  ASSERT_EQ(Globals::freqxcoord.Ubound(), 600);
  for (int i = 0; i <= 600; ++i) ASSERT_EQ(Globals::freqxcoord(i), i);
  const PixelSet want = LinePixels({{43, 118, 43, 63}, {43, 63, 44, 118}, {44, 118, 342, 118}, {342, 118, 343, 63},
                                    {343, 63, 344, 118}, {344, 118, 643, 118},
                                    {43, 356, 43, 411}, {43, 411, 44, 356}, {44, 356, 643, 356}});
  EXPECT_EQ(AllOf(Pic3(), kBlue), want);
}

TEST_F(FrequencyTraces, SamplesSpreadOverANarrowerPane) {
  ResizeCanvas(450, 500);
  w2::FREQUENCY05_DRAWRASTEROFFSCR();
  ASSERT_EQ(Globals::plotwidth, 400);
  Flat(1, 600, 0, 0);
  w2::FREQUENCY06_DRAWTRACESOFFSCR();
  const int start[] = {0, 1, 1, 2, 3, 3, 4};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(Globals::freqxcoord(i), start[i]) << i;
  EXPECT_EQ(Globals::freqxcoord(600), 400);
}

TEST_F(FrequencyTraces, EachTraceDrawsMagnitudeThenPhaseBeforeTheNextTrace) {
  Globals::tracecounter = 3;
  Flat(1, 600, 0, 180);      // phase on row 246
  Flat(2, 600, -100, 1000);  // magnitude held on row 246, phase held on row 228
  Flat(3, 600, -40, 0);      // magnitude on row 228
  w2::FREQUENCY06_DRAWTRACESOFFSCR();
  EXPECT_EQ(At(Pic3(), 300, 246), kRed);    // trace 2's magnitude over trace 1's phase
  EXPECT_EQ(At(Pic3(), 300, 228), kGreen);  // trace 3's magnitude over trace 2's phase
}

TEST_F(FrequencyTraces, InfiniteFirstMagnitudeGivesTheFlatLinesOfTheLastTrace) {
  Globals::tracecounter = 2;
  Flat(1, 600, -kInf, 0);
  Flat(2, 600, -10, -45);
  Globals::freqxcoord.Redim(0);
  w2::FREQUENCY06_DRAWTRACESOFFSCR();
  EXPECT_TRUE(AllOf(Pic3(), kBlue).empty());
  EXPECT_EQ(AllOf(Pic3(), kRed), LinePixels({{43, 118, 643, 118}, {43, 356, 643, 356}}));
  ASSERT_EQ(Globals::freqxcoord.Ubound(), 600);
  for (int i = 0; i <= 600; ++i) ASSERT_EQ(Globals::freqxcoord(i), 0);
}

// ---- scales -------------------------------------------------------------------

TEST_F(FrequencyPlot, DecibelAndPhaseScales) {
  for (int db : {20, 100}) {
    Globals::numdecibels = db;
    w2::FREQUENCY05_DRAWRASTEROFFSCR();
    w2::FREQUENCY07_DRAWSCALESOFFSCR();
    const QImage& p = Pic3();
    const QString n = QString::number(db);
    ExpectTexts(p, {{"+" + n, db == 20 ? 17 : 11, 17}}, LeftBand(17));
    ExpectTexts(p, {{"-" + n, db == 20 ? 18 : 12, 180}}, LeftBand(180));
    ExpectTexts(p, {{"0", 29, 98}}, LeftBand(98));
    ExpectTexts(p, {{"(dB)", 13, 56}}, LeftBand(56));
    ExpectTexts(p, {{"+180", 11, 207}}, LeftBand(207));
    ExpectTexts(p, {{"-180", 12, 370}}, LeftBand(370));
    ExpectTexts(p, {{"0", 29, 288}}, LeftBand(288));
    ExpectTexts(p, {{"(deg)", 13, 244}}, LeftBand(244));
  }
}

TEST_F(FrequencyPlot, DecadeLabelsOfBothPlanes) {
  struct Case {
    double plane;
    int decades;
    double minf;
    std::vector<Placed> labels;
    int titleX;
  };
  const Case cases[] = {
      {1, 2, 1, {{"1 E+0", 43, 382}, {"1 E+1", 218, 382}, {"1 E+2", 393, 382}}, 198},
      {1, 3, 1, {{"1 E+0", 43, 382}, {"1 E+1", 159, 382}, {"1 E+2", 276, 382}, {"1 E+3", 393, 382}}, 198},
      {1, 2, 0.001, {{"1 E-3", 43, 382}, {"1 E-2", 218, 382}, {"1 E-1", 393, 382}}, 198},
      {1, 6, 1000,
       {{"1 E+3", 43, 382}, {"1 E+4", 101, 382}, {"1 E+5", 159, 382}, {"1 E+6", 218, 382}, {"1 E+7", 276, 382},
        {"1 E+8", 334, 382}, {"1 E+9", 393, 382}},
       198},
      {-1, 2, 0.01, {{"(Fs/2) E-2", 43, 382}, {"(Fs/2) E-1", 208, 382}, {"(Fs/2)", 389, 382}}, 197},
      {-1, 4, 0.0001,
       {{"(Fs/2) E-4", 43, 382}, {"(Fs/2) E-3", 114, 382}, {"(Fs/2) E-2", 208, 382}, {"(Fs/2) E-1", 301, 382},
        {"(Fs/2)", 389, 382}},
       197},
  };
  for (const Case& c : cases) {
    Globals::inp(0, 2) = c.plane;
    Globals::numdecades = c.decades;
    Globals::minfrequency = c.minf;
    w2::FREQUENCY05_DRAWRASTEROFFSCR();
    w2::FREQUENCY07_DRAWSCALESOFFSCR();
    // The bottom margin between the lower pane's outline and the frame's.
    const QRect margin(4, 370, 419, 32);
    std::vector<Placed> texts = c.labels;
    texts.push_back({"Frequency (Hz)", c.titleX, 396});
    EXPECT_EQ(PixelsOf(Pic3(), margin, kBlack), TextPixels(texts, "Geneva", 9, margin))
        << "plane " << c.plane << ", " << c.decades << " decades from " << c.minf;
  }
}

TEST_F(FrequencyPlot, HalfPixelBaselinesAreTruncated) {
  ResizeCanvas(424, 406);
  Globals::numdecibels = 20;
  w2::FREQUENCY05_DRAWRASTEROFFSCR();
  w2::FREQUENCY07_DRAWSCALESOFFSCR();
  ExpectTexts(Pic3(), {{"0", 29, 98}}, LeftBand(98));
  ExpectTexts(Pic3(), {{"(dB)", 13, 56}}, LeftBand(56));
  ExpectTexts(Pic3(), {{"0", 29, 289}}, LeftBand(289));
  ExpectTexts(Pic3(), {{"(deg)", 13, 245}}, LeftBand(245));
}

// ---- whole plots ----------------------------------------------------------------

// One pole at -1 closed at k with negative feedback: k / (s + 1 + k), sampled
// at 375 frequencies over two decades from 1 Hz.
void PrepareFirstOrderPlot(double k) {
  using namespace Globals;
  numfrequencies = 374;
  numdecades = 2;
  minfrequency = 1;
  tracecounter = 1;
  tracegain(1) = k;
  trace1step_mag.Redim(374);
  trace1imp_phs.Redim(374);
  for (int i = 0; i <= 374; ++i) {
    const double w = 2 * M_PI * std::pow(10.0, 2.0 * i / 374);
    const double a = 1 + k;
    trace1step_mag(i) = 20 * std::log10(k / std::sqrt(a * a + w * w));
    trace1imp_phs(i) = k == 0 ? 0 : -std::atan2(w, a) * 180 / M_PI;
  }
}

TEST_F(FrequencyPlot, FirstOrderLoop) {
  PrepareFirstOrderPlot(1);
  Globals::numdecibels = 60;  // the largest |dB| is 55.96
  Globals::locus_exist = true;
  Globals::transient_exist = true;
  w2::FREQUENCY05_DRAWRASTEROFFSCR();
  w2::FREQUENCY06_DRAWTRACESOFFSCR();
  w2::FREQUENCY07_DRAWSCALESOFFSCR();
  w2::FREQUENCY08_BLIT();
  // 10 Hz on column 230: -35.97 dB on row 94 + Round(35.97/60 * 86) = 146,
  // -88.18 degrees on row 284 + Round(88.18/180 * 86) = 326.
  EXPECT_EQ(At(Pic3(), 230, 146), kBlue);
  EXPECT_EQ(At(Pic3(), 230, 326), kBlue);
  EXPECT_EQ(Globals::gainrecord(1), "1.000E+0");
  EXPECT_TRUE(Globals::frequency_exist);
  EXPECT_FALSE(Globals::locus_exist);
  EXPECT_TRUE(Globals::transient_exist);  // untouched
  EXPECT_EQ(CanvasArea(), Pic3().copy(0, 0, 424, 404));
}

TEST_F(FrequencyPlot, ZeroGainShowsFlatLinesBetweenTheOutlines) {
  PrepareFirstOrderPlot(0);
  Globals::numdecibels = 20;
  w2::FREQUENCY05_DRAWRASTEROFFSCR();
  w2::FREQUENCY06_DRAWTRACESOFFSCR();
  w2::FREQUENCY07_DRAWSCALESOFFSCR();
  for (int x = 44; x <= 415; ++x) {
    ASSERT_EQ(At(Pic3(), x, 94), kBlue) << x;
    ASSERT_EQ(At(Pic3(), x, 284), kBlue) << x;
  }
  EXPECT_EQ(At(Pic3(), 43, 94), kBlack);
  EXPECT_EQ(At(Pic3(), 416, 94), kBlack);
  EXPECT_EQ(At(Pic3(), 417, 94), kIvory);
}

TEST_F(FrequencyPlot, NonFiniteSamples) {
  Globals::numfrequencies = 374;
  Globals::tracecounter = 2;
  Flat(1, 374, -20, 0);
  Flat(2, 374, -10, 0);  // row 94 + Round(10/40 * 86) = 116
  Step(2)(100) = kNaN;
  Step(2)(200) = -kInf;
  Step(2)(300) = kInf;
  w2::FREQUENCY05_DRAWRASTEROFFSCR();
  w2::FREQUENCY06_DRAWTRACESOFFSCR();
  const QImage& p = Pic3();
  for (int y = 0; y <= 197; ++y) EXPECT_NE(At(p, 143, y), kRed) << y;
  for (int y = 116; y <= 198; ++y) {
    bool red = false;
    for (int x = 242; x <= 244; ++x) red = red || At(p, x, y) == kRed;
    EXPECT_TRUE(red) << "row " << y;
  }
  for (int y = 199; y <= 283; ++y)
    for (int x = 242; x <= 244; ++x) EXPECT_NE(At(p, x, y), kRed) << x << "," << y;
  for (int y = 8; y <= 116; ++y) {
    bool red = false;
    for (int x = 342; x <= 344; ++x) red = red || At(p, x, y) == kRed;
    EXPECT_TRUE(red) << "row " << y;
  }
  w2::FREQUENCY07_DRAWSCALESOFFSCR();
  for (const auto& [x, y] : AllOf(Pic3(), kRed))
    EXPECT_TRUE(x >= 44 && x <= 415 && ((y >= 9 && y <= 178) || (y >= 199 && y <= 368))) << x << "," << y;
}

// A plot computed and drawn as a click does: grid, frame, polynomials, the
// trace at gain k, its dB scale and its curves.
void ComputeAndDraw(const std::vector<std::complex<double>>& poles, const std::vector<std::complex<double>>& zeros,
                    double k) {
  w2::CALCPIE();
  testsupport::LoadPoleZeroTables(poles, zeros);
  Globals::boundaryL = 3;
  Globals::boundaryR = 423;
  Globals::k = k;
  Globals::tracecounter = 0;
  w2::FREQUENCY01_INITIALPARAMETERS();
  w2::FREQUENCY05_DRAWRASTEROFFSCR();
  w2::FREQUENCY02_COMPOLTF();
  w2::FREQUENCY03_SCOMPTRACES();
  w2::FrequencyDecibelScale();
  w2::FREQUENCY06_DRAWTRACESOFFSCR();
}

TEST_F(FrequencyPlot, FarZerosDrawTheResponseNotTheFlatLines) {
  // Poles -1 ... -10 over ten zeros at -1e17 at the gain of the point -1.5:
  // |N|^2 overflows a double while the closed loop is ordinary. Worked out
  // apart (sample i at 10^(i / 187) Hz): -95.60 dB and -163.17 degrees at
  // sample 1, -269.52 dB and -130.08 degrees at 10 Hz, -468.03 dB and
  // -174.92 degrees at sample 373; the largest, -469.10 dB at 100 Hz, asks
  // for the 500 dB scale.
  ComputeAndDraw({-1, -2, -3, -4, -5, -6, -7, -8, -9, -10}, std::vector<std::complex<double>>(10, -1e17), 3.365e-166);
  ASSERT_EQ(Globals::numdecibels, 500);
  const QImage& p = Pic3();
  // Rows 94 - Round(dB / 500 * 86) and 284 - Round(degrees / 180 * 86).
  EXPECT_EQ(At(p, 44, 110), kBlue);
  EXPECT_EQ(At(p, 44, 362), kBlue);
  EXPECT_EQ(At(p, 230, 140), kBlue);
  EXPECT_EQ(At(p, 230, 346), kBlue);
  EXPECT_EQ(At(p, 416, 175), kBlue);
  EXPECT_EQ(At(p, 416, 368), kBlue);
  // Past the first vertical, nothing of the magnitude lies on the 0 dB line.
  for (int x = 44; x <= 416; ++x) ASSERT_NE(At(p, x, 94), kBlue) << x;
}

TEST_F(FrequencyPlot, ATraceThatCannotBeComputedDrawsNothing) {
  // Twenty zeros at -1e17: N's constant coefficient (1e340) is no double, so
  // no sample has a value; none is drawn, least of all at 0 dB or 0 degrees.
  ComputeAndDraw(std::vector<std::complex<double>>(20, -1), std::vector<std::complex<double>>(20, -1e17), 1e-300);
  ASSERT_EQ(Globals::tracecounter, 1);
  EXPECT_TRUE(AllOf(Pic3(), kBlue).empty());
}

using FrequencyResize = PlotWindowTest;

TEST_F(FrequencyResize, SpreadsTheSameSamplesOverTheNewWidth) {
  Window2* p = Start({{"-1", "0"}}, {});
  ASSERT_NE(p, nullptr);
  PrepareFirstOrderPlot(1);
  Globals::numdecibels = 60;
  Globals::frequency_exist = true;
  Globals::locus_exist = false;
  const auto mag = Globals::trace1step_mag, phase = Globals::trace1imp_phs;
  Counts& c = CountSteps();

  UserResize(p, 640, 420);
  ASSERT_EQ(CanvasImage(p).width(), 464);
  EXPECT_EQ(c.main, 0);
  EXPECT_EQ(c.maininvis, 1);
  EXPECT_EQ(c.frequency, 1);
  EXPECT_EQ(Globals::numfrequencies, 374);
  ASSERT_EQ(Globals::freqxcoord.Ubound(), 374);
  EXPECT_EQ(Globals::freqxcoord(374), 414);
  EXPECT_EQ(Globals::plotwidth, 414);
  EXPECT_EQ(Globals::numdecibels, 60);
  EXPECT_TRUE(Globals::frequency_exist);
  ASSERT_EQ(Globals::trace1step_mag.Ubound(), 374);
  for (int i = 0; i <= 374; ++i) {
    ASSERT_EQ(std::memcmp(&Globals::trace1step_mag(i), &mag(i), sizeof(double)), 0);
    ASSERT_EQ(std::memcmp(&Globals::trace1imp_phs(i), &phase(i), sizeof(double)), 0);
  }
  // 10 Hz now lies on column 43 + 207 = 250.
  EXPECT_EQ(CanvasImage(p).pixelColor(250, 146), kBlue);
}

}  // namespace

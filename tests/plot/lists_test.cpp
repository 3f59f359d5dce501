// The pole, zero and gain-point lists, painted on a real window's surface and
// read back from its pixels against the same texts rendered alone.
#include <algorithm>
#include <cmath>
#include <limits>

#include <QWidget>

#include "DrawFixture.h"
#include "platform/Window.h"
#include "platform/NumberText.h"
#include "plot/Lists.h"
#include "plot/Tools.h"

namespace {

const QColor kBoxFill(255, 255, 242);
const QColor kBlack(0, 0, 0);
const QColor kGreen(0, 185, 0);

// Inside the four pole/zero boxes (frames at x = 428, 470, 512, 554, 596 and
// y = 33, 258), and inside the four gain-point boxes (frames at x = 428, 450,
// 497, 544, 596 and y = 289, 402).
const QRect kPzInside(429, 34, 167, 224);
const QRect kPointsInside(429, 290, 167, 112);

PixelSet Without(PixelSet s, std::initializer_list<int> columns) {
  for (auto it = s.begin(); it != s.end();)
    it = std::find(columns.begin(), columns.end(), it->first) != columns.end() ? s.erase(it) : std::next(it);
  return s;
}

class ListsTest : public PlotDrawTest {
 protected:
  void SetUp() override {
    PlotDrawTest::SetUp();
    window_ = std::make_unique<plat::Window>();
    window_->SetFormSize(600, 420);
    window_->SetBackColor(QColor(230, 230, 230));
    w2::Link().window = window_.get();
    w2::Link().windowSurface = &window_->Graphics();
  }
  void TearDown() override {
    w2::Link() = w2::PlotWindowLink{};
    window_.reset();
    PlotDrawTest::TearDown();
  }
  const QImage& Win() { return window_->RetainedImage(); }

  PixelSet PzText(QColor c = kBlack) {
    return Without(PixelsOf(Win(), kPzInside, c), {470, 512, 554});
  }
  static PixelSet PzExpected(const std::vector<Placed>& texts) {
    return Without(TextPixels(texts, "Helvetica", 9, kPzInside), {470, 512, 554});
  }
  PixelSet PointsText(QColor c = kBlack) {
    return Without(PixelsOf(Win(), kPointsInside, c), {450, 497, 544});
  }
  static PixelSet PointsExpected(const std::vector<Placed>& texts) {
    return Without(TextPixels(texts, "Helvetica", 9, kPointsInside), {450, 497, 544});
  }
  static void Markers(std::vector<Placed>& texts, int x, int fromRow) {
    for (int r = fromRow; r <= 20; ++r) texts.push_back({"......", x, 32 + 11 * r});
  }

  std::unique_ptr<plat::Window> window_;
};

}  // namespace

TEST(ListEntryText, SignPrefixAndSixCharacters) {
  struct Case {
    double v;
    const char* text;
  } cases[] = {
      {2.5, "+ 2.5"},
      {-2.5, "-  2.5"},
      {0.0, "   0"},
      {3.14159265, "+ 3.1415"},       // cut, not rounded
      {-0.000123456, "-  0.0001"},
      {999999.75, "+ 999999"},        // six places before the point still fit
      {1e-20, "+ 1e-20"},
      {-1e-100, "-  1e-100"},
      {-0.0, "   0"},                 // a negative zero lists as zero
      {std::numeric_limits<double>::quiet_NaN(), ""},
  };
  for (const Case& c : cases) EXPECT_EQ(w2::ListEntry(c.v), QString(c.text)) << c.v;
}

// A cut that would read as a number of another size becomes a six-character
// exponent form; the entry then still names the value's power of ten.
TEST(ListEntryText, ValuesTheCutWouldChangeTakeAnExponentForm) {
  struct Case {
    double v;
    const char* text;
  } cases[] = {
      {1e6, "+ 1E+06"},                       // was "+ 100000", a tenth of it
      {-1e6, "-  1E+06"},
      {1.2e7, "+ 1.2E+7"},
      {123456789, "+ 1.2E+8"},                // cut, not rounded
      {9999999, "+ 9.9E+6"},
      {1.5e20, "+ 1E+20"},                    // "1.5e+2" lost a digit of the exponent
      {-2.5e-20, "-  2E-20"},
      {-1.3877787807814457e-17, "-  1E-17"},  // a tiny value never reads as 1.3877
      {0.000012345, "+ 1.2E-5"},
      {1.5e-300, "+ 1E-300"},
  };
  for (const Case& c : cases) {
    const QString entry = w2::ListEntry(c.v);
    EXPECT_EQ(entry, QString(c.text)) << c.v;
    EXPECT_LE(entry.size(), 9) << c.v;  // a prefix of at most three and six characters
    // The entry reads as the value to within its cut mantissa: same power of ten.
    const double shown = plat::Val(entry.mid(entry.startsWith(QLatin1Char('+')) ? 2 : 3));
    EXPECT_EQ(std::floor(std::log10(shown)), std::floor(std::log10(std::fabs(c.v)))) << c.v;
  }
}

TEST(ListEntryText, GainPointCoordinatesShareTheRule) {
  const double scale = 100.0;  // pixels per unit, as sx or sy of a plot 10 units wide
  EXPECT_EQ(w2::PointCoordinateText(-0.0, scale), "  0");
  EXPECT_EQ(w2::PointCoordinateText(0.0, scale), "  0");
  EXPECT_EQ(w2::PointCoordinateText(-0.25, scale), "- 0.25");
  EXPECT_EQ(w2::PointCoordinateText(2.5e6, scale), "+ 2.5E+6");
  EXPECT_EQ(w2::PointCoordinateText(-3.14159265, scale), "- 3.1415");
}

TEST(ListEntryText, AGainPointOnAnAxisListsItsCoordinateAsZero) {
  // The snap onto a locus leaves values like -1e-17 on the imaginary axis:
  // far below a pixel, so the point lies on the axis and lists as zero.
  EXPECT_EQ(w2::PointCoordinateText(-1e-17, 100.0), "  0");
  EXPECT_EQ(w2::PointCoordinateText(-1.3877787807814457e-17, 100.0), "  0");
  // At a deep zoom (1e12 pixels per unit) the same value is a real distance.
  EXPECT_EQ(w2::PointCoordinateText(-1e-10, 1e12), "- 1e-10");
}

TEST_F(ListsTest, EmptyListsShowMarkersOnEveryRow) {
  Globals::n = 0;
  Globals::m = 0;
  w2::LISTPZ();
  std::vector<Placed> texts;
  for (int x : {432, 474, 516, 558}) Markers(texts, x, 1);
  ASSERT_EQ(texts.size(), 80u);
  EXPECT_EQ(PzText(), PzExpected(texts));
  // Boxes filled and framed; nothing drawn outside them.
  EXPECT_EQ(At(Win(), 468, 256), kBoxFill);
  for (int x : {428, 470, 512, 554, 596}) EXPECT_EQ(At(Win(), x, 100), kBlack) << x;
  EXPECT_EQ(At(Win(), 500, 33), kBlack);
  EXPECT_EQ(At(Win(), 500, 258), kBlack);
  EXPECT_EQ(At(Win(), 500, 260), QColor(230, 230, 230));
  EXPECT_EQ(At(Win(), 426, 100), QColor(230, 230, 230));
}

TEST_F(ListsTest, PolesAndZerosWithTheirPrefixes) {
  Input({cplx(2.5, 0)}, {cplx(-2.5, 0)}, -3, 3, -3, 3);
  Globals::n = 1;
  Globals::m = 1;
  w2::LISTPZ();
  std::vector<Placed> texts = {{"+ 2.5", 432, 43}, {"   0", 474, 43}, {"-  2.5", 516, 43}, {"   0", 558, 43}};
  for (int x : {432, 474, 516, 558}) Markers(texts, x, 2);
  EXPECT_EQ(PzText(), PzExpected(texts));

  // Twenty poles fill both pole columns; a count beyond 20 reads no further row.
  for (int i = 1; i <= 20; ++i) {
    Globals::inp(i, 0) = i;
    Globals::inp(i, 1) = -0.5 * i;
  }
  Globals::inp(0, 0) = 20;
  Globals::m = 0;
  for (int count : {20, 25}) {
    Globals::n = count;
    w2::LISTPZ();
    texts.clear();
    for (int i = 1; i <= 20; ++i) {
      texts.push_back({w2::ListEntry(i), 432, 32 + 11 * i});
      texts.push_back({w2::ListEntry(-0.5 * i), 474, 32 + 11 * i});
    }
    Markers(texts, 516, 1);
    Markers(texts, 558, 1);
    EXPECT_EQ(PzText(), PzExpected(texts)) << count;
  }
  EXPECT_EQ(w2::ListEntry(20), "+ 20");
  EXPECT_EQ(w2::ListEntry(-10), "-  10");

  // A value that is no number leaves its place empty; a negative count lists nothing.
  Globals::inp(1, 0) = std::numeric_limits<double>::quiet_NaN();
  Globals::inp(1, 1) = 4;
  Globals::n = 1;
  Globals::m = -3;
  w2::LISTPZ();
  texts = {{"+ 4", 474, 43}};
  Markers(texts, 432, 2);
  Markers(texts, 474, 2);
  Markers(texts, 516, 1);
  Markers(texts, 558, 1);
  EXPECT_EQ(PzText(), PzExpected(texts));
}

TEST_F(ListsTest, BoxesFollowTheirControls) {
  // A Rectangle7 control moved on the form carries its column with it.
  auto* control = new QWidget(window_->Form());
  control->setObjectName("Rectangle7");
  control->setGeometry(300, 40, 43, 226);
  control->hide();
  Globals::n = 0;
  Globals::m = 0;
  w2::LISTPZ();
  EXPECT_EQ(At(Win(), 300, 100), kBlack);
  EXPECT_EQ(At(Win(), 342, 100), kBlack);
  EXPECT_EQ(At(Win(), 340, 262), kBoxFill);
  std::vector<Placed> texts;
  Markers(texts, 304, 1);
  EXPECT_EQ(PixelsOf(Win(), QRect(301, 41, 41, 224), kBlack), TextPixels(texts, "Helvetica", 9, QRect(301, 41, 41, 224)));
  // The form's own place of that column stays plain window.
  EXPECT_EQ(At(Win(), 428, 100), QColor(230, 230, 230));
}

TEST_F(ListsTest, GainPointsInTheLocusView) {
  for (int i = 1; i <= 3; ++i) {
    Globals::pointsrecord(i, 2) = QString::number(i);
    Globals::pointsrecord(i, 3) = "- 1.5";
    Globals::pointsrecord(i, 4) = "+ 0.25";
    Globals::pointsrecord(i, 5) = "1.25E+0";
  }
  Globals::pointsrecord(1, 1) = "line written";
  Globals::pointsrecord(3, 1) = "line written";
  Globals::locus_exist = true;
  w2::LISTPOINTS();
  std::vector<Placed> texts;
  for (int row : {1, 3}) {
    const int y = 289 + 11 * row;
    texts.push_back({QString::number(row), 433, y});
    texts.push_back({"- 1.5", 455, y});
    texts.push_back({"+ 0.25", 502, y});
    texts.push_back({"1.25E+0", 549, y});
  }
  EXPECT_EQ(PointsText(), PointsExpected(texts));
  for (int x : {428, 450, 497, 544, 596}) EXPECT_EQ(At(Win(), x, 350), kBlack) << x;
  EXPECT_EQ(At(Win(), 590, 398), kBoxFill);

  // No view yet (the first plot after START): only the empty boxes.
  Globals::locus_exist = false;
  w2::LISTPOINTS();
  EXPECT_TRUE(PointsText().empty());
  EXPECT_EQ(At(Win(), 440, 300), kBoxFill);
}

TEST_F(ListsTest, TraceGainsInTheirColoursInAResponseView) {
  Globals::pointsrecord(1, 1) = "line written";
  Globals::pointsrecord(1, 2) = "1";
  Globals::transient_exist = true;
  Globals::tracecounter = 3;
  Globals::gainrecord(1) = "1.250E+0";
  Globals::gainrecord(2) = "2.500E+0";
  Globals::gainrecord(3) = "5.000E+1";
  w2::LISTPOINTS();
  const QColor colours[] = {kBlue, kRed, kGreen};
  for (int t = 1; t <= 3; ++t)
    EXPECT_EQ(PointsText(colours[t - 1]), PointsExpected({{Globals::gainrecord(t), 549, 289 + 11 * t}})) << t;
  // The other columns stay empty.
  EXPECT_EQ(PixelsOf(Win(), QRect(429, 290, 115, 112), kBoxFill).size(),
            115u * 112u - 2 * 112u);  // less the frame columns 450 and 497

  // A count beyond the four traces lists four, the fourth in grey.
  Globals::transient_exist = false;
  Globals::frequency_exist = true;
  Globals::tracecounter = 7;
  Globals::gainrecord(4) = "9.000E-1";
  w2::LISTPOINTS();
  EXPECT_EQ(PointsText(kFlagGrey), PointsExpected({{"9.000E-1", 549, 333}}));
  EXPECT_EQ(PointsText(kGreen), PointsExpected({{"5.000E+1", 549, 322}}));
}

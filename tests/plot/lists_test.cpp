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

// The widest entries a column can hold, drawn by the list code: every ink
// pixel stays inside its box, short of the column line or the list's right
// edge, and the whole text is on the window (nothing cut off).
class ListWidthsTest : public ListsTest {
 protected:
  // Values whose entries are the widest: six digits, six-character decimals,
  // the short exponent forms (1.5e+300 lists as 1E+300), and values typed
  // with a three-digit exponent whose own text has six characters (1e+100),
  // each positive and negative.
  static std::vector<double> WidestValues() {
    return {123456, 999999, 123.45, 1.2e6, 1e6, 4.4444e-5, 1.5e-300, 1.5e300, 1e100,
            -123456, -999999, -123.45, -1.2e6, -1e6, -4.4444e-5, -1.5e-300, -1.5e300, -1e100};
  }

  static bool OnFrame(int x, int y) {
    for (const auto* boxes : {&w2::kPoleZeroBoxes, &w2::kGainPointBoxes})
      for (const QRect& b : *boxes) {
        const bool rows = y >= b.top() && y <= b.bottom(), columns = x >= b.left() && x <= b.right();
        if ((rows && (x == b.left() || x == b.right())) || (columns && (y == b.top() || y == b.bottom())))
          return true;
      }
    return false;
  }

  struct Column {
    QRect box;
    std::vector<Placed> texts;
  };
  // The ink the list code drew in colour `c` around the columns (the frame
  // lines aside) is each column's texts whole, as the surface draws them
  // alone, at their place or moved a little left, and within the column's
  // inside, clear of the line on its right: nothing ran over a line, hid
  // under one, touched one, or was cut off at the window's edge.
  void ExpectInside(const std::vector<Column>& columns, const QColor& c, const std::string& what) {
    QRect around;
    for (const Column& col : columns) around = around.united(col.box);
    around.adjust(-20, -20, 80, 20);  // wide enough for any spill
    PixelSet drawn;
    for (const auto& p : PixelsOf(Win(), around, c))
      if (!OnFrame(p.first, p.second)) drawn.insert(p);
    PixelSet found;
    for (size_t k = 0; k < columns.size(); ++k) {
      const QRect inside = columns[k].box.adjusted(1, 1, -2, -1);
      for (const Placed& t : columns[k].texts) {
        PixelSet own;
        bool whole = false;
        for (int dx = 0; dx >= -8 && !whole; --dx) {
          own = TextPixels({{t.text, t.x + dx, t.y}}, "Helvetica", 9, around);
          whole = !own.empty() && std::includes(drawn.begin(), drawn.end(), own.begin(), own.end());
        }
        const std::string name = what + " column " + std::to_string(k) + " \"" + t.text.toStdString() + "\"";
        EXPECT_TRUE(whole) << name << ": not drawn whole";
        if (!whole) continue;
        int outside = 0;
        for (const auto& p : own) outside += inside.contains(p.first, p.second) ? 0 : 1;
        EXPECT_EQ(outside, 0) << name << ": ink pixels against, on or beyond its box's lines";
        found.insert(own.begin(), own.end());
      }
    }
    EXPECT_EQ(drawn, found) << what << ": ink other than the texts";
  }
};

TEST_F(ListWidthsTest, PoleAndZeroColumnsHoldTheirWidestEntries) {
  const std::vector<double> values = WidestValues();
  const int count = int(values.size());
  // Each column in turn holds the values; its partner column is left empty
  // (no number), and every free row shows the marker.
  for (int col = 0; col < 4; ++col) {
    const bool poles = col < 2;
    for (int i = 1; i <= 20; ++i)
      for (int c = 0; c < 4; ++c) Globals::inp(i, c) = std::numeric_limits<double>::quiet_NaN();
    std::vector<Placed> texts[4];
    for (int row = 1; row <= count; ++row) {
      Globals::inp(row, col) = values[size_t(row) - 1];
      texts[col].push_back({w2::ListEntry(values[size_t(row) - 1]), w2::kPoleZeroBoxes[col].left() + 4, 32 + 11 * row});
    }
    for (int c = 0; c < 4; ++c) Markers(texts[c], w2::kPoleZeroBoxes[c].left() + 4, (c < 2) == poles ? count + 1 : 1);
    Globals::n = poles ? count : 0;
    Globals::m = poles ? 0 : count;
    w2::LISTPZ();
    std::vector<Column> columns;
    for (int c = 0; c < 4; ++c) columns.push_back({w2::kPoleZeroBoxes[c], texts[c]});
    ExpectInside(columns, kBlack, "pass " + std::to_string(col));
  }
  // The entries are the forms meant.
  EXPECT_EQ(w2::ListEntry(999999), "+ 999999");
  EXPECT_EQ(w2::ListEntry(-123.45), "-  123.45");
  EXPECT_EQ(w2::ListEntry(1.2e6), "+ 1.2E+6");
  EXPECT_EQ(w2::ListEntry(-1e6), "-  1E+06");
  EXPECT_EQ(w2::ListEntry(-1.5e-300), "-  1E-300");
  EXPECT_EQ(w2::ListEntry(-1.5e300), "-  1E+300");
  EXPECT_EQ(w2::ListEntry(-1e100), "-  1e+100");
}

TEST_F(ListWidthsTest, GainPointColumnsHoldTheirWidestEntries) {
  std::vector<QString> coordinates;
  for (double v : WidestValues()) coordinates.push_back(w2::PointCoordinateText(v, 1.0));
  // Loop gains are never negative; the widest have a three-digit exponent.
  const double k[] = {9.999e99, 1.2345e-99, 8.888e300, 4.5e-300};
  std::vector<QString> gains;
  for (double v : k) gains.push_back(plat::Format(v, "-#.00E+"));
  Globals::locus_exist = true;
  // One column at a time, ten rows at a time: numbers, reals, imaginaries, gains.
  for (int col = 0; col < 4; ++col) {
    std::vector<QString> column;
    if (col == 0)
      for (int i = 1; i <= 10; ++i) column.push_back(QString::number(i));
    else
      column = col == 3 ? gains : coordinates;
    for (size_t from = 0; from < column.size(); from += 10) {
      std::vector<Placed> texts;
      for (int row = 1; row <= 10; ++row) {
        for (int c = 1; c <= 5; ++c) Globals::pointsrecord(row, c) = QString();
        const size_t i = from + size_t(row) - 1;
        if (i >= column.size()) continue;
        Globals::pointsrecord(row, 1) = "line written";
        Globals::pointsrecord(row, 2 + col) = column[i];
        texts.push_back({column[i], w2::kGainPointBoxes[col].left() + 5, 289 + 11 * row});
      }
      w2::LISTPOINTS();
      std::vector<Column> columns;
      for (int c = 0; c < 4; ++c) columns.push_back({w2::kGainPointBoxes[c], c == col ? texts : std::vector<Placed>{}});
      ExpectInside(columns, kBlack, "gain points, pass " + std::to_string(col));
    }
  }
  EXPECT_EQ(coordinates[9], "- 123456");
  EXPECT_EQ(gains[2], "8.89E+300");

  // The trace gains of a response view, in their colours, in the last column.
  Globals::locus_exist = false;
  Globals::transient_exist = true;
  Globals::tracecounter = 4;
  const QColor colours[] = {kBlue, kRed, kGreen, kFlagGrey};
  for (int t = 1; t <= 4; ++t) Globals::gainrecord(t) = plat::Format(k[t - 1], "-#.000E+");
  w2::LISTPOINTS();
  for (int t = 1; t <= 4; ++t)
    ExpectInside({{w2::kGainPointBoxes[3], {{Globals::gainrecord(t), 549, 289 + 11 * t}}}}, colours[t - 1],
                 "trace gain " + std::to_string(t));
  EXPECT_EQ(Globals::gainrecord(3), "8.888E+300");
}

// The shared state: the 34 arrays with their element types and starting
// bounds, the starting values of the scalars, and release at finalisation.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include <QImage>
#include <QWidget>

#include "app/Globals.h"
#include "platform/Picture.h"
#include "platform/ServiceDoubles.h"
#include "platform/Sound.h"

namespace {

// The element types the table tells apart; ElemOf maps every type that is neither double nor
// std::int32_t to String.
enum class Elem { Double, Int32, String };

// One expected shared array: its name, element type and starting upper bounds, plus closures that
// read the live array's bounds, dimension count and whether it holds only default values. ub2 is
// -2 for one dimension because -1 is itself a legal bound, that of an empty dimension.
struct ArrayRow {
  const char* name;
  Elem elem;
  int ub1;
  int ub2;  // -2: one dimension
  std::function<int(int)> ubound;
  std::function<int()> dims;
  std::function<bool()> allZero;
};

template <class T>
Elem ElemOf() {
  // Chosen at compile time, so only the branch matching T is instantiated.
  if constexpr (std::is_same_v<T, double>) return Elem::Double;
  else if constexpr (std::is_same_v<T, std::int32_t>) return Elem::Int32;
  else return Elem::String;
}

// Compares every element over the inclusive bounds 0..Ubound with T{}, that is 0.0, 0 or an empty
// QString. An empty array (Ubound -1) runs no iterations and counts as all zero.
template <class T>
bool AllZero(const BoundedArray<T>& a) {
  if (a.Dimensions() == 1) {
    for (int i = 0; i <= a.Ubound(1); ++i)
      if (!(a(i) == T{})) return false;
  } else {
    for (int i = 0; i <= a.Ubound(1); ++i)
      for (int j = 0; j <= a.Ubound(2); ++j)
        if (!(a(i, j) == T{})) return false;
  }
  return true;
}

// The element type is checked as the row is built, while bounds and contents are checked later.
// The closures capture the global by reference, so they read its state at call time, not at
// construction.
template <class T>
ArrayRow Row(const char* name, BoundedArray<T>& a, Elem expected, int ub1, int ub2 = -2) {
  EXPECT_EQ(ElemOf<T>(), expected) << name;
  return ArrayRow{name, expected, ub1, ub2, [&a](int d) { return a.Ubound(d); },
                  [&a] { return a.Dimensions(); }, [&a] { return AllZero(a); }};
}

// Rows follow the declaration order of the shared arrays; the size assertion below pins the count
// at 34.
std::vector<ArrayRow> ExpectedArrays() {
  return {
      Row("a", Globals::a, Elem::Double, 20, 2),
      Row("b", Globals::b, Elem::Double, 200, 2),
      Row("breaklist", Globals::breaklist, Elem::Double, 10, 4),
      Row("pointsrecord", Globals::pointsrecord, Elem::String, 10, 9),
      Row("poletype", Globals::poletype, Elem::String, 20),
      Row("zerotype", Globals::zerotype, Elem::String, 20),
      Row("inp", Globals::inp, Elem::Double, 21, 3),
      Row("inpo", Globals::inpo, Elem::Double, 21, 3),
      Row("cp", Globals::cp, Elem::Int32, 20),
      Row("dp", Globals::dp, Elem::Int32, 20),
      Row("cz", Globals::cz, Elem::Int32, 20),
      Row("olnum", Globals::olnum, Elem::Double, 21),
      Row("olden", Globals::olden, Elem::Double, 21),
      Row("ranges", Globals::ranges, Elem::Double, 0),
      Row("clden", Globals::clden, Elem::Double, 21),
      Row("gainrecord", Globals::gainrecord, Elem::String, 4),
      Row("trace1step_mag", Globals::trace1step_mag, Elem::Double, 0),
      Row("trace2step_mag", Globals::trace2step_mag, Elem::Double, 0),
      Row("trace3step_mag", Globals::trace3step_mag, Elem::Double, 0),
      Row("trace4step_mag", Globals::trace4step_mag, Elem::Double, 0),
      Row("tracegain", Globals::tracegain, Elem::Double, 4),
      Row("trace1imp_phs", Globals::trace1imp_phs, Elem::Double, 0),
      Row("trace2imp_phs", Globals::trace2imp_phs, Elem::Double, 0),
      Row("trace3imp_phs", Globals::trace3imp_phs, Elem::Double, 0),
      Row("trace4imp_phs", Globals::trace4imp_phs, Elem::Double, 0),
      Row("freqxcoord", Globals::freqxcoord, Elem::Int32, 0),
      Row("dbvalues", Globals::dbvalues, Elem::Int32, 9),
      Row("timearray1", Globals::timearray1, Elem::Double, 0),
      Row("timearray2", Globals::timearray2, Elem::Double, 0),
      Row("timearray3", Globals::timearray3, Elem::Double, 0),
      Row("timearray4", Globals::timearray4, Elem::Double, 0),
      Row("wr", Globals::wr, Elem::Double, 0),
      Row("wi", Globals::wi, Elem::Double, 0),
      Row("rtext", Globals::rtext, Elem::String, 20, 1),
  };
}

}  // namespace

// Several arrays are put out of their starting shape before Initialize, so it must resize as well
// as clear them: ranges is grown to 117 (FillRanges' bound), and rtext is emptied to -1 x -1.
TEST(Globals, ArraysAreCreatedWithTheirTypesAndBoundsAndHoldZeros) {
  // Dirty some of them first: initialisation must give the starting state back.
  Globals::inp(21, 3) = 5.0;
  Globals::ranges.Redim(117);
  Globals::rtext.Redim(-1, -1);
  Globals::pointsrecord(10, 1) = QStringLiteral("line written");
  Globals::Initialize();

  const std::vector<ArrayRow> rows = ExpectedArrays();
  // A hard stop, so a table that gained or lost a row is not walked half-checked.
  ASSERT_EQ(rows.size(), 34u);
  for (const ArrayRow& r : rows) {
    SCOPED_TRACE(r.name);
    // Any ub2 other than -2 means two dimensions, including -1.
    const bool twoDims = r.ub2 != -2;
    EXPECT_EQ(r.dims(), twoDims ? 2 : 1);
    EXPECT_EQ(r.ubound(1), r.ub1);
    if (twoDims) {
      EXPECT_EQ(r.ubound(2), r.ub2);
    }
    EXPECT_TRUE(r.allZero());
  }
  // ranges is back to a single element, index 0, so index 1 is out of range.
  EXPECT_EQ(Globals::ranges(0), 0.0);
  EXPECT_THROW(Globals::ranges(1), std::out_of_range);
  // Bounds are inclusive, so 201 is the first row past b's upper bound of 200.
  EXPECT_THROW(Globals::b(201, 0), std::out_of_range);
  EXPECT_THROW(Globals::pointsrecord(11, 1), std::out_of_range);
}

// Reads the globals without calling Initialize, so it holds for the state a test binary starts
// with.
TEST(Globals, ScalarsStartAtZeroFalseEmptyAndBlack) {
  // Spot checks across the groups; a fresh program state is what every test
  // binary starts with.
  EXPECT_EQ(Globals::tau, 0.0);
  EXPECT_EQ(Globals::numdelaypoles, 0);
  EXPECT_FALSE(Globals::locus_exist);
  EXPECT_FALSE(Globals::transient_exist);
  EXPECT_FALSE(Globals::frequency_exist);
  EXPECT_FALSE(Globals::start_button_pressed);
  EXPECT_TRUE(Globals::capturedtype.isEmpty());
  EXPECT_TRUE(Globals::rlexectime.isEmpty());
  EXPECT_EQ(Globals::activewindow, 0);
  EXPECT_EQ(Globals::tracecounter, 0);
  // Colours are RGB(0, 0, 0) until the first plane is drawn.
  for (const Globals::Color* c : {&Globals::color0, &Globals::color1, &Globals::color2, &Globals::color3,
                                   &Globals::color4, &Globals::red, &Globals::blue, &Globals::cM})
    EXPECT_EQ(*c, Globals::RGB(0, 0, 0));
  // Owned pictures and dialogs start as null pointers.
  EXPECT_EQ(Globals::offscreenpic1, nullptr);
  EXPECT_EQ(Globals::dlog, nullptr);
  EXPECT_EQ(Globals::dlob, nullptr);

  // Compile-time checks: changing a declared type breaks the build rather than a run.
  static_assert(std::is_same_v<decltype(Globals::n), std::int32_t>);
  static_assert(std::is_same_v<decltype(Globals::pie), double>);
  static_assert(std::is_same_v<decltype(Globals::magnified), bool>);
  static_assert(std::is_same_v<decltype(Globals::formgain), QString>);
  static_assert(std::is_same_v<decltype(Globals::cB2), Globals::Color>);
}

TEST(Globals, ColoursCompareAsAWholeAndMatchPixelsReadBack) {
  EXPECT_EQ(Globals::RGB(255, 0, 0), Globals::Color(QColor(255, 0, 0)));
  EXPECT_NE(Globals::RGB(255, 0, 0), Globals::RGB(255, 0, 1));
  // Each part is clamped to 0..255: 300 becomes 255 and -5 becomes 0, so the two colours compare
  // equal.
  EXPECT_EQ(Globals::RGB(300, -5, 128), Globals::RGB(255, 0, 128));  // parts are clamped
  QImage img(2, 1, QImage::Format_RGB32);
  img.fill(QColor(0, 0, 255));
  // A pixel read back from an RGB32 image compares equal to the same RGB, so colours on screen can
  // be matched against the named colours.
  Globals::Color read = img.pixelColor(1, 0);
  EXPECT_EQ(read, Globals::RGB(0, 0, 255));
  EXPECT_EQ(QColor(Globals::RGB(255, 255, 240)), QColor(255, 255, 240));
}

TEST(Globals, FinalizeReleasesArraysPicturesTextsAndDialog) {
  Globals::Initialize();
  Globals::offscreenpic2 = std::make_unique<plat::Picture>(10, 10);
  Globals::formgain = QStringLiteral("1.00E+00");
  Globals::dlog = std::make_unique<Globals::MessageDialog>();
  Globals::n = 3;

  // Finalize nulls the owned pointers, empties texts and shrinks arrays to no elements, so even
  // index (0, 0) throws; integer scalars keep their values.
  Globals::Finalize();
  EXPECT_EQ(Globals::offscreenpic2, nullptr);
  EXPECT_EQ(Globals::dlog, nullptr);
  EXPECT_TRUE(Globals::formgain.isEmpty());
  EXPECT_EQ(Globals::inp.Count(), 0u);
  EXPECT_THROW(Globals::inp(0, 0), std::out_of_range);
  EXPECT_EQ(Globals::n, 3);  // plain numbers need no release

  // Brings the arrays back to their starting bounds; n is set back by hand.
  Globals::Initialize();  // back to the starting state for the other tests
  Globals::n = 0;
  EXPECT_EQ(Globals::inp.Ubound(1), 21);
}

TEST(Globals, AlertPlaysSound5ThenShowsOneOkDialogWithinTheWindowAndKeepsIt) {
  // Recording doubles that stand in for the sound player and the message dialogs while the scoped
  // services live, and log each call with a sequence number.
  plat::SoundRecorder sounds;
  plat::AlertRecorder alerts;
  plat::ScopedService<plat::SoundPlayer> s(sounds);
  plat::ScopedService<plat::MessageDialogs> a(alerts);
  plat::Sound sound5 = plat::Sound::fromData(QStringLiteral("Sound5"), QByteArray());
  // The provider captures sound5 by reference, so it is cleared at the end while sound5 still
  // exists.
  plat::SetAlertSoundProvider([&sound5]() -> plat::Sound* { return &sound5; });

  QWidget window;
  Globals::Alert(&window, QStringLiteral("Attention."), QStringLiteral("Why it matters."));
  ASSERT_EQ(sounds.played.size(), 1u);
  ASSERT_EQ(alerts.shown.size(), 1u);
  EXPECT_EQ(sounds.played[0].id, QStringLiteral("Sound5"));
  // Sequence numbers are shared across both recorders, so a lower number means earlier.
  EXPECT_LT(sounds.played[0].seq, alerts.shown[0].seq);  // the sound comes first
  EXPECT_EQ(alerts.shown[0].withinAtCall, &window);
  EXPECT_EQ(alerts.shown[0].message, QStringLiteral("Attention."));
  EXPECT_EQ(alerts.shown[0].explanation, QStringLiteral("Why it matters."));
  EXPECT_EQ(alerts.shown[0].actionCaption, QStringLiteral("OK"));

  // Besides showing the dialog, Alert keeps it in dlog with its button in dlob.
  ASSERT_NE(Globals::dlog, nullptr);
  EXPECT_EQ(Globals::dlog->message, QStringLiteral("Attention."));
  EXPECT_EQ(Globals::dlog->actionCaption, QStringLiteral("OK"));
  EXPECT_EQ(Globals::dlog->within.data(), &window);
  ASSERT_NE(Globals::dlob, nullptr);
  EXPECT_EQ(Globals::dlob->caption, QStringLiteral("OK"));

  // Each alert stores a new dialog; one without an explanation has none.
  const Globals::MessageDialog* first = Globals::dlog.get();
  // Called without an explanation, which the recorder then sees as empty.
  Globals::Alert(&window, QStringLiteral("You have not specified all the boundaries."));
  ASSERT_EQ(alerts.shown.size(), 2u);
  EXPECT_TRUE(alerts.shown[1].explanation.isEmpty());
  EXPECT_NE(Globals::dlog.get(), first);
  EXPECT_EQ(Globals::dlog->message, QStringLiteral("You have not specified all the boundaries."));

  // Clears the sound provider and drops the stored dialog and button, so later tests see null
  // pointers as at start.
  plat::SetAlertSoundProvider({});
  Globals::dlog.reset();
  Globals::dlob.reset();
}

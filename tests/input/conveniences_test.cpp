// Auto-conjugation, the status timer, CLEAR, input-set files and Random PZ.
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <random>
#include <set>

#include "FullDisk.h"
#include "InputFixture.h"
#include "TimerTick.h"
#include "input/InputSet.h"
#include "platform/NumberText.h"
#include "plot/Window2.h"

namespace {

// A uniform source in [0, 1) from a seeded generator.
class SeededRandom : public plat::RandomSource {
 public:
  // Each next() draws uniformly from [0, 1) through a 64-bit Mersenne Twister. The same seed
  // therefore replays the same series of Random PZ forms.
  explicit SeededRandom(unsigned seed) : gen_(seed) {}
  double next() override { return dist_(gen_); }

 private:
  std::mt19937_64 gen_;
  std::uniform_real_distribution<double> dist_{0.0, 1.0};
};

// The file must end in a newline. Only that one final newline is chopped before splitting, so
// "1\n0\n" gives {"1", "0"} and "a\n\n" gives {"a", ""}.
QStringList FileLines(const QString& path) {
  QFile f(path);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly));
  QString all = QString::fromUtf8(f.readAll());
  EXPECT_TRUE(all.endsWith(QLatin1Char('\n')));
  all.chop(1);
  return all.split(QLatin1Char('\n'));
}

// WriteOnly truncates an existing file. A failed open ends only this helper, not the calling test.
void WriteFile(const QString& path, const QByteArray& data) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(data);
}

}  // namespace

// Adds a scripted file-dialog service and a temporary folder to the input-window fixture. It also
// closes any plot window a test leaves open.
class ConvenienceTest : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    // While installed, the service takes its answers from dialogScript's queues, and dialogScript
    // records each request with its folder and filter or name.
    dialogs_ = std::make_unique<plat::ScopedService<plat::FileDialogs>>(dialogScript);
    ASSERT_TRUE(dir.isValid());
  }
  void TearDown() override {
    // A plot window left by a test is closed with start_button_pressed set, then any input window
    // after it.
    if (Window2* plot = Window2::existing()) {
      Globals::start_button_pressed = true;
      plot->Close();
      if (Window1* w = Window1::existing()) w->Close();
    }
    dialogs_.reset();
    InputTest::TearDown();
  }
  QString Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

  /// Every text and radio of the form, to compare before and after.
  static QStringList FormState(Window1& w) {
    // Texts of all 20 rows are taken, hidden rows too, along with the visibility of each row's
    // real-part fields. A load or clear that changes a hidden row or which rows show is therefore
    // caught.
    QStringList s;
    s << w.NumPoles->text() << w.NumZeros->text();
    for (int k = 1; k <= 20; ++k)
      s << w.Pr[k]->text() << w.Pi[k]->text() << w.Zr[k]->text() << w.Zi[k]->text()
        << QString::number(w.Pr[k]->isVisible()) << QString::number(w.Zr[k]->isVisible());
    s << w.BoundaryLeft->text() << w.BoundaryRight->text() << w.BoundaryBottom->text()
      << w.BoundaryTop->text() << w.DelayTime->text() << QString::number(w.ButtonPlaneS->isChecked())
      << QString::number(w.ButtonFeedbackNeg->isChecked());
    return s;
  }

  plat::FileDialogScript dialogScript;
  QTemporaryDir dir;

 private:
  std::unique_ptr<plat::ScopedService<plat::FileDialogs>> dialogs_;
};

// ---------------------------------------------------------------------------
// Auto-conjugation
// ---------------------------------------------------------------------------

TEST_F(ConvenienceTest, TabWithCapsLockWritesTheConjugateRow) {
  struct Case {
    const char* what;
    bool zeros;
    const char* count;
    int row;
    const char* re;
    const char* im;
    bool caps;
    bool shift;
    const char* nextRe;  // expected texts of row + 1 (nullptr: untouched)
    const char* nextIm;
  };
  // The conjugate is written only when row + 1 is within the count, Caps Lock is on, the key is a
  // plain Tab, and the imaginary part is non-empty and non-zero. The real text is copied as typed
  // and the imaginary part negated, so "2.5" gives "-2.5" and "-2" gives "2".
  const Case cases[] = {
      {"pair", false, "3", 1, "-1", "2", true, false, "-1", "-2"},
      {"negative imaginary part", false, "3", 1, "-1", "-2", true, false, "-1", "2"},
      {"text copied as it stands", false, "3", 1, "-01.50", "2.5", true, false, "-01.50", "-2.5"},
      {"empty imaginary part", false, "3", 1, "-1", "", true, false, nullptr, nullptr},
      {"zero imaginary part", false, "3", 1, "-1", "0", true, false, nullptr, nullptr},
      {"last row in use", false, "3", 3, "-1", "2", true, false, nullptr, nullptr},
      {"Shift-Tab", false, "3", 1, "-1", "2", true, true, nullptr, nullptr},
      {"Caps Lock off", false, "3", 1, "-1", "2", false, false, nullptr, nullptr},
      {"zeros", true, "2", 1, "-4", "1.5", true, false, "-4", "-1.5"},
      {"zeros, last row", true, "2", 2, "-4", "1.5", true, false, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    Window1& w = Open();
    auto& re = c.zeros ? w.Zr : w.Pr;
    auto& im = c.zeros ? w.Zi : w.Pi;
    (c.zeros ? w.NumZeros : w.NumPoles)->setText(QString::fromLatin1(c.count));
    // Rows 1 to 4 start at "7", so a write to row + 1 shows as a change. In the "last row" cases
    // that next row lies beyond the count.
    for (int k = 1; k <= 4; ++k) {
      re[k]->setText(QStringLiteral("7"));
      im[k]->setText(QStringLiteral("7"));
    }
    re[c.row]->setText(QString::fromLatin1(c.re));
    im[c.row]->setText(QString::fromLatin1(c.im));
    Pump();
    // Caps Lock is set in the tracked key-state double. ReleaseAll after the key clears anything
    // held.
    plat::KeyState::SetDown(plat::vk::CapsLock, c.caps);
    im[c.row]->setFocus();
    if (c.shift) {
      QTest::keyClick(im[c.row], Qt::Key_Backtab, Qt::ShiftModifier);
    } else {
      QTest::keyClick(im[c.row], Qt::Key_Tab);
    }
    plat::KeyState::ReleaseAll();
    Pump();
    const int next = c.row + 1;
    if (c.nextRe != nullptr) {
      EXPECT_EQ(re[next]->text(), QString::fromLatin1(c.nextRe)) << c.what;
      EXPECT_EQ(im[next]->text(), QString::fromLatin1(c.nextIm)) << c.what;
    } else {
      EXPECT_EQ(re[next]->text(), QStringLiteral("7")) << c.what;
      EXPECT_EQ(im[next]->text(), QStringLiteral("7")) << c.what;
    }
    plat::KeyState::SetDown(plat::vk::CapsLock, false);
    Globals::start_button_pressed = true;
    w.Close();
    Pump();
    Globals::start_button_pressed = false;
  }
}

TEST_F(ConvenienceTest, ConjugationTabEndsInTheFieldAfterThePartner) {
  plat::KeyState::SetDown(plat::vk::CapsLock, true);
  Window1& w = Open();
  w.NumPoles->setText(QStringLiteral("3"));
  w.Pr[1]->setText(QStringLiteral("-1"));
  w.Pi[1]->setText(QStringLiteral("2"));
  Pump();
  w.Pi[1]->setFocus();
  QTest::keyClick(w.Pi[1], Qt::Key_Tab);
  Pump();
  // The Tab skips the partner row just written and lands on row 3's real part.
  EXPECT_EQ(w.focusWidget(), w.Pr[3]);

  // With count 2 the next visible field after Pi(2) is the zero count.
  w.NumPoles->setText(QStringLiteral("2"));
  Pump();
  w.Pi[1]->setFocus();
  QTest::keyClick(w.Pi[1], Qt::Key_Tab);
  Pump();
  EXPECT_EQ(w.focusWidget(), w.NumZeros);
}

// ---------------------------------------------------------------------------
// Status timer
// ---------------------------------------------------------------------------

TEST_F(ConvenienceTest, TimerShowsCapsLockAndMovesTheFocusAfterSolve) {
  Window1& w = Open();
  plat::KeyState::SetDown(plat::vk::CapsLock, true);
  // Timer1_Action is called directly, so the check need not wait for the timer. The status line
  // follows Caps Lock on each call.
  w.Timer1_Action();
  EXPECT_EQ(w.StaticText1->text(), QStringLiteral("Auto-Conjugation (Caps Lock) ON"));
  plat::KeyState::SetDown(plat::vk::CapsLock, false);
  w.Timer1_Action();
  EXPECT_TRUE(w.StaticText1->text().isEmpty());

  struct Case {
    const char* what;
    const char* poles;
    const char* zeros;
    std::array<const char*, 4> bounds;
    int focus;  // 0 NumPoles, 1 NumZeros, 2 BoundaryRight, 3 none, 4 untouched (DelayTime)
  };
  // After SOLVE, the focus goes to whichever count is empty. With both counts set, it goes to the
  // right boundary when that is empty. With all four bounds filled the focus is cleared. With
  // neither count set, the focus stays on DelayTime.
  const Case cases[] = {
      {"poles only", "3", "", {"", "", "", ""}, 1},
      {"zeros only", "", "2", {"", "", "", ""}, 0},
      {"both, right empty", "3", "2", {"-1", "", "", ""}, 2},
      {"both, bounds filled", "3", "2", {"-1", "1", "-1", "1"}, 3},
      {"neither", "", "", {"-1", "", "", ""}, 4},
  };
  for (const Case& c : cases) {
    w.NumPoles->setText(QString::fromLatin1(c.poles));
    w.NumZeros->setText(QString::fromLatin1(c.zeros));
    w.BoundaryLeft->setText(QString::fromLatin1(c.bounds[0]));
    w.BoundaryRight->setText(QString::fromLatin1(c.bounds[1]));
    w.BoundaryBottom->setText(QString::fromLatin1(c.bounds[2]));
    w.BoundaryTop->setText(QString::fromLatin1(c.bounds[3]));
    PressPolyButton(w);
    ASSERT_TRUE(w.PolyButton->isChecked());
    w.DelayTime->setFocus();
    // pzfrompoly is set directly before the tick. Every case expects the tick to clear it and
    // uncheck PolyButton.
    Globals::pzfrompoly = true;
    w.Timer1_Action();
    QWidget* expected[] = {w.NumPoles, w.NumZeros, w.BoundaryRight, nullptr, w.DelayTime};
    EXPECT_EQ(w.focusWidget(), expected[c.focus]) << c.what;
    EXPECT_FALSE(w.PolyButton->isChecked()) << c.what;
    EXPECT_FALSE(Globals::pzfrompoly) << c.what;
  }
  // The running timer does the same on its own.
  PressPolyButton(w);
  Globals::pzfrompoly = true;
  // TimerTick drives the real timer, so the action is reached through its connection rather than a
  // direct call.
  testsupport::TimerTick(w.Timer1);
  EXPECT_FALSE(Globals::pzfrompoly);
  EXPECT_FALSE(w.PolyButton->isChecked());
}

// ---------------------------------------------------------------------------
// CLEAR
// ---------------------------------------------------------------------------

TEST_F(ConvenienceTest, ClearSoundsOnlyWhenSomethingIsSet) {
  struct Case {
    const char* what;
    std::function<void(Window1&)> set;
    bool sound;
  };
  // Sound4 plays only when something differs from the defaults. A count of "0", a lone "-"
  // boundary, and row values left under empty counts do not count.
  const std::vector<Case> cases = {
      {"defaults", [](Window1&) {}, false},
      {"pole count", [](Window1& w) { w.NumPoles->setText("2"); }, true},
      {"zero count", [](Window1& w) { w.NumZeros->setText("1"); }, true},
      {"left", [](Window1& w) { w.BoundaryLeft->setText("-1"); }, true},
      {"right", [](Window1& w) { w.BoundaryRight->setText("1"); }, true},
      {"top", [](Window1& w) { w.BoundaryTop->setText("1"); }, true},
      {"bottom", [](Window1& w) { w.BoundaryBottom->setText("-1"); }, true},
      {"delay", [](Window1& w) { w.DelayTime->setText("0.5"); }, true},
      {"z-plane", [](Window1& w) { w.ButtonPlaneZ->setChecked(true); }, true},
      {"positive feedback", [](Window1& w) { w.ButtonFeedbackPos->setChecked(true); }, true},
      {"count 0", [](Window1& w) { w.NumPoles->setText("0"); }, false},
      {"lone minus boundary", [](Window1& w) { w.BoundaryLeft->setText("-"); }, false},
      {"values without counts",
       [](Window1& w) {
         w.Pr[1]->setText("-3");
         w.Zi[2]->setText("4");
       },
       false},
  };
  for (const Case& c : cases) {
    Window1& w = Open();
    c.set(w);
    // Sounds from setting up the form are cleared, so only CLEAR's sound is counted.
    soundRec.played.clear();
    Click(w.ButtonClear);
    EXPECT_EQ(SoundCount(QStringLiteral("Sound4")), c.sound ? 1 : 0) << c.what;
    EXPECT_TRUE(w.NumPoles->text().isEmpty()) << c.what;
  }
}

TEST_F(ConvenienceTest, ClearEmptiesTheFormAndWritesAnEmptySystem) {
  Window1& w = Open();
  // Rows 1 to 20 of inp and inpo get marker values. The test then sees that CLEAR writes only rows
  // 0 and 21.
  for (int i = 1; i <= 20; ++i) {
    Globals::inp(i, 0) = i;
    Globals::inpo(i, 3) = -i;
  }
  Click(w.ButtonPlaneZ);
  Click(w.ButtonFeedbackPos);
  PressPolyButton(w);
  w.NumPoles->setText("3");
  w.NumZeros->setText("2");
  w.Pr[1]->setText("-1");
  w.Zi[2]->setText("5");
  // A bottom of 3 above a top of 1 makes the boundary error show, which CLEAR must then hide.
  w.BoundaryBottom->setText("3");
  w.BoundaryTop->setText("1");
  w.DelayTime->setText("3");
  Globals::tau = 7;
  Globals::pzfrompoly = true;
  ASSERT_TRUE(w.BoundaryErrorShown());

  soundRec.played.clear();
  Click(w.ButtonClear);
  EXPECT_EQ(SoundCount(QStringLiteral("Sound4")), 1);
  EXPECT_TRUE(w.NumPoles->text().isEmpty());
  EXPECT_TRUE(w.NumZeros->text().isEmpty());
  for (int k = 1; k <= 20; ++k) {
    EXPECT_TRUE(w.Pr[k]->text().isEmpty());
    EXPECT_TRUE(w.Zi[k]->text().isEmpty());
    EXPECT_FALSE(w.Pr[k]->isVisible());
  }
  EXPECT_TRUE(w.BoundaryTop->text().isEmpty());
  EXPECT_FALSE(w.BoundaryErrorShown());
  EXPECT_TRUE(w.ButtonPlaneS->isChecked());
  EXPECT_TRUE(w.ButtonFeedbackNeg->isChecked());
  EXPECT_FALSE(w.PolyButton->isChecked());
  EXPECT_EQ(w.DelayTime->text(), QStringLiteral("0"));
  EXPECT_EQ(w.FixedTextDelayUnits1->text(), QStringLiteral("Seconds"));
  EXPECT_FALSE(w.DelayTime_KeyDown(QStringLiteral(".")));
  EXPECT_EQ(w.focusWidget(), w.NumPoles);
  EXPECT_FALSE(Globals::pzfrompoly);
  EXPECT_EQ(Globals::tau, 0.0);
  // Both records receive the same empty system: row 0 holds 0, 0, 1, -1 and row 21 is all zeros.
  for (auto* rec : {&Globals::inp, &Globals::inpo}) {
    EXPECT_EQ((*rec)(0, 0), 0.0);
    EXPECT_EQ((*rec)(0, 1), 0.0);
    EXPECT_EQ((*rec)(0, 2), 1.0);
    EXPECT_EQ((*rec)(0, 3), -1.0);
    for (int j = 0; j <= 3; ++j) EXPECT_EQ((*rec)(21, j), 0.0);
  }
  for (int i = 1; i <= 20; ++i) {  // rows beyond the counts are untouched
    EXPECT_EQ(Globals::inp(i, 0), i);
    EXPECT_EQ(Globals::inpo(i, 3), -i);
  }
  EXPECT_TRUE(alertRec.shown.empty());
}

TEST_F(ConvenienceTest, ClearPressReleasedOutsideSoundsButClearsNothing) {
  Window1& w = Open();
  w.NumPoles->setText("2");
  soundRec.played.clear();
  // The release at (200, 200) falls outside the button, so no click happens. The press alone plays
  // Sound4 and the form keeps its count.
  QTest::mousePress(w.ButtonClear, Qt::LeftButton, {}, QPoint(10, 10));
  QTest::mouseRelease(w.ButtonClear, Qt::LeftButton, {}, QPoint(200, 200));
  EXPECT_EQ(SoundCount(QStringLiteral("Sound4")), 1);
  EXPECT_EQ(w.NumPoles->text(), QStringLiteral("2"));
}

// ---------------------------------------------------------------------------
// Input-set files
// ---------------------------------------------------------------------------

TEST_F(ConvenienceTest, SaveWritesThePositionalFormat) {
  Window1& w = Open();
  w.NumPoles->setText("1");
  w.Pr[1]->setText("-1");
  w.Pi[1]->setText("0");
  w.NumZeros->setText("0");
  w.BoundaryLeft->setText("-5");
  w.BoundaryRight->setText("5");
  w.BoundaryBottom->setText("-5");
  w.BoundaryTop->setText("5");
  dialogScript.saveAnswers.push_back(Path("one pole"));
  EXPECT_FALSE(w._FileSaveInputs_Action());
  ASSERT_EQ(dialogScript.requests.size(), 1u);
  EXPECT_EQ(dialogScript.requests[0].filterOrName, QStringLiteral("Input Set 1"));
  // The lines are pole count, zero count, each pole's real and imaginary parts, each zero's parts,
  // then left, right, bottom, top, plane S or Z, feedback N or P, and delay. One pole and no zeros
  // give 11 lines.
  EXPECT_EQ(FileLines(Path("one pole")),
            (QStringList{"1", "0", "-1", "0", "-5", "5", "-5", "5", "S", "N", "0"}));

  // An empty form: nine lines.
  Click(w.ButtonClear);
  dialogScript.saveAnswers.push_back(Path("empty"));
  w._FileSaveInputs_Action();
  // Two empty counts and four empty bounds, no rows, then S, N and CLEAR's delay "0".
  EXPECT_EQ(FileLines(Path("empty")), (QStringList{"", "", "", "", "", "", "S", "N", "0"}));

  // Count 3 with more rows filled: three rows only; z-plane, positive.
  w.NumPoles->setText("5");
  // Five rows are filled, but the count is lowered to 3, so only rows 1 to 3 are written. "1-2+"
  // is saved as typed even though it is no number, and the zero count is still empty from CLEAR.
  for (int k = 1; k <= 5; ++k) {
    w.Pr[k]->setText(QString::number(-k));
    w.Pi[k]->setText(QStringLiteral("1-2+"));
  }
  w.NumPoles->setText("3");
  Click(w.ButtonPlaneZ);
  Click(w.ButtonFeedbackPos);
  dialogScript.saveAnswers.push_back(Path("three"));
  w._FileSaveInputs_Action();
  EXPECT_EQ(FileLines(Path("three")), (QStringList{"3", "", "-1", "1-2+", "-2", "1-2+", "-3", "1-2+", "", "",
                                                   "", "", "Z", "P", "0"}));

  // Cancel writes nothing.
  const int before = static_cast<int>(QDir(dir.path()).entryList(QDir::Files).size());
  // An empty answer stands for a cancelled dialog. The number of files in the folder must not
  // change.
  dialogScript.saveAnswers.push_back(QString());
  w._FileSaveInputs_Action();
  EXPECT_EQ(static_cast<int>(QDir(dir.path()).entryList(QDir::Files).size()), before);
}

TEST_F(ConvenienceTest, SaveFailureIsReportedAndKeepsTheOldFile) {
  Window1& w = Open();
  // The target's folder does not exist, so the save fails with one alert that has a message and a
  // non-empty explanation.
  dialogScript.saveAnswers.push_back(dir.filePath("missing folder/Input Set 1"));
  w._FileSaveInputs_Action();
  ASSERT_EQ(alertRec.shown.size(), 1u);
  EXPECT_EQ(alertRec.shown[0].message, QStringLiteral("The inputs could not be saved."));
  EXPECT_FALSE(alertRec.shown[0].explanation.isEmpty());

  // A name taken by a folder: nothing is replaced, one message again.
  QDir(dir.path()).mkdir("taken");
  // A folder with a file inside takes the chosen name. The save must leave both the folder and its
  // file as they were.
  WriteFile(dir.filePath("taken/inside"), "old\n");
  dialogScript.saveAnswers.push_back(dir.filePath("taken"));
  w._FileSaveInputs_Action();
  EXPECT_EQ(alertRec.shown.size(), 2u);
  EXPECT_TRUE(QFileInfo(dir.filePath("taken")).isDir());
  EXPECT_EQ(FileLines(dir.filePath("taken/inside")), QStringList{"old"});
}

// A full disk: Save Inputs says so, leaves no file behind, and an input set
// it was to replace keeps its bytes.
TEST_F(ConvenienceTest, SaveOnAFullDiskIsToldAndLosesNoFile) {
  Window1& w = Open();
  w.NumPoles->setText("1");
  w.Pr[1]->setText("-1");
  w.Pi[1]->setText("0");
  FullDisk disk;
  ASSERT_TRUE(disk.ok());
  // Thirteen lines of an older two-pole set, which must survive a failed overwrite byte for byte.
  const QByteArray old("2\n0\n-1\n0\n-2\n0\n-5\n5\n-5\n5\nS\nN\n0\n");
  ASSERT_TRUE(disk.put("Input Set 1", old));
  ASSERT_TRUE(disk.fill());
  // The save is tried first to a new name, then over the existing set. Both fail with the disk's
  // reason and one alert each.
  for (const char* name : {"Input Set 2", "Input Set 1"}) {
    alertRec.shown.clear();
    dialogScript.saveAnswers.push_back(disk.path(name));
    EXPECT_FALSE(w._FileSaveInputs_Action());
    ASSERT_EQ(alertRec.shown.size(), 1u) << name;
    EXPECT_EQ(alertRec.shown[0].message, QStringLiteral("The inputs could not be saved.")) << name;
    EXPECT_EQ(alertRec.shown[0].explanation, disk.expectedReason()) << name;
  }
  // No partial file is left, and the old set is the only entry.
  EXPECT_EQ(disk.entries(), QStringList{"Input Set 1"});
  EXPECT_EQ(disk.contents("Input Set 1"), old);
}

TEST_F(ConvenienceTest, LoadRoundTripsEveryFieldAndRadio) {
  Window1& w = Open();
  w.NumPoles->setText("3");
  w.NumZeros->setText("1");
  // Texts such as "1-2+", a lone "-", an empty string and "1.5e-05" check that load restores texts
  // verbatim rather than reparsed. Row k takes pr[2k-2] and pr[2k-1].
  const QStringList pr{"-1", "1-2+", "-", "", "+2", "1.5e-05"};
  for (int k = 1; k <= 3; ++k) {
    w.Pr[k]->setText(pr[2 * k - 2]);
    w.Pi[k]->setText(pr[2 * k - 1]);
  }
  w.Zr[1]->setText(".");
  w.Zi[1]->setText("-0.30000000000000004");
  w.BoundaryLeft->setText("-5");
  w.BoundaryRight->setText("5");
  w.BoundaryBottom->setText("-2");
  w.BoundaryTop->setText("2");
  Click(w.ButtonFeedbackPos);
  w.DelayTime->setText("0.25");
  const QStringList saved = FormState(w);
  dialogScript.saveAnswers.push_back(Path("set.txt"));
  w._FileSaveInputs_Action();

  // CLEAR first, so each field the load fills had been emptied.
  Click(w.ButtonClear);
  dialogScript.openAnswers.push_back(Path("set.txt"));
  EXPECT_FALSE(w._FileLoadInputs_Action());
  // Load asks with the filter "Text (*)", while save offers the name "Input Set 1".
  EXPECT_EQ(dialogScript.requests.back().filterOrName, QStringLiteral("Text (*)"));
  // CLEAR emptied the rows; the loaded form matches what was saved.
  EXPECT_EQ(FormState(w), saved);
  EXPECT_TRUE(alertRec.shown.empty());

  // CRLF and CR-only copies load the same.
  QFile f(Path("set.txt"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray lf = f.readAll();
  QByteArray crlf = lf, cr = lf;
  // One copy turns every LF into CRLF and the other into a lone CR. Each must load to the same
  // form.
  crlf.replace("\n", "\r\n");
  cr.replace('\n', '\r');
  for (const auto& [name, data] : {std::pair{"crlf", crlf}, std::pair{"cr", cr}}) {
    WriteFile(Path(name), data);
    Click(w.ButtonClear);
    dialogScript.openAnswers.push_back(Path(name));
    w._FileLoadInputs_Action();
    EXPECT_EQ(FormState(w), saved) << name;
  }
}

TEST_F(ConvenienceTest, LoadOfAZPlaneSetKeepsTheFilesDelay) {
  Window1& w = Open();
  w.NumPoles->setText("5");
  for (int k = 1; k <= 5; ++k) w.Pr[k]->setText(QString::number(-k));
  // Two real poles, no zeros, bounds -1, 1, -1, 1, the z-plane, negative feedback and delay 3. In
  // the z-plane the delay units read "Sample".
  WriteFile(Path("z"), "2\n0\n-0.5\n0\n0.5\n0\n-1\n1\n-1\n1\nZ\nN\n3\n");
  dialogScript.openAnswers.push_back(Path("z"));
  w._FileLoadInputs_Action();
  EXPECT_TRUE(w.ButtonPlaneZ->isChecked());
  EXPECT_EQ(w.DelayTime->text(), QStringLiteral("3"));
  EXPECT_EQ(w.FixedTextDelayUnits1->text(), QStringLiteral("Sample"));
  EXPECT_EQ(w.Pr[2]->text(), QStringLiteral("0.5"));
  // Higher rows keep their texts, hidden.
  EXPECT_FALSE(w.Pr[3]->isVisible());
  // Row 4 keeps the "-4" typed before the load, because the file sets only two poles.
  EXPECT_EQ(w.Pr[4]->text(), QStringLiteral("-4"));
  // "05" and "00" are counts too.
  WriteFile(Path("padded"), "05\n00\n1\n0\n2\n0\n3\n0\n4\n0\n5\n0\n-9\n1\n-1\n1\nS\nN\n\n");
  dialogScript.openAnswers.push_back(Path("padded"));
  w._FileLoadInputs_Action();
  EXPECT_TRUE(alertRec.shown.empty());
  EXPECT_EQ(w.NumPoles->text(), QStringLiteral("05"));
  EXPECT_TRUE(w.Pr[5]->isVisible());
  EXPECT_TRUE(w.DelayTime->text().isEmpty());  // an empty last line is a line
}

TEST_F(ConvenienceTest, MalformedFilesAreRefusedAndTheFormStays) {
  Window1& w = Open();
  w.NumPoles->setText("2");
  w.Pr[1]->setText("-3");
  w.BoundaryLeft->setText("-5");
  Click(w.ButtonFeedbackPos);
  const QStringList before = FormState(w);

  // A valid one-pole set, loaded at the end with one extra line after it.
  const QByteArray good = "1\n0\n-1\n0\n-5\n5\n-5\n5\nS\nN\n0\n";
  struct Case {
    const char* what;
    QByteArray data;
  };
  // Each case is refused. Count 21 exceeds 20 rows even with all 42 value lines present. 1e999
  // overflows to infinity. A negative delay is refused in either plane. The overlong value line
  // has 1001 characters, one more than a line may hold.
  const Case cases[] = {
      {"count -3", "-3\n0\n-5\n5\n-5\n5\nS\nN\n0\n"},
      {"count 21", QByteArray("21\n0\n") + QByteArray("0\n").repeated(42) + "-5\n5\n-5\n5\nS\nN\n0\n"},
      {"count abc", "abc\n0\n-5\n5\n-5\n5\nS\nN\n0\n"},
      {"ten lines where eleven are needed", "1\n0\n-1\n0\n-5\n5\n-5\n5\nS\nN\n"},
      {"infinite value", "1\n0\n1e999\n0\n-5\n5\n-5\n5\nS\nN\n0\n"},
      {"negative s-plane delay", "1\n0\n-1\n0\n-5\n5\n-5\n5\nS\nN\n-0.5\n"},
      {"negative s-plane delay near the largest number", "1\n0\n-1\n0\n-5\n5\n-5\n5\nS\nN\n-1e300\n"},
      {"negative z-plane delay", "1\n0\n-1\n0\n-5\n5\n-5\n5\nZ\nN\n-2\n"},
      {"NUL byte", QByteArray("1\n0\n-1\0\n0\n-5\n5\n-5\n5\nS\nN\n0\n", 23)},
      {"overlong line", "1\n0\n" + QByteArray(1001, '1') + "\n0\n-5\n5\n-5\n5\nS\nN\n0\n"},
      {"empty file", ""},
  };
  for (const Case& c : cases) {
    WriteFile(Path("bad"), c.data);
    alertRec.shown.clear();
    dialogScript.openAnswers.push_back(Path("bad"));
    w._FileLoadInputs_Action();
    ASSERT_EQ(alertRec.shown.size(), 1u) << c.what;
    EXPECT_EQ(alertRec.shown[0].message, QStringLiteral("This file is not an input set.")) << c.what;
    // A refused file changes nothing on the form.
    EXPECT_EQ(FormState(w), before) << c.what;
  }
  // A path that cannot be opened.
  alertRec.shown.clear();
  dialogScript.openAnswers.push_back(Path("no such file"));
  w._FileLoadInputs_Action();
  ASSERT_EQ(alertRec.shown.size(), 1u);
  EXPECT_EQ(alertRec.shown[0].message, QStringLiteral("The file could not be opened."));
  EXPECT_EQ(FormState(w), before);
  // Cancel does nothing.
  alertRec.shown.clear();
  dialogScript.openAnswers.push_back(QString());
  w._FileLoadInputs_Action();
  EXPECT_TRUE(alertRec.shown.empty());
  EXPECT_EQ(FormState(w), before);
  // The good file still loads, extra lines ignored.
  WriteFile(Path("good"), good + "extra\n");
  // Lines after the eleven the set needs are ignored without an alert.
  dialogScript.openAnswers.push_back(Path("good"));
  w._FileLoadInputs_Action();
  EXPECT_TRUE(alertRec.shown.empty());
  EXPECT_EQ(w.NumPoles->text(), QStringLiteral("1"));
}

// A line may hold 1000 characters, and a character takes up to four bytes of
// UTF-8: a set whose lines are long in bytes loads whole. The second file
// puts the delay "25" where the reader once stopped reading (byte 89,180),
// which loaded it as "2" without a word.
TEST_F(ConvenienceTest, LoadTakesLinesLongInBytesWhole) {
  Window1& w = Open();
  // Each euro sign takes three bytes, so 990 of them make 2970 bytes per value line plus the
  // number before them.
  const QString wide = QString(QChar(0x20AC)).repeated(990);  // the euro sign: three bytes
  QStringList lines{"20", "20"};
  // 80 value lines: 20 poles and 20 zeros, two lines each.
  for (int k = 0; k < 80; ++k) lines << QString::number(-k) + wide;
  lines << "-5" << "5" << "-5" << "5" << "Z" << "N" << "25";
  const QByteArray data = input::InputSetData(lines);
  // 80 lines of about 2972 bytes each come to roughly 237,800 bytes, well over 200,000.
  ASSERT_GT(data.size(), 200000);

  // The same set padded with two-byte letters so that the delay line starts
  // at byte 89,179.
  QStringList cut{"20", "20"};
  // 6 bytes for "20\n20\n", 10 for "-5\n5\n-5\n5\n", and 4 for "Z\nN\n".
  const int fixedBytes = 6 + 10 + 4;  // counts, bounds, the two letters
  // (89179 - 20) / 80 = 1114 bytes per line, with 89159 - 80 × 1114 = 39 bytes to spare. The first
  // 39 lines therefore get one extra space each.
  const int perLine = (89179 - fixedBytes) / 80;  // bytes of each value line with its line end
  int spare = (89179 - fixedBytes) - perLine * 80;
  for (int k = 0; k < 80; ++k) {
    const QString head = QString::number(k % 10);
    // One digit and the line end leave room 1112. That is even, so it takes 556 two-byte letters:
    // 1 + 1112 + 1 = 1114 bytes, or 1115 with the spare space.
    int room = perLine - 1 - static_cast<int>(head.size());  // less the line end
    QString line = head;
    if (spare > 0) {
      line += QLatin1Char(' ');
      --spare;
    }
    // An odd room would get one ASCII space, so the rest is filled exactly by two-byte letters.
    if (room % 2 == 1) {
      line += QLatin1Char(' ');
      --room;
    }
    line += QString(QChar(0xE9)).repeated(room / 2);  // e acute: two bytes
    cut << line;
  }
  cut << "-5" << "5" << "-5" << "5" << "Z" << "N" << "25";
  const QByteArray cutData = input::InputSetData(cut);
  // The newline before "25" sits at byte 89,178, so the delay starts at 89,179 and its second
  // digit is byte 89,180.
  ASSERT_EQ(cutData.indexOf("\n25\n"), 89178);

  for (const auto& [name, set] : {std::pair{"euro", lines}, std::pair{"at the old limit", cut}}) {
    alertRec.shown.clear();
    WriteFile(Path("wide"), input::InputSetData(set));
    dialogScript.openAnswers.push_back(Path("wide"));
    w._FileLoadInputs_Action();
    EXPECT_TRUE(alertRec.shown.empty()) << name;
    EXPECT_EQ(w.DelayTime->text(), QStringLiteral("25")) << name;
    // set[2] is pole 1's real part. set[81] is the 80th value line, zero 20's imaginary part.
    EXPECT_EQ(w.Pr[1]->text(), set[2]) << name;
    EXPECT_EQ(w.Zi[20]->text(), set[81]) << name;
  }
}

// Data that is only the start of a longer file: a last line without its line
// end may be cut, so it never counts as one of the set's lines.
TEST_F(ConvenienceTest, ACutLastLineIsNeverTaken) {
  const QByteArray set = "1\n0\n-1\n0\n-5\n5\n-5\n5\nS\nN\n25";
  // With true the data is the whole file, so its unterminated last line counts. With false it may
  // be only a prefix, so that line does not.
  ASSERT_TRUE(input::ParseInputSet(set, true));
  EXPECT_EQ(input::ParseInputSet(set, true)->lines.last(), QStringLiteral("25"));
  EXPECT_FALSE(input::ParseInputSet(set, false)) << "the delay line may have been longer";
  // Dropping the last byte leaves "...N\n2", which is refused for the same reason.
  EXPECT_FALSE(input::ParseInputSet(set.left(set.size() - 1), false));
  // A line end after it, or a cut line beyond the lines needed, is fine.
  EXPECT_TRUE(input::ParseInputSet(set + "\n", false));
  EXPECT_TRUE(input::ParseInputSet(set + "\r", false));
  // A cut line after the eleven lines needed does not matter.
  EXPECT_TRUE(input::ParseInputSet(set + "\nextra lin", false));
  // Three lines, the last of them cut, fall short of any set.
  EXPECT_FALSE(input::ParseInputSet("1\n0\n-1", false));
}

// The two file dialogs open in the home folder the first time, then where
// either was last used during this run.
TEST_F(ConvenienceTest, FileDialogsStartHomeThenWhereLastUsed) {
  // The remembered folder is cleared so the first request starts at home. The call is repeated at
  // the end so later tests start the same way.
  input::ForgetInputSetFolder();
  Window1& w = Open();
  // A cancelled open does not count as using a folder.
  dialogScript.openAnswers.push_back(QString());  // cancelled: no folder used
  w._FileLoadInputs_Action();
  ASSERT_EQ(dialogScript.requests.size(), 1u);
  EXPECT_EQ(dialogScript.requests[0].folder, QDir::homePath());

  QDir(dir.path()).mkdir("elsewhere");
  dialogScript.saveAnswers.push_back(dir.filePath("elsewhere/mine"));
  w._FileSaveInputs_Action();
  ASSERT_EQ(dialogScript.requests.size(), 2u);
  // The save still starts at home, because the only earlier open was cancelled.
  EXPECT_EQ(dialogScript.requests[1].folder, QDir::homePath());
  EXPECT_EQ(dialogScript.requests[1].filterOrName, QStringLiteral("Input Set 1"));

  dialogScript.openAnswers.push_back(dir.filePath("elsewhere/mine"));
  w._FileLoadInputs_Action();
  ASSERT_EQ(dialogScript.requests.size(), 3u);
  // The load after a successful save starts in the folder that save used.
  EXPECT_EQ(dialogScript.requests[2].folder, dir.filePath("elsewhere"));
  EXPECT_EQ(dialogScript.requests[2].filterOrName, QStringLiteral("Text (*)"));

  // A file opened from a third folder moves the next save there.
  QDir(dir.path()).mkdir("third");
  // A set with no poles and no zeros: nine lines.
  WriteFile(dir.filePath("third/set"), "0\n0\n-5\n5\n-5\n5\nS\nN\n0\n");
  dialogScript.openAnswers.push_back(dir.filePath("third/set"));
  w._FileLoadInputs_Action();
  dialogScript.saveAnswers.push_back(QString());
  w._FileSaveInputs_Action();
  EXPECT_EQ(dialogScript.requests.back().folder, dir.filePath("third"));
  input::ForgetInputSetFolder();
}

TEST_F(ConvenienceTest, SplitLinesTakesEveryLineEnding) {
  // "\r\n" is one line end, and a lone "\r" or "\n" is one each. A final line end adds no empty
  // line, and the second argument caps how many lines are returned.
  EXPECT_EQ(input::SplitLines("a\nb\r\nc\rd", 10), (QStringList{"a", "b", "c", "d"}));
  EXPECT_EQ(input::SplitLines("a\n", 10), QStringList{"a"});
  EXPECT_EQ(input::SplitLines("a\n\n", 10), (QStringList{"a", ""}));
  EXPECT_EQ(input::SplitLines("\r\n\r\n", 10), (QStringList{"", ""}));
  EXPECT_EQ(input::SplitLines("1\n2\n3\n4\n", 2), (QStringList{"1", "2"}));
  // Empty input yields no lines at all.
  EXPECT_TRUE(input::SplitLines("", 10).isEmpty());
}

// ---------------------------------------------------------------------------
// Random PZ
// ---------------------------------------------------------------------------

TEST_F(ConvenienceTest, RandomPzWithScriptedDraws) {
  struct Row {
    const char* re;
    const char* im;
  };
  struct Case {
    const char* what;
    std::vector<double> draws;
    const char* poles;
    const char* zeros;
    std::vector<Row> poleRows;
    std::vector<Row> zeroRows;
    std::array<const char*, 4> bounds;
  };
  // In every case the expected right bound is 10. The left bound is the most negative real part
  // minus 10, or -10 when there is none. Top and bottom are ±(largest imaginary magnitude + 10).
  // For example, "real only" has -75 as its lowest real part, giving a left of -85.
  const Case cases[] = {
      {"nothing", {0.01, 0.01, 0.7, 0.7}, "0", "0", {}, {}, {"-10", "10", "-10", "10"}},
      {"real only",
       {0.3, 0.0, 0.4, 0.9, 0.25, 0.5, 0.75, 0.1},
       "3",
       "1",
       {{"-25", "0"}, {"-50", "0"}, {"-75", "0"}},
       {{"-10", "0"}},
       {"-85", "10", "-10", "10"}},
      {"pair cut by the count", {0.01, 0.1, 0.5, 0.0, 0.3, 0.8}, "1", "0", {{"-30", "0"}}, {}, {"-40", "10", "-10", "10"}},
      {"pair, then a cut pair",
       {0.01, 0.3, 0.5, 0.0, 0.1, 0.75, 0.2, 0.25},
       "3",
       "0",
       {{"-10", "50"}, {"-10", "-50"}, {"-20", "0"}},
       {},
       {"-30", "10", "-60", "60"}},
  };
  for (const Case& c : cases) {
    Window1& w = Open();
    // A form filled before: more rows, the z-plane, positive feedback, a delay,
    // and the top below the bottom.
    w.NumPoles->setText("8");
    w.NumZeros->setText("8");
    for (int k = 1; k <= 8; ++k) {
      w.Pr[k]->setText("9");
      w.Zi[k]->setText("9");
    }
    w.BoundaryTop->setText("-5");
    w.BoundaryBottom->setText("5");
    Click(w.ButtonPlaneZ);
    Click(w.ButtonFeedbackPos);
    w.DelayTime->setText("4");
    // The focus is placed on NumPoles so the test can see Random PZ clear it.
    w.NumPoles->setFocus();
    plat::RandomScript script;
    script.values.assign(c.draws.begin(), c.draws.end());
    // The scripted source replaces the random service only for this case's scope.
    plat::ScopedService<plat::RandomSource> rnd(script);
    alertRec.shown.clear();
    soundRec.played.clear();
    EXPECT_FALSE(w._FileRandomPZ_Action());
    // The number of values drawn must equal the script's length exactly.
    EXPECT_EQ(script.drawn, static_cast<int>(c.draws.size())) << c.what;
    EXPECT_EQ(w.NumPoles->text(), QString::fromLatin1(c.poles)) << c.what;
    EXPECT_EQ(w.NumZeros->text(), QString::fromLatin1(c.zeros)) << c.what;
    for (int k = 1; k <= 20; ++k) {
      // Rows beyond the expected lists must be empty, although eight rows held "9" before. Random
      // PZ empties both tables.
      const bool used = k <= static_cast<int>(c.poleRows.size());
      EXPECT_EQ(w.Pr[k]->text(), used ? QString::fromLatin1(c.poleRows[k - 1].re) : QString()) << c.what << k;
      EXPECT_EQ(w.Pi[k]->text(), used ? QString::fromLatin1(c.poleRows[k - 1].im) : QString()) << c.what << k;
      const bool zused = k <= static_cast<int>(c.zeroRows.size());
      EXPECT_EQ(w.Zr[k]->text(), zused ? QString::fromLatin1(c.zeroRows[k - 1].re) : QString()) << c.what << k;
      EXPECT_EQ(w.Zi[k]->text(), zused ? QString::fromLatin1(c.zeroRows[k - 1].im) : QString()) << c.what << k;
    }
    EXPECT_EQ(w.BoundaryLeft->text(), QString::fromLatin1(c.bounds[0])) << c.what;
    EXPECT_EQ(w.BoundaryRight->text(), QString::fromLatin1(c.bounds[1])) << c.what;
    EXPECT_EQ(w.BoundaryBottom->text(), QString::fromLatin1(c.bounds[2])) << c.what;
    EXPECT_EQ(w.BoundaryTop->text(), QString::fromLatin1(c.bounds[3])) << c.what;
    // Random PZ also resets the form to the s-plane, negative feedback, delay "0", no focus and no
    // boundary error. It plays no sound and shows no alert.
    EXPECT_TRUE(w.ButtonPlaneS->isChecked());
    EXPECT_TRUE(w.ButtonFeedbackNeg->isChecked());
    EXPECT_EQ(w.DelayTime->text(), QStringLiteral("0"));
    EXPECT_EQ(w.focusWidget(), nullptr);
    EXPECT_FALSE(w.BoundaryErrorShown());
    EXPECT_TRUE(alertRec.shown.empty()) << c.what;
    EXPECT_TRUE(soundRec.played.empty()) << c.what;
  }
}

TEST_F(ConvenienceTest, RandomPzPairOnRowTwentyEndsReal) {
  Window1& w = Open();
  // a = 10, b = 10, c = 0, d = 0; ten real poles; then the complex rows 11..20:
  // four pairs (11/12 .. 17/18), a real row 19, and a pair beginning on row 20.
  std::vector<double> draws{0.96, 0.96, 0.0, 0.0};
  for (int k = 0; k < 10; ++k) draws.push_back(0.1);
  for (int k = 0; k < 4; ++k) {
    draws.push_back(0.2);
    draws.push_back(0.9);  // imaginary part 5 * 16 = 80
  }
  draws.push_back(0.2);
  draws.push_back(0.5);   // row 19: imaginary part 0
  draws.push_back(0.3);
  draws.push_back(0.75);  // row 20: imaginary part 50, no partner row
  plat::RandomScript script;
  script.values.assign(draws.begin(), draws.end());
  plat::ScopedService<plat::RandomSource> rnd(script);
  w._FileRandomPZ_Action();
  EXPECT_EQ(script.drawn, static_cast<int>(draws.size()));
  EXPECT_EQ(w.NumPoles->text(), QStringLiteral("20"));
  // Row 18 is the partner of the pair begun on row 17, whose draws 0.2 and 0.9 gave -20 and 80.
  EXPECT_EQ(w.Pr[18]->text(), QStringLiteral("-20"));
  EXPECT_EQ(w.Pi[18]->text(), QStringLiteral("-80"));
  // Row 19's imaginary part is compared by value, not by text.
  EXPECT_EQ(plat::Val(w.Pi[19]->text()), 0.0);
  EXPECT_EQ(w.Pr[20]->text(), QStringLiteral("-30"));
  // A pair that would begin on row 20 has no row 21 for its partner, so row 20 is written as real.
  EXPECT_EQ(w.Pi[20]->text(), QStringLiteral("0"));
  // Top is the largest imaginary magnitude, 80, plus 10.
  EXPECT_EQ(w.BoundaryTop->text(), QStringLiteral("90"));
  EXPECT_EQ(w.BoundaryBottom->text(), QStringLiteral("-90"));
}

TEST_F(ConvenienceTest, RandomPzFormsAlwaysPassStart) {
  // A fixed seed makes every one of the 5000 runs repeat on each test run.
  SeededRandom source(20261212);
  plat::ScopedService<plat::RandomSource> rnd(source);
  // A pointer, because START closes the input window and a new one is opened afterwards.
  Window1* w = &Open();
  for (int run = 0; run < 5000; ++run) {
    w->_FileRandomPZ_Action();
    const int n = w->NumPoles->text().toInt();
    const int m = w->NumZeros->text().toInt();
    ASSERT_TRUE(0 <= m && m <= n && n <= 20) << run;
    auto checkTable = [&](int count, auto& re, auto& im) {
      for (int k = 1; k <= count; ++k) {
        const double x = plat::Val(re[k]->text());
        const double y = plat::Val(im[k]->text());
        // Real parts must be multiples of 5 in [-100, 0]. Imaginary parts must be multiples of 5
        // within ±100.
        ASSERT_TRUE(x <= 0 && x >= -100 && std::fmod(x, 5) == 0) << run << " re " << x;
        ASSERT_TRUE(std::fabs(y) <= 100 && std::fmod(y, 5) == 0) << run << " im " << y;
        if (y != 0) {  // complex values stand in adjacent conjugate rows
          // The partner has the same real text and the negated imaginary value. It sits in the
          // next row within the count or in the previous row.
          const bool withNext = k < count && plat::Val(im[k + 1]->text()) == -y && re[k + 1]->text() == re[k]->text();
          const bool withPrev = k > 1 && plat::Val(im[k - 1]->text()) == -y && re[k - 1]->text() == re[k]->text();
          ASSERT_TRUE(withNext || withPrev) << run << " row " << k;
        }
      }
    };
    checkTable(n, w->Pr, w->Pi);
    checkTable(m, w->Zr, w->Zi);
    // Every run gives a right bound of 10 and bottom = -top.
    ASSERT_EQ(w->BoundaryRight->text(), QStringLiteral("10"));
    ASSERT_EQ(plat::Val(w->BoundaryBottom->text()), -plat::Val(w->BoundaryTop->text()));
    ASSERT_TRUE(alertRec.shown.empty()) << run;

    // Runs 0, 500, …, 4500: ten of the 5000 runs also press START.
    if (run % 500 == 0) {
      // START takes the form as it stands and hands over to the plot window.
      QTest::mouseClick(w->ButtonStart, Qt::LeftButton);
      ASSERT_TRUE(alertRec.shown.empty()) << run;
      // START copies the counts into row 0 of inp, pole imaginary parts into column 1 and zero
      // real parts into column 2. It copies the bounds into row 21, with left in column 0 and top
      // in column 3.
      ASSERT_EQ(Globals::inp(0, 0), n);
      ASSERT_EQ(Globals::inp(0, 1), m);
      for (int k = 1; k <= n; ++k) ASSERT_EQ(Globals::inp(k, 1), plat::Val(w->Pi[k]->text()));
      for (int k = 1; k <= m; ++k) ASSERT_EQ(Globals::inp(k, 2), plat::Val(w->Zr[k]->text()));
      ASSERT_EQ(Globals::inp(21, 0), plat::Val(w->BoundaryLeft->text()));
      ASSERT_EQ(Globals::inp(21, 3), plat::Val(w->BoundaryTop->text()));
      Pump();
      Window2* plot = Window2::existing();
      ASSERT_NE(plot, nullptr);
      // START closed the input window, so after the plot closes a fresh one is opened for the next
      // run.
      plot->Close();
      Pump();
      w = &Open();
    }
  }
}

TEST_F(ConvenienceTest, AboutAndHelpShowOneWindowEach) {
  Window1& w = Open();
  EXPECT_FALSE(w._AppleAboutKeldra_Action());
  Window5* about = Window5::existing();
  ASSERT_NE(about, nullptr);
  EXPECT_TRUE(about->isVisible());
  // A second request brings back the same About window rather than a new one. The same holds for
  // help below.
  EXPECT_FALSE(w._AppleAboutKeldra_Action());
  EXPECT_EQ(Window5::existing(), about);

  EXPECT_FALSE(w._HelpKeldraHelp_Action());
  Window6* help = Window6::existing();
  ASSERT_NE(help, nullptr);
  EXPECT_TRUE(help->isVisible());
  EXPECT_FALSE(w._HelpKeldraHelp_Action());
  EXPECT_EQ(Window6::existing(), help);
}

TEST_F(ConvenienceTest, StartClosesThePolynomialWindowAndTheAboutBox) {
  Window1& w = Open();
  w._AppleAboutKeldra_Action();
  ASSERT_NE(Window5::existing(), nullptr);
  // All four bounds are filled so START goes on to open the plot window.
  w.BoundaryLeft->setText("-1");
  w.BoundaryRight->setText("1");
  w.BoundaryBottom->setText("-1");
  w.BoundaryTop->setText("1");
  w.ButtonStart_Action();
  EXPECT_EQ(Window4::existing(), nullptr);
  EXPECT_EQ(Window5::existing(), nullptr);
  EXPECT_EQ(Window1::existing(), nullptr);
  EXPECT_NE(Window2::existing(), nullptr);
}

TEST_F(ConvenienceTest, ClearClosesAnOpenPolynomialWindow) {
  Window1& w = Open();
  Click(w.PolyButton);
  Pump();
  ASSERT_NE(Window4::existing(), nullptr);
  // CLEAR closes the Polynomial window that PolyButton opened and unchecks the button.
  w.ButtonClear_Action();
  EXPECT_EQ(Window4::existing(), nullptr);
  EXPECT_FALSE(w.PolyButton->isChecked());
}

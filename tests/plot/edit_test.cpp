// Editing poles and zeros on the plot: the capture under the pointer, and the
// Delete PZ, Add PZ and Move PZ clicks and keys.
#include <QLineEdit>
#include <QWidget>
#include <cmath>
#include <functional>

#include "EditFixture.h"
#include "input/Window1.h"
#include "platform/NumberText.h"

using edittest::HookPointer;
using PZ = std::vector<std::pair<double, double>>;

namespace {

// The Backspace character given as key text. With Text(127) and a plain click, it makes up the
// three delete triggers that the removal test rotates through.
const QString kBackspace = QStringLiteral("\b");

// Reads rows 1..count of Globals::inp as (real, imaginary) pairs from columns col and col+1. The
// tests use col 0 for the pole list and col 2 for the zero list; row 0 holds the counts and is
// skipped. For example, after Open with poles -1 and -3, ListOf(0, 2) gives {{-1, 0}, {-3, 0}}.
PZ ListOf(int col, int count) {
  PZ out;
  for (int i = 1; i <= count; ++i) out.emplace_back(Globals::inp(i, col), Globals::inp(i, col + 1));
  return out;
}

}  // namespace

// Pins down the scale that every pixel number below relies on: 42 px per unit in x and 40 px per
// unit in y, about the origin pixel (213, 203). So Px(-1, 0) is (171, 203), Px(-1, -2) is (171,
// 283) and Px(1, -2) is (255, 283).
TEST_F(EditTest, TheTestGeometryIsTheOneTheCasesAssume) {
  Window2* p = Open({{"-1", "0"}}, {});
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->Plane->Width(), 424);
  EXPECT_EQ(p->Plane->Height(), 404);
  EXPECT_DOUBLE_EQ(Globals::sx, 42);
  EXPECT_DOUBLE_EQ(Globals::sy, 40);
  EXPECT_DOUBLE_EQ(Globals::coordx, 213);
  EXPECT_DOUBLE_EQ(Globals::coordy, 203);
  EXPECT_TRUE(p->isActiveWindow());
}

// ---------------------------------------------------------------------------
// Removal
// ---------------------------------------------------------------------------

TEST_F(EditTest, DeleteRemovesTheCapturedRowByTheRemovalRule) {
  Window2* p = Open({{"-1", "0"}}, {});
  ASSERT_NE(p, nullptr);
  Choose("DrawPZDeletePZ");
  // From here each case resets `mains`, and every removal must rerun the main step exactly once.
  CountMains();
  // row is the 1-based captured row and kind is the capture type string the removal rule branches
  // on. For example, capturing row 2 of the pair {-1 ± 2j} as complexsimple removes rows 1 and 2,
  // leaving {-3, -4}.
  struct Case {
    const char* what;
    PZ list;
    int row;
    const char* kind;
    PZ expected;
    int conjugateAfter;  // -1: not checked
  };
  const Case cases[] = {
      {"last row", {{-1, 0}, {-2, 0}, {-3, 0}}, 3, "realsimple", {{-1, 0}, {-2, 0}}, -1},
      {"double real", {{-4, 0}, {-1, 0}, {-1, 0}, {-6, 0}}, 2, "realmultiple", {{-4, 0}, {-1, 0}, {-6, 0}}, -1},
      {"pair, lower captured", {{-1, 2}, {-1, -2}, {-3, 0}, {-4, 0}}, 2, "complexsimple", {{-3, 0}, {-4, 0}}, 1},
      {"pair, upper captured", {{-1, 2}, {-1, -2}, {-3, 0}, {-4, 0}}, 1, "complexsimple", {{-3, 0}, {-4, 0}}, 1},
      {"two identical pairs", {{-1, 2}, {-1, -2}, {-1, 2}, {-1, -2}}, 3, "complexmultiple", {{-1, 2}, {-1, -2}}, 2},
      {"no conjugate", {{-1, 2}, {-3, 0}}, 1, "complexsimple", {{-3, 0}}, 0},
      {"the only one", {{-2, 0}}, 1, "realsimple", {}, -1},
  };
  // t runs over 14 removals (7 cases for each list), and 7 is not a multiple of 3. So case i uses
  // trigger i % 3 for poles and (i + 1) % 3 for zeros, and each case meets two different triggers.
  const QString triggers[] = {kBackspace, Text(127), QStringLiteral("click")};
  int t = 0;
  for (const bool pole : {true, false}) {
    for (const Case& c : cases) {
      // The tested list starts in column 0 for poles and column 2 for zeros; 2 - col is then the
      // other list.
      const int col = pole ? 0 : 2;
      // The other list and row 21 are set to values the removal must keep.
      for (int i = 1; i <= 20; ++i)
        for (int j = 0; j <= 3; ++j) Globals::inp(i, j) = 100 + i + 0.25 * j;
      // Row 0 holds the pole count in column 0 and the zero count in column 1. The 7 is the other
      // list's count, and 1 and -1 fill columns 2 and 3. The checks afterwards confirm that only
      // the edited list's count moves.
      Globals::inp(0, 0) = 7;
      Globals::inp(0, 1) = 7;
      Globals::inp(0, 2) = 1;
      Globals::inp(0, 3) = -1;
      for (size_t i = 0; i < c.list.size(); ++i) {
        Globals::inp(static_cast<int>(i) + 1, col) = c.list[i].first;
        Globals::inp(static_cast<int>(i) + 1, col + 1) = c.list[i].second;
      }
      const int count = static_cast<int>(c.list.size());
      // The count is written both into row 0 and into n or m, so the removal sees one consistent
      // length.
      Globals::inp(0, pole ? 0 : 1) = count;
      (pole ? Globals::n : Globals::m) = count;
      const PZ otherBefore = ListOf(2 - col, 20);
      const double row21[] = {Globals::inp(21, 0), Globals::inp(21, 1), Globals::inp(21, 2), Globals::inp(21, 3)};
      // For the "last row" case, the value under the removed row is read here. Removing the last
      // row must lower the count and leave that cell as it was: with count 3, row 3 still holds
      // -3.
      const double lastBefore = Globals::inp(count, col);
      // The capture is set up directly rather than by moving the pointer. The partner index 9 is a
      // stale value that every case with conjugateAfter >= 0 must see overwritten.
      Globals::pz_captured = true;
      Globals::capturedtype = pole ? QStringLiteral("pole") : QStringLiteral("zero");
      (pole ? Globals::capturedpoletype : Globals::capturedzerotype) = QString::fromLatin1(c.kind);
      (pole ? Globals::capturedpoleindex : Globals::capturedzeroindex) = c.row;
      (pole ? Globals::conjugatpoleindex : Globals::conjugatzeroindex) = 9;
      mains = 0;
      soundRec.played.clear();
      const QString& trigger = triggers[t++ % 3];
      if (trigger == QLatin1String("click")) {
        // The click at (300, 300) lands away from every listed item, so the deletion follows the
        // recorded capture alone.
        Click(p, {300, 300});
      } else {
        EXPECT_FALSE(Key(p, trigger));
      }
      const std::string what = std::string(c.what) + (pole ? " (poles, " : " (zeros, ") +
                               (trigger == QLatin1String("click") ? "click)" : "key)");
      EXPECT_EQ(ListOf(col, pole ? Globals::n : Globals::m), c.expected) << what;
      EXPECT_EQ(Globals::inp(0, pole ? 0 : 1), static_cast<double>(c.expected.size())) << what;
      EXPECT_EQ(Globals::inp(0, pole ? 1 : 0), 7) << what;
      EXPECT_EQ(Globals::inp(0, 2), 1) << what;
      EXPECT_EQ(Globals::inp(0, 3), -1) << what;
      EXPECT_EQ(ListOf(2 - col, 20), otherBefore) << what;
      for (int j = 0; j <= 3; ++j) EXPECT_EQ(Globals::inp(21, j), row21[j]) << what;
      if (std::string(c.what) == "last row") {
        EXPECT_EQ(Globals::inp(count, col), lastBefore) << what;
      }
      if (c.conjugateAfter >= 0) {
        EXPECT_EQ(pole ? Globals::conjugatpoleindex : Globals::conjugatzeroindex, c.conjugateAfter) << what;
      }
      // Each removal ends the capture, puts back the box cursor, empties the coordinate readout
      // and plays Sound4 alone.
      EXPECT_EQ(mains, 1) << what;
      EXPECT_FALSE(Globals::pz_captured) << what;
      EXPECT_EQ(p->CursorName(), QStringLiteral("BoxCursor")) << what;
      EXPECT_TRUE(p->FixedTextCursorCoordinates->text().isEmpty()) << what;
      EXPECT_EQ(soundRec.ids(), QStringList{QStringLiteral("Sound4")}) << what;
    }
  }
}

// Two near misses: Delete PZ with no capture, then a capture while in Move PZ. Neither may remove
// a row, rerun main or play a sound, so the pole count stays 2.
TEST_F(EditTest, BackspaceDeletesNothingWithoutACaptureOrOutsideDeletePz) {
  Window2* p = Open({{"-1", "0"}, {"-3", "0"}}, {});
  ASSERT_NE(p, nullptr);
  CountMains();
  Globals::capturedtype = QStringLiteral("pole");
  Globals::capturedpoletype = QStringLiteral("realsimple");
  Globals::capturedpoleindex = 1;
  Choose("DrawPZDeletePZ");
  Globals::pz_captured = false;
  soundRec.played.clear();
  EXPECT_FALSE(Key(p, kBackspace));
  Choose("DrawPZMovePZ");
  Globals::pz_captured = true;
  soundRec.played.clear();
  EXPECT_FALSE(Key(p, kBackspace));
  EXPECT_FALSE(Key(p, Text(127)));
  EXPECT_EQ(Globals::inp(0, 0), 2);
  EXPECT_EQ(mains, 0);
  EXPECT_TRUE(soundRec.played.empty());
}

// ---------------------------------------------------------------------------
// Capture
// ---------------------------------------------------------------------------

TEST_F(EditTest, CaptureReachIsUnderTwoPixels) {
  // The three misses are each two pixels off along at least one axis, while (+1, -1) still
  // captures. So the reach is under two pixels in x and in y separately.
  Window2* p = Open({{"-1", "0"}}, {});
  ASSERT_NE(p, nullptr);
  Choose("DrawPZMovePZ");
  soundRec.played.clear();
  const QPoint at = Px(-1, 0);  // (171, 203)
  for (const QPoint miss : {QPoint(at.x() + 2, at.y()), QPoint(at.x(), at.y() - 2), QPoint(at.x() - 2, at.y() + 1)}) {
    MoveTo(p, miss.x(), miss.y());
    EXPECT_FALSE(Globals::pz_captured) << miss.x() << "," << miss.y();
  }
  EXPECT_TRUE(soundRec.played.empty());
  MoveTo(p, at.x() + 1, at.y() - 1);
  EXPECT_TRUE(Globals::pz_captured);
  EXPECT_EQ(Globals::capturedtype, QStringLiteral("pole"));
  EXPECT_EQ(Globals::capturedpoleindex, 1);
  EXPECT_EQ(soundRec.ids(), QStringList{QStringLiteral("Sound2")});
  EXPECT_EQ(p->CursorName(), QStringLiteral("CrossCursor"));
  // The capture plays Sound2 and shows the cross cursor.
  EXPECT_TRUE(pointerRec.moves.empty());  // Move PZ leaves the pointer free
}

TEST_F(EditTest, CaptureWaitsUntilThePointerLeavesTheLastClick) {
  Window2* p = Open({{"-1", "0"}}, {});
  ASSERT_NE(p, nullptr);
  Choose("DrawPZMovePZ");
  const QPoint at = Px(-1, 0);
  // A click on the item records its pixel in clickedX/clickedY. The following moves back onto it,
  // 5 px off diagonally and 1 px off still do not capture, and the recorded click stays.
  Click(p, at);  // nothing captured: only the press is recorded
  EXPECT_EQ(Globals::clickedX, at.x());
  MoveTo(p, at.x(), at.y());
  MoveTo(p, at.x() + 5, at.y() + 5);
  MoveTo(p, at.x() - 1, at.y() - 1);
  EXPECT_FALSE(Globals::pz_captured);
  EXPECT_EQ(Globals::clickedX, at.x());
  // Six pixels in x alone: the departure counts, and the pole is in reach.
  Globals::clickedX = at.x() - 6;
  // With the recorded click 6 px to the left, the move onto the item counts as leaving it. The
  // click record is then cleared to 0 and the capture goes ahead.
  Globals::clickedY = at.y();
  MoveTo(p, at.x(), at.y());
  EXPECT_EQ(Globals::clickedX, 0);
  EXPECT_EQ(Globals::clickedY, 0);
  EXPECT_TRUE(Globals::pz_captured);
}

TEST_F(EditTest, ThePoleAndZeroBothInReachEndAsTheZero) {
  Window2* p = Open({{"-1", "0"}}, {});
  ASSERT_NE(p, nullptr);
  Choose("DrawPZMovePZ");
  // A zero one pixel right of the pole.
  SetPZ({{-3, 0}, {-1, 0}}, {{-41.0 / 42.0, 0}});
  // A placeholder that the pole capture must overwrite. The zero at -41/42 sits at column 172, one
  // pixel from the pole at column 171, so the pointer at 171 reaches both.
  Globals::capturedpoletype = QStringLiteral("x");
  soundRec.played.clear();
  MoveTo(p, 171, 203);
  EXPECT_EQ(soundRec.ids(), (QStringList{QStringLiteral("Sound2"), QStringLiteral("Sound2")}));
  EXPECT_EQ(Globals::capturedtype, QStringLiteral("zero"));
  EXPECT_EQ(Globals::capturedzeroindex, 1);
  EXPECT_EQ(Globals::capturedzerotype, QStringLiteral("realsimple"));
  // Both captures ran, one Sound2 each. The pole's row and type are filled in, but the captured
  // type ends as "zero".
  EXPECT_EQ(Globals::capturedpoleindex, 2);
  EXPECT_EQ(Globals::capturedpoletype, QStringLiteral("realsimple"));
}

TEST_F(EditTest, CaptureRecordsKindAndPartner) {
  Window2* p = Open({{"-1", "0"}}, {});
  ASSERT_NE(p, nullptr);
  Choose("DrawPZMovePZ");
  struct Case {
    const char* what;
    PZ poles;
    QPoint at;
    int row;
    const char* kind;
    int matching, conjugate;  // expected afterwards
  };
  // 66 and 77 are sentinels showing which partner index each kind writes. A multiple real records
  // the next row with the same value as its match (row 3 gives 5; row 2 of a triple gives 4, not
  // 6). A complex pole records its conjugate row, or 0 when it has none. A simple real writes
  // neither index.
  const Case cases[] = {
      {"double real in rows 3 and 5", {{-4, 0}, {-3, 0}, {-1, 0}, {-2, 0}, {-1, 0}}, Px(-1, 0), 3, "realmultiple", 5, 77},
      {"triple in rows 2, 4, 6", {{-4, 0}, {-1, 0}, {-3, 0}, {-1, 0}, {-2, 0}, {-1, 0}}, Px(-1, 0), 2, "realmultiple", 4, 77},
      {"lower symbol of a pair", {{-1, 2}, {-1, -2}}, Px(-1, -2), 2, "complexsimple", 66, 1},
      {"simple real keeps the indexes", {{-1, 2}, {-1, -2}, {-3, 0}}, Px(-3, 0), 3, "realsimple", 66, 77},
      {"lone complex: no partner", {{-1, 2}, {-3, 0}}, Px(-1, 2), 1, "complexsimple", 66, 0},
  };
  for (const Case& c : cases) {
    SetPZ(c.poles, {});
    Globals::pz_captured = false;
    // Clearing the click record keeps an earlier click point from holding back this capture.
    Globals::clickedX = Globals::clickedY = 0;
    Globals::matchingpoleindex = 66;
    Globals::conjugatpoleindex = 77;
    MoveTo(p, c.at.x(), c.at.y());
    EXPECT_TRUE(Globals::pz_captured) << c.what;
    EXPECT_EQ(Globals::capturedpoleindex, c.row) << c.what;
    EXPECT_EQ(Globals::capturedpoletype, QString::fromLatin1(c.kind)) << c.what;
    EXPECT_EQ(Globals::matchingpoleindex, c.matching) << c.what;
    EXPECT_EQ(Globals::conjugatpoleindex, c.conjugate) << c.what;
  }
}

// Delete PZ holds the pointer on the captured item, pinned once a pass,
// until an event ends the hold: Backspace and a click delete the item, Esc
// leaves the mode and keeps it.
TEST_F(EditTest, DeletePzHoldsThePointerUntilAnEventEndsIt) {
  // endsOnMove picks which pinning move the ending event is sent from. below starts the pointer
  // one row under the item, so the pin is seen to land on the item's own pixel even when the
  // capture came from one pixel off.
  struct Case {
    const char* what;
    int below;       // rows below the item where the pointer comes to it
    int endsOnMove;  // the pinning move during which the event arrives
    std::function<void(Window2*, QPoint)> event, release;
    bool deletes;
  };
  const Case cases[] = {
      {"Backspace", 1, 3, [](Window2* p, QPoint) { QTest::keyPress(p, Qt::Key_Backspace); },
       [](Window2* p, QPoint) { QTest::keyRelease(p, Qt::Key_Backspace); }, true},
      {"a click", 0, 3,
       [](Window2* p, QPoint at) { SendMouse(p, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton); },
       [](Window2* p, QPoint at) { SendMouse(p, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton); },
       true},
      {"Esc", 0, 2, [](Window2* p, QPoint) { QTest::keyPress(p, Qt::Key_Escape); },
       [](Window2* p, QPoint) { QTest::keyRelease(p, Qt::Key_Escape); }, false},
  };
  for (const Case& c : cases) {
    Window2* p = Open({{"-1", "2"}, {"-1", "-2"}, {"-3", "0"}}, {});
    ASSERT_NE(p, nullptr) << c.what;
    Choose("DrawPZDeletePZ");
    soundRec.played.clear();
    HookPointer hook;
    plat::ScopedService<plat::PointerMover> pointer(hook);
    const QPoint lower = Px(-1, -2);
    // onMove receives the running count of pointer moves made by the hold.
    hook.onMove = [&](int count) {
      if (count == c.endsOnMove) c.event(p, lower);
      if (count == 50) plat::KeyState::SetDown(plat::vk::Esc, true);  // the hold would not end by itself
    };
    MoveTo(p, lower.x(), lower.y() + c.below);
    c.release(p, lower);
    if (c.deletes) {
      Pump();
      // The event sent during the third pin ends the hold, so exactly three moves were made.
      // Deleting the pair leaves only -3, now in row 1.
      ASSERT_EQ(hook.moves.size(), 3u) << c.what;
      // Pinned on the item's own pixel, in screen coordinates.
      EXPECT_EQ(hook.moves[0], QPoint(p->Left() + lower.x(), p->Top() + lower.y())) << c.what;
      EXPECT_EQ(Globals::inp(0, 0), 1) << c.what;
      EXPECT_EQ(Globals::inp(1, 0), -3) << c.what;
      EXPECT_EQ(Globals::inp(1, 1), 0) << c.what;
      EXPECT_FALSE(Globals::pz_captured) << c.what;
      EXPECT_TRUE(soundRec.ids().contains(QStringLiteral("Sound4"))) << c.what;
    } else {
      // Esc leaves Delete PZ with the arrow cursor. A later move adds no pin, and the captured
      // lower pole (row 2, conjugate 1) and all three poles remain.
      EXPECT_EQ(p->CursorName(), QStringLiteral("arrow")) << c.what;
      MoveTo(p, lower.x() + 1, lower.y());
      EXPECT_EQ(hook.moves.size(), 2u) << c.what;
      EXPECT_FALSE(Globals::deletepz_selected) << c.what;
      EXPECT_TRUE(Globals::pz_captured) << c.what;
      EXPECT_EQ(Globals::capturedpoleindex, 2) << c.what;
      EXPECT_EQ(Globals::conjugatpoleindex, 1) << c.what;
      EXPECT_EQ(Globals::inp(0, 0), 3) << c.what;
    }
    // The next case starts afresh (a click here would keep the next capture waiting).
    p->Close();
    // ResetProgramState clears the globals, and the alert sound is set back to Sound5 so each case
    // starts with the same sound setup.
    Pump();
    testsupport::ResetProgramState();
    plat::SetAlertSoundProvider([]() -> plat::Sound* { return &Resources::Sound5(); });
  }
}

TEST_F(EditTest, HoldEndsWhenThePlotWindowIsNoLongerActive) {
  Window2* p = Open({{"-1", "2"}, {"-1", "-2"}, {"-3", "0"}}, {});
  ASSERT_NE(p, nullptr);
  Choose("DrawPZDeletePZ");
  // A second top-level widget is shown first and the plot made active again, so the hold can lose
  // activation to it during the third pin.
  QWidget elsewhere;
  elsewhere.resize(50, 50);
  elsewhere.show();
  Pump();
  QApplication::setActiveWindow(p);
  Pump();
  ASSERT_TRUE(p->isActiveWindow());
  HookPointer hook;
  plat::ScopedService<plat::PointerMover> pointer(hook);
  hook.onMove = [&](int count) {
    if (count == 3) QApplication::setActiveWindow(&elsewhere);
    if (count == 50) plat::KeyState::SetDown(plat::vk::Esc, true);  // the hold would not end by itself
  };
  MoveTo(p, Px(-1, 2).x(), Px(-1, 2).y());
  // The hold stops at the third move and keeps the capture of the upper pair symbol (conjugate row
  // 2). Pumping afterwards adds no pin, so the hold does not resume.
  EXPECT_EQ(hook.moves.size(), 3u);
  EXPECT_TRUE(Globals::pz_captured);
  EXPECT_EQ(Globals::capturedpoletype, QStringLiteral("complexsimple"));
  EXPECT_EQ(Globals::conjugatpoleindex, 2);
  Pump();
  EXPECT_EQ(hook.moves.size(), 3u);
}

TEST_F(EditTest, HoldEndsWhenTheProgramIsAskedToQuit) {
  Window2* p = Open({{"-3", "0"}}, {});
  ASSERT_NE(p, nullptr);
  Choose("DrawPZDeletePZ");
  bool quit = false;
  // The quit hook only records the request, so the test process keeps running.
  plat::SetQuitHook([&] { quit = true; });
  HookPointer hook;
  plat::ScopedService<plat::PointerMover> pointer(hook);
  hook.onMove = [&](int count) {
    if (count == 2) plat::RequestQuit();
    if (count == 50) plat::KeyState::SetDown(plat::vk::Esc, true);  // the hold would not end by itself
  };
  MoveTo(p, Px(-3, 0).x(), Px(-3, 0).y());
  // The quit request sent from the second pin ends the hold there, and nothing is deleted.
  EXPECT_EQ(hook.moves.size(), 2u);
  EXPECT_TRUE(quit);
  EXPECT_EQ(Globals::capturedpoletype, QStringLiteral("realsimple"));
}

// ---------------------------------------------------------------------------
// Add
// ---------------------------------------------------------------------------

TEST_F(EditTest, AddPzLimitsAndReminder) {
  Window2* p = Open({{"-1", "0"}}, {});
  ASSERT_NE(p, nullptr);
  Choose("DrawPZAddPZ");
  CountMains();
  using plat::KeyState;
  namespace vk = plat::vk;
  // A real item needs one free row and a pair needs two, out of 20. So 19 poles refuse a pair but
  // take a real, and 18 take a pair, reaching 20.
  const QString poleLimit = QStringLiteral("Program limit of 20 poles would be exceeded.");
  const QString zeroLimit = QStringLiteral("Program limit of 20 zeros would be exceeded.");
  struct Case {
    const char* what;
    bool P, Z, onAxis;
    int poles, zeros;
    std::vector<std::pair<QString, QString>> alerts;
    int polesAfter, zerosAfter, mainsAfter;
  };
  // In "P at the limit, Z too", the pole is refused with its alert, but the zero is still added:
  // zeros go from 3 to 4 with one main. With neither key down, only the reminder appears.
  const std::vector<Case> cases = {
      {"20 poles, P on the axis", true, false, true, 20, 0, {{"Can't add real pole.", poleLimit}}, 20, 0, 0},
      {"20 poles, P off the axis", true, false, false, 20, 0, {{"Can't add pole pair.", poleLimit}}, 20, 0, 0},
      {"19 poles, real", true, false, true, 19, 0, {}, 20, 0, 1},
      {"19 poles, pair", true, false, false, 19, 0, {{"Can't add pole pair.", poleLimit}}, 19, 0, 0},
      {"18 poles, pair", true, false, false, 18, 0, {}, 20, 0, 1},
      {"20 zeros, Z on the axis", false, true, true, 1, 20, {{"Can't add real zero.", zeroLimit}}, 1, 20, 0},
      {"20 zeros, Z off the axis", false, true, false, 1, 20, {{"Can't add zero pair.", zeroLimit}}, 1, 20, 0},
      {"19 zeros, real", false, true, true, 1, 19, {}, 1, 20, 1},
      {"19 zeros, pair", false, true, false, 1, 19, {{"Can't add zero pair.", zeroLimit}}, 1, 19, 0},
      {"18 zeros, pair", false, true, false, 1, 18, {}, 1, 20, 1},
      {"P at the limit, Z too", true, true, true, 20, 3, {{"Can't add real pole.", poleLimit}}, 20, 4, 1},
      {"neither key",
       false,
       false,
       true,
       2,
       2,
       {{"Are you adding Poles or Zeros ?",
         "To add poles, hold the 'p' key down then click the mouse.        To add zeros, hold the 'z' key down "
         "then click the mouse."}},
       2,
       2,
       0},
  };
  for (const Case& c : cases) {
    // Every row of both lists gets a distinct value (-10 - i for poles, 10 + i for zeros), so a
    // refused add can be seen to leave the row after the count untouched.
    for (int i = 1; i <= 20; ++i) {
      Globals::inp(i, 0) = -10 - i;
      Globals::inp(i, 1) = 0;
      Globals::inp(i, 2) = 10 + i;
      Globals::inp(i, 3) = 0;
    }
    Globals::inp(0, 0) = Globals::n = c.poles;
    Globals::inp(0, 1) = Globals::m = c.zeros;
    KeyState::SetDown(vk::P, c.P);
    KeyState::SetDown(vk::Z, c.Z);
    // The added value comes from MouseXloc and MouseYloc, not from the click pixel (300, 100),
    // which would be near 2.07 + 2.58j. An off-axis click gives the pair 1.5 + 2j and then 1.5 -
    // 2j.
    Globals::target = c.onAxis ? QStringLiteral("real axis") : QString();
    Globals::MouseXloc = 1.5;
    Globals::MouseYloc = c.onAxis ? 0 : 2;
    alertRec.shown.clear();
    soundRec.played.clear();
    mains = 0;
    Click(p, {300, 100});
    ASSERT_EQ(alertRec.shown.size(), c.alerts.size()) << c.what;
    for (size_t i = 0; i < c.alerts.size(); ++i) {
      EXPECT_EQ(alertRec.shown[i].message, c.alerts[i].first) << c.what;
      EXPECT_EQ(alertRec.shown[i].explanation, c.alerts[i].second) << c.what;
    }
    EXPECT_EQ(Globals::inp(0, 0), c.polesAfter) << c.what;
    EXPECT_EQ(Globals::inp(0, 1), c.zerosAfter) << c.what;
    EXPECT_EQ(mains, c.mainsAfter) << c.what;
    // One Sound3 is played per successful add, so the count matches the number of main runs.
    EXPECT_EQ(soundRec.ids().count(QStringLiteral("Sound3")), c.mainsAfter) << c.what;
    if (c.polesAfter > c.poles) {
      EXPECT_EQ(Globals::inp(c.poles + 1, 0), 1.5) << c.what;
      EXPECT_EQ(Globals::inp(c.poles + 1, 1), c.onAxis ? 0.0 : 2.0) << c.what;
      if (!c.onAxis) {
        EXPECT_EQ(Globals::inp(c.poles + 2, 1), -2.0) << c.what;
      }
    }
    if (c.zerosAfter > c.zeros) {
      EXPECT_EQ(Globals::inp(c.zeros + 1, 2), 1.5) << c.what;
      if (!c.onAxis) {
        EXPECT_EQ(Globals::inp(c.zeros + 2, 3), -2.0) << c.what;
      }
    }
    // Refusals leave the rows alone.
    if (c.polesAfter == c.poles && c.poles < 20) {
      EXPECT_EQ(Globals::inp(c.poles + 1, 0), -10 - (c.poles + 1)) << c.what;
    }
  }
  // Releases P and Z so that no later test sees them held.
  KeyState::ReleaseAll();
}

TEST_F(EditTest, AddPzAtTheSnappedPointerPosition) {
  Window2* p = Open({{"-3", "0"}}, {});
  ASSERT_NE(p, nullptr);
  Choose("DrawPZAddPZ");
  plat::KeyState::SetDown(plat::vk::P, true);
  // 1 - 2j lies on grid lines in both directions.
  MoveTo(p, 255, 283);
  // (255, 283) is 1 - 2j. The pointed value goes into row 2 and its conjugate 1 + 2j into row 3,
  // making three poles.
  Click(p, {255, 283});
  plat::KeyState::SetDown(plat::vk::P, false);
  ASSERT_EQ(Globals::inp(0, 0), 3);
  EXPECT_EQ(Globals::inp(2, 0), 1);
  EXPECT_EQ(Globals::inp(2, 1), -2);
  EXPECT_EQ(Globals::inp(3, 0), 1);
  EXPECT_EQ(Globals::inp(3, 1), 2);
  EXPECT_EQ(Globals::n, 3);  // the redraw took the new record
  // Back in the input window, the new rows are in its fields.
  Window2* plot = Window2::existing();
  ASSERT_NE(plot, nullptr);
  // A click inside Rectangle7 leads back to the input window, whose fields are then read.
  const QRect r7 = plot->Rectangle7->geometry();
  QTest::mouseClick(plot->Form(), Qt::LeftButton, {}, QPoint(r7.left() + 10, r7.top() + 20));
  Pump();
  Window1* w = Window1::existing();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->NumPoles->text(), QStringLiteral("3"));
  EXPECT_EQ(plat::Val(w->Pr[2]->text()), 1);
  EXPECT_EQ(plat::Val(w->Pi[2]->text()), -2);
  EXPECT_EQ(plat::Val(w->Pr[3]->text()), 1);
  EXPECT_EQ(plat::Val(w->Pi[3]->text()), 2);
}

TEST_F(EditTest, AddPzOnTheAxisIsRealEvenBesideAComplexPole) {
  Window2* p = Open({{"-2", "0.0625"}, {"-2", "-0.0625"}}, {});
  ASSERT_NE(p, nullptr);
  Choose("DrawPZAddPZ");
  // One pixel above the axis row; the upper pole at row 200.5 snaps y.
  MoveTo(p, 129, 202);
  // The upper pole at -2 + 0.0625j is drawn at row 203 - 2.5 = 200.5, which pulls the snapped y to
  // 0.0625, yet the target is still the real axis.
  ASSERT_EQ(Globals::target, QStringLiteral("real axis"));
  ASSERT_EQ(Globals::MouseYloc, 0.0625);
  plat::KeyState::SetDown(plat::vk::P, true);
  Click(p, {129, 202});
  plat::KeyState::SetDown(plat::vk::P, false);
  // Only one row is added, and its imaginary part is +0.0, not -0.0 and not the snapped 0.0625.
  ASSERT_EQ(Globals::inp(0, 0), 3);
  EXPECT_EQ(Globals::inp(3, 0), -2);
  EXPECT_EQ(Globals::inp(3, 1), 0.0);
  EXPECT_FALSE(std::signbit(Globals::inp(3, 1)));
}

// ---------------------------------------------------------------------------
// Move
// ---------------------------------------------------------------------------

TEST_F(EditTest, FirstOrderRealMoveOffTheAxisIsRefused) {
  Window2* p = Open({{"-1", "0"}, {"-3", "0"}}, {{"-4", "0"}});
  ASSERT_NE(p, nullptr);
  Choose("DrawPZMovePZ");
  int drags = 0;
  // Counters replace the canvas drag and release handlers, to show that a refused press passes
  // nothing on to them.
  p->Plane->MouseDrag = [&](int, int) { ++drags; };
  p->Plane->MouseUp = [&](int, int) { ++drags; };
  struct Case {
    bool pole;
    QPoint at;
    const char* explanation;
  };
  const Case cases[] = {{true, Px(-3, 0), "First order poles can not be moved off the real axis."},
                        {false, Px(-4, 0), "First order zeros can not be moved off the real axis."}};
  for (const Case& c : cases) {
    Globals::pz_captured = false;
    Globals::clickedX = Globals::clickedY = 0;
    MoveTo(p, c.at.x(), c.at.y());
    ASSERT_TRUE(Globals::pz_captured);
    // Row 201 is two pixels above the axis row 203, which is far enough to leave the axis.
    MoveTo(p, 150, 201);  // two pixels above the axis row
    const double before[] = {Globals::inp(1, 0), Globals::inp(1, 1), Globals::inp(2, 0),
                             Globals::inp(2, 1), Globals::inp(1, 2), Globals::inp(1, 3)};
    soundRec.played.clear();
    alertRec.shown.clear();
    bool result = true;
    {
      plat::HandlerScope scope(p);
      // HandlerScope wraps the direct call to the press handler; its false result reports the
      // refused move.
      result = p->Plane_MouseDown(150, 201);
    }
    EXPECT_FALSE(result);
    // The press sound Sound3 is followed by the alert sound Sound5. The six cells cover both poles
    // and the zero, and all are unchanged.
    EXPECT_EQ(soundRec.ids(), (QStringList{QStringLiteral("Sound3"), QStringLiteral("Sound5")}));
    ASSERT_EQ(alertRec.shown.size(), 1u);
    EXPECT_EQ(alertRec.shown[0].message, QStringLiteral("Forbidden operation."));
    EXPECT_EQ(alertRec.shown[0].explanation, QString::fromLatin1(c.explanation));
    const double after[] = {Globals::inp(1, 0), Globals::inp(1, 1), Globals::inp(2, 0),
                            Globals::inp(2, 1), Globals::inp(1, 2), Globals::inp(1, 3)};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(after[i], before[i]);
    EXPECT_TRUE(Globals::pz_captured);
    // Through the canvas: no drag or release reaches the handlers.
    Drag(p, {150, 201}, {{160, 220}}, {170, 240});
    // The same drag through the real canvas reaches neither handler, and the capture survives.
    EXPECT_EQ(drags, 0);
    EXPECT_TRUE(Globals::pz_captured);
  }
}

TEST_F(EditTest, ControlMovesAFirstOrderRealPoleOffTheAxis) {
  Window2* p = Open({{"-1", "0"}, {"-3", "0"}}, {});
  ASSERT_NE(p, nullptr);
  Choose("DrawPZMovePZ");
  MoveTo(p, Px(-3, 0).x(), Px(-3, 0).y());
  ASSERT_TRUE(Globals::pz_captured);
  MoveTo(p, 150, 201);
  Click(p, {150, 201}, Qt::ControlModifier);
  // With Control, the unsnapped pixel is used as it stands: x (150 - 213)/42 = -1.5 and y (203 -
  // 201)/40 = 0.05. No conjugate row is added, so the count stays 2 and -3 becomes a lone complex
  // pole.
  EXPECT_EQ(Globals::inp(2, 0), (150.0 - 213.0) / 42.0);
  EXPECT_EQ(Globals::inp(2, 1), 2.0 / 40.0);
  EXPECT_EQ(Globals::inp(1, 0), -1);
  EXPECT_EQ(Globals::inp(0, 0), 2);
  EXPECT_FALSE(Globals::pz_captured);
  EXPECT_TRUE(alertRec.shown.empty());
}

TEST_F(EditTest, MoveCarriesThePartnerByKind) {
  Window2* p = Open({{"-1", "0"}}, {});
  ASSERT_NE(p, nullptr);
  Choose("DrawPZMovePZ");
  CountMains();
  struct Case {
    const char* what;
    PZ poles;
    QPoint capture, to;
    PZ expected;
  };
  const PZ fivePoles = {{-4, 0}, {-3, 0}, {-1, 0}, {-2, 0}, {-1, 0}};
  // The captured row takes the pointer's value, and the partner is moved by kind. A double real
  // taken off the axis has its match (row 5) become the conjugate 1 + 2j. Kept on the axis, the
  // match stays at -1. A lower pair symbol moved to 1 + 2j sends row 1 to 1 - 2j. A simple real
  // dropped one pixel below the axis ends exactly at 1.
  const Case cases[] = {
      {"double real, off the axis", fivePoles, Px(-1, 0), {255, 283}, {{-4, 0}, {-3, 0}, {1, -2}, {-2, 0}, {1, 2}}},
      {"double real, on the axis", fivePoles, Px(-1, 0), {255, 203}, {{-4, 0}, {-3, 0}, {1, 0}, {-2, 0}, {-1, 0}}},
      {"pair, lower captured", {{-1, 2}, {-1, -2}, {-3, 0}}, Px(-1, -2), {255, 123}, {{1, -2}, {1, 2}, {-3, 0}}},
      {"simple real along the axis", {{-1, 0}, {-3, 0}}, Px(-3, 0), {255, 204}, {{-1, 0}, {1, 0}}},
  };
  for (const Case& c : cases) {
    SetPZ(c.poles, {});
    Globals::pz_captured = false;
    Globals::clickedX = Globals::clickedY = 0;
    MoveTo(p, c.capture.x(), c.capture.y());
    ASSERT_TRUE(Globals::pz_captured) << c.what;
    MoveTo(p, c.to.x(), c.to.y());
    mains = 0;
    Click(p, c.to);
    EXPECT_EQ(ListOf(0, static_cast<int>(c.poles.size())), c.expected) << c.what;
    EXPECT_EQ(Globals::inp(0, 0), static_cast<double>(c.poles.size())) << c.what;
    EXPECT_EQ(mains, 1) << c.what;
    EXPECT_FALSE(Globals::pz_captured) << c.what;
    EXPECT_EQ(p->CursorName(), QStringLiteral("BoxCursor")) << c.what;
    // After the move, all match and partner indexes are back to 0.
    EXPECT_EQ(Globals::matchingpoleindex + Globals::matchingzeroindex, 0) << c.what;
    EXPECT_EQ(Globals::conjugatpoleindex + Globals::conjugatzeroindex, 0) << c.what;
  }
}

TEST_F(EditTest, AStalePartnerIndexNeverWritesAnotherRow) {
  Window2* p = Open({{"-1", "2"}, {"-1", "-2"}, {"-5", "0"}, {"-6", "0"}, {"-3", "0"}}, {});
  ASSERT_NE(p, nullptr);
  // A Control move makes -3 a lone complex pole at -3 + j.
  Choose("DrawPZMovePZ");
  // The Control move leaves -3 + j in row 5 with no conjugate row, classed as complexsimple.
  MoveTo(p, Px(-3, 0).x(), Px(-3, 0).y());
  ASSERT_TRUE(Globals::pz_captured);
  MoveTo(p, Px(-3, 1).x(), Px(-3, 1).y());
  Click(p, Px(-3, 1), Qt::ControlModifier);
  ASSERT_EQ(Globals::inp(5, 0), -3);
  ASSERT_EQ(Globals::inp(5, 1), 1);
  ASSERT_EQ(Globals::poletype(5), QStringLiteral("complexsimple"));
  // Delete the pair by its upper symbol.
  Choose("DrawPZDeletePZ");
  plat::KeyState::SetDown(plat::vk::Backspace, true);
  MoveTo(p, Px(-1, 2).x(), Px(-1, 2).y());
  plat::KeyState::SetDown(plat::vk::Backspace, false);
  ASSERT_TRUE(Globals::pz_captured);
  QTest::keyClick(p, Qt::Key_Backspace);
  Pump();
  ASSERT_EQ(Globals::inp(0, 0), 3);
  // Deleting the pair by its upper symbol shifts -5, -6 and -3 + j up to rows 1 to 3. The partner
  // index still reads 1.
  ASSERT_EQ(Globals::conjugatpoleindex, 1);
  // Move the lone pole, now in row 3.
  Choose("DrawPZMovePZ");
  Globals::clickedX = Globals::clickedY = 0;
  MoveTo(p, Px(-3, 1).x(), Px(-3, 1).y());
  ASSERT_TRUE(Globals::pz_captured);
  // The new capture of the lone pole in row 3 sets its partner to 0. So moving it to 1 + 2j writes
  // row 3 alone, and row 1 keeps -5.
  EXPECT_EQ(Globals::capturedpoleindex, 3);
  EXPECT_EQ(Globals::conjugatpoleindex, 0);
  MoveTo(p, Px(1, 2).x(), Px(1, 2).y());
  Click(p, Px(1, 2));
  EXPECT_EQ(ListOf(0, 3), (PZ{{-5, 0}, {-6, 0}, {1, 2}}));
}

TEST_F(EditTest, MoveAlongTheAxisStaysReal) {
  Window2* p = Open({{"-3", "0"}}, {{"1", "0.0625"}, {"1", "-0.0625"}});
  ASSERT_NE(p, nullptr);
  Choose("DrawPZMovePZ");
  MoveTo(p, Px(-3, 0).x(), Px(-3, 0).y());
  ASSERT_TRUE(Globals::pz_captured);
  MoveTo(p, 255, 202);
  // The zero pair at 1 ± 0.0625j pulls the snapped y off the axis here, yet the moved simple real
  // lands at 1 + 0j with no alert.
  ASSERT_EQ(Globals::MouseYloc, 0.0625);  // the zero's snap
  Click(p, {255, 202});
  EXPECT_EQ(Globals::inp(1, 0), 1);
  EXPECT_EQ(Globals::inp(1, 1), 0.0);
  EXPECT_TRUE(alertRec.shown.empty());
}

TEST_F(EditTest, AControlClickOnAMagnifiedViewUnzoomsAndMovesNothing) {
  Window2* p = Open({{"-1", "0"}, {"-3", "0"}}, {});
  ASSERT_NE(p, nullptr);
  Choose("DrawPZMovePZ");
  MoveTo(p, Px(-3, 0).x(), Px(-3, 0).y());
  ASSERT_TRUE(Globals::pz_captured);
  MoveTo(p, 150, 180);
  CountMains();
  // A Control click with magnified set restores the bounds instead of moving. The left bound -8 is
  // a distinct marker, so its copy into row 21 can be seen.
  Globals::magnified = true;
  Globals::currentboundaryleft = -8;
  Click(p, {150, 180}, Qt::ControlModifier);
  EXPECT_FALSE(Globals::magnified);
  EXPECT_EQ(Globals::inp(21, 0), -8);
  EXPECT_EQ(mains, 1);
  // The captured pole in row 2 is untouched and still captured, and one main ran for the unzoom.
  EXPECT_EQ(Globals::inp(2, 0), -3);
  EXPECT_EQ(Globals::inp(2, 1), 0);
  EXPECT_TRUE(Globals::pz_captured);
  EXPECT_TRUE(alertRec.shown.empty());
}

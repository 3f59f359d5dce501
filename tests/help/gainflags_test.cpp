// The Gain Flags dialog over a real plot window: its key filter, OK and
// Cancel, placement, lifecycle, form and menu enabling.
#include <QLabel>
#include <QPushButton>
#include <cmath>

#include "DialogFixture.h"
#include "platform/EditField.h"
#include "platform/Canvas.h"

namespace {

class GainFlagsTest : public DialogTest {
 protected:
  Window3& OpenDialog(Window2& plot) {
    GainFlagsCommand(plot);
    Window3* d = Window3::existing();
    EXPECT_NE(d, nullptr);
    return *d;
  }
  static void Type(Window3& d, const QString& keys) {
    for (QChar ch : keys) {
      QTest::keyClicks(d.EditField1, QString(ch));
      Pump();
    }
  }
};

}  // namespace

TEST_F(GainFlagsTest, CommandSetsOverlayAndShowsTheDialogReadyForTyping) {
  Window2& plot = OpenPlot();
  ASSERT_EQ(Window3::existing(), nullptr);
  Window3& d = OpenDialog(plot);
  EXPECT_TRUE(Globals::gainflag_selected);
  EXPECT_EQ(Globals::activewindow, 3);
  EXPECT_TRUE(d.isVisible());
  EXPECT_EQ(d.Title(), "Gain Flags");
  EXPECT_EQ(d.Width(), 216);
  EXPECT_EQ(d.Height(), 180);
  EXPECT_FALSE(d.isModal());
  // Minimise box, no close box, no maximise box, fixed size.
  EXPECT_TRUE(d.windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(d.windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(d.windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_EQ(d.minimumSize(), d.maximumSize());
  EXPECT_TRUE(d.EditField1->isEnabled());
  EXPECT_TRUE(d.EditField1->text().isEmpty());
  EXPECT_EQ(d.focusWidget(), d.EditField1);
}

// The filter over every combination of field state and key: what reaches
// the field, and the one report for "-" typed into the empty field.
TEST_F(GainFlagsTest, KeyFilterTable) {
  Window2& plot = OpenPlot();
  Window3& d = OpenDialog(plot);
  struct Case {
    const char* start;
    char key;
    const char* after;
  };
  const Case cases[] = {
      {"", '-', ""},    {"", 'e', ""},     {"", 'E', ""},     {"", '5', "5"},    {"", '.', "."},
      {"", '+', "+"},   {"", 'x', ""},     {"", ' ', ""},     {"", ',', ""},     {"3", '-', "3-"},
      {"3", 'e', "3e"}, {"3", 'E', "3E"},  {"3", '5', "35"},  {"3", '.', "3."},  {"3", '+', "3+"},
      {"3", 'x', "3"},  {"3", ' ', "3"},   {"3", ',', "3"},   {"2e", '-', "2e-"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(QString("start '%1' key '%2'").arg(c.start).arg(QChar(c.key)).toStdString());
    d.EditField1->setText(QString::fromLatin1(c.start));
    d.EditField1->end(false);
    const size_t alertsBefore = alertRec.shown.size();
    const int soundsBefore = SoundCount("Sound5");
    QTest::keyClicks(d.EditField1, QString(QChar(c.key)));
    Pump();
    EXPECT_EQ(d.EditField1->text(), QString::fromLatin1(c.after));
    const bool reported = c.key == '-' && QString::fromLatin1(c.start).isEmpty();
    EXPECT_EQ(alertRec.shown.size() - alertsBefore, reported ? 1u : 0u);
    EXPECT_EQ(SoundCount("Sound5") - soundsBefore, reported ? 1 : 0);
    if (reported) {
      const auto& a = alertRec.shown.back();
      EXPECT_EQ(a.message, "Input error.");
      EXPECT_EQ(a.explanation, "Gain must be specified as a positive number.");
      EXPECT_EQ(a.actionCaption, "OK");
      EXPECT_EQ(a.withinAtCall, static_cast<QWidget*>(&plot));  // the plot window, not the dialog
      EXPECT_LT(soundRec.played.back().seq, a.seq);               // the sound comes first
      ASSERT_NE(Globals::dlog, nullptr);
      // The dialog stays, and the field has the focus again.
      EXPECT_EQ(Window3::existing(), &d);
      EXPECT_EQ(d.focusWidget(), d.EditField1);
    }
    EXPECT_EQ(Window3::existing(), &d);
  }
}

// A "-" before a digit still reaches the field, at any caret position.
TEST_F(GainFlagsTest, MinusBeforeADigitIsAcceptedAndOkStoresTheNegativeGain) {
  Window2& plot = OpenPlot();
  Window3& d = OpenDialog(plot);
  Type(d, "4");
  d.EditField1->home(false);
  Type(d, "-");
  EXPECT_EQ(d.EditField1->text(), "-4");
  EXPECT_TRUE(alertRec.shown.empty());
  QTest::mouseClick(d.PushButton1, Qt::LeftButton);
  Pump();
  EXPECT_EQ(Globals::kdef, -4.0);
}

// OK by Return: the gain is stored, the dialog goes, and the plot's next
// paint traces the locus again with a flag on each branch. For
// G = 1/(s(s+2)) the closed loop at K = 2 is s^2 + 2s + 2: poles -1 +- j.
TEST_F(GainFlagsTest, OkStoresTheGainAndTheRepaintDrawsTheFlags) {
  Window2& plot = OpenPlot();
  const QColor flagGrey(95, 95, 95);
  const QImage before = PlaneImage(plot);
  Window3& d = OpenDialog(plot);
  Type(d, "2e0");
  QTest::keyClick(d.EditField1, Qt::Key_Return);
  EXPECT_EQ(Globals::kdef, 2.0);
  EXPECT_EQ(Window3::existing(), nullptr);
  EXPECT_FALSE(Globals::locus_exist);  // the canvas's next paint recomputes the locus
  EXPECT_TRUE(Globals::gainflag_selected);
  WaitForLocus();
  ASSERT_TRUE(Globals::locus_exist);
  const QImage after = PlaneImage(plot);
  for (double omega : {1.0, -1.0}) {
    const QPoint p = PixelOf(-1.0, omega);
    EXPECT_EQ(CountNear(before, p, 5, flagGrey), 0);
    EXPECT_GE(CountNear(after, p, 5, flagGrey), 10) << "flag at -1 " << omega << "j";
  }
  EXPECT_NE(before, after);
}

TEST_F(GainFlagsTest, OkReadsScientificNotationAndEmptyText) {
  Window2& plot = OpenPlot();
  {
    Window3& d = OpenDialog(plot);
    Type(d, "2.5e1");
    QTest::mouseClick(d.PushButton1, Qt::LeftButton);
    EXPECT_EQ(Globals::kdef, 25.0);
    EXPECT_EQ(Window3::existing(), nullptr);
    WaitForLocus();
  }
  {
    Window3& d = OpenDialog(plot);
    Type(d, "1e999");
    QTest::mouseClick(d.PushButton1, Qt::LeftButton);
    EXPECT_TRUE(std::isinf(Globals::kdef));
    WaitForLocus();  // an infinite flag gain places no flag and does not fail
    EXPECT_TRUE(Globals::locus_exist);
  }
  {
    Window3& d = OpenDialog(plot);
    QTest::keyClick(d.EditField1, Qt::Key_Enter);
    EXPECT_EQ(Globals::kdef, 0.0);
    EXPECT_EQ(Window3::existing(), nullptr);
  }
}

TEST_F(GainFlagsTest, CancelTurnsTheOverlayOffWithoutRecomputing) {
  Window2& plot = OpenPlot();
  Globals::kdef = 7;
  Window3& d = OpenDialog(plot);
  Type(d, "12");
  int mains = 0;
  auto real = w2::Steps().main;
  w2::Steps().main = [&mains, real] {
    ++mains;
    real();
  };
  QTest::mouseClick(d.PushButton2, Qt::LeftButton);
  Pump();
  EXPECT_FALSE(Globals::gainflag_selected);
  EXPECT_EQ(Window3::existing(), nullptr);
  EXPECT_EQ(Globals::kdef, 7.0);
  EXPECT_TRUE(Globals::locus_exist);
  EXPECT_EQ(mains, 0);
}

TEST_F(GainFlagsTest, EscapeAndWindowSystemCloseDoNothing) {
  Window2& plot = OpenPlot();
  Window3& d = OpenDialog(plot);
  Type(d, "3");
  QTest::keyClick(d.EditField1, Qt::Key_Escape);
  Pump();
  d.close();  // what the window system's close request does
  Pump();
  EXPECT_EQ(Window3::existing(), &d);
  EXPECT_TRUE(d.isVisible());
  EXPECT_EQ(d.EditField1->text(), "3");
  EXPECT_TRUE(Globals::gainflag_selected);
}

// Left = plot Left + (R - L)/2 - 108, Top = plot Top + Height/2 - 90, halves
// rounded away from zero.
TEST_F(GainFlagsTest, PlacedOverThePlotFrame) {
  Window2& plot = OpenPlot();
  plot.SetLeftTop(100, 60);
  Pump();
  ASSERT_EQ(plot.Left(), 100);
  ASSERT_EQ(plot.Top(), 60);
  Globals::boundaryL = 3;
  Globals::boundaryR = 422;  // half the frame: 209.5
  Window3& d = OpenDialog(plot);
  EXPECT_EQ(d.Left(), 100 + 102);  // 209.5 - 108 = 101.5
  EXPECT_EQ(d.Top(), 60 + plot.Height() / 2 - 90 + (plot.Height() % 2));

  // The same formula with whole results.
  EXPECT_EQ(Window3::Placement(0, 0, 420, 3, 423), QPoint(102, 120));
  EXPECT_EQ(Window3::Placement(-300, -50, 421, 0, 0), QPoint(-408, -50 + 211 - 90));
}

// A second command brings the open dialog forward as it is; after Cancel or
// OK the next one is new, empty and placed again.
TEST_F(GainFlagsTest, LifecycleKeepsOrRenewsTheDialog) {
  Window2& plot = OpenPlot();
  Window3& d = OpenDialog(plot);
  const QPoint placed(d.Left(), d.Top());
  Type(d, "7");
  d.SetLeftTop(placed.x() + 40, placed.y() + 30);  // the user moved it
  Pump();
  Globals::gainflag_selected = false;
  Window3& again = OpenDialog(plot);
  EXPECT_EQ(&again, &d);
  EXPECT_TRUE(Globals::gainflag_selected);
  EXPECT_EQ(again.EditField1->text(), "7");
  EXPECT_EQ(QPoint(again.Left(), again.Top()), QPoint(placed.x() + 40, placed.y() + 30));

  QTest::mouseClick(again.PushButton2, Qt::LeftButton);
  Pump();
  Window3& fresh = OpenDialog(plot);
  EXPECT_TRUE(fresh.EditField1->text().isEmpty());
  EXPECT_EQ(QPoint(fresh.Left(), fresh.Top()), placed);
}

TEST_F(GainFlagsTest, ClosingThePlotWindowClosesTheDialogAndTheAboutBox) {
  Window2& plot = OpenPlot();
  OpenDialog(plot);
  QApplication::setActiveWindow(&plot);
  plot.RunMenuHandler("AppleAboutKeldra");
  Pump();
  ASSERT_NE(Window3::existing(), nullptr);
  ASSERT_NE(Window5::existing(), nullptr);
  Globals::start_button_pressed = false;
  plot.Close();
  Pump();
  EXPECT_EQ(Window3::existing(), nullptr);
  EXPECT_EQ(Window5::existing(), nullptr);
  EXPECT_FALSE(Globals::gainflag_selected);
}

TEST_F(GainFlagsTest, FormTextsColoursAndPlaces) {
  Window2& plot = OpenPlot();
  Window3& d = OpenDialog(plot);
  EXPECT_EQ(d.StaticText1->text(), "Show flags for  gain value of:");
  EXPECT_EQ(d.StaticText3->text(), "(scientific notation  permitted)");
  EXPECT_EQ(d.StaticText1->geometry(), QRect(11, 17, 197, 20));
  EXPECT_EQ(d.StaticText3->geometry(), QRect(37, 84, 140, 12));
  EXPECT_EQ(d.EditField1->geometry(), QRect(76, 51, 65, 18));
  EXPECT_EQ(d.PushButton1->geometry(), QRect(117, 133, 70, 20));
  EXPECT_EQ(d.PushButton2->geometry(), QRect(26, 133, 70, 20));
  EXPECT_EQ(d.PushButton1->text(), "OK");
  EXPECT_EQ(d.PushButton2->text(), "Cancel");
  EXPECT_TRUE(d.PushButton1->isDefault());
  // The back colour shows where no control lies.
  const QImage shown = d.Form()->grab().toImage();
  EXPECT_EQ(shown.pixelColor(3, 3), QColor(226, 229, 255));
  EXPECT_EQ(shown.pixelColor(200, 110), QColor(226, 229, 255));
}

TEST_F(GainFlagsTest, OnlyQuitIsEnabledWhileTheDialogIsActive) {
  Window2& plot = OpenPlot();
  Window3& d = OpenDialog(plot);
  QApplication::setActiveWindow(&d);
  Pump();
  EXPECT_EQ(EnabledItems(), QStringList{"FileQuit"});
}

// The About box: placement by the window opened last, bringing forward,
// closing by START and by the plot window, the two links and the form.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cstdlib>

#include "DialogFixture.h"
#include "platform/EditField.h"

namespace {

class AboutTest : public DialogTest {
 protected:
  Window1& OpenInput() {
    Window1& w = Window1::instance();
    QApplication::setActiveWindow(&w);
    Pump();
    return w;
  }
  /// The About command chosen in `w` (the item's handler, as the menu runs it).
  static Window5& About(plat::Window& w) {
    QApplication::setActiveWindow(&w);
    EXPECT_TRUE(Menu::instance().Choose("AppleAboutKeldra"));
    Pump();
    Window5* box = Window5::existing();
    EXPECT_NE(box, nullptr);
    return *box;
  }
};

}  // namespace

// Over the input window (form 600 x 456): Left + 196 - 126.5, Top + 228 - 127 + 10.
TEST_F(AboutTest, PlacedOverTheInputWindow) {
  Window1& in = OpenInput();
  ASSERT_EQ(Globals::activewindow, 1);
  in.SetLeftTop(150, 90);
  Pump();
  ASSERT_EQ(in.Height(), 456);
  Window5& box = About(in);
  EXPECT_EQ(box.Left(), 150 + 70);  // 69.5, half rounded up
  EXPECT_EQ(box.Top(), 90 + 111);
  EXPECT_EQ(box.Title(), "About Keldra");
  EXPECT_EQ(box.Width(), 253);
  EXPECT_EQ(box.Height(), 254);
  EXPECT_TRUE(box.windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(box.windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(box.windowFlags() & Qt::WindowMaximizeButtonHint);
}

// Over the plot window: Left + (R - L)/2 - 126.5 + 3, Top + Height/2 - 127;
// the same after the Gain Flags dialog was the last window opened.
TEST_F(AboutTest, PlacedOverThePlotFrame) {
  for (bool afterGainFlags : {false, true}) {
    SCOPED_TRACE(afterGainFlags ? "after Gain Flags" : "from the plot window");
    Window2& plot = OpenPlot();
    plot.SetLeftTop(40, 30);
    Pump();
    if (afterGainFlags) {
      GainFlagsCommand(plot);
      ASSERT_EQ(Globals::activewindow, 3);
    } else {
      ASSERT_EQ(Globals::activewindow, 2);
    }
    Globals::boundaryL = 3;
    Globals::boundaryR = 420;  // half the frame: 208.5
    Window5& box = About(plot);
    EXPECT_EQ(box.Left(), 40 + 85);  // 208.5 - 123.5
    const double top = plot.Height() / 2.0 - 127;
    EXPECT_EQ(box.Top(), 30 + static_cast<int>(std::lround(top)));
    box.Close();
    if (Window3* d = Window3::existing()) d->Close();
    plot.Close();
    Pump();
  }
}

// The formulas with half pixels, and the cases that keep the default
// placement. Plot frame 0..200.
TEST_F(AboutTest, PlacementTable) {
  const Window5::Frame input{10, 20, 456};
  const Window5::Frame plot{-100, 5, 421};
  struct Case {
    int active;
    bool haveInput, havePlot;
    std::optional<QPoint> at;
  };
  const Case cases[] = {
      {1, true, true, QPoint(80, 131)},    // 10 + 196 - 126.5 = 79.5; 20 + 228 - 127 + 10
      {2, true, true, QPoint(-124, 89)},   // -100 + 100 - 126.5 + 3 = -123.5; 5 + 210.5 - 127 = 88.5
      {3, true, true, QPoint(-124, 89)},
      {0, true, true, std::nullopt},
      {4, true, true, std::nullopt},
      {1, false, true, std::nullopt},      // only open windows are read
      {2, true, false, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.active);
    const auto got = Window5::Placement(c.active, c.haveInput ? std::optional(input) : std::nullopt,
                                        c.havePlot ? std::optional(plot) : std::nullopt, 0, 200);
    ASSERT_EQ(got.has_value(), c.at.has_value());
    if (got) {
      EXPECT_EQ(*got, *c.at);
    }
  }
}

TEST_F(AboutTest, SecondCommandBringsItForwardWithoutMovingIt) {
  Window1& in = OpenInput();
  Window5& box = About(in);
  box.SetLeftTop(333, 222);  // the user moved it
  Pump();
  in.SetLeftTop(10, 10);
  Window5& again = About(in);
  EXPECT_EQ(&again, &box);
  EXPECT_EQ(QPoint(again.Left(), again.Top()), QPoint(333, 222));
}

TEST_F(AboutTest, LinksOpenTheWebPageAndAMailMessageAndTheBoxStays) {
  Window1& in = OpenInput();
  Window5& box = About(in);
  QTest::mouseClick(box.StaticText6, Qt::LeftButton, {}, QPoint(90, 10));
  QTest::mouseClick(box.StaticText5, Qt::LeftButton, {}, QPoint(90, 10));
  Pump();
  ASSERT_EQ(linkRec.opened.size(), 2u);
  EXPECT_EQ(linkRec.opened[0], QUrl("https://keldra.example.org"));
  EXPECT_EQ(linkRec.opened[1], QUrl("mailto:keldra@example.org"));
  EXPECT_EQ(linkRec.opened[0].host(), "keldra.example.org");
  EXPECT_EQ(Window5::existing(), &box);
  EXPECT_TRUE(box.isVisible());
  // The other labels are no links.
  QTest::mouseClick(box.StaticText1, Qt::LeftButton);
  QTest::mouseClick(box.StaticText2, Qt::LeftButton);
  Pump();
  EXPECT_EQ(linkRec.opened.size(), 2u);
}

TEST_F(AboutTest, StartClosesTheBox) {
  Window1& in = OpenInput();
  About(in);
  in.NumPoles->setText("1");
  in.Pr[1]->setText("-1");
  in.Pi[1]->setText("0");
  in.BoundaryLeft->setText("-3");
  in.BoundaryRight->setText("1");
  in.BoundaryBottom->setText("-2");
  in.BoundaryTop->setText("2");
  QTest::mouseClick(in.ButtonStart, Qt::LeftButton);
  Pump();
  EXPECT_EQ(Window5::existing(), nullptr);
  EXPECT_NE(Window2::existing(), nullptr);
}

TEST_F(AboutTest, CloseBoxEndsTheInstance) {
  Window1& in = OpenInput();
  Window5& box = About(in);
  box.close();  // the close box
  Pump();
  EXPECT_EQ(Window5::existing(), nullptr);
  in.SetLeftTop(20, 10);
  Pump();
  Window5& fresh = About(in);
  EXPECT_EQ(QPoint(fresh.Left(), fresh.Top()), QPoint(in.Left() + 70, in.Top() + 111));  // placed again
}

TEST_F(AboutTest, FormLabelsOverTheBackdrop) {
  Window1& in = OpenInput();
  Window5& box = About(in);
  struct Label {
    QLabel* label;
    QRect at;
    QString text;
    int size;
    bool bold;
    QColor colour;
  };
  const Label labels[] = {
      {box.StaticText2, QRect(82, 169, 88, 20), "Version 5.8.2", 12, false, QColor(0, 0, 0)},
      {box.StaticText6, QRect(37, 197, 180, 20), "keldra.example.org", 12, true, QColor(0, 0, 255)},
      {box.StaticText5, QRect(38, 214, 180, 20), "keldra@example.org", 12, true, QColor(0, 0, 255)},
      {box.StaticText1, QRect(76, 149, 103, 19), "Keldra", 20, false, QColor(50, 50, 50)},
  };
  const QImage shown = box.Form()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QImage& backdrop = Resources::AboutBoxPicture();
  ASSERT_FALSE(backdrop.isNull());
  for (const Label& l : labels) {
    SCOPED_TRACE(l.text.toStdString());
    EXPECT_EQ(l.label->geometry(), l.at);
    EXPECT_EQ(l.label->text(), l.text);
    EXPECT_EQ(l.label->font().pixelSize(), l.size);
    EXPECT_EQ(l.label->font().bold(), l.bold);
    EXPECT_EQ(l.label->palette().color(QPalette::WindowText), l.colour);
    EXPECT_TRUE(l.label->alignment() & Qt::AlignHCenter);
    // Pixels of (nearly) the text colour appear within the label where the
    // backdrop has none (the backdrop's label band is artwork-free); the text
    // is smoothed, so few of its pixels are the exact colour.
    auto near = [&](const QColor& c) {
      return std::abs(c.red() - l.colour.red()) + std::abs(c.green() - l.colour.green()) +
                 std::abs(c.blue() - l.colour.blue()) < 96;
    };
    int ink = 0;
    for (int y = l.at.top(); y <= l.at.bottom(); ++y)
      for (int x = l.at.left(); x <= l.at.right(); ++x)
        if (near(shown.pixelColor(x, y)) && !near(backdrop.pixelColor(x, y))) ++ink;
    EXPECT_GT(ink, 5);
  }
  // Outside the labels the backdrop shows unchanged.
  EXPECT_EQ(shown.pixelColor(5, 5), backdrop.pixelColor(5, 5));
  EXPECT_EQ(shown.pixelColor(126, 60), backdrop.pixelColor(126, 60));
  EXPECT_EQ(shown.pixelColor(248, 250), backdrop.pixelColor(248, 250));
}

TEST_F(AboutTest, OnlyQuitIsEnabledWhileTheBoxIsActive) {
  Window1& in = OpenInput();
  Window5& box = About(in);
  QApplication::setActiveWindow(&box);
  Pump();
  EXPECT_EQ(EnabledItems(), QStringList{"FileQuit"});
}

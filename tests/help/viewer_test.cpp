// The help viewer: its form, placement, page selection by click, arrow keys
// and wheel, the highlight, and the menu items while it is in front.
#include <QFontMetrics>
#include <QLabel>
#include <QWheelEvent>

#include "DialogFixture.h"
#include "platform/Canvas.h"
#include "platform/Fonts.h"

namespace {

// Helpers that open the help viewer from the input window, read back what its page area shows, and
// drive its entries by click, key and wheel.
class ViewerTest : public DialogTest {
 protected:
  // Activates the input window, chooses the help item from the menu, then activates the viewer
  // that Window6::existing reports. Failures here are recorded with EXPECT, so the test goes on.
  Window6& OpenViewer() {
    Window1& in = Window1::instance();
    QApplication::setActiveWindow(&in);
    Pump();
    EXPECT_TRUE(Menu::instance().Choose("HelpKeldraHelp"));
    Pump();
    Window6* v = Window6::existing();
    EXPECT_NE(v, nullptr);
    QApplication::setActiveWindow(v);
    Pump();
    return *v;
  }
  /// What the page area shows now.
  static QImage PageArea(Window6& v) {
    Pump();
    // grab takes Canvas1's rectangle in form coordinates. Converting to RGB32 lets the result
    // compare pixel for pixel with Page().
    return v.Form()->grab(v.Canvas1->geometry()).toImage().convertToFormat(QImage::Format_RGB32);
  }
  // Scans the resource catalogue for a picture entry with this id and decodes its bytes. An id
  // with no picture entry gives a null image.
  static QImage Page(int id) {
    for (const auto& e : Resources::Catalogue())
      if (e.id == id && e.kind == Resources::Kind::Picture) {
        const QByteArray bytes = Resources::ReadResourceFile(e.kind, e.id);
        return QImage::fromData(bytes).convertToFormat(QImage::Format_RGB32);
      }
    return QImage();
  }
  static void Click(Window6& v, int k) {
    // (20, 7) lies inside every entry, since each is 15 pixels high and at least 182 wide.
    QTest::mouseClick(v.EditField1[static_cast<size_t>(k)], Qt::LeftButton, {}, QPoint(20, 7));
    Pump();
  }
  /// A key typed into entry k while the given arrows are held.
  static void KeyOn(Window6& v, int k, Qt::Key key, bool holdUp = false, bool holdDown = false) {
    // The key-state double reports the arrows held during the click exactly as the case asks. Both
    // are released afterwards, so the next case starts with no arrow down.
    plat::KeyState::SetDown(plat::vk::Up, holdUp);
    plat::KeyState::SetDown(plat::vk::Down, holdDown);
    QTest::keyClick(v.EditField1[static_cast<size_t>(k)], key);
    plat::KeyState::SetDown(plat::vk::Up, false);
    plat::KeyState::SetDown(plat::vk::Down, false);
    Pump();
  }
  static void Wheel(Window6& v, QPoint angle) {
    // Every wheel event goes to entry 5. The cases set the starting row by a click, and from 38 or
    // 0 the row stays put, so the move follows the current row, not the entry under the wheel.
    QWidget* target = v.EditField1[5];
    // pixelDelta is zero, so only angleDelta carries the roll. The final false says the delta is
    // not inverted.
    QWheelEvent e(QPointF(10, 7), target->mapToGlobal(QPointF(10, 7)), QPoint(), angle, Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &e);
    Pump();
  }
};

}  // namespace

TEST_F(ViewerTest, FormTable) {
  Window6& v = OpenViewer();
  EXPECT_EQ(v.Title(), "Keldra Help");
  // 708 by 700, with equal minimum and maximum sizes, makes the window fixed-size.
  EXPECT_EQ(v.Width(), 708);
  EXPECT_EQ(v.Height(), 700);
  EXPECT_TRUE(v.windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_TRUE(v.windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(v.windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_EQ(v.minimumSize(), v.maximumSize());
  EXPECT_EQ(v.MenuBar(), nullptr);

  struct Row {
    const char* text;
    int left, top, width;
    bool heading;
  };
  // Entries are 15 high. Section headings sit at left 7, are 188 wide, and are italic and
  // underlined. The first three entries also sit at 7. Every other entry is indented to 13 and is
  // 182 wide.
  const Row rows[39] = {
      {"Program Description", 7, 29, 182, false},
      {"Applicability - Loop Models", 7, 44, 182, false},
      {"Prefatory Notes", 7, 59, 182, false},
      {"INPUT WINDOW", 7, 115, 188, true},
      {"Entering PZ from the Keyboard", 13, 132, 182, false},
      {"Entering PZ Graphically", 13, 147, 182, false},
      {"Obtaining PZ from Polynomials", 13, 162, 182, false},
      {"Random PZ", 13, 177, 182, false},
      {"Saving Inputs to a File", 13, 192, 182, false},
      {"Loading Inputs from a File", 13, 207, 182, false},
      {"Clearing Inputs", 13, 222, 182, false},
      {"Starting the Locus Plot ", 13, 237, 182, false},
      {"ROOT LOCUS PLOT", 7, 262, 188, true},
      {"Adding Gain Points", 13, 279, 182, false},
      {"Adding Gain Flags", 13, 294, 182, false},
      {"Showing Damping Lines", 13, 309, 182, false},
      {"Displaying Transient Response", 13, 324, 182, false},
      {"Displaying Frequency Response", 13, 339, 182, false},
      {"Wiping Tools", 13, 354, 182, false},
      {"Adding PZ Graphically", 13, 369, 182, false},
      {"Deleting PZ Graphically", 13, 384, 182, false},
      {"Moving PZ Graphically", 13, 399, 182, false},
      {"Restoring Original PZ", 13, 414, 182, false},
      {"Showing Order of PZ", 13, 429, 182, false},
      {"Magnifying a Part of the Plot", 13, 444, 182, false},
      {"Scrolling the Plane", 13, 459, 182, false},
      {"Aborting Modes", 13, 474, 182, false},
      {"Recalling the Input Window", 13, 489, 182, false},
      {"TRANSIENT RESPONSE PLOT", 7, 514, 188, true},
      {"Changing the Timebase", 13, 529, 182, false},
      {"Changing the Vertical Scales", 13, 544, 182, false},
      {"Recalling the Locus Plot", 13, 559, 182, false},
      {"Recalling the Input Window", 13, 574, 182, false},
      {"FREQUENCY RESPONSE PLOT", 7, 599, 188, true},
      {"Changing the Frequency Scale", 13, 616, 182, false},
      {"Changing the Number of Decades", 13, 631, 182, false},
      {"Changing the dB Scale", 13, 646, 182, false},
      {"Recalling the Locus Plot", 13, 661, 182, false},
      {"Recalling the Input Window", 13, 676, 182, false},
  };
  for (int k = 0; k < 39; ++k) {
    SCOPED_TRACE(k);
    const auto* e = v.EditField1[static_cast<size_t>(k)];
    const Row& r = rows[k];
    EXPECT_EQ(e->Index(), k);
    EXPECT_EQ(e->text(), QString::fromLatin1(r.text));
    EXPECT_EQ(e->geometry(), QRect(r.left, r.top, r.width, 15));
    EXPECT_EQ(e->font().italic(), r.heading);
    EXPECT_EQ(e->font().underline(), r.heading);
    EXPECT_FALSE(e->font().bold());
    EXPECT_EQ(e->font().family(), plat::FontFamily("Times New Roman"));
    EXPECT_EQ(e->font().pixelSize(), 13);
    // The whole title shows within the entry.
    EXPECT_LE(QFontMetrics(e->font()).horizontalAdvance(e->text()), r.width - 4);
    EXPECT_TRUE(e->isReadOnly());
    EXPECT_FALSE(e->hasFrame());
    EXPECT_EQ(e->objectName(), "EditField1");
  }
  EXPECT_EQ(v.StaticText1->text(), "INTRODUCTION");
  EXPECT_EQ(v.StaticText1->geometry(), QRect(7, 9, 200, 16));
  EXPECT_EQ(v.StaticText2->text(), "USING THE PROGRAM");
  EXPECT_EQ(v.StaticText2->geometry(), QRect(7, 93, 206, 16));
  for (QLabel* l : {v.StaticText1, v.StaticText2}) {
    EXPECT_TRUE(l->font().bold());
    EXPECT_TRUE(l->font().underline());
    EXPECT_FALSE(l->font().italic());
    EXPECT_EQ(l->font().pixelSize(), 14);
    EXPECT_EQ(l->focusPolicy(), Qt::NoFocus);
  }
  EXPECT_EQ(v.Canvas1->geometry(), QRect(221, 7, 480, 686));
  EXPECT_EQ(v.Canvas1->focusPolicy(), Qt::NoFocus);

  // The picture: back colour beside the list, a black one-pixel frame around
  // the page area.
  const QImage shown = v.Form()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  // (210, 300) lies between the list and the page. (705, 697) lies in the corner below and right
  // of the frame.
  EXPECT_EQ(shown.pixelColor(210, 300), QColor(214, 233, 255));
  EXPECT_EQ(shown.pixelColor(705, 697), QColor(214, 233, 255));
  // Canvas1 covers x 221 to 700 and y 7 to 692. The one-pixel frame therefore lies on columns 220
  // and 701 and rows 6 and 693.
  for (QPoint p : {QPoint(220, 6), QPoint(701, 6), QPoint(220, 693), QPoint(701, 693), QPoint(400, 6),
                   QPoint(220, 300), QPoint(701, 300), QPoint(400, 693)})
    EXPECT_EQ(shown.pixelColor(p), QColor(0, 0, 0)) << p.x() << "," << p.y();
  // One pixel further out, at columns 219 and 702, the background shows again.
  EXPECT_EQ(shown.pixelColor(219, 300), QColor(214, 233, 255));
  EXPECT_EQ(shown.pixelColor(702, 300), QColor(214, 233, 255));
}

// Right edge 50 pixels from the screen's right edge, centred vertically.
TEST_F(ViewerTest, PlacementAndReopening) {
  {
    Window6& v = OpenViewer();
    // A fresh viewer starts at row 0 with helpjustopened set.
    EXPECT_EQ(QPoint(v.Left(), v.Top()), QPoint(522, 50));
    EXPECT_EQ(v.rownum, 0);
    EXPECT_TRUE(v.helpjustopened);
    Click(v, 20);
    v.SetLeftTop(5, 5);
    Pump();
    // Help again: brought forward unchanged.
    QApplication::setActiveWindow(Window1::existing());
    // Choosing Help while the viewer exists keeps the same window, its row 20 and its moved
    // position of (5, 5).
    ASSERT_TRUE(Menu::instance().Choose("HelpKeldraHelp"));
    Pump();
    EXPECT_EQ(Window6::existing(), &v);
    EXPECT_EQ(v.rownum, 20);
    EXPECT_EQ(QPoint(v.Left(), v.Top()), QPoint(5, 5));
    v.close();  // the close box
    Pump();
    EXPECT_EQ(Window6::existing(), nullptr);
  }
  {
    // A 1000 by 760 screen gives left 1000 - 708 - 50 = 242 and top (760 - 700) / 2 = 30.
    screenDouble.area = QRect(0, 0, 1000, 760);
    Window6& v = OpenViewer();
    EXPECT_EQ(QPoint(v.Left(), v.Top()), QPoint(242, 30));  // placed again
    EXPECT_EQ(v.rownum, 0);
    EXPECT_EQ(PageArea(v), Page(170));
  }
  // 1280 - 708 - 50 = 522 and (800 - 700) / 2 = 50.
  EXPECT_EQ(Window6::Placement(QRect(0, 0, 1280, 800)), QPoint(522, 50));
  // The left is 1920 - 758 = 1162. The top is (1081 - 700) / 2 = 190.5, which rounds to 191.
  EXPECT_EQ(Window6::Placement(QRect(0, 0, 1920, 1081)), QPoint(1162, 191));  // 190.5
  // A screen narrower than 758 or lower than 700: negative values are kept.
  EXPECT_EQ(Window6::Placement(QRect(0, 0, 700, 601)), QPoint(-58, -50));   // -49.5 away from zero
  // The area's origin is added: 100 + 700 - 758 = 42 and 20 + 0 = 20.
  EXPECT_EQ(Window6::Placement(QRect(100, 20, 700, 700)), QPoint(42, 20));  // an area with an offset
}

// Each entry shows its own page, by the table of pictures (ids in the
// pictures' alphabetical order, repeated titles distinct).
TEST_F(ViewerTest, ClickShowsThePageOfTheEntry) {
  Window6& v = OpenViewer();
  EXPECT_EQ(PageArea(v), Page(170));
  // Each pair is an entry index and the picture id it must show. Entry 0 shows 170, but the ids do
  // not follow list order, as 13 → 183 and 14 → 190 show.
  const std::pair<int, int> table[] = {{0, 170},  {13, 183}, {14, 190}, {21, 197}, {22, 184},
                                       {27, 189}, {31, 201}, {32, 202}, {37, 207}, {38, 208}};
  for (auto [index, id] : table) {
    SCOPED_TRACE(index);
    Click(v, index);
    EXPECT_EQ(v.rownum, index);
    const QImage page = Page(id);
    ASSERT_FALSE(page.isNull());
    EXPECT_EQ(PageArea(v), page);
    // The click also moves the keyboard focus to the clicked entry.
    EXPECT_EQ(v.focusWidget(), v.EditField1[static_cast<size_t>(index)]);
  }
}

TEST_F(ViewerTest, ArrowKeysAndOtherKeys) {
  Window6& v = OpenViewer();
  struct Case {
    int from;
    Qt::Key key;
    bool up, down;
    int to;
  };
  // up and down are the arrows the key-state double reports as held. At the ends of the list the
  // row stays. Keys other than the arrows leave row, focus and page alone.
  const Case cases[] = {
      {0, Qt::Key_Down, false, true, 1},   {5, Qt::Key_Down, false, true, 6},
      {5, Qt::Key_Up, true, false, 4},     {38, Qt::Key_Down, false, true, 38},
      {0, Qt::Key_Up, true, false, 0},     {10, Qt::Key_Down, true, true, 9},   // Down, then Up from 10
      {0, Qt::Key_Down, true, true, 1},    {38, Qt::Key_Up, true, true, 37},
      {7, Qt::Key_A, false, false, 7},     {7, Qt::Key_Return, false, false, 7},
      {7, Qt::Key_Tab, false, false, 7},   {7, Qt::Key_Backspace, false, false, 7},
      {7, Qt::Key_5, false, false, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(QString("from %1 key %2").arg(c.from).arg(c.key).toStdString());
    Click(v, c.from);
    const QString before = v.EditField1[static_cast<size_t>(c.from)]->text();
    KeyOn(v, c.from, c.key, c.up, c.down);
    EXPECT_EQ(v.rownum, c.to);
    EXPECT_EQ(v.focusWidget(), v.EditField1[static_cast<size_t>(c.to)]);
    // The starting entry's text survives every key, letters and Backspace included.
    EXPECT_EQ(v.EditField1[static_cast<size_t>(c.from)]->text(), before);
    // PageResourceId gives the picture id for a row, so the page area must follow the new row.
    EXPECT_EQ(PageArea(v), Page(help::PageResourceId(c.to)));
  }
}

// The arrows as the user types them: the key state follows the real press.
TEST_F(ViewerTest, TypedArrowKeysMoveThroughTheList) {
  Window6& v = OpenViewer();
  Click(v, 3);
  // The key state is not set by hand here, unlike in KeyOn.
  QTest::keyClick(v.EditField1[3], Qt::Key_Down);
  Pump();
  EXPECT_EQ(v.rownum, 4);
  // The second Up goes to entry 3, because the first Up moved the focus there.
  QTest::keyClick(v.EditField1[4], Qt::Key_Up);
  QTest::keyClick(v.EditField1[3], Qt::Key_Up);
  Pump();
  EXPECT_EQ(v.rownum, 2);
  // 172 is the picture expected for entry 2.
  EXPECT_EQ(PageArea(v), Page(172));
}

TEST_F(ViewerTest, WheelMovesOneEntryPerEvent) {
  Window6& v = OpenViewer();
  struct Case {
    int from;
    QPoint angle;  // Qt's delta: negative y rolls toward the user, down the list
    int to;
  };
  // Each event moves one entry whatever its size: -1200 and 960 act like -120 and 120, and even -1
  // moves down. A purely horizontal roll does not move. Rolling past either end leaves the row.
  const Case cases[] = {
      {4, QPoint(0, -120), 5}, {4, QPoint(0, 120), 3},  {4, QPoint(0, -1200), 5},
      {4, QPoint(0, 960), 3},  {4, QPoint(120, 0), 4},  {38, QPoint(0, -120), 38},
      {0, QPoint(0, 120), 0},  {37, QPoint(0, -1), 38},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(QString("from %1 by %2,%3").arg(c.from).arg(c.angle.x()).arg(c.angle.y()).toStdString());
    Click(v, c.from);
    Wheel(v, c.angle);
    EXPECT_EQ(v.rownum, c.to);
    EXPECT_EQ(v.focusWidget(), v.EditField1[static_cast<size_t>(c.to)]);
    EXPECT_EQ(PageArea(v), Page(help::PageResourceId(c.to)));
  }
}

TEST_F(ViewerTest, HighlightFollowsTheFocus) {
  Window6& v = OpenViewer();
  // The selected colour marks the focused entry. Every other entry shows the window's back colour.
  const QColor selected(124, 177, 255), plain(214, 233, 255);
  EXPECT_EQ(v.EditField1[0]->BackColor(), selected);
  for (int k = 1; k < 39; ++k) EXPECT_EQ(v.EditField1[static_cast<size_t>(k)]->BackColor(), plain) << k;
  Click(v, 12);
  EXPECT_EQ(v.EditField1[12]->BackColor(), selected);
  EXPECT_EQ(v.EditField1[0]->BackColor(), plain);
  KeyOn(v, 12, Qt::Key_Down, false, true);
  EXPECT_EQ(v.EditField1[13]->BackColor(), selected);
  EXPECT_EQ(v.EditField1[12]->BackColor(), plain);
  // The highlight is what the entry shows.
  const QImage shown = v.Form()->grab(v.EditField1[13]->geometry()).toImage();
  // The grab starts at the entry's corner, so (178, 2) is near the entry's top right. The
  // highlight shows there, not only under the text.
  EXPECT_EQ(shown.pixelColor(178, 2), selected);
}

TEST_F(ViewerTest, OnlyQuitIsEnabledWhileTheViewerIsInFront) {
  Window6& v = OpenViewer();
  // The viewer is activated again so the menu reflects it being in front.
  QApplication::setActiveWindow(&v);
  Pump();
  EXPECT_EQ(EnabledItems(), QStringList{"FileQuit"});
  // The help item's shortcut-less command and the About item do nothing here.
  EXPECT_FALSE(Menu::instance().Choose("AppleAboutKeldra"));
  EXPECT_FALSE(Menu::instance().Choose("HelpKeldraHelp"));
}

TEST_F(ViewerTest, OpensFromThePlotWindowToo) {
  Window2& plot = OpenPlot();
  QApplication::setActiveWindow(&plot);
  ASSERT_TRUE(Menu::instance().Choose("HelpKeldraHelp"));
  Pump();
  ASSERT_NE(Window6::existing(), nullptr);
  // Closing the plot window leaves the viewer open.
  plot.Close();
  // The viewer outlives the plot window it was opened from.
  Pump();
  EXPECT_NE(Window6::existing(), nullptr);
}

// A page that the resource file lacks draws nothing: the page area keeps
// what it showed.
TEST_F(ViewerTest, MissingPageDrawsNothing) {
  Window6& v = OpenViewer();
  Click(v, 2);
  const QImage before = PageArea(v);
  // This reader returns empty bytes for picture 174 only and passes every other request to the
  // normal resource reader.
  Resources::SetReader([](Resources::Kind kind, int id) {
    if (kind == Resources::Kind::Picture && id == 174) return QByteArray();
    return Resources::ReadResourceFile(kind, id);
  });
  Click(v, 4);
  EXPECT_EQ(v.rownum, 4);
  // The row becomes 4, but the page area still shows entry 2's page.
  EXPECT_EQ(PageArea(v), before);
  // nullptr restores the normal reader. Clicking entry 4 again then draws picture 174.
  Resources::SetReader(nullptr);
  Click(v, 4);
  EXPECT_EQ(PageArea(v), Page(174));
}

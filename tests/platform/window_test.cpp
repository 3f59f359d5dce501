// Window base: retained image shared with canvases, handlers, single instance,
// and the off-screen pictures of the plot window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QMenuBar>
#include <QPaintEvent>
#include <QTest>

#include "app/Globals.h"
#include "platform/Canvas.h"
#include "platform/Clock.h"
#include "platform/EditField.h"
#include "platform/EventPump.h"
#include "platform/Picture.h"
#include "platform/SingleInstance.h"
#include "platform/Window.h"
#include "plot/OffscreenPics.h"

namespace {

void Settle(int passes = 30) {
  for (int i = 0; i < passes; ++i) plat::Yield();
}

class Life : public plat::Window, public plat::SingleInstance<Life> {
 public:
  static inline int opened = 0, closed = 0, destroyed = 0;
  static inline bool refuseClose = false;
  Life() { SetFormSize(120, 90); }
  ~Life() override { ++destroyed; }
  std::function<bool(int, int)> onDown;

 protected:
  void Event_Open() override { ++opened; }
  void Event_Close() override { ++closed; }
  bool Event_CancelClose() override { return refuseClose; }
  bool Event_MouseDown(int x, int y) override { return onDown ? onDown(x, y) : false; }
};

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::ResetGateForTests();
    Life::opened = Life::closed = Life::destroyed = 0;
    Life::refuseClose = false;
  }
  void TearDown() override {
    if (Life* l = Life::existing()) l->Close();
    Settle();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  plat::ScopedTestClock clock_;
};

TEST_F(WindowTest, SingleInstanceIsGoneAtCloseAndDeletedLater) {
  EXPECT_EQ(Life::existing(), nullptr);
  Life& a = Life::instance();
  EXPECT_EQ(&Life::instance(), &a);
  EXPECT_EQ(Life::existing(), &a);
  EXPECT_EQ(Life::opened, 1);
  EXPECT_TRUE(a.isVisible());
  Settle();  // its first paint

  // Closing from its own handler: gone at once, the handler goes on safely.
  bool aliveAfterClose = false;
  a.onDown = [&](int, int) {
    a.Close();
    aliveAfterClose = Life::existing() == nullptr && a.IsClosed() && Life::destroyed == 0;
    a.SetTitle("still usable");
    return false;
  };
  QTest::mouseClick(a.Form(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
  EXPECT_TRUE(aliveAfterClose);
  EXPECT_EQ(Life::closed, 1);
  Settle();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(Life::destroyed, 1);

  Life& b = Life::instance();  // a fresh one
  EXPECT_EQ(Life::opened, 2);
  EXPECT_EQ(Life::existing(), &b);
}

TEST_F(WindowTest, UserCloseCanBeRefused) {
  Life& a = Life::instance();
  Settle();
  Life::refuseClose = true;
  a.close();  // as the close box does
  EXPECT_EQ(Life::existing(), &a);
  EXPECT_FALSE(a.IsClosed());
  Life::refuseClose = false;
  a.close();
  EXPECT_EQ(Life::existing(), nullptr);
  EXPECT_EQ(Life::closed, 1);
}

class Painter : public plat::Window {
 public:
  plat::Canvas* plane;
  std::vector<std::string> order;
  Painter() {
    SetFormSize(200, 150);
    SetBackColor(QColor(10, 20, 30));
    plane = new plat::Canvas(this, 20, 10, 100, 80);
    plane->setObjectName("Plane");
    plane->Paint = [this](plat::Surface& g) {
      order.push_back("canvas");
      g.ForeColor = QColor(255, 0, 0);
      g.FillRect(0, 0, 10, 10);
    };
  }

 protected:
  void Event_Paint(plat::Surface& g) override {
    order.push_back("window");
    g.ForeColor = QColor(0, 0, 255);
    g.FillRect(0, 0, 200, 150);
  }
};

TEST_F(WindowTest, WindowAndCanvasShareOneRetainedImage) {
  auto* w = new Painter;
  w->Show();
  EXPECT_TRUE(w->order.empty());  // the first paint is queued, not run in Show
  Settle();
  ASSERT_EQ(w->order.size(), 2u);
  EXPECT_EQ(w->order[0], "window");
  EXPECT_EQ(w->order[1], "canvas");
  // The canvas drew last over its own region: canvas (0,0) is window (20,10).
  QImage& img = w->RetainedImage();
  EXPECT_EQ(QColor(img.pixel(20, 10)), QColor(255, 0, 0));
  EXPECT_EQ(QColor(img.pixel(29, 19)), QColor(255, 0, 0));
  EXPECT_EQ(QColor(img.pixel(30, 10)), QColor(0, 0, 255));
  EXPECT_EQ(QColor(img.pixel(19, 10)), QColor(0, 0, 255));
  EXPECT_EQ(w->plane->Graphics().Pixel(0, 0), QColor(255, 0, 0));
  // The window drawing over the canvas area shows through the canvas.
  w->Graphics().ForeColor = QColor(0, 255, 0);
  w->Graphics().FillRect(25, 15, 1, 1);
  EXPECT_EQ(w->plane->Graphics().Pixel(5, 5), QColor(0, 255, 0));
  // What is on the screen is the image: grab the widgets.
  w->UpdateNow();
  const QImage shot = w->Form()->grab().toImage();
  EXPECT_EQ(QColor(shot.pixel(25, 15)), QColor(0, 255, 0));
  EXPECT_EQ(QColor(shot.pixel(21, 11)), QColor(255, 0, 0));
  EXPECT_EQ(QColor(shot.pixel(150, 120)), QColor(0, 0, 255));
  w->Close();
}

// Records the paint events of the widgets it watches.
class PaintLog : public QObject {
 public:
  std::vector<std::pair<QObject*, QRect>> seen;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Paint) seen.emplace_back(o, static_cast<QPaintEvent*>(e)->rect());
    return false;
  }
};

// What is drawn into the window's image is repainted on the widget that
// shows it, once for everything drawn since the last showing, and only there:
// a canvas at (20, 10) gets its own part in its own coordinates, the form the
// rest; drawing into a picture repaints nothing.
TEST_F(WindowTest, DrawingIsRepaintedOnceWhereItShows) {
  auto* w = new Painter;
  w->Show();
  Settle();
  PaintLog log;
  w->plane->installEventFilter(&log);
  w->Form()->installEventFilter(&log);

  // A thousand segments between canvas points (5, 5) and (15, 8): one paint.
  plat::Surface& c = w->plane->Graphics();
  for (int i = 0; i < 1000; ++i) c.DrawLine(5 + i % 11, 5 + i % 4, 15 - i % 11, 8 - i % 4);
  plat::ShowDrawing();
  ASSERT_EQ(log.seen.size(), 1u);
  EXPECT_EQ(log.seen[0].first, w->plane);
  EXPECT_EQ(log.seen[0].second, QRect(QPoint(5, 5), QPoint(15, 8)));

  // Across the canvas's left edge: window columns 10..29, rows 12..14.
  log.seen.clear();
  w->Graphics().FillRect(10, 12, 20, 3);
  plat::ShowDrawing();
  ASSERT_EQ(log.seen.size(), 2u);
  EXPECT_EQ(log.seen[0].first, w->plane);
  EXPECT_EQ(log.seen[0].second, QRect(QPoint(0, 2), QPoint(9, 4)));
  EXPECT_EQ(log.seen[1].first, w->Form());
  EXPECT_EQ(log.seen[1].second, QRect(QPoint(10, 12), QPoint(19, 14)));

  // Nothing new: nothing repainted.
  log.seen.clear();
  plat::Picture pic(50, 50);
  pic.Graphics().FillRect(0, 0, 50, 50);
  plat::ShowDrawing();
  Settle();
  EXPECT_TRUE(log.seen.empty());
  w->Close();
}

TEST_F(WindowTest, ResizeKeepsTheImageAndFillsNewAreaWithTheBackground) {
  auto* w = new Painter;
  w->SetResizable(true);
  w->Show();
  Settle();
  w->order.clear();
  w->SetFormSize(260, 170);
  EXPECT_EQ(w->Width(), 260);
  EXPECT_EQ(w->Height(), 170);
  QImage& img = w->RetainedImage();
  EXPECT_EQ(QColor(img.pixel(20, 10)), QColor(255, 0, 0));   // kept
  EXPECT_EQ(QColor(img.pixel(250, 160)), QColor(10, 20, 30));  // new area
  Settle();
  EXPECT_EQ(w->order.size(), 2u);  // the end of a resize repaints
  w->Close();
}

TEST_F(WindowTest, MenuHandlersAreBoundByItemName) {
  auto* w = new Painter;
  int runs = 0;
  bool scoped = false;
  w->AddMenuHandler("FileSavePlot", [&] {
    ++runs;
    scoped = plat::InHandler();
    return false;
  });
  EXPECT_TRUE(w->HasMenuHandler("FileSavePlot"));
  EXPECT_FALSE(w->HasMenuHandler("fileSavePlot"));
  EXPECT_FALSE(w->RunMenuHandler("EditUndo"));
  w->Show();
  Settle();
  w->PostMenuHandler("FileSavePlot");
  EXPECT_EQ(runs, 0);  // queued
  Settle();
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(scoped);
  w->Close();
}

TEST_F(WindowTest, OffscreenPicturesAreThreeLargerThanThePlaneAndWhite) {
  auto* w = new Painter;
  w->plane->SetBounds(0, 0, 424, 404);
  w->SetFormSize(500, 450);
  w->Show();
  Settle();
  w2::OFFSCREENPICS();
  for (auto* pic : {Globals::offscreenpic1.get(), Globals::offscreenpic2.get(),
                    Globals::offscreenpic3.get()}) {
    ASSERT_NE(pic, nullptr);
    EXPECT_EQ(pic->Width(), 427);
    EXPECT_EQ(pic->Height(), 407);
    EXPECT_EQ(pic->Graphics().Pixel(426, 406), QColor(255, 255, 255));
    EXPECT_FALSE(pic->Graphics().UseOldRenderer);
  }
  EXPECT_NE(Globals::offscreenpic1.get(), Globals::offscreenpic2.get());
  w2::THINLINES();
  EXPECT_TRUE(w->plane->Graphics().UseOldRenderer);
  EXPECT_TRUE(Globals::offscreenpic3->Graphics().UseOldRenderer);
  // Settings stay with the picture between fetches of its surface.
  Globals::offscreenpic1->Graphics().TextSize = 9;
  EXPECT_EQ(Globals::offscreenpic1->Graphics().TextSize, 9);
  // A new creation after a resize replaces the pictures at the new size.
  w->plane->SetBounds(0, 0, 300, 200);
  w2::OFFSCREENPICS();
  EXPECT_EQ(Globals::offscreenpic2->Width(), 303);
  EXPECT_EQ(Globals::offscreenpic2->Height(), 203);
  EXPECT_FALSE(Globals::offscreenpic2->Graphics().UseOldRenderer);
  w->Close();
  Globals::offscreenpic1.reset();
  Globals::offscreenpic2.reset();
  Globals::offscreenpic3.reset();
}

// Places the form's top left corner on the screen from Event_Open, as the
// windows of the program centre themselves.
class Placed : public plat::Window {
 public:
  QPoint at;
  bool contextualAtPress = false;
  int presses = 0;
  explicit Placed(QPoint p, bool menu) : at(p) {
    if (menu) SetMenuBar(new QMenuBar);
    SetFormSize(300, 200);
    SetBoxes(true, true, true);
  }

 protected:
  void Event_Open() override { SetLeftTop(at.x(), at.y()); }
  bool Event_MouseDown(int, int) override {
    ++presses;
    contextualAtPress = ContextualClick();
    return true;
  }
};

TEST_F(WindowTest, LeftTopPlacesTheFormExactlyBeforeAndAfterShow) {
  for (bool menu : {false, true}) {
    SCOPED_TRACE(menu ? "with a menu bar" : "without a menu bar");
    auto* w = new Placed(QPoint(100, 72), menu);
    w->Show();
    Settle();
    EXPECT_EQ(w->Left(), 100);
    EXPECT_EQ(w->Top(), 72);
    EXPECT_EQ(w->Form()->mapToGlobal(QPoint(0, 0)), QPoint(100, 72));
    w->SetLeftTop(40, 30);  // once shown
    Settle();
    EXPECT_EQ(w->Left(), 40);
    EXPECT_EQ(w->Top(), 30);
    w->Close();
  }
}

TEST_F(WindowTest, ContextualClickIsKnownDuringThePress) {
  auto* w = new Placed(QPoint(50, 50), false);
  w->Show();
  Settle();
  struct Case { Qt::MouseButton button; Qt::KeyboardModifiers mods; bool contextual; };
  const Case cases[] = {{Qt::LeftButton, Qt::NoModifier, false},
                        {Qt::RightButton, Qt::NoModifier, true},
                        {Qt::LeftButton, Qt::ControlModifier, true},
                        {Qt::LeftButton, Qt::ShiftModifier, false}};
  for (const Case& c : cases) {
    w->contextualAtPress = !c.contextual;
    QTest::mouseClick(w->Form(), c.button, c.mods, QPoint(30, 30));
    Settle();
    EXPECT_EQ(w->contextualAtPress, c.contextual) << int(c.button) << " " << int(c.mods);
    EXPECT_FALSE(w->ContextualClick());  // over once released
  }
  EXPECT_EQ(w->presses, 4);
  w->Close();
}

TEST_F(WindowTest, FormSizeLimitsReadBackAsSet) {
  auto* w = new Placed(QPoint(0, 0), true);
  EXPECT_EQ(w->MaxFormSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
  w->SetResizable(true);
  w->SetMinFormSize(200, 100);
  w->SetMaxFormSize(640, 480);
  EXPECT_EQ(w->MinFormSize(), QSize(200, 100));
  EXPECT_EQ(w->MaxFormSize(), QSize(640, 480));
  // The limits are the form's: the menu bar comes on top of them.
  const int mb = w->MenuBar()->sizeHint().height();
  EXPECT_EQ(w->maximumSize(), QSize(640, 480 + mb));
  delete w;
}

}  // namespace

namespace {

// A window whose field reports its focus changes to the window itself, as
// every window of the program does.
class FieldWindow : public plat::Window {
 public:
  int* lostAfterDestruction;
  bool destroying = false;
  plat::EditField* field;
  explicit FieldWindow(int* counter) : lostAfterDestruction(counter) {
    SetFormSize(200, 60);
    // Laid out as the input window is: fields on a panel, and neither the
    // window nor its form takes the focus.
    setFocusPolicy(Qt::NoFocus);
    Form()->setFocusPolicy(Qt::NoFocus);
    auto* panel = new QWidget(Form());
    panel->setGeometry(0, 0, 200, 60);
    field = new plat::EditField(panel);
    field->setGeometry(5, 5, 120, 20);
    field->lostFocus = plat::Guard(this, [this] { FieldLostFocus(); });
    // A second field, which Qt may hand the focus to while the window goes.
    auto* next = new plat::EditField(panel);
    next->setGeometry(5, 30, 120, 20);
    next->gotFocus = plat::Guard(this, [this] { FieldLostFocus(); });
  }
  ~FieldWindow() override { destroying = true; }
  virtual void FieldLostFocus() {
    if (destroying) ++*lostAfterDestruction;
  }
};

}  // namespace

TEST_F(WindowTest, DestroyingAWindowWithAFocusedFieldRunsNoneOfItsHandlers) {
  int late = 0;
  auto* w = new FieldWindow(&late);
  w->Show();
  QApplication::setActiveWindow(w);
  Settle();  // the window system's activation arrives
  w->field->setFocus(Qt::OtherFocusReason);
  QTest::keyClick(w->field, Qt::Key_3);
  ASSERT_TRUE(w->field->hasFocus());
  // Deleted as the program's shut-down deletes its windows: without a close.
  delete w;
  EXPECT_EQ(late, 0);
}

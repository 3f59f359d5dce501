/*
 * Runs the help viewer: one read-only contents entry per help page beside a canvas that shows the
 * selected page's picture. The anonymous tables give each entry its place, style, picture accessor
 * and resource id, all indexed by the same page number. `_CreateControls0` builds the entries and
 * wires each entry's focus, key and mouse callbacks back to the window with that entry's index.
 * `rownum` is the single shared selection: a click, the arrow keys or the wheel change it, and
 * `SHOWPAGE` draws its page on each canvas paint. Key and wheel moves go through `SelectEntry`,
 * which moves the focus, repaints the frame and draws the page.
 */
#include "help/Window6.h"

#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPalette>
#include <QWheelEvent>

#include "app/Menu.h"
#include "app/Resources.h"
#include "platform/Canvas.h"
#include "platform/Convert.h"
#include "platform/EventPump.h"
#include "platform/FixedText.h"
#include "platform/Fonts.h"
#include "platform/KeyState.h"
#include "platform/Services.h"

namespace help {

namespace {

// Holds no height, because every entry is 15 pixels tall; plain rows sit 15 apart, and the larger
// jumps (59 to 115, 237 to 262) leave room before a heading or a section label.
struct EntryPlace {
  int left, top, width;
  bool heading;  // italic and underlined
};

// Left, top, width and style of each contents entry.
constexpr std::array<EntryPlace, kPageCount> kPlaces = {{
    {7, 29, 182, false},   {7, 44, 182, false},   {7, 59, 182, false},   {7, 115, 188, true},
    {13, 132, 182, false}, {13, 147, 182, false}, {13, 162, 182, false}, {13, 177, 182, false},
    {13, 192, 182, false}, {13, 207, 182, false}, {13, 222, 182, false}, {13, 237, 182, false},
    {7, 262, 188, true},   {13, 279, 182, false}, {13, 294, 182, false}, {13, 309, 182, false},
    {13, 324, 182, false}, {13, 339, 182, false}, {13, 354, 182, false}, {13, 369, 182, false},
    {13, 384, 182, false}, {13, 399, 182, false}, {13, 414, 182, false}, {13, 429, 182, false},
    {13, 444, 182, false}, {13, 459, 182, false}, {13, 474, 182, false}, {13, 489, 182, false},
    {7, 514, 188, true},   {13, 529, 182, false}, {13, 544, 182, false}, {13, 559, 182, false},
    {13, 574, 182, false}, {7, 599, 188, true},   {13, 616, 182, false}, {13, 631, 182, false},
    {13, 646, 182, false}, {13, 661, 182, false}, {13, 676, 182, false},
}};

using PageAccessor = const QImage& (*)();

// The accessor is called only when `PagePicture` asks for that page, not when the table is built.
struct Page {
  PageAccessor picture;
  int id;
};

// Page k is drawn from this picture (the ids follow the pictures' names in
// alphabetical order, not the page numbers).
const std::array<Page, kPageCount> kPages = {{
    {&Resources::Page1_1, 170},  {&Resources::Page1_2, 171},  {&Resources::Page1_3, 172},
    {&Resources::Page2_0, 173},  {&Resources::Page2_1, 174},  {&Resources::Page2_2, 175},
    {&Resources::Page2_3, 176},  {&Resources::Page2_4, 177},  {&Resources::Page2_5, 178},
    {&Resources::Page2_6, 179},  {&Resources::Page2_7, 180},  {&Resources::Page2_8, 181},
    {&Resources::Page3_0, 182},  {&Resources::Page3_1, 183},  {&Resources::Page3_2, 190},
    {&Resources::Page3_3, 191},  {&Resources::Page3_4, 192},  {&Resources::Page3_5, 193},
    {&Resources::Page3_6, 194},  {&Resources::Page3_7, 195},  {&Resources::Page3_8, 196},
    {&Resources::Page3_9, 197},  {&Resources::Page3_10, 184}, {&Resources::Page3_11, 185},
    {&Resources::Page3_12, 186}, {&Resources::Page3_13, 187}, {&Resources::Page3_14, 188},
    {&Resources::Page3_15, 189}, {&Resources::Page4_0, 198},  {&Resources::Page4_1, 199},
    {&Resources::Page4_2, 200},  {&Resources::Page4_3, 201},  {&Resources::Page4_4, 202},
    {&Resources::Page5_0, 203},  {&Resources::Page5_1, 204},  {&Resources::Page5_2, 205},
    {&Resources::Page5_3, 206},  {&Resources::Page5_4, 207},  {&Resources::Page5_5, 208},
}};

}  // namespace

// The texts are built once, on the first call, and are kept in the same order as `kPlaces` and
// `kPages`; if fewer than `kPageCount` initialisers were given, the remaining elements would be
// empty strings.
const std::array<QString, kPageCount>& EntryTexts() {
  static const std::array<QString, kPageCount> texts = {
      QStringLiteral("Program Description"),
      QStringLiteral("Applicability - Loop Models"),
      QStringLiteral("Prefatory Notes"),
      QStringLiteral("INPUT WINDOW"),
      QStringLiteral("Entering PZ from the Keyboard"),
      QStringLiteral("Entering PZ Graphically"),
      QStringLiteral("Obtaining PZ from Polynomials"),
      QStringLiteral("Random PZ"),
      QStringLiteral("Saving Inputs to a File"),
      QStringLiteral("Loading Inputs from a File"),
      QStringLiteral("Clearing Inputs"),
      QStringLiteral("Starting the Locus Plot "),
      QStringLiteral("ROOT LOCUS PLOT"),
      QStringLiteral("Adding Gain Points"),
      QStringLiteral("Adding Gain Flags"),
      QStringLiteral("Showing Damping Lines"),
      QStringLiteral("Displaying Transient Response"),
      QStringLiteral("Displaying Frequency Response"),
      QStringLiteral("Wiping Tools"),
      QStringLiteral("Adding PZ Graphically"),
      QStringLiteral("Deleting PZ Graphically"),
      QStringLiteral("Moving PZ Graphically"),
      QStringLiteral("Restoring Original PZ"),
      QStringLiteral("Showing Order of PZ"),
      QStringLiteral("Magnifying a Part of the Plot"),
      QStringLiteral("Scrolling the Plane"),
      QStringLiteral("Aborting Modes"),
      QStringLiteral("Recalling the Input Window"),
      QStringLiteral("TRANSIENT RESPONSE PLOT"),
      QStringLiteral("Changing the Timebase"),
      QStringLiteral("Changing the Vertical Scales"),
      QStringLiteral("Recalling the Locus Plot"),
      QStringLiteral("Recalling the Input Window"),
      QStringLiteral("FREQUENCY RESPONSE PLOT"),
      QStringLiteral("Changing the Frequency Scale"),
      QStringLiteral("Changing the Number of Decades"),
      QStringLiteral("Changing the dB Scale"),
      QStringLiteral("Recalling the Locus Plot"),
      QStringLiteral("Recalling the Input Window"),
  };
  return texts;
}

// For an out-of-range index this returns a reference to a static empty image, so callers only need
// to test `isNull()`; for example, index 39 or -1 gives that empty image.
const QImage& PagePicture(int index) {
  static const QImage none;
  if (index < 0 || index >= kPageCount) return none;
  return kPages[static_cast<size_t>(index)].picture();
}

// -1 marks an index outside 0..38; a valid index returns the id straight from `kPages`.
int PageResourceId(int index) {
  if (index < 0 || index >= kPageCount) return -1;
  return kPages[static_cast<size_t>(index)].id;
}

}  // namespace help

// ---------------------------------------------------------------------------
// Window6
// ---------------------------------------------------------------------------

Window6::Window6() {
  // The form's size and colours are set before any control is placed on it.
  Layout();
  CreateControls();
}

Window6::~Window6() = default;

void Window6::Layout() {
  SetFormSize(kWidth, kHeight);
  SetResizable(false);
  SetTitle(QStringLiteral("Keldra Help"));
  SetBackColor(kBackColor);
  SetBoxes(true, true, false);
}

void Window6::CreateControls() { _CreateControls0(); }

void Window6::_CreateControls0() {
  QWidget* f = Form();
  const auto& texts = help::EntryTexts();
  for (int page = 0; page < help::kPageCount; ++page) {
    const auto& place = help::kPlaces[static_cast<size_t>(page)];
    // Every key (Tab included) is offered to the window's handler and nothing can be pasted, so
    // the entry works only as a selectable row.
    auto* e =
        new help::ContentsEntry(f, page, help::ContentsEntry::KeyRule::Every, help::ContentsEntry::PasteRule::Refuse);
    e->setReadOnly(true);
    e->setFrame(false);
    e->setAttribute(Qt::WA_MacShowFocusRect, false);
    e->setObjectName(QStringLiteral("EditField1"));
    // The height of 15 matches the 15-pixel spacing in `kPlaces`, so adjacent rows meet without
    // overlapping, for example 29..44 and 44..59.
    e->setGeometry(place.left, place.top, place.width, 15);
    // The stand-in for the list's serif face runs wider than the list's
    // fixed widths allow; its condensed cut keeps every title whole.
    QFont font = plat::MakeFont(QStringLiteral("Times New Roman"), 13, false, place.heading, place.heading);
    font.setStretch(QFont::Condensed);
    e->setFont(font);
    QPalette p = e->palette();
    // The text stays black whatever colour the palette would otherwise give read-only text.
    p.setColor(QPalette::Text, QColor(0, 0, 0));
    e->setPalette(p);
    // An unselected entry blends into the window background; `EditField1_GotFocus` replaces this
    // colour with the selection colour.
    e->SetBackColor(kBackColor);
    e->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    e->setTextMargins(0, 0, 0, 0);
    e->setText(texts[static_cast<size_t>(page)]);
    // This shows the start of a title even if the title is wider than its field.
    e->setCursorPosition(0);
    // Each lambda captures its own `page`, so one set of handlers serves all 39 entries and knows
    // which entry raised the event.
    e->gotFocus = plat::Guard(this, [this, page] { EditField1_GotFocus(page); });
    e->keyDown = plat::Guard(this, [this, page](const QString& key) { return EditField1_KeyDown(page, key); });
    e->lostFocus = plat::Guard(this, [this, page] { EditField1_LostFocus(page); });
    e->mouseDown = plat::Guard(this, [this, page](int x, int y) { return EditField1_MouseDown(page, x, y); });
    e->show();
    EditField1[static_cast<size_t>(page)] = e;
  }

  // Both section labels share this face and size and differ only in name, text and rectangle.
  auto label = [f](const QString& name, const QString& text, int x, int y, int w, int h) {
    QLabel* l = plat::MakeFixedText(f, QRect(x, y, w, h), text,
                                    plat::MakeFont(QStringLiteral("Times New Roman"), 14, true, false, true),
                                    Qt::AlignLeft | Qt::AlignVCenter);
    l->setObjectName(name);
    return l;
  };
  StaticText1 = label(QStringLiteral("StaticText1"), QStringLiteral("INTRODUCTION"), 7, 9, 200, 16);
  StaticText2 = label(QStringLiteral("StaticText2"), QStringLiteral("USING THE PROGRAM"), 7, 93, 206, 16);

  // The frame is drawn on the window's picture; the canvas created next sits one pixel inside it
  // (frame 220..701, canvas 221..700 across), so only the frame's border shows around the canvas.
  RefreshFrame();
  Canvas1 = new plat::Canvas(this, 221, 7, 480, 686);
  Canvas1->setObjectName(QStringLiteral("Canvas1"));
  Canvas1->setFocusPolicy(Qt::NoFocus);
  // Every canvas paint goes through `Canvas1_Paint`, which redraws the current page.
  Canvas1->Paint = [this](plat::Surface&) { Canvas1_Paint(); };

  // With the filter installed on the form, both labels, the canvas and every entry, a wheel turned
  // over any of them reaches `eventFilter`.
  for (QWidget* w : std::initializer_list<QWidget*>{f, StaticText1, StaticText2, Canvas1}) w->installEventFilter(this);
  for (auto* e : EditField1) e->installEventFilter(this);
}

// `ForeColor` is saved and restored, so later drawing on the same surface keeps its own colour.
void Window6::RefreshFrame() {
  plat::Surface& g = Graphics();
  const QColor keep = g.ForeColor;
  g.ForeColor = kPageColor;
  g.FillRect(Rectangle1.x(), Rectangle1.y(), Rectangle1.width(), Rectangle1.height());
  g.ForeColor = QColor(0, 0, 0);
  g.DrawRect(Rectangle1.x(), Rectangle1.y(), Rectangle1.width(), Rectangle1.height());
  g.ForeColor = keep;
}

// The right edge sits 50 pixels in from the area's right side and the window is centred
// vertically; for a 1920×1080 area at 0,0 this gives left 1920−708−50 = 1162 and top (1080−700)/2
// = 190.
QPoint Window6::Placement(const QRect& screenArea) {
  const double left = static_cast<double>(screenArea.width()) - kWidth - 50.0;
  const double top = (static_cast<double>(screenArea.height()) - kHeight) / 2.0;
  return QPoint(screenArea.x() + plat::RoundInt32(left), screenArea.y() + plat::RoundInt32(top));
}

void Window6::Event_Open() {
  const QPoint p = Placement(plat::screen().available());
  SetLeftTop(p.x(), p.y());
}

// This outlines the canvas one pixel outside its bounds: 221,7,480,686 becomes 220,6,482,688, the
// same rectangle as `Rectangle1`.
void Window6::Event_Paint(plat::Surface& g) {
  const QColor keep = g.ForeColor;
  g.ForeColor = QColor(0, 0, 0);
  g.DrawRect(Canvas1->Left() - 1, Canvas1->Top() - 1, Canvas1->Width() + 2, Canvas1->Height() + 2);
  g.ForeColor = keep;
}

void Window6::Canvas1_Paint() {
  // The first paint of a window instance resets the selection to page 0; a new instance starts
  // again at page 0 because the flag starts false.
  if (!helpjustopened) {
    helpjustopened = true;
    rownum = 0;
    // Entry 0 takes the keyboard focus, so that it is highlighted and the
    // arrow keys work at once.
    if (focusWidget() == nullptr || !qobject_cast<help::ContentsEntry*>(focusWidget()))
      EditField1[0]->setFocus(Qt::OtherFocusReason);
  }
  // The page area keeps no drawing of its own between paints: the page of
  // rownum is drawn on every paint.
  SHOWPAGE();
}

// Does nothing for an index outside 0..38 or a missing picture; otherwise draws the picture at the
// canvas origin.
void Window6::SHOWPAGE() {
  if (rownum < 0 || rownum >= help::kPageCount) return;
  const QImage& page = help::PagePicture(rownum);
  if (page.isNull()) return;
  Canvas1->Graphics().DrawImage(page, 0, 0);
}

void Window6::EditField1_GotFocus(int index) {
  EditField1[static_cast<size_t>(index)]->SetBackColor(kSelectionColor);
}

// Restores the window's own back colour, which `Layout` set to the same colour the entries start
// with.
void Window6::EditField1_LostFocus(int index) {
  EditField1[static_cast<size_t>(index)]->SetBackColor(BackColor());
}

// Only the page changes here; the highlight follows from the field taking the focus itself, which
// triggers `EditField1_GotFocus`.
bool Window6::EditField1_MouseDown(int index, int, int) {
  rownum = index;
  SHOWPAGE();
  return false;
}

// This does no range check, so callers must pass 0..38; `rownum` is set before `RefreshFrame` and
// `SHOWPAGE` so both see the new entry.
void Window6::SelectEntry(int entry) {
  rownum = entry;
  EditField1[static_cast<size_t>(entry)]->setFocus(Qt::OtherFocusReason);
  RefreshFrame();
  SHOWPAGE();
}

// Reads the physical arrow state rather than `key`; the target is counted from the focused entry,
// and `rownum` guards the ends. For example, focus on entry 5 with Down held selects 6, while at
// entry 38 nothing moves. Returning true swallows every key.
bool Window6::EditField1_KeyDown(int index, const QString&) {
  if (plat::KeyState::isDown(plat::vk::Down) && rownum < help::kPageCount - 1) {
    const int entry = index + 1;
    if (entry >= 0 && entry < help::kPageCount) SelectEntry(entry);
  }
  if (plat::KeyState::isDown(plat::vk::Up) && rownum > 0) {
    const int entry = index - 1;
    if (entry >= 0 && entry < help::kPageCount) SelectEntry(entry);
  }
  return true;
}

// Moves exactly one entry per event whatever the amount, so an amount of 120 and one of 240 each
// move one step.
bool Window6::Event_MouseWheel(int, int, int, int vertical) {
  if (vertical > 0) {
    if (rownum < help::kPageCount - 1) SelectEntry(rownum + 1);
  } else if (vertical < 0) {
    if (rownum > 0) SelectEntry(rownum - 1);
  }
  return false;
}

namespace {

// Qt reports a roll toward the user as a negative amount; the viewer's
// positive amount is the roll that moves down the list.
int VerticalAmount(const QWheelEvent* e) { return -e->angleDelta().y(); }

}  // namespace

// The window's own wheel events use the same handler, and acceptance follows what that handler
// returns.
void Window6::wheelEvent(QWheelEvent* e) {
  const QPoint p = e->position().toPoint();
  bool handled = false;
  {
    plat::HandlerScope scope(this);
    handled = Event_MouseWheel(p.x(), p.y(), e->angleDelta().x(), VerticalAmount(e));
  }
  e->setAccepted(handled);
}

// The position is mapped from the watched control into window coordinates before the handler runs;
// events other than wheel events go to the base filter unchanged.
bool Window6::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Wheel && watched->isWidgetType()) {
    auto* e = static_cast<QWheelEvent*>(event);
    const QPoint p = static_cast<QWidget*>(watched)->mapTo(this, e->position().toPoint());
    {
      plat::HandlerScope scope(this);
      Event_MouseWheel(p.x(), p.y(), e->angleDelta().x(), VerticalAmount(e));
    }
    // Taken here once: the event goes no further up to the window.
    return true;
  }
  return plat::Window::eventFilter(watched, event);
}

// Quit is the only item enabled while the viewer is in front.
void Window6::Event_EnableMenuItems() { FileQuit().Enable(); }

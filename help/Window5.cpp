/*
 * Builds the About box: a backdrop picture, four unfilled labels over it, and two link labels
 * whose presses are caught by an event filter and handed to plat::ShowURL. The picture is drawn
 * onto the window once during Layout and again on every paint. Event_Open collects the positions
 * of only those windows that already exist, and Placement then picks a point from
 * Globals::activewindow, or none for the default placement.
 */
#include "help/Window5.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPalette>

#include "app/Globals.h"
#include "app/Resources.h"
#include "input/Window1.h"
#include "platform/Convert.h"
#include "platform/EventPump.h"
#include "platform/FixedText.h"
#include "platform/Fonts.h"
#include "platform/Services.h"
#include "plot/Window2.h"

namespace {

QLabel* MakeLabel(QWidget* parent, int x, int y, int w, int h, const QString& text, int size, bool bold,
                  const QColor& colour) {
  // No fill: the backdrop shows around the text.
  return plat::MakeFixedText(parent, QRect(x, y, w, h), text, plat::MakeFont(QStringLiteral("System"), size, bold),
                             Qt::AlignHCenter | Qt::AlignVCenter, colour);
}

}  // namespace

// Each address feeds both its label's text and the link built from it, so editing one changes what
// is shown and where the press leads.
QString Window5::WebAddress() { return QStringLiteral("keldra.example.org"); }
QString Window5::MailAddress() { return QStringLiteral("keldra@example.org"); }

Window5::Window5() {
  Layout();
  CreateControls();
}

Window5::~Window5() = default;

void Window5::Layout() {
  SetFormSize(kWidth, kHeight);
  // The backdrop lies behind the labels on the window's own picture.
  Graphics().DrawImage(Resources::AboutBoxPicture(), 0, 0);
  SetTitle(QStringLiteral("About Keldra"));
  SetResizable(false);
  SetBoxes(true, false, false);
}

void Window5::CreateControls() { _CreateControls0(); }

void Window5::_CreateControls0() {
  QWidget* f = Form();
  StaticText2 = MakeLabel(f, 82, 169, 88, 20, QStringLiteral("Version 5.8.2"), 0, false, QColor(0, 0, 0));
  StaticText2->setObjectName(QStringLiteral("StaticText2"));
  StaticText6 = MakeLabel(f, 37, 197, 180, 20, WebAddress(), 0, true, QColor(0, 0, 255));
  StaticText6->setObjectName(QStringLiteral("StaticText6"));
  StaticText5 = MakeLabel(f, 38, 214, 180, 20, MailAddress(), 0, true, QColor(0, 0, 255));
  StaticText5->setObjectName(QStringLiteral("StaticText5"));
  StaticText1 = MakeLabel(f, 76, 149, 103, 19, QStringLiteral("Keldra"), 20, false, QColor(50, 50, 50));
  StaticText1->setObjectName(QStringLiteral("StaticText1"));
  // Only the two link labels report to eventFilter; the version and name labels do not.
  StaticText6->installEventFilter(this);
  StaticText5->installEventFilter(this);
}

// Only mouse presses on the link labels are handled here, each inside a plat::HandlerScope for
// this window. Both handlers return false, so the press is not consumed. Any other event goes to
// plat::Window::eventFilter.
bool Window5::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress &&
      (watched == StaticText6 || watched == StaticText5)) {
    const QPoint p = static_cast<QMouseEvent*>(event)->position().toPoint();
    plat::HandlerScope scope(this);
    const bool handled = watched == StaticText6 ? StaticText6_MouseDown(p.x(), p.y())
                                                : StaticText5_MouseDown(p.x(), p.y());
    return handled;
  }
  return plat::Window::eventFilter(watched, event);
}

// The press position is ignored, and the scheme is added in front of the bare address here.
bool Window5::StaticText6_MouseDown(int, int) {
  plat::ShowURL(QStringLiteral("https://") + WebAddress());
  return false;
}

bool Window5::StaticText5_MouseDown(int, int) {
  plat::ShowURL(QStringLiteral("mailto:") + MailAddress());
  return false;
}

void Window5::Event_Paint(plat::Surface& g) { g.DrawImage(Resources::AboutBoxPicture(), 0, 0); }

// Active window 1 centres the box on a point 196 pixels right of the input window's left edge and
// 10 pixels below its middle. For example, an input window at (50, 60) with height 300 gives left
// 119.5 and top 93 before RoundInt32. Values 2 and 3 use the plot window the way Window3 does,
// shifted 3 pixels right. An unknown value, or a missing window, gives nothing.
std::optional<QPoint> Window5::Placement(int active, std::optional<Frame> input, std::optional<Frame> plot,
                                         int frameLeft, int frameRight) {
  if (active == 1 && input) {
    const double left = (static_cast<double>(input->left) + 196.0) - kWidth / 2.0;
    const double top = static_cast<double>(input->top) + static_cast<double>(input->height) / 2.0 -
                       kHeight / 2.0 + 10.0;
    return QPoint(plat::RoundInt32(left), plat::RoundInt32(top));
  }
  if ((active == 2 || active == 3) && plot) {
    const double left = static_cast<double>(plot->left) +
                        (static_cast<double>(frameRight) - static_cast<double>(frameLeft)) / 2.0 - kWidth / 2.0 + 3.0;
    const double top = static_cast<double>(plot->top) + static_cast<double>(plot->height) / 2.0 - kHeight / 2.0;
    return QPoint(plat::RoundInt32(left), plat::RoundInt32(top));
  }
  return std::nullopt;
}

void Window5::Event_Open() {
  // Only windows that are open are read; placing the box opens none.
  std::optional<Frame> input, plot;
  // existing() yields null for a window that is not open, so reading the positions creates no
  // window.
  if (Window1* w = Window1::existing()) input = Frame{w->Left(), w->Top(), w->Height()};
  if (Window2* w = Window2::existing()) plot = Frame{w->Left(), w->Top(), w->Height()};
  if (const auto p = Placement(Globals::activewindow, input, plot, Globals::boundaryL, Globals::boundaryR))
    SetLeftTop(p->x(), p->y());
}

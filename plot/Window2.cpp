#include "plot/Window2.h"

#include "app/App.h"
#include "app/Globals.h"
#include "app/Menu.h"
#include "input/OtherWindows.h"
#include "input/Window1.h"
#include "platform/Convert.h"
#include "platform/Services.h"

Window2::Window2() {
  SetMenuBar(Menu::instance().CreateBar());
  SetFormSize(600, 420);
  SetMinFormSize(600, 420);
  SetMaxFormSize(600, 420);
  SetResizable(true);
  SetBoxes(true, true, true);
  SetBackColor(QColor(240, 240, 240));
  SetTitle(QString());
}

Window2::~Window2() = default;

void Window2::Event_Open() {
  Globals::activewindow = 2;
  Globals::start_button_pressed = false;
  if (Globals::inp(0, 2) == 1) SetTitle(QStringLiteral("S-Plane  Root Locus Plot"));
  else if (Globals::inp(0, 2) == -1) SetTitle(QStringLiteral("Z-Plane  Root Locus Plot"));
  const QRect screen = plat::screen().available();
  const int left = plat::ToInt32((static_cast<double>(screen.width()) - Width()) / 2.0);
  const int top = plat::ToInt32((static_cast<double>(screen.height()) - Height()) / 2.0);
  SetLeftTop(screen.x() + left, screen.y() + top);
  const int maxHeight = plat::ToInt32(0.8 * screen.height());
  const long long scaled = static_cast<long long>(maxHeight - 20) * 420;
  const int maxWidth = plat::ToInt32(static_cast<double>(scaled) / 400.0 + 182.0);
  SetMaxFormSize(maxWidth, maxHeight);
  Globals::maxh = maxHeight;
  Globals::maxw = maxWidth;
}

void Window2::Event_Close() {
  Globals::gainpoints_selected = false;
  Globals::gainflag_selected = false;
  Globals::dampinglines_selected = false;
  Globals::transient_selected = false;
  Globals::frequency_selected = false;
  Globals::addpz_selected = false;
  Globals::deletepz_selected = false;
  Globals::movepz_selected = false;
  Globals::originalpz_selected = false;
  Globals::pz_captured = false;
  Globals::locus_exist = true;
  Globals::transient_exist = false;
  Globals::frequency_exist = false;
  Globals::delaypolesmessageshown = false;
  Globals::pzcancellationcounter = 0;
  Globals::currentpointscounter = 0;
  Globals::pointscounter = 0;
  for (int i = 1; i <= 10; ++i) Globals::pointsrecord(i, 1) = QString();
  input::CloseGainFlagsDialog();
  input::CloseAboutBox();
  // While the program quits, closing windows opens no other.
  if (!Quitting()) Window1::instance().Show();
}

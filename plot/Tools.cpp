// The plot window's Tools and DrawPZ menu commands, About and Help, and the
// menu enabling.
#include "plot/Tools.h"

#include <QLabel>
#include <algorithm>
#include <exception>

#include "app/Globals.h"
#include "app/Menu.h"
#include "app/PluginSlots.h"
#include "app/Resources.h"
#include "input/OtherWindows.h"
#include "locus/Engine.h"
#include "platform/Canvas.h"
#include "platform/EventPump.h"
#include "platform/NumberText.h"
#include "platform/Picture.h"
#include "platform/PluginHost.h"
#include "platform/Services.h"
#include "plot/Window2.h"

#if __has_include("help/Window3.h")
#include "help/Window3.h"
#define KELDRA_PLOT_HAVE_WINDOW3 1
#endif

namespace w2 {

void SetMouse(int x, int y) {
  try {
    const plat::HostSlot& slot = PluginSlot(kSlotSetMouse);
    if (slot.isBound()) {
      slot.call(x, y);
      return;
    }
  } catch (const std::exception&) {
    // Not bound in this process: move the pointer directly.
  }
  plat::SetMouse(x, y);
}

QString ReadoutPattern(double increment) {
  const QString text = plat::Str(increment);
  const int dot = text.indexOf(QLatin1Char('.'));
  const int d = dot < 0 ? 0 : static_cast<int>(text.size()) - dot - 1;
  return QStringLiteral("+#.000000000").left(d + 5);
}

QString PointCoordinateText(double v) {
  if (v > 0) return QStringLiteral("+ ") + plat::Str(v).left(6);
  if (v < 0) return QStringLiteral("- ") + plat::Str(-v).left(6);
  return QStringLiteral("  ") + plat::Str(v).left(6);
}

}  // namespace w2

void Window2::BindMenus() {
  auto bind = [this](const char* item, bool (Window2::*fn)()) {
    AddMenuHandler(QString::fromLatin1(item), [this, fn] { return (this->*fn)(); });
  };
  bind("ToolsGainPoints", &Window2::_ToolsGainPoints_Action);
  bind("ToolsGainFlag", &Window2::_ToolsGainFlag_Action);
  bind("ToolsDampingLines", &Window2::_ToolsDampingLines_Action);
  bind("ToolsTransientResponse", &Window2::_ToolsTransientResponse_Action);
  bind("ToolsFrequencyResponse", &Window2::_ToolsFrequencyResponse_Action);
  bind("ToolsWipeTools", &Window2::_ToolsWipeTools_Action);
  bind("DrawPZAddPZ", &Window2::_DrawPZAddPZ_Action);
  bind("DrawPZDeletePZ", &Window2::_DrawPZDeletePZ_Action);
  bind("DrawPZMovePZ", &Window2::_DrawPZMovePZ_Action);
  bind("DrawPZOriginalPZ", &Window2::_DrawPZOriginalPZ_Action);
  bind("AppleAboutKeldra", &Window2::_AppleAboutKeldra_Action);
  bind("HelpKeldraHelp", &Window2::_HelpKeldraHelp_Action);
  bind("FileSavePlot", &Window2::_FileSavePlot_Action);
  bind("FilePrintPlot", &Window2::_FilePrintPlot_Action);
}

void Window2::Event_EnableMenuItems() {
  Menu::FileSavePlot().Enable();
  Menu::FilePrintPlot().Enable();
  Menu::FileQuit().Enable();
  Menu::ToolsWipeTools().Enable();
  Menu::AppleAboutKeldra().Enable();
  Menu::HelpKeldraHelp().Enable();
  if (!Globals::transient_exist && !Globals::frequency_exist) {
    Menu::ToolsGainPoints().Enable();
    Menu::ToolsGainFlag().Enable();
    Menu::ToolsDampingLines().Enable();
    Menu::ToolsTransientResponse().Enable();
    Menu::ToolsFrequencyResponse().Enable();
    Menu::DrawPZAddPZ().Enable();
    Menu::DrawPZDeletePZ().Enable();
    Menu::DrawPZMovePZ().Enable();
    Menu::DrawPZOriginalPZ().Enable();
  }
}

void Window2::SetCursorNamed(const QString& name) {
  const QCursor* c = nullptr;
  if (name == QLatin1String("CrossCursor")) c = &Resources::CrossCursor();
  else if (name == QLatin1String("BoxCursor")) c = &Resources::BoxCursor();
  else if (name == QLatin1String("BoresightCursor")) c = &Resources::BoresightCursor();
  else if (name == QLatin1String("InvisCursor")) c = &Resources::InvisCursor();
  else if (name.startsWith(QLatin1String("Cursor"))) {
    bool ok = false;
    const int n = name.mid(6).toInt(&ok);
    if (ok && n >= 1 && n <= 20) c = &Resources::MultiplicityCursor(n);
  }
  if (c != nullptr) {
    setCursor(*c);
    cursorName_ = name;
  } else {
    setCursor(Qt::ArrowCursor);
    cursorName_ = QStringLiteral("arrow");
  }
}

void Window2::ModeMessage(const QString& text) { FixedTextModeMessage->setText(text); }

bool Window2::EnsurePictures() {
  if (!Globals::offscreenpic1 || !Globals::offscreenpic2 || !Globals::offscreenpic3) {
    w2::Steps().offscreenpics();
    w2::Steps().thinlines();
  }
  return Globals::offscreenpic1 && Globals::offscreenpic2 && Globals::offscreenpic3;
}

void w2::ClearToolModes() {
  using namespace Globals;
  gainpoints_selected = false;
  transient_selected = false;
  frequency_selected = false;
  addpz_selected = false;
  deletepz_selected = false;
  movepz_selected = false;
  originalpz_selected = false;
  pz_captured = false;
}

namespace {

void SaveAndRestartPointCount() {
  Globals::currentpointscounter = Globals::pointscounter;
  Globals::pointscounter = 0;
}

}  // namespace

bool Window2::_ToolsGainPoints_Action() {
  w2::ClearToolModes();
  Globals::gainpoints_selected = true;
  Globals::transient_exist = false;
  Globals::frequency_exist = false;
  Globals::locus_exist = true;
  FixedTextKEquals->setVisible(true);
  ModeMessage(QStringLiteral("GAIN POINTS MODE"));
  SetCursorNamed(QStringLiteral("CrossCursor"));
  return false;
}

bool Window2::_ToolsTransientResponse_Action() {
  w2::ClearToolModes();
  Globals::transient_selected = true;
  Globals::frequency_exist = false;
  Globals::tracecounter = 0;
  FixedTextKEquals->setVisible(true);
  ModeMessage(QStringLiteral("TRANSIENT RESPONSE MODE"));
  SetCursorNamed(QStringLiteral("BoresightCursor"));
  return false;
}

bool Window2::_ToolsFrequencyResponse_Action() {
  w2::ClearToolModes();
  Globals::frequency_selected = true;
  Globals::transient_exist = false;
  Globals::tracecounter = 0;
  FixedTextKEquals->setVisible(true);
  ModeMessage(QStringLiteral("FREQUENCY RESPONSE MODE"));
  SetCursorNamed(QStringLiteral("BoresightCursor"));
  return false;
}

bool Window2::_DrawPZAddPZ_Action() {
  w2::ClearToolModes();
  Globals::addpz_selected = true;
  Globals::transient_exist = false;
  Globals::frequency_exist = false;
  Globals::locus_exist = true;
  FixedTextKEquals->setVisible(false);
  ModeMessage(QStringLiteral("ADD PZ MODE"));
  SetCursorNamed(QStringLiteral("CrossCursor"));
  SaveAndRestartPointCount();
  return false;
}

bool Window2::_DrawPZDeletePZ_Action() {
  w2::ClearToolModes();
  Globals::deletepz_selected = true;
  Globals::transient_exist = false;
  Globals::frequency_exist = false;
  Globals::locus_exist = true;
  FixedTextKEquals->setVisible(false);
  ModeMessage(QStringLiteral("DELETE PZ MODE"));
  FixedTextCursorCoordinates->setText(QString());
  SetCursorNamed(QStringLiteral("BoxCursor"));
  SaveAndRestartPointCount();
  return false;
}

bool Window2::_DrawPZMovePZ_Action() {
  w2::ClearToolModes();
  Globals::movepz_selected = true;
  Globals::transient_exist = false;
  Globals::frequency_exist = false;
  Globals::locus_exist = true;
  FixedTextKEquals->setVisible(false);
  ModeMessage(QStringLiteral("MOVE PZ MODE"));
  SetCursorNamed(QStringLiteral("BoxCursor"));
  FixedTextCursorCoordinates->setText(QString());
  SaveAndRestartPointCount();
  return false;
}

bool Window2::_ToolsGainFlag_Action() {
  Globals::gainflag_selected = true;
#ifdef KELDRA_PLOT_HAVE_WINDOW3
  Window3::instance().Show();
#endif
  return false;
}

bool Window2::_ToolsDampingLines_Action() {
  Globals::dampinglines_selected = true;
  EnsurePictures();
  w2::Steps().main();
  return false;
}

bool Window2::_ToolsWipeTools_Action() {
  using namespace Globals;
  // 1.
  if (pointsrecord(1, 1) == QLatin1String("line written") || gainflag_selected || dampinglines_selected ||
      transient_selected || frequency_selected) {
    Resources::Sound4().Play();
    w2::SYNCSOUND();
  }
  // 2.
  gainpoints_selected = false;
  gainflag_selected = false;
  dampinglines_selected = false;
  transient_selected = false;
  frequency_selected = false;
  transient_exist = false;
  frequency_exist = false;
  locus_exist = true;
  tracecounter = 0;
  // 3.-6.
  FixedTextKEquals->setVisible(false);
  const bool editing = addpz_selected || deletepz_selected || movepz_selected;
  if (!editing) ModeMessage(QString());
  if (!addpz_selected && !movepz_selected) FixedTextCursorCoordinates->setText(QString());
  if (!editing) SetCursorNamed(QStringLiteral("arrow"));
  // 7.
  currentpointscounter = 0;
  pointscounter = 0;
  ClearPointsRecordColumn1();
  // 8. Blank the gain-point columns.
  plat::Surface& g = Graphics();
  g.ForeColor = QColor(255, 255, 240);
  for (QWidget* r : {Rectangle15, Rectangle16, Rectangle17, Rectangle18}) {
    const QRect q = r->geometry();
    g.FillRect(q.left() + 1, q.top() + 1, q.width() - 2, q.height() - 2);
  }
  // 9. The locus without overlays (only when the pictures exist).
  if (offscreenpic1) {
    Plane->Graphics().DrawPicture(*offscreenpic1, 0, 0);
    if (offscreenpic2) offscreenpic2->Graphics().DrawPicture(*offscreenpic1, 0, 0);
  }
  // 10.
  SetTitle(inp(0, 2) == 1 ? QStringLiteral("S-Plane Root Locus Plot") : QStringLiteral("Z-Plane Root Locus Plot"));
  // 11.
  Menu::instance().EnableMenuItems();
  Form()->update();
  return false;
}

bool Window2::_DrawPZOriginalPZ_Action() {
  using namespace Globals;
  // 1.
  originalpz_selected = true;
  gainpoints_selected = false;
  transient_selected = false;
  frequency_selected = false;
  transient_exist = false;
  frequency_exist = false;
  locus_exist = true;
  addpz_selected = false;
  deletepz_selected = false;
  movepz_selected = false;
  pz_captured = false;
  // 2.
  FixedTextKEquals->setVisible(false);
  ModeMessage(QString());
  FixedTextCursorCoordinates->setText(QString());
  SetCursorNamed(QStringLiteral("arrow"));
  // 3.-4.
  currentpointscounter = 0;
  pointscounter = 0;
  ClearPointsRecordColumn1();
  pzcancellationcounter = 0;
  // 5.
  if (inp(0, 2) == 1 || tau == 0) FixedTextCoincidentPZ->setText(QString());
  // 6. Poles, zeros and bounds as last entered; plane and feedback stay.
  inp(0, 0) = inpo(0, 0);
  const int np = std::clamp(static_cast<int>(inp(0, 0)), 0, 20);
  for (int i = 1; i <= np; ++i) {
    inp(i, 0) = inpo(i, 0);
    inp(i, 1) = inpo(i, 1);
    plat::Yield();
  }
  inp(0, 1) = inpo(0, 1);
  const int nz = std::clamp(static_cast<int>(inp(0, 1)), 0, 20);
  for (int i = 1; i <= nz; ++i) {
    inp(i, 2) = inpo(i, 2);
    inp(i, 3) = inpo(i, 3);
    plat::Yield();
  }
  for (int j = 0; j <= 3; ++j) inp(21, j) = inpo(21, j);
  // 7.
  if (magnified) {
    currentboundaryleft = inp(21, 0);
    currentboundaryright = inp(21, 1);
    currentboundarybottom = inp(21, 2);
    currentboundarytop = inp(21, 3);
    magnified = false;
  }
  // 8.
  EnsurePictures();
  w2::Steps().main();
  return false;
}

bool Window2::_AppleAboutKeldra_Action() {
  input::ShowAboutBox();
  return false;
}

bool Window2::_HelpKeldraHelp_Action() {
  input::ShowHelpViewer();
  return false;
}

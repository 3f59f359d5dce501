// The plot window's Tools and DrawPZ menu commands, About and Help, and the
// menu enabling.
#include <QLabel>
#include <algorithm>

#include "app/Globals.h"
#include "app/Menu.h"
#include "app/Resources.h"
#include "app/ViewState.h"
#include "app/Windows.h"
#include "locus/Engine.h"
#include "platform/Canvas.h"
#include "platform/EventPump.h"
#include "platform/Picture.h"
#include "plot/DampingLines.h"
#include "plot/Lists.h"
#include "plot/Tools.h"
#include "plot/Window2.h"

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

QString Window2::LocusTitle() {
  return Globals::SPlane() ? QStringLiteral("S-Plane Root Locus Plot") : QStringLiteral("Z-Plane Root Locus Plot");
}

void Window2::Event_EnableMenuItems() {
  Menu::FileSavePlot().Enable();
  Menu::FilePrintPlot().Enable();
  Menu::FileQuit().Enable();
  Menu::ToolsWipeTools().Enable();
  Menu::AppleAboutKeldra().Enable();
  Menu::HelpKeldraHelp().Enable();
  if (!Globals::ResponseViewShown()) {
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
    const int number = name.mid(6).toInt(&ok);
    if (ok && number >= 1 && number <= 20) c = &Resources::MultiplicityCursor(number);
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

// The whole locus drawn again from the input record: the pictures are made
// first when any is missing.
void Window2::RedrawLocus() {
  if (!Globals::offscreenpic1 || !Globals::offscreenpic2 || !Globals::offscreenpic3) {
    w2::Steps().offscreenpics();
    w2::Steps().thinlines();
  }
  w2::Steps().main();
}

namespace {

// What one of the six mode commands of the Tools and DrawPZ menus sets. Each
// turns the other exclusive tools off first.
struct ModeCommand {
  bool* flag;              // the mode's own flag
  const char* message;     // the mode message under the canvas
  const char* cursor;      // the canvas cursor
  bool showsGain;          // the "K =" read-out is shown
  bool* otherResponse;     // a response mode drops the other response view;
                           // null: the locus becomes the view
  bool clearsCoordinates;  // the coordinate read-out is cleared
  bool restartsPoints;     // a pole/zero edit keeps the point count and starts at 0
};

const ModeCommand kGainPoints{&Globals::gainpoints_selected, "GAIN POINTS MODE", "CrossCursor", true,
                              nullptr, false, false};
const ModeCommand kTransient{&Globals::transient_selected, "TRANSIENT RESPONSE MODE", "BoresightCursor", true,
                             &Globals::frequency_exist, false, false};
const ModeCommand kFrequency{&Globals::frequency_selected, "FREQUENCY RESPONSE MODE", "BoresightCursor", true,
                             &Globals::transient_exist, false, false};
const ModeCommand kAddPZ{&Globals::addpz_selected, "ADD PZ MODE", "CrossCursor", false, nullptr, false, true};
const ModeCommand kDeletePZ{&Globals::deletepz_selected, "DELETE PZ MODE", "BoxCursor", false, nullptr, true, true};
const ModeCommand kMovePZ{&Globals::movepz_selected, "MOVE PZ MODE", "BoxCursor", false, nullptr, true, true};

bool EnterMode(Window2& w, const ModeCommand& c) {
  Globals::ClearToolModes();
  *c.flag = true;
  if (c.otherResponse != nullptr) {
    *c.otherResponse = false;
    Globals::tracecounter = 0;
  } else {
    Globals::ShowLocusView();
  }
  w.FixedTextKEquals->setVisible(c.showsGain);
  w.FixedTextModeMessage->setText(QString::fromLatin1(c.message));
  if (c.clearsCoordinates) w.FixedTextCursorCoordinates->setText(QString());
  w.SetCursorNamed(QString::fromLatin1(c.cursor));
  if (c.restartsPoints) {
    Globals::currentpointscounter = Globals::pointscounter;
    Globals::pointscounter = 0;
  }
  return false;
}

}  // namespace

bool Window2::_ToolsGainPoints_Action() { return EnterMode(*this, kGainPoints); }
bool Window2::_ToolsTransientResponse_Action() { return EnterMode(*this, kTransient); }
bool Window2::_ToolsFrequencyResponse_Action() { return EnterMode(*this, kFrequency); }
bool Window2::_DrawPZAddPZ_Action() { return EnterMode(*this, kAddPZ); }
bool Window2::_DrawPZDeletePZ_Action() { return EnterMode(*this, kDeletePZ); }
bool Window2::_DrawPZMovePZ_Action() { return EnterMode(*this, kMovePZ); }

bool Window2::_ToolsGainFlag_Action() {
  Globals::gainflag_selected = true;
  Windows::ShowGainFlagsDialog();
  return false;
}

bool Window2::_ToolsDampingLines_Action() {
  Globals::dampinglines_selected = true;
  RedrawLocus();
  return false;
}

bool Window2::_ToolsWipeTools_Action() {
  if (Globals::pointsrecord(1, 1) == QLatin1String("line written") || Globals::gainflag_selected || Globals::dampinglines_selected ||
      Globals::transient_selected || Globals::frequency_selected) {
    Resources::Sound4().Play();
    w2::SYNCSOUND();
  }
  // The pole/zero edit modes stay on: wiping the tools does not end an edit.
  Globals::gainpoints_selected = false;
  Globals::gainflag_selected = false;
  Globals::dampinglines_selected = false;
  Globals::transient_selected = false;
  Globals::frequency_selected = false;
  Globals::ShowLocusView();
  Globals::tracecounter = 0;
  FixedTextKEquals->setVisible(false);
  const bool editing = Globals::addpz_selected || Globals::deletepz_selected || Globals::movepz_selected;
  if (!editing) ModeMessage(QString());
  if (!Globals::addpz_selected && !Globals::movepz_selected) FixedTextCursorCoordinates->setText(QString());
  if (!editing) SetCursorNamed(QStringLiteral("arrow"));
  Globals::currentpointscounter = 0;
  Globals::pointscounter = 0;
  ClearPointsRecordColumn1();
  w2::BlankGainPointColumns();
  // The locus without overlays (only when the pictures exist).
  if (Globals::offscreenpic1) {
    Plane->Graphics().DrawPicture(*Globals::offscreenpic1, 0, 0);
    if (Globals::offscreenpic2) Globals::offscreenpic2->Graphics().DrawPicture(*Globals::offscreenpic1, 0, 0);
  }
  SetTitle(LocusTitle());
  Menu::instance().EnableMenuItems();
  return false;
}

bool Window2::_DrawPZOriginalPZ_Action() {
  // Gain flag and damping lines stay on, drawn on the original locus (but
  // see the z-plane damping lines below).
  Globals::ClearToolModes();
  Globals::originalpz_selected = true;
  Globals::ShowLocusView();
  FixedTextKEquals->setVisible(false);
  ModeMessage(QString());
  FixedTextCursorCoordinates->setText(QString());
  SetCursorNamed(QStringLiteral("arrow"));
  Globals::currentpointscounter = 0;
  Globals::pointscounter = 0;
  ClearPointsRecordColumn1();
  Globals::pzcancellationcounter = 0;
  if (Globals::SPlane() || Globals::tau == 0) FixedTextCoincidentPZ->setText(QString());
  // Poles, zeros and bounds as last entered; plane and feedback stay.
  Globals::inp(0, 0) = Globals::inpo(0, 0);
  const int np = Globals::CountCell(0);
  for (int i = 1; i <= np; ++i) {
    Globals::inp(i, 0) = Globals::inpo(i, 0);
    Globals::inp(i, 1) = Globals::inpo(i, 1);
    plat::Yield();
  }
  Globals::inp(0, 1) = Globals::inpo(0, 1);
  const int nz = Globals::CountCell(1);
  for (int i = 1; i <= nz; ++i) {
    Globals::inp(i, 2) = Globals::inpo(i, 2);
    Globals::inp(i, 3) = Globals::inpo(i, 3);
    plat::Yield();
  }
  for (int j = 0; j <= 3; ++j) Globals::inp(21, j) = Globals::inpo(21, j);
  if (Globals::magnified) {
    Globals::SaveUnzoomedBounds();
    Globals::magnified = false;
  }
  // The z-plane damping lines would set the square around the unit circle
  // again over the bounds just restored, with their notice. Original PZ
  // undoes that adjustment, so it turns the tool off; choosing Damping Lines
  // again brings the square and its notice back.
  if (Globals::ZPlane() && Globals::dampinglines_selected &&
      w2::ZDampingFrameOffSize(Globals::inp(21, 1) - Globals::inp(21, 0), Globals::inp(21, 3) - Globals::inp(21, 2)))
    Globals::dampinglines_selected = false;
  RedrawLocus();
  return false;
}

bool Window2::_AppleAboutKeldra_Action() {
  Windows::ShowAboutBox();
  return false;
}

bool Window2::_HelpKeldraHelp_Action() {
  Windows::ShowHelpViewer();
  return false;
}

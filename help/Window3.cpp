/*
 * Builds the gain-flags dialog, filters what its gain field accepts, and places the dialog over
 * the plot window. The constructor runs Layout and then CreateControls. The field starts disabled,
 * and Event_Paint enables and focuses it. The Return key and the OK button both lead to
 * PushButton1_Action, which stores the parsed gain, clears Globals::locus_exist and refreshes the
 * plot window. Cancel only clears Globals::gainflag_selected. Event_Open marks window 3 as active
 * and, when a plot window exists, moves the dialog to where Placement puts it.
 */
#include "help/Window3.h"

#include <QLabel>
#include <QPalette>
#include <QPushButton>

#include "app/Globals.h"
#include "platform/Convert.h"
#include "platform/EditField.h"
#include "platform/EventPump.h"
#include "platform/FixedText.h"
#include "platform/Fonts.h"
#include "platform/NumberText.h"
#include "plot/Window2.h"

namespace {

QLabel* MakeLabel(QWidget* parent, int x, int y, int w, int h, const QString& text, int size) {
  return plat::MakeFixedText(parent, QRect(x, y, w, h), text, plat::MakeFont(QStringLiteral("Geneva"), size),
                             Qt::AlignLeft | Qt::AlignVCenter);
}

// Every button is 70 by 20 pixels; only its corner and caption vary.
QPushButton* MakeButton(QWidget* parent, int x, int y, const QString& caption) {
  auto* button = new QPushButton(caption, parent);
  button->setGeometry(x, y, 70, 20);
  button->setFont(plat::MakeFont(QStringLiteral("System"), 12));
  button->setFocusPolicy(Qt::NoFocus);  // the field keeps the keyboard
  button->show();
  return button;
}

}  // namespace

Window3::Window3() {
  Layout();
  CreateControls();
}

Window3::~Window3() = default;

void Window3::Layout() {
  SetFormSize(kWidth, kHeight);
  SetResizable(false);
  SetTitle(QStringLiteral("Gain Flags"));
  SetBackColor(QColor(226, 229, 255));
  SetBoxes(false, true, false);
}

void Window3::CreateControls() { _CreateControls0(); }

void Window3::_CreateControls0() {
  QWidget* f = Form();
  StaticText1 = MakeLabel(f, 11, 17, 197, 20, QStringLiteral("Show flags for  gain value of:"), 12);
  StaticText1->setObjectName(QStringLiteral("StaticText1"));
  StaticText3 = MakeLabel(f, 37, 84, 140, 12, QStringLiteral("(scientific notation  permitted)"), 9);
  StaticText3->setObjectName(QStringLiteral("StaticText3"));

  EditField1 = new plat::EditField(f);
  EditField1->setObjectName(QStringLiteral("EditField1"));
  EditField1->setGeometry(76, 51, 65, 18);
  EditField1->setFont(plat::MakeFont(QStringLiteral("Geneva"), 9));
  EditField1->SetBackColor(QColor(255, 255, 255));
  {
    QPalette p = EditField1->palette();
    p.setColor(QPalette::Text, QColor(0, 0, 0));
    EditField1->setPalette(p);
  }
  EditField1->setFrame(true);
  EditField1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  EditField1->setReadOnly(false);
  EditField1->setEnabled(false);  // usable from the dialog's first paint on
  EditField1->show();

  PushButton1 = MakeButton(f, 117, 133, QStringLiteral("OK"));
  PushButton1->setObjectName(QStringLiteral("PushButton1"));
  PushButton1->setDefault(true);
  PushButton2 = MakeButton(f, 26, 133, QStringLiteral("Cancel"));
  PushButton2->setObjectName(QStringLiteral("PushButton2"));

  EditField1->keyDown = plat::Guard(this, [this](const QString& key) { return EditField1_KeyDown(key); });
  // Pasted or dropped text brings in only characters the filter admits.
  EditField1->characterSet = [] { return QStringLiteral("0123456789.+-eE"); };
  // Return takes the same path as a click on OK, so pressing it commits the gain.
  EditField1->returnHook = plat::Guard(this, [this] { PushButton1_Action(); });
  connect(PushButton1, &QPushButton::clicked, this, plat::Guard(this, [this](bool) { PushButton1_Action(); }));
  connect(PushButton2, &QPushButton::clicked, this, plat::Guard(this, [this](bool) { PushButton2_Action(); }));
}

// Control keys always pass. A key that plat::KeyRefused rejects against the admitted set is
// swallowed. Once the field holds text, any admitted key passes, so the checks below judge only
// the first character. For example, "-" typed into an empty field raises the alert and is
// swallowed, while in "2e-3" every key passes because the field is no longer empty after the "2".
bool Window3::EditField1_KeyDown(const QString& key) {
  if (plat::IsControlKey(key)) return false;
  if (plat::KeyRefused(key, QStringLiteral("0123456789.+-eE"))) return true;
  if (!EditField1->text().isEmpty()) return false;
  if (key.at(0) == QLatin1Char('-')) {
    // Shown within the plot window, not within this dialog.
    QWidget* within = Window2::existing();
    Globals::Alert(within, QStringLiteral("Input error."),
                   QStringLiteral("Gain must be specified as a positive number."));
    // The dialog is painted again once the message has gone, which puts the
    // focus back into the field.
    Refresh();
    return true;
  }
  // A leading exponent letter is swallowed silently, while a leading digit, "." or "+" passes.
  if (key.at(0) == QLatin1Char('e') || key.at(0) == QLatin1Char('E')) return true;
  return false;
}

void Window3::PushButton1_Action() {
  // The text goes through plat::Val with no range check here. locus_exist is cleared before the
  // plot is asked to refresh, so that refresh sees the cleared flag.
  Globals::kdef = plat::Val(EditField1->text());
  Close();
  Globals::locus_exist = false;
  if (Window2* plot = Window2::existing()) plot->Refresh();
}

void Window3::PushButton2_Action() {
  // kdef is left as it was.
  Globals::gainflag_selected = false;
  Close();
}

// Nothing is drawn. Each paint re-enables the field and takes the keyboard focus, which is why
// Refresh after the alert restores the focus.
void Window3::Event_Paint(plat::Surface&) {
  EditField1->setEnabled(true);
  EditField1->setFocus(Qt::OtherFocusReason);
}

// Only the frame's width enters, not its left edge. Example: plotLeft 100 with frame edges 50 and
// 450 gives 100 + 200 - 108 = 192; plotTop 80 with height 400 gives 80 + 200 - 90 = 190.
QPoint Window3::Placement(int plotLeft, int plotTop, int plotHeight, int frameLeft, int frameRight) {
  const double left = static_cast<double>(plotLeft) +
                      (static_cast<double>(frameRight) - static_cast<double>(frameLeft)) / 2.0 - kWidth / 2.0;
  const double top = static_cast<double>(plotTop) + static_cast<double>(plotHeight) / 2.0 - kHeight / 2.0;
  return QPoint(plat::RoundInt32(left), plat::RoundInt32(top));
}

void Window3::Event_Open() {
  Globals::activewindow = 3;
  // The dialog belongs to the plot window; without one it keeps the default
  // placement.
  if (Window2* plot = Window2::existing()) {
    const QPoint p = Placement(plot->Left(), plot->Top(), plot->Height(), Globals::boundaryL, Globals::boundaryR);
    SetLeftTop(p.x(), p.y());
  }
}

// The input window "Root Locus Inputs": the form in which the user enters the
// open-loop poles and zeros, the boundaries of the plotted rectangle, the
// plane, the feedback sign and the delay, and from which START opens the plot
// window.
//
// One instance at a time: instance() returns the open window or builds and
// opens a new one; existing() returns it or null. A closed window is gone for
// both at once; its object is deleted later, never while one of its handlers
// runs.
//
// Controls keep their role names; Pr, Pi, Zr and Zi are control arrays with
// elements 1..20 (Pr[k]). Every text set by code runs the field's change
// handling exactly as typing does.
#pragma once

#include <QPoint>
#include <QSize>
#include <QString>
#include <QWidget>
#include <array>
#include <stdexcept>
#include <string>

#include "app/BoundedArray.h"
#include "platform/ControlArray.h"
#include "platform/SingleInstance.h"
#include "platform/Window.h"
#include "input/InputField.h"
#include "platform/Shape.h"
#include "platform/Canvas.h"

class QLabel;
class QPushButton;
class QRadioButton;
class QTimer;

namespace input {

/// Elements 1..20 of a control array; any other index throws
/// std::out_of_range.
template <class T>
using ControlArray = plat::ControlArray<T, 20>;

/// Top-left position that centres a window of size `window` on a screen of
/// size `screen`; halves are dropped.
QPoint CentredPosition(QSize screen, QSize window);

/// The texts the refill writes into the four boundary fields for the record's
/// bounds left, right, bottom and top: each bound's number text cut to 7
/// characters when the cut drops only fraction digits and keeps the value to
/// 0.1 %, else in full; a pair that would no longer read in order is written
/// in full.
std::array<QString, 4> BoundaryTexts(double left, double right, double bottom, double top);

/// The delay above which the plotted height gives too many loci, for the top
/// and bottom values: C / (top - bottom). A span of zero (of either sign)
/// gives no limit (+infinity).
double DelayLimit(double top, double bottom);

/// The constant of the delay tests: the double just below 314.16.
double DelayConstant();


}  // namespace input

class Window1 : public plat::Window, public plat::SingleInstance<Window1> {
  Q_OBJECT

 public:
  // instance(): the open input window, or a new one built and opened;
  // existing(): the open input window, or null (plat::SingleInstance).

  ~Window1() override;

  // ---- controls, by their role names --------------------------------------
  plat::Canvas* Canvas1 = nullptr;
  QLabel* FixedTextPolynomial = nullptr;
  QRadioButton* PolyButton = nullptr;
  QLabel* FixedTextNumPoles = nullptr;
  InputField* NumPoles = nullptr;
  QLabel* FixedTextPolesReal = nullptr;
  QLabel* FixedTextPolesImag = nullptr;
  input::ControlArray<InputField> Pr;
  input::ControlArray<InputField> Pi;
  QLabel* FixedTextNumZeros = nullptr;
  InputField* NumZeros = nullptr;
  QLabel* FixedTextZerosReal = nullptr;
  QLabel* FixedTextZerosImag = nullptr;
  input::ControlArray<InputField> Zr;
  input::ControlArray<InputField> Zi;
  QLabel* StaticText1 = nullptr;
  QTimer* Timer1 = nullptr;
  QLabel* FixedTextBoundaries = nullptr;
  plat::Canvas* Miniplane = nullptr;
  InputField* BoundaryLeft = nullptr;
  InputField* BoundaryRight = nullptr;
  InputField* BoundaryBottom = nullptr;
  InputField* BoundaryTop = nullptr;
  plat::ShapeWidget* Rectangle1 = nullptr;
  QLabel* FixedTextPlane = nullptr;
  plat::ShapeWidget* RoundRectangle1 = nullptr;
  QRadioButton* ButtonPlaneS = nullptr;
  QRadioButton* ButtonPlaneZ = nullptr;
  QLabel* FixedTextS = nullptr;
  QLabel* FixedTextZ = nullptr;
  QLabel* FixedTextFeedback = nullptr;
  plat::ShapeWidget* RoundRectangle2 = nullptr;
  QRadioButton* ButtonFeedbackNeg = nullptr;
  QRadioButton* ButtonFeedbackPos = nullptr;
  QLabel* FixedTextPlus = nullptr;
  QLabel* FixedTextMinus = nullptr;
  QLabel* FixedTextDelay = nullptr;
  plat::ShapeWidget* RoundRectangle3 = nullptr;
  InputField* DelayTime = nullptr;
  QLabel* FixedTextDelayUnits1 = nullptr;
  QLabel* FixedTextDelayUnits2 = nullptr;
  QPushButton* ButtonStart = nullptr;
  QPushButton* ButtonClear = nullptr;
  QLabel* FixedTextSolver = nullptr;

  /// Number of controls of the form (the message layer is not one).
  int ControlCount() const { return controlCount_; }
  /// The form's controls in creation order.
  const QList<QObject*>& Controls() const { return controls_; }

  /// True when "Boundary Error" is shown.
  bool BoundaryErrorShown() const;

  // ---- handlers ------------------------------------------------------------
  void Canvas1_Paint(plat::Surface& g);
  bool PolyButton_MouseDown(int x, int y);
  void PolyButton_Action();
  void NumPoles_TextChange();
  void NumZeros_TextChange();
  bool NumPoles_KeyDown(const QString& key);
  bool NumZeros_KeyDown(const QString& key);
  bool Pr_KeyDown(int index, const QString& key);
  bool Pi_KeyDown(int index, const QString& key);
  bool Zr_KeyDown(int index, const QString& key);
  bool Zi_KeyDown(int index, const QString& key);
  void Timer1_Action();
  void BoundaryLeft_TextChange();
  void BoundaryRight_TextChange();
  void BoundaryBottom_TextChange();
  void BoundaryTop_TextChange();
  bool BoundaryLeft_KeyDown(const QString& key);
  bool BoundaryRight_KeyDown(const QString& key);
  bool BoundaryBottom_KeyDown(const QString& key);
  bool BoundaryTop_KeyDown(const QString& key);
  /// Focus handlers of the edit fields: the focus colour follows the focus.
  void NumPoles_GotFocus();
  void NumPoles_LostFocus();
  void NumZeros_GotFocus();
  void NumZeros_LostFocus();
  void Pr_GotFocus(int index);
  void Pr_LostFocus(int index);
  void Pi_GotFocus(int index);
  void Pi_LostFocus(int index);
  void Zr_GotFocus(int index);
  void Zr_LostFocus(int index);
  void Zi_GotFocus(int index);
  void Zi_LostFocus(int index);
  void BoundaryLeft_GotFocus();
  void BoundaryLeft_LostFocus();
  void BoundaryRight_GotFocus();
  void BoundaryRight_LostFocus();
  void BoundaryBottom_GotFocus();
  void BoundaryBottom_LostFocus();
  void BoundaryTop_GotFocus();
  void BoundaryTop_LostFocus();
  void DelayTime_GotFocus();
  void DelayTime_LostFocus();
  bool ButtonPlaneS_MouseDown(int x, int y);
  bool ButtonPlaneZ_MouseDown(int x, int y);
  void ButtonPlaneS_Action();
  void ButtonPlaneZ_Action();
  bool ButtonFeedbackNeg_MouseDown(int x, int y);
  bool ButtonFeedbackPos_MouseDown(int x, int y);
  void DelayTime_TextChange();
  bool DelayTime_KeyDown(const QString& key);
  void ButtonStart_Action();
  bool ButtonClear_MouseDown(int x, int y);
  void ButtonClear_Action();

  void Event_Open() override;
  void Event_Activate() override;
  void Event_EnableMenuItems() override;
  void Event_Close() override;
  bool _AppleAboutKeldra_Action();
  bool _HelpKeldraHelp_Action();
  bool _FileLoadInputs_Action();
  bool _FileSaveInputs_Action();
  bool _FileRandomPZ_Action();

  /// The characters the delay field takes now, chosen from the plane
  /// buttons.
  QString DelayCharacters() const;

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  friend class plat::SingleInstance<Window1>;
  Window1();
  void Layout();
  void CreateControls();
  void Register(QObject* control);
  InputField* MakeField(QWidget* parent, const QRect& windowRect, int limit, const QColor& back,
                        bool border, const QString& fontName, int index = 0);
  QLabel* MakeLabel(QWidget* parent, const QRect& windowRect, const QString& text,
                    const QString& fontName, int size, Qt::Alignment align);
  QRadioButton* MakeRadio(QWidget* parent, const QRect& windowRect);
  void CountChanged(InputField* count, input::ControlArray<InputField>& re,
                    input::ControlArray<InputField>& im);
  void BoundaryCheck(InputField* lower, InputField* upper, InputField* other, InputField* changed);
  void BindFocus(InputField* f, void (Window1::*got)(), void (Window1::*lost)());
  void BindFocus(InputField* f, void (Window1::*got)(int), void (Window1::*lost)(int));
  void WriteRecord(BoundedArray<double>& record);
  void Refill();
  void ShowPlotWindow();
  void PressStartFromKey();
  void TurnOffPolyButton();

  int controlCount_ = 0;
  QList<QObject*> controls_;
  bool boundaryError_ = false;
  class QButtonGroup* polyGroup_ = nullptr;
};

// The Polynomial window "Polynomial": a denominator and a numerator polynomial,
// each as a degree field and up to 21 coefficient fields, and SOLVE, which
// finds the roots of both and writes them into the input window as poles and
// zeros.
//
// One instance at a time: instance() returns the open window or builds and
// opens a new one; existing() returns it or null. The input window shows it
// as a sheet over itself (ShowWithin); SOLVE, START and CLEAR close it, and a
// later opening is a fresh window.
//
// Controls keep their role names; dencoeff, numcoeff, denpower and numpower
// are control arrays with elements 1..21 (dencoeff[k]).
#pragma once

#include <QColor>
#include <QLineEdit>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ControlArray.h"
#include "platform/EditField.h"
#include "platform/SingleInstance.h"
#include "platform/Window.h"

class QLabel;
class QPushButton;
class QTimer;

namespace poly {

class RootFinder;

/// An edit field of the Polynomial window: every key but the Ctrl shortcuts
/// goes to the KeyDown handler (keys without a text as control codes), and
/// pasted or dropped text must consist wholly of the field's characters, or
/// it is refused.
using PolyField = plat::EditField;

/// Elements 1..21 of a control array; any other index throws
/// std::out_of_range.
template <class T>
using ControlArray21 = plat::ControlArray<T, 21>;

}  // namespace poly

class Window4 : public plat::Window, public plat::SingleInstance<Window4> {
  Q_OBJECT

 public:
  ~Window4() override;

  // ---- controls, by their role names --------------------------------------
  QPushButton* ButtonSolve = nullptr;
  poly::ControlArray21<poly::PolyField> dencoeff;
  poly::ControlArray21<QLabel> denpower;
  poly::ControlArray21<poly::PolyField> numcoeff;
  poly::ControlArray21<QLabel> numpower;
  poly::PolyField* DENDEGREE = nullptr;
  poly::PolyField* NUMDEGREE = nullptr;
  QLabel* FixedTextDenfPoly = nullptr;
  QLabel* FixedTextNumPoly = nullptr;
  QLabel* FixedTextDenDegree = nullptr;
  QLabel* FixedTextNumDegree = nullptr;
  QLabel* FixedTextDenCoefficients = nullptr;
  QLabel* FixedTextNumCoefficients = nullptr;
  QTimer* Timer1 = nullptr;

  /// The last coefficient row in use of a polynomial has lost the focus and
  /// the focus hop it asks for has not happened yet. A hop clears both, and
  /// so does a click into any field of the window.
  bool dencoeffs_finished = false;
  bool numcoeffs_finished = false;

  /// True from the first activation on: the back colour RGB(255, 255, 237)
  /// is painted.
  bool HasBackColor() const { return hasBackColor_; }

  /// The window's controls in creation order.
  const QList<QObject*>& Controls() const { return controls_; }

  // ---- handlers ------------------------------------------------------------
  void ButtonSolve_Action();
  bool dencoeff_KeyDown(int index, const QString& key);
  void dencoeff_GotFocus(int index);
  void dencoeff_LostFocus(int index);
  bool numcoeff_KeyDown(int index, const QString& key);
  void numcoeff_GotFocus(int index);
  void numcoeff_LostFocus(int index);
  void DENDEGREE_TextChange();
  bool DENDEGREE_KeyDown(const QString& key);
  void DENDEGREE_LostFocus();
  void DENDEGREE_GotFocus();
  void NUMDEGREE_TextChange();
  bool NUMDEGREE_KeyDown(const QString& key);
  void NUMDEGREE_LostFocus();
  void NUMDEGREE_GotFocus();
  void Timer1_Action();

  void Event_EnableMenuItems() override;
  void Event_Paint(plat::Surface& g) override;
  void Event_Open() override;
  void Event_Activate() override;

 protected:
  void Event_Close() override;
  bool Event_CancelClose() override;
  bool Event_KeyDown(const QString& key) override;

 private:
  friend class plat::SingleInstance<Window4>;
  Window4();
  void Layout();
  void CreateControls();
  void _CreateControls0();
  void _CreateControls1();
  void Register(QObject* control);
  poly::PolyField* MakeField(const QRect& r, int limit, const QString& fontName, int size,
                             const QString& allowed, int index = 0);
  QLabel* MakeLabel(const QRect& r, const QString& text, const QString& fontName, int size,
                    Qt::Alignment align, bool underline = false);

  /// One side of the window: its degree field, coefficient fields and labels.
  struct Side {
    poly::PolyField* degree;
    poly::ControlArray21<poly::PolyField>* coeff;
    poly::ControlArray21<QLabel>* power;
    bool* finished;
  };
  Side Den();
  Side Num();
  void DegreeChanged(const Side& s);
  bool CoefficientKey(const QString& key) const;
  bool DegreeKey(const Side& s, const QString& key);
  void CoefficientLeft(const Side& s, int index);
  /// A mouse press in a degree or coefficient field: drops a pending hop.
  void FieldClicked();

  /// The roots of one side, as texts, ready to be written.
  struct Solved {
    int count = 0;
    std::vector<std::pair<QString, QString>> texts;  ///< root i at [i - 1]
  };
  enum class SolveResult { Done, Failed, Gone };
  SolveResult SolveSide(const Side& s, Solved& out);
  void WriteSide(const Solved& solved, bool poles);
  bool SolverUsable() const;

  QList<QObject*> controls_;
  bool hasBackColor_ = false;
  bool solving_ = false;
  std::unique_ptr<poly::RootFinder> rf_;
};

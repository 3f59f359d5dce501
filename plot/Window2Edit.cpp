// Editing the poles and zeros on the plot: the capture of a pole or zero under
// the pointer (Delete PZ, Move PZ), and the Add PZ, Delete PZ and Move PZ
// clicks. Every edit rewrites the input record and redraws the whole locus
// from it.
#include <QLabel>
#include <cmath>

#include "app/Globals.h"
#include "app/Resources.h"
#include "locus/Engine.h"
#include "platform/Convert.h"
#include "platform/EventPump.h"
#include "platform/KeyState.h"
#include "plot/PlaneMapping.h"
#include "plot/Tools.h"
#include "plot/Window2.h"

namespace {

const QString kPole = QStringLiteral("pole");
const QString kZero = QStringLiteral("zero");
const QString kRealSimple = QStringLiteral("realsimple");
const QString kRealMultiple = QStringLiteral("realmultiple");

// The pole list and the zero list sit side by side in rows 1..20 of the
// input record; one path serves both.
struct Side {
  int countCell;      // column of row 0 holding the count
  int col;            // column of the real part (the imaginary part follows)
  std::int32_t& count;  // n or m
  QString& capturedKind;
  std::int32_t& captured;
  std::int32_t& matching;
  std::int32_t& conjugate;
  const char* noun;   // "pole" or "zero", for the messages
};

Side Poles() {
  return {0,
          0,
          Globals::n,
          Globals::capturedpoletype,
          Globals::capturedpoleindex,
          Globals::matchingpoleindex,
          Globals::conjugatpoleindex,
          "pole"};
}

Side Zeros() {
  return {1,
          2,
          Globals::m,
          Globals::capturedzerotype,
          Globals::capturedzeroindex,
          Globals::matchingzeroindex,
          Globals::conjugatzeroindex,
          "zero"};
}

double Re(const Side& s, int row) { return Globals::inp(row, s.col); }
double Im(const Side& s, int row) { return Globals::inp(row, s.col + 1); }

void SetRow(const Side& s, int row, double re, double im) {
  Globals::inp(row, s.col) = re;
  Globals::inp(row, s.col + 1) = im;
}

bool InList(const Side& s, int row) { return row >= 1 && row <= s.count; }

// A partner row may be written only when it is a row of the list other than
// the captured one; a stale index from an earlier edit is never followed.
bool UsablePartner(const Side& s, int partner, int captured) {
  return InList(s, partner) && partner != captured;
}

// The first row other than `row` holding exactly (re, im), or 0.
int FindRow(const Side& s, int row, double re, double im) {
  for (int r = 1; r <= s.count; ++r) {
    if (r != row && Re(s, r) == re && Im(s, r) == im) return r;
    plat::Yield();
  }
  return 0;
}

// Removes one row from a list: the rows below move up by one, in order; the
// old last row stays behind, outside the list. The caller lowers the count.
void RemoveRow(const Side& s, int row, int count) {
  for (int i = row; i <= count - 1; ++i) {
    SetRow(s, i, Re(s, i + 1), Im(s, i + 1));
    plat::Yield();
  }
}

void SetCount(const Side& s, int count) {
  s.count = count;
  Globals::inp(0, s.countCell) = count;
}

}  // namespace

// ---------------------------------------------------------------------------
// Capture
// ---------------------------------------------------------------------------

void Window2::CapturePZ(int X, int Y) {
  // The pointer must first leave the last click (or key press) by more than
  // 5 pixels, so that an item just deleted or moved is not caught again.
  if (!(std::abs(X - Globals::clickedX) > 5 || std::abs(Y - Globals::clickedY) > 5)) return;
  Globals::clickedX = 0;
  Globals::clickedY = 0;
  // Within reach of a pole's or zero's pixel: re * sx + coordx, -im * sy + coordy.
  for (int i = 1; i <= Globals::n; ++i) {
    if (std::abs(X - w2::PlaneToPixelX(Globals::b(i, 1))) < 2 &&
        std::abs(Y - w2::PlaneToPixelY(Globals::b(i, 2))) < 2) {
      CaptureItem(true, i);
      break;
    }
    plat::Yield();
  }
  if (IsClosed()) return;
  // A zero in reach is captured after the pole and so is the capture.
  for (int j = 1; j <= Globals::m; ++j) {
    if (std::abs(X - w2::PlaneToPixelX(Globals::a(j, 1))) < 2 &&
        std::abs(Y - w2::PlaneToPixelY(Globals::a(j, 2))) < 2) {
      CaptureItem(false, j);
      break;
    }
    plat::Yield();
  }
}

void Window2::CaptureItem(bool pole, int row) {
  const Side s = pole ? Poles() : Zeros();
  Resources::Sound2().Play();
  w2::SYNCSOUND();
  Globals::pz_captured = true;
  Globals::capturedtype = pole ? kPole : kZero;
  s.captured = row;

  if (Globals::deletepz_selected) {
    // Hold the pointer on the item until Backspace, Forward Delete, Esc or
    // the button goes down; the key or click itself then reaches its handler.
    // The hold also ends when the user is elsewhere: another window took the
    // focus, this one was hidden or closed, or the program is quitting.
    using plat::KeyState;
    namespace vk = plat::vk;
    for (;;) {
      SetCursorNamed(QStringLiteral("BoxCursor"));
      // The screen point of the captured item: the window's corner plus its
      // canvas pixel, summed in this order (adding PlaneToPixelX/Y to the
      // corner would round the sum differently).
      w2::SetMouse(plat::ToInt32(Left() + Re(s, row) * Globals::sx + Globals::coordx),
                   plat::ToInt32(Top() - Im(s, row) * Globals::sy + Globals::coordy));
      plat::Yield();
      if (KeyState::isDown(vk::Backspace) || KeyState::isDown(vk::ForwardDelete) || KeyState::isDown(vk::Esc) ||
          KeyState::MouseDown())
        break;
      if (IsClosed() || !isVisible() || !isActiveWindow() || plat::QuitRequested()) break;
    }
  } else if (Globals::movepz_selected) {
    SetCursorNamed(QStringLiteral("CrossCursor"));
  }

  // The kind, and the row of the partner a delete or move also changes.
  const QString kind = pole ? Globals::poletype(row) : Globals::zerotype(row);
  s.capturedKind = kind;
  if (kind == kRealSimple) return;
  if (kind == kRealMultiple) {
    s.matching = FindRow(s, row, Re(s, row), Im(s, row));
  } else {
    s.conjugate = FindRow(s, row, Re(s, row), -Im(s, row));
  }
}

// ---------------------------------------------------------------------------
// Add
// ---------------------------------------------------------------------------

void Window2::AddPZ() {
  using plat::KeyState;
  namespace vk = plat::vk;
  // P and Z are read afresh at every test: a key pressed while a message is
  // open counts for the tests after it.
  if (!KeyState::isDown(vk::P) && !KeyState::isDown(vk::Z)) {
    Globals::Alert(this, QStringLiteral("Are you adding Poles or Zeros ?"),
                   QStringLiteral("To add poles, hold the 'p' key down then click the mouse.        "
                                  "To add zeros, hold the 'z' key down then click the mouse."));
  }
  for (const bool pole : {true, false}) {
    if (!KeyState::isDown(pole ? vk::P : vk::Z)) continue;
    const Side s = pole ? Poles() : Zeros();
    const int count = s.count;
    const double x = Globals::MouseXloc;
    const double y = Globals::MouseYloc;
    const QString limit = QStringLiteral("Program limit of 20 %1s would be exceeded.").arg(QLatin1String(s.noun));
    if (Globals::target == QLatin1String("real axis")) {
      if (count >= 20) {
        Globals::Alert(this, QStringLiteral("Can't add real %1.").arg(QLatin1String(s.noun)), limit);
        continue;
      }
      Resources::Sound3().Play();
      w2::SYNCSOUND();
      SetCount(s, count + 1);
      // A real entry: the pole or zero snap beside the axis may have left a
      // small imaginary part in the pointer's position.
      SetRow(s, count + 1, x, 0.0);
    } else {
      if (count >= 19) {
        Globals::Alert(this, QStringLiteral("Can't add %1 pair.").arg(QLatin1String(s.noun)), limit);
        continue;
      }
      Resources::Sound3().Play();
      w2::SYNCSOUND();
      SetCount(s, count + 2);
      SetRow(s, count + 1, x, y);
      SetRow(s, count + 2, x, -y);
    }
    RedrawLocus();
    if (IsClosed()) return;
  }
}

// ---------------------------------------------------------------------------
// Delete
// ---------------------------------------------------------------------------

void Window2::DeleteCaptured() {
  Resources::Sound4().Play();
  w2::SYNCSOUND();
  const bool pole = Globals::capturedtype == kPole;
  if (pole || Globals::capturedtype == kZero) {
    const Side s = pole ? Poles() : Zeros();
    const int row = s.captured;
    const int count = s.count;
    const QString& kind = s.capturedKind;
    if (InList(s, row)) {
      if (kind == kRealSimple || kind == kRealMultiple) {
        RemoveRow(s, row, count);
        SetCount(s, count - 1);
      } else if (!kind.isEmpty()) {
        // A complex item goes with its conjugate, found afresh.
        s.conjugate = FindRow(s, row, Re(s, row), -Im(s, row));
        if (UsablePartner(s, s.conjugate, row)) {
          RemoveRow(s, row, count);
          if (row < s.conjugate) s.conjugate = s.conjugate - 1;
          RemoveRow(s, s.conjugate, count);
          SetCount(s, count - 2);
        } else {
          RemoveRow(s, row, count);
          SetCount(s, count - 1);
        }
      }
    }
  }
  RedrawLocus();
  if (IsClosed()) return;
  FixedTextCursorCoordinates->setText(QString());
  SetCursorNamed(QStringLiteral("BoxCursor"));
  Globals::pz_captured = false;
}

// ---------------------------------------------------------------------------
// Move
// ---------------------------------------------------------------------------

bool Window2::MoveCaptured(int Y) {
  Resources::Sound3().Play();
  w2::SYNCSOUND();
  const bool pole = Globals::capturedtype == kPole;
  if (pole || Globals::capturedtype == kZero) {
    const Side s = pole ? Poles() : Zeros();
    const double x = Globals::MouseXloc;
    const double y = Globals::MouseYloc;
    const double d = std::abs(static_cast<double>(Y) - Globals::coordy);
    const bool control = plat::KeyState::ControlDown();
    const QString& kind = s.capturedKind;
    // A first-order real item stays on the real axis unless Control is held.
    if (!control && kind == kRealSimple && d > 1) {
      Globals::Alert(this, QStringLiteral("Forbidden operation."),
                     QStringLiteral("First order %1s can not be moved off the real axis.").arg(QLatin1String(s.noun)));
      return false;
    }
    const int row = s.captured;
    if (InList(s, row)) {
      if (kind == kRealSimple) {
        // Moved along the axis it stays real, whatever the snap left in y.
        SetRow(s, row, x, control ? y : 0.0);
      } else if (kind == kRealMultiple) {
        if (Globals::target == QLatin1String("real axis") || d == 0) {
          SetRow(s, row, x, 0.0);
        } else {
          SetRow(s, row, x, y);
          if (UsablePartner(s, s.matching, row)) SetRow(s, s.matching, x, -y);
        }
      } else {
        SetRow(s, row, x, y);
        if (UsablePartner(s, s.conjugate, row)) SetRow(s, s.conjugate, x, -y);
      }
    }
    RedrawLocus();
    if (IsClosed()) return true;
    SetCursorNamed(QStringLiteral("BoxCursor"));
    FixedTextCursorCoordinates->setText(QString());
    Globals::pz_captured = false;
  }
  Globals::matchingpoleindex = 0;
  Globals::matchingzeroindex = 0;
  Globals::conjugatpoleindex = 0;
  Globals::conjugatzeroindex = 0;
  return true;
}

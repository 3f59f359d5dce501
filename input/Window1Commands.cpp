// The input window's File commands: Save Inputs, Load Inputs and Random PZ.
#include <QLabel>
#include <QRadioButton>
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "app/FileTypes.h"
#include "app/Globals.h"
#include "input/InputSet.h"
#include "input/Window1.h"
#include "platform/Convert.h"
#include "platform/NumberText.h"
#include "platform/Services.h"

using plat::Str;
using plat::Val;

// ============================================================================
// Save Inputs
// ============================================================================

bool Window1::_FileSaveInputs_Action() {
  const QString path =
      plat::fileDialogs().getSaveFile(this, QStringLiteral("Input Set 1"), input::InputSetFolder());
  // An empty path, as a cancelled dialog gives, means nothing is written.
  if (path.isEmpty()) return false;
  // The folder is remembered before writing, so it is kept even when the write fails.
  input::RememberInputSetFolder(path);
  QStringList lines;
  // The line order is: both counts, the pole pairs up to the count (at most 20), the zero pairs,
  // the four bounds, the plane, the feedback sign and the delay. Load Inputs reads the lines back
  // in this order. The fields' texts are written as shown, not re-read as numbers.
  lines << NumPoles->text() << NumZeros->text();
  for (int i = 1; i <= 20 && i <= Val(NumPoles->text()); ++i) lines << Pr[i]->text() << Pi[i]->text();
  for (int i = 1; i <= 20 && i <= Val(NumZeros->text()); ++i) lines << Zr[i]->text() << Zi[i]->text();
  lines << BoundaryLeft->text() << BoundaryRight->text() << BoundaryBottom->text() << BoundaryTop->text();
  // Any state other than the s-plane being checked, including neither button checked, is written
  // as "Z"; in the same way, anything but negative feedback is written as "P".
  lines << (ButtonPlaneS->isChecked() ? QStringLiteral("S") : QStringLiteral("Z"));
  lines << (ButtonFeedbackNeg->isChecked() ? QStringLiteral("N") : QStringLiteral("P"));
  lines << DelayTime->text();
  QString reason;
  if (!input::WriteInputSet(path, lines, &reason)) {
    Globals::Alert(this, QStringLiteral("The inputs could not be saved."), reason);
  }
  return false;
}

// ============================================================================
// Load Inputs
// ============================================================================

bool Window1::_FileLoadInputs_Action() {
  // With no registered text file type, the dialog falls back to a filter that matches every name.
  const QString filter = FileTypes::pText ? FileTypes::pText->NameFilter() : QStringLiteral("Text (*)");
  const QString path = plat::fileDialogs().getOpenFile(this, filter, input::InputSetFolder());
  if (path.isEmpty()) return false;
  input::RememberInputSetFolder(path);
  QString message, explanation;
  const std::optional<input::InputSet> set = input::ReadInputSet(path, &message, &explanation);
  // ReadInputSet has checked the whole file first, so on failure the form is left untouched.
  if (!set) {
    Globals::Alert(this, message, explanation);
    return false;
  }
  // The whole file has been checked; now it goes into the fields in order,
  // each through the field's own change handling.
  int next = 0;
  // Past the last line an empty string is returned, so a short set leaves the later fields empty.
  auto line = [&]() -> QString { return next < set->lines.size() ? set->lines[next++] : QString(); };
  NumPoles->setText(line());
  NumZeros->setText(line());
  // The limit is read from the count just written, which CountChanged has already capped at 20.
  for (int i = 1; i <= 20 && i <= Val(NumPoles->text()); ++i) {
    Pr[i]->setText(line());
    Pi[i]->setText(line());
  }
  for (int i = 1; i <= 20 && i <= Val(NumZeros->text()); ++i) {
    Zr[i]->setText(line());
    Zi[i]->setText(line());
  }
  BoundaryLeft->setText(line());
  BoundaryRight->setText(line());
  BoundaryBottom->setText(line());
  BoundaryTop->setText(line());
  // Any line other than "S" selects the z-plane, and any line other than "N" selects positive
  // feedback.
  if (line() == QLatin1String("S")) ButtonPlaneS->setChecked(true);
  else ButtonPlaneZ->setChecked(true);
  if (line() == QLatin1String("N")) ButtonFeedbackNeg->setChecked(true);
  else ButtonFeedbackPos->setChecked(true);
  DelayTime->setText(line());
  return false;
}

// ============================================================================
// Random PZ
// ============================================================================

namespace {

// std::round rounds halves away from zero.
double Nearest(double x) { return std::round(x); }

QString IntText(std::int64_t v) { return QString::number(v); }

// A drawn grid value as text. A draw that rounds to zero gives a negative
// zero (-5 * 0, or the rounding of a small negative number), which would show
// as "-0"; adding +0 makes it a plain "0".
QString GridText(double v) { return Str(v + 0.0); }

// Fills rows first..count of one table with conjugate pairs and single real
// values, then makes the last row real when its partner fell outside.
void ComplexRows(int first, int count, input::ControlArray<InputField>& re,
                 input::ControlArray<InputField>& im) {
  int i = first;
  while (i <= count && i <= 20) {
    // For a draw r, the real part is -5·round(20r): r = 0.37 gives -35. The imaginary part is
    // 5·round(40(r - 0.5)): r = 0.8 gives 60.
    re[i]->setText(GridText(-5 * Nearest(20 * plat::Rnd())));
    im[i]->setText(GridText(5 * Nearest(40 * (plat::Rnd() - 0.5))));
    const double v = Val(im[i]->text());
    if (v != 0) {
      // Row 20 has no partner row. Below it, the partner gets the negated text, "-60" for 60, or
      // "45" for -45, and i then steps over it.
      if (i < 20) {
        re[i + 1]->setText(re[i]->text());
        im[i + 1]->setText(v > 0 ? QStringLiteral("-") + im[i]->text() : Str(std::fabs(v)));
      }
      i = i + 1;
    }
    i = i + 1;
  }
  double s = 0;
  for (int row = 1; row <= count && row <= 20; ++row) s += Val(im[row]->text());
  // The partner can land on row count+1: with first = 4 and count = 4, a 60 in row 4 puts -60 in
  // row 5. The sum over rows 1..4 is then 60, so row 4 is made real. The caller clears row 5
  // afterwards.
  if (s != 0 && count >= 1 && count <= 20) im[count]->setText(QStringLiteral("0"));
}

}  // namespace

bool Window1::_FileRandomPZ_Action() {
  // The real and complex shares are each round(10r), and each zero count is drawn up to its
  // matching pole count.
  const auto realPoles = static_cast<std::int32_t>(Nearest(10 * plat::Rnd()));
  const auto complexPoles = static_cast<std::int32_t>(Nearest(10 * plat::Rnd()));
  const auto realZeros = static_cast<std::int32_t>(Nearest(realPoles * plat::Rnd()));
  const auto complexZeros = static_cast<std::int32_t>(Nearest(complexPoles * plat::Rnd()));
  NumPoles->setText(IntText(realPoles + complexPoles));
  NumZeros->setText(IntText(realZeros + complexZeros));
  // The counts are read back from the fields and clamped to 0..20 for the loops below.
  const int poles = std::clamp(plat::ToInt32(Val(NumPoles->text())), 0, 20);
  const int zeros = std::clamp(plat::ToInt32(Val(NumZeros->text())), 0, 20);

  for (int i = 1; i <= realPoles && i <= 20; ++i) {
    Pr[i]->setText(GridText(-5 * Nearest(20 * plat::Rnd())));
    Pi[i]->setText(QStringLiteral("0"));
  }
  // The complex poles fill the rows after the real ones, up to the total count.
  ComplexRows(realPoles + 1, poles, Pr, Pi);
  for (int i = 1; i <= realZeros && i <= 20; ++i) {
    Zr[i]->setText(GridText(-5 * Nearest(20 * plat::Rnd())));
    Zi[i]->setText(QStringLiteral("0"));
  }
  ComplexRows(realZeros + 1, zeros, Zr, Zi);

  // Rows above the counts are emptied, including any partner written just past the count.
  for (int row = poles + 1; row <= 20; ++row) {
    Pr[row]->setText(QString());
    Pi[row]->setText(QString());
  }
  for (int row = zeros + 1; row <= 20; ++row) {
    Zr[row]->setText(QString());
    Zi[row]->setText(QString());
  }

  // The extents start at 0, so the origin is always inside the bounds.
  std::int32_t left = 0, right = 0, bottom = 0, top = 0;
  auto extend = [&](double x, double y) {
    left = static_cast<std::int32_t>(std::min<double>(x, left));
    right = static_cast<std::int32_t>(std::max<double>(x, right));
    bottom = static_cast<std::int32_t>(std::min<double>(y, bottom));
    top = static_cast<std::int32_t>(std::max<double>(y, top));
  };
  for (int row = 1; row <= poles; ++row) extend(Val(Pr[row]->text()), Val(Pi[row]->text()));
  for (int row = 1; row <= zeros; ++row) extend(Val(Zr[row]->text()), Val(Zi[row]->text()));
  // Each extent is widened by 10. Poles at -35 ± 60j and a zero at -100 give the bounds -110, 10,
  // -70 and 70.
  BoundaryLeft->setText(IntText(static_cast<std::int64_t>(left) - 10));
  BoundaryRight->setText(IntText(static_cast<std::int64_t>(right) + 10));
  BoundaryBottom->setText(IntText(static_cast<std::int64_t>(bottom) - 10));
  BoundaryTop->setText(IntText(static_cast<std::int64_t>(top) + 10));

  // The plane, feedback and delay are set to the same defaults that CLEAR uses.
  ButtonPlaneS->setChecked(true);
  ButtonFeedbackNeg->setChecked(true);
  DelayTime->setText(QStringLiteral("0"));
  if (QWidget* f = focusWidget()) f->clearFocus();
  return false;
}

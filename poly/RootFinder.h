// The Polynomial window's root finder, without the window: the state that
// carries one polynomial through the three steps (degree, coefficient texts,
// roots and the working value x) and the steps themselves:
//
//   COMPROOTS  double-precision roots as eigenvalues of the balanced companion
//              matrix (zero leading coefficients dropped, zero low-order
//              coefficients as roots at the origin);
//   LAGUERRE   each root polished on its own by Laguerre's method in
//              Numerant's extended precision, against the full polynomial;
//   SORTCONJ   sorted by real part, near-conjugate neighbours made exact pairs
//              with the positive imaginary part first.
//
// The window owns one RootFinder, fills `deg` and `coeff`, calls the three
// steps in this order, and reads `deg` and `roots(1..deg)` back; RootTexts
// gives the two texts of one root. The unit shows nothing itself: the caution
// goes through the `caution` hook (the window plays Sound5 and shows
// kCautionMessage / kCautionExplanation with "OK"). Failures come back as a
// RootOutcome; nothing is thrown at the caller.
#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <utility>

#include "app/BoundedArray.h"
#include "poly/ExtNumbers.h"

namespace poly {

inline const QString kCautionMessage = QStringLiteral("Caution !");
inline const QString kCautionExplanation =
    QStringLiteral("Excessive iterations in root finding routine. Roots may not be accurate.");

enum class RootStatus {
  Ok,
  Unsolvable,   ///< a coefficient or the companion matrix is not finite, or the
                ///< degree is outside 0..20: nothing was changed
  Unavailable,  ///< the extended-precision library or an entry point is missing
  PluginError,  ///< the extended-precision library raised an exception
};

struct RootOutcome {
  RootStatus status = RootStatus::Ok;
  /// For a failure: a sentence the window can show as the explanation.
  QString detail;
  bool ok() const noexcept { return status == RootStatus::Ok; }
};

class RootFinder {
 public:
  RootFinder();

  /// Degree of the polynomial; 1..20 before COMPROOTS, the number of roots after.
  std::int32_t deg = 0;
  /// coeff(1) is the highest power's text, coeff(deg + 1) the constant term.
  BoundedArray<QString> coeff{21};
  /// roots(1)..roots(deg); index 0 unused.
  BoundedArray<ExtComplex> roots{20};
  /// The root being polished or inserted.
  ExtComplex x;

  /// Called at most once per COMPROOTS, when one eigenvalue needs a 30th step.
  std::function<void()> caution;
  /// Called once per pass of every loop so that the program stays responsive
  /// (plat::Yield, which throttles itself; may be replaced or emptied).
  std::function<void()> yield;

  RootOutcome COMPROOTS();
  RootOutcome LAGUERRE();
  RootOutcome SORTCONJ();

  /// The two texts of roots(i) (see RootTexts), without throwing.
  RootOutcome rootTexts(int i, QString& realText, QString& imagText) const;

 private:
  void pass() const {
    if (yield) yield();
  }
};

/// The two texts of one root: ExtStr split at its first comma, each part read
/// by Val and written by RootPartText. Throws ExtError when the text has no
/// " , " separator or when the plug-in fails.
std::pair<QString, QString> RootTexts(const ExtComplex& root);

/// Splits a root text "real , imaginary" at its first comma (the blank on each
/// side dropped). Throws std::invalid_argument when there is no " , " there.
std::pair<QString, QString> SplitRootText(const QString& text);

/// One part of a root as text: Format "+0.0#####", with "0" for a part that
/// rounds to zero ("-2.0", "+0.333333", "0").
QString RootPartText(double value);

}  // namespace poly

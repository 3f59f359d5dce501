/*
 * Implements the three root-finding steps over RootFinder's members, and turns one root into its
 * two texts. COMPROOTS reads the coefficient texts as doubles, drops leading zeros, splits off
 * roots at the origin, takes the remaining roots from CompanionEigenvalues and stores them all as
 * ExtComplex. LAGUERRE refines each stored root in place through the plug-in arithmetic, and
 * SORTCONJ reorders the roots and makes near-conjugates exact pairs. Each step checks the degree
 * and its inputs first and returns a RootOutcome; any ExtError becomes Unavailable or PluginError
 * through fromExtError. Every loop calls pass(), so the yield hook runs regularly.
 */
#include "poly/RootFinder.h"

#include <array>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "platform/EventPump.h"
#include "platform/NumberText.h"
#include "poly/CompanionRoots.h"

namespace poly {
namespace {

// Matches the bounds of coeff (21 entries) and roots (20).
constexpr int kMaxDegree = 20;

/// Tolerance factor of the convergence test of the polishing.
constexpr double kTolerance = 1e-31;
/// Fractional steps taken every 10th iteration (index 0 unused).
constexpr std::array<double, 9> kFrac = {0.0, 0.5, 0.25, 0.75, 0.13, 0.38, 0.62, 0.88, 1.0};
// On iterations 10, 20, …, 80 the step is scaled by kFrac[iter / 10], e.g. iteration 30 moves by
// 0.75 dx; iteration 80 reads kFrac[8], the last index.
constexpr int kStepsPerFraction = 10;
constexpr int kMaxIterations = 8 * kStepsPerFraction;

/// Threshold below which two neighbours count as conjugates.
constexpr double kPairing = 1e-7;

RootOutcome failure(RootStatus status, const QString& detail) { return {status, detail}; }

// Only "Unavailable" maps to RootStatus::Unavailable; every other class name, including
// NilObjectException, NonFiniteNumber and BadRootText, becomes PluginError naming the class.
RootOutcome fromExtError(const ExtError& e) {
  if (e.className() == QLatin1String("Unavailable"))
    return failure(RootStatus::Unavailable,
                   QStringLiteral("The extended-precision library is not available."));
  return failure(RootStatus::PluginError,
                 QStringLiteral("The extended-precision library reported %1.").arg(e.className()));
}

const QString kNotFinite = QStringLiteral(
    "A coefficient is too large or too small for the root finder. Please check the "
    "coefficients.");

}  // namespace

RootFinder::RootFinder() : yield(&plat::Yield) {}

RootOutcome RootFinder::COMPROOTS() {
  if (deg < 0 || deg > kMaxDegree)
    return failure(RootStatus::Unsolvable, QStringLiteral("The degree must be 1 to 20."));

  // Work on copies: a polynomial refused halfway leaves the state as it was.
  int d = deg;
  // Index 0 is unused; indexes 1..d+1 hold the highest power down to the constant term.
  std::vector<QString> c(static_cast<std::size_t>(d) + 2);
  std::vector<double> v(c.size(), 0.0);
  for (int i = 1; i <= d + 1; ++i) {
    c[i] = coeff(i);
    v[i] = plat::Val(c[i]);
    if (!std::isfinite(v[i])) return failure(RootStatus::Unsolvable, kNotFinite);
  }

  // Drop zero leading coefficients.
  while (d > 0 && v[1] == 0.0) {
    // Shifts left by one to drop a zero leading coefficient, e.g. 0, 2, 3 with d = 2 becomes 2, 3
    // with d = 1.
    for (int i = 1; i <= d; ++i) {
      c[i] = c[i + 1];
      v[i] = v[i + 1];
    }
    // Blanks the vacated slot so that the write-back at the end also clears the old text beyond
    // the new degree.
    c[d + 1].clear();
    v[d + 1] = 0.0;
    --d;
  }

  // Roots at the origin.
  int n = d;
  // Counts trailing zero coefficients, each a root at the origin, e.g. 1, -3, 0, 0 (d = 3) leaves
  // n = 1 and two zero roots.
  for (int i = d + 1; i >= 1 && n > 0; --i) {
    if (v[i] != 0.0) break;
    --n;
  }

  // Reduced coefficients, lowest power first.
  std::vector<double> a(static_cast<std::size_t>(n) + 2, 0.0);
  // Reverses the order: for 1, -3, a[1] = -3 (constant) and a[2] = 1.
  for (int j = 1; j <= n + 1; ++j) a[j] = v[n + 2 - j];

  // Eigenvalues of the companion matrix.
  std::vector<double> re, im;
  EigenHooks hooks;
  hooks.caution = caution;
  // The lambda calls pass(), which reads yield at the time of the call, so a yield member replaced
  // later is still honoured.
  hooks.yield = [this] { pass(); };
  // With n = 0 no eigenvalues are computed; GaveUp is accepted, since the policy has already
  // filled the roots not found, and only NotFinite is refused.
  if (n >= 1 && CompanionEigenvalues(a, re, im, hooks) == EigenStatus::NotFinite)
    return failure(RootStatus::Unsolvable, kNotFinite);
  // The zeros added here make the last d - n entries the roots at the origin.
  re.resize(static_cast<std::size_t>(d) + 1, 0.0);
  im.resize(re.size(), 0.0);

  // Store the roots as extended-precision values.
  std::vector<ExtComplex> found(static_cast<std::size_t>(d) + 1);
  if (d >= 1) {
    if (!ExtAvailable()) return fromExtError(ExtError(QStringLiteral("Unavailable"), {}));
    try {
      const ExtComplex i = ExtComplex::I();
      for (int j = 1; j <= d; ++j) {
        // Built as a double plus unit times a double, through operator+(double, ExtComplex) and
        // operator*(ExtComplex, double).
        found[j] = re[j] + i * im[j];
        pass();
      }
    } catch (const ExtError& e) {
      return fromExtError(e);
    }
  }

  // State is written only after every conversion has succeeded, so a failure at any step leaves
  // deg, coeff and roots unchanged.
  deg = d;
  for (int i = 1; i < static_cast<int>(c.size()); ++i) coeff(i) = c[i];
  for (int j = 1; j <= d; ++j) roots(j) = found[j];
  return {};
}

RootOutcome RootFinder::LAGUERRE() {
  const int m = deg;
  if (m < 0 || m > kMaxDegree)
    return failure(RootStatus::Unsolvable, QStringLiteral("The degree must be 0 to 20."));
  if (m == 0) return {};

  std::vector<double> cv(static_cast<std::size_t>(m) + 1);
  for (int j = 0; j <= m; ++j) {
    // cv[0] is the highest power, read from coeff(1).
    cv[j] = plat::Val(coeff(j + 1));
    if (!std::isfinite(cv[j])) return failure(RootStatus::Unsolvable, kNotFinite);
  }
  for (int k = 1; k <= m; ++k)
    if (roots(k).isNull())
      return failure(RootStatus::Unsolvable, QStringLiteral("There are no starting values."));
  if (!ExtAvailable()) return fromExtError(ExtError(QStringLiteral("Unavailable"), {}));

  try {
    // 1. a(i) is the coefficient of z^i.
    std::vector<ExtComplex> a(static_cast<std::size_t>(m) + 1);
    for (int j = 0; j <= m; ++j) {
      // Reverses so that a[i] is the coefficient of z^i, e.g. for m = 2, cv[0] goes to a[2].
      a[m - j] = ExtComplex::fromDoubles(cv[j], 0.0);
      pass();
    }
    const ExtComplex unit = ExtComplex::I();
    const double dm = static_cast<double>(m);
    // 0 + 0i, formed once: values never change, so every iteration starts d and
    // f from the same one.
    const ExtComplex zero = 0.0 + unit * 0.0;

    // Each root on its own.
    for (int k = 1; k <= m; ++k) {
      x = roots(k);
      for (int iter = 1; iter <= kMaxIterations; ++iter) {
        // The Horner pass evaluates p(x) in b, p'(x) in d and p''(x)/2 in f, while err builds a
        // bound on the rounding error of b.
        ExtComplex b = a[m];
        ExtFloat err = Abs(b);
        ExtComplex d = zero;
        ExtComplex f = zero;
        const ExtFloat abx = Abs(x);
        for (int j = m - 1; j >= 0; --j) {
          f = x * f + d;
          d = x * d + b;
          b = x * b + a[j];
          err = Abs(b) + abx * err;
          pass();
        }
        err = kTolerance * err;
        // Stops when |p(x)| is within 1e-31 times the accumulated bound.
        if (Abs(b).compare(err) <= 0) break;  // p(x) vanishes at this precision

        // g = p'/p and h = g² − p''/p (2f is p''); the step is m over whichever of g ± sq is
        // larger in magnitude.
        const ExtComplex g = d / b;
        const ExtComplex g2 = Sqr(g);
        const ExtComplex h = g2 - (2.0 * f) / b;
        const ExtComplex sq = Pow((dm - 1.0) * (dm * h - g2), 0.5);
        ExtComplex gp = g + sq;
        const ExtComplex gm = g - sq;
        const ExtFloat abp = Abs(gp);
        const ExtFloat abm = Abs(gm);
        // The larger denominator gives the smaller step.
        const bool minusLarger = abp.compare(abm) < 0;
        if (minusLarger) gp = gm;
        const ExtFloat& largest = minusLarger ? abm : abp;

        ExtComplex dx;
        if (largest.compare(0.0) > 0)
          dx = dm / gp;
        else
          dx = Exp(Log(1.0 + abx) + unit * static_cast<double>(iter));

        const ExtComplex x1 = x - dx;
        if (x.compare(x1) == 0) break;  // the step no longer moves x
        // Iterations 10, 20, …, 80 take a fractional step instead of the full x1.
        if (iter % kStepsPerFraction != 0)
          x = x1;
        else
          x = x - kFrac[iter / kStepsPerFraction] * dx;
        pass();
      }
      // After 80 iterations without meeting either test, the last x is stored anyway and no status
      // reports it.
      roots(k) = x;
      pass();
    }
  } catch (const ExtError& e) {
    return fromExtError(e);
  }
  return {};
}

RootOutcome RootFinder::SORTCONJ() {
  const int count = deg;
  if (count < 0 || count > kMaxDegree)
    return failure(RootStatus::Unsolvable, QStringLiteral("The degree must be 0 to 20."));
  if (count < 2) return {};
  for (int k = 1; k <= count; ++k)
    if (roots(k).isNull())
      return failure(RootStatus::Unsolvable, QStringLiteral("There are no roots to sort."));
  if (!ExtAvailable()) return fromExtError(ExtError(QStringLiteral("Unavailable"), {}));

  try {
    // Straight insertion by real part; equal real parts keep their order.
    for (int j = 2; j <= count; ++j) {
      x = roots(j);
      const ExtFloat xr = x.Real();
      int n = j - 1;
      while (n >= 1) {
        // Stops at a real part that is not larger, which keeps roots with equal real parts in
        // their order.
        if (roots(n).Real().compare(xr) <= 0) break;
        roots(n + 1) = roots(n);
        --n;
      }
      roots(n + 1) = x;
      pass();
    }

    // Exact conjugate pairs, the positive imaginary part first.
    const ExtComplex unit = ExtComplex::I();
    int n = 1;
    while (n <= count - 1) {
      // A pair needs imaginary parts that nearly cancel and real parts within 1e-7, e.g. 1+2i
      // beside 1−2i.
      bool pair = Abs(roots(n).Imag() + roots(n + 1).Imag()).compare(kPairing) < 0;
      if (pair) pair = Abs(roots(n).Real() - roots(n + 1).Real()).compare(kPairing) < 0;
      if (pair) {
        const ExtFloat r = roots(n).Real();
        const ExtFloat s = Abs(roots(n).Imag());
        // roots(n+1) is rebuilt from the new roots(n) and not from its own value, so the pair is
        // exactly conjugate; n += 2 keeps a root from joining two pairs.
        roots(n) = r + unit * s;
        roots(n + 1) = roots(n).Real() + unit * (-Abs(roots(n).Imag()));
        n += 2;
      } else {
        n += 1;
      }
      pass();
    }
  } catch (const ExtError& e) {
    return fromExtError(e);
  }
  return {};
}

std::pair<QString, QString> SplitRootText(const QString& text) {
  const qsizetype comma = text.indexOf(QLatin1Char(','));
  // comma < 1 rejects both no comma (-1) and a leading comma; e.g. "1.5 , -2" has its comma at 4
  // and gives "1.5" and "-2".
  if (comma < 1 || comma + 1 >= text.size() || text.at(comma - 1) != QLatin1Char(' ') ||
      text.at(comma + 1) != QLatin1Char(' '))
    throw std::invalid_argument("root text without \" , \" separator: " + text.toStdString());
  return {text.left(comma - 1), text.mid(comma + 2)};
}

QString RootPartText(double value) {
  const QString s = plat::Format(value, QStringLiteral("+0.0#####"));
  // Every zero form that Format can give is shown as "0".
  if (s == QLatin1String("0.0") || s == QLatin1String("+0.0") || s == QLatin1String("-0.0"))
    return QStringLiteral("0");
  return s;
}

RootOutcome RootFinder::rootTexts(int i, QString& realText, QString& imagText) const {
  if (i < 1 || i > deg || i > kMaxDegree || roots(i).isNull())
    return failure(RootStatus::Unsolvable, QStringLiteral("There is no root %1.").arg(i));
  if (!ExtAvailable()) return fromExtError(ExtError(QStringLiteral("Unavailable"), {}));
  try {
    auto texts = RootTexts(roots(i));
    realText = texts.first;
    imagText = texts.second;
  } catch (const ExtError& e) {
    RootOutcome out = fromExtError(e);
    // For BadRootText the detail becomes the full text of the error, which includes the root's own
    // string.
    if (e.className() == QLatin1String("BadRootText")) out.detail = QString::fromUtf8(e.what());
    return out;
  }
  return {};
}

std::pair<QString, QString> RootTexts(const ExtComplex& root) {
  const QString s = ExtStr(root);
  std::pair<QString, QString> parts;
  try {
    parts = SplitRootText(s);
  } catch (const std::invalid_argument&) {
    // Turns the parse failure into ExtError so that rootTexts needs only one catch.
    throw ExtError(QStringLiteral("BadRootText"),
                   QStringLiteral("The root's text \"%1\" has no \" , \" separator.").arg(s));
  }
  // Each part passes through a double, so the text holds only the digits that the "+0.0#####"
  // format keeps.
  return {RootPartText(plat::Val(parts.first)), RootPartText(plat::Val(parts.second))};
}

}  // namespace poly

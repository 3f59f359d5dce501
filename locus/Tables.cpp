// The pole and zero tables: removal of exactly coincident pole-zero pairs,
// the kinds of poles and zeros, multiplicities and ranks.
#include <algorithm>

#include "app/Globals.h"
#include "app/ViewState.h"
#include "locus/Engine.h"
#include "platform/Convert.h"

namespace w2 {

namespace {

// Kind texts of rows 1..count of the pairs in columns (cr, ci) of the record.
void Classify(int count, int cr, int ci, BoundedArray<QString>& kinds) {
  auto& inp = Globals::inp;
  for (int i = 1; i <= count; ++i) {
    const bool real = inp(i, ci) == 0;  // -0 counts as real
    const QString multiple = real ? QStringLiteral("realmultiple") : QStringLiteral("complexmultiple");
    const QString simple = real ? QStringLiteral("realsimple") : QStringLiteral("complexsimple");
    kinds(i) = simple;
    // A row is multiple when any other row holds the identical pair. Poles (-1,0),(-1,0),(-2,0)
    // give realmultiple, realmultiple, realsimple.
    for (int j = 1; j <= count; ++j) {
      if (j != i && inp(j, cr) == inp(i, cr) && inp(j, ci) == inp(i, ci)) {
        kinds(i) = multiple;
        break;
      }
    }
  }
}

}  // namespace

// Cancels exactly equal pole-zero pairs in inp (poles in columns 0-1, zeros in 2-3), writes the
// reduced counts back into row 0, then copies zeros into a and poles into b and tags each row's
// kind.
void GETPZ() {
  auto& inp = Globals::inp;
  Globals::m = Globals::CountCell(1);
  Globals::n = Globals::CountCell(0);

  if (Globals::m > 0 && Globals::n > 0) {
    bool removed = true;
    // Each removal shifts both lists, so the scan restarts until a full pass finds no pair.
    // Example: poles (-1,0),(-2,0) and zero (-1,0) leave pole (-2,0), no zero, and add 1 to
    // pzcancellationcounter.
    while (removed) {
      removed = false;
      for (int i = 1; i <= Globals::CountCell(0) && !removed; ++i) {
        for (int j = 1; j <= Globals::CountCell(1); ++j) {
          if (inp(i, 0) == inp(j, 2) && inp(i, 1) == inp(j, 3)) {
            const int np = Globals::CountCell(0);
            for (int k = i; k <= np - 1; ++k) {
              inp(k, 0) = inp(k + 1, 0);
              inp(k, 1) = inp(k + 1, 1);
            }
            const int nz = Globals::CountCell(1);
            for (int k = j; k <= nz - 1; ++k) {
              inp(k, 2) = inp(k + 1, 2);
              inp(k, 3) = inp(k + 1, 3);
            }
            inp(0, 0) = np - 1;
            inp(0, 1) = nz - 1;
            Globals::pzcancellationcounter = Globals::pzcancellationcounter + 1;
            removed = true;  // restart the scan from pole 1 and zero 1
            break;
          }
        }
      }
    }
  }

  // Read again, since cancellation may have lowered both counts.
  Globals::m = Globals::CountCell(1);
  Globals::n = Globals::CountCell(0);
  for (int i = 1; i <= Globals::m; ++i) {
    Globals::a(i, 1) = inp(i, 2);
    Globals::a(i, 2) = inp(i, 3);
  }
  for (int i = 1; i <= Globals::n; ++i) {
    Globals::b(i, 1) = inp(i, 0);
    Globals::b(i, 2) = inp(i, 1);
  }
  Classify(Globals::m, 2, 3, Globals::zerotype);
  Classify(Globals::n, 0, 1, Globals::poletype);
}

// cp and cz give each pole or zero the number of entries at its exact point, itself included; dp
// numbers the copies of a repeated pole 1, 2, 3 in row order, which STARTANGLE_POLE turns into c
// separate start directions.
void ORDERLEVEL() {
  auto& cp = Globals::cp;
  auto& dp = Globals::dp;
  auto& cz = Globals::cz;
  auto& a = Globals::a;
  auto& b = Globals::b;
  const int n = Globals::n;
  const int m = Globals::m;
  // All 20 slots are reset whatever n and m are, so stale multiplicities never survive.
  for (int i = 1; i <= 20; ++i) {
    cp(i) = 1;
    cz(i) = 1;
    dp(i) = 1;
  }
  if (n > 1) {
    for (int i = 1; i <= n; ++i)
      for (int j = 1; j <= n; ++j)
        if (j != i && b(i, 1) - b(j, 1) == 0 && b(i, 2) - b(j, 2) == 0) cp(i) = cp(i) + 1;
  }
  if (m > 1) {
    for (int i = 1; i <= m; ++i)
      for (int j = 1; j <= m; ++j)
        if (j != i && a(i, 1) - a(j, 1) == 0 && a(i, 2) - a(j, 2) == 0) cz(i) = cz(i) + 1;
  }
  if (n > 1) {
    for (int i = 1; i <= n - 1; ++i) {
      int c = 0;
      for (int j = i + 1; j <= n; ++j) {
        // dp(j) == 1 keeps a copy numbered under an earlier i from being renumbered. Three poles
        // at -1 give dp = 1, 2, 3 and cp = 3 each.
        if (b(j, 1) - b(i, 1) == 0 && b(j, 2) - b(i, 2) == 0 && dp(j) == 1) {
          c = c + 1;
          dp(j) = c + 1;
        }
      }
    }
  }
}

}  // namespace w2

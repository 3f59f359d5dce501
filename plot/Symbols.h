// Pole crosses and zero rings on the locus plane.
#pragma once

namespace w2 {

/// A blue cross (pen two pixels high) on every pole of Globals::b rows 1..n
/// that lies inside the plotted rectangle, bounds included, on the locus
/// targets. Leaves the pen one pixel high; with no poles it touches nothing.
void PSYMBOLS();

/// A blue disc with an ivory centre on every zero of Globals::a rows 1..m
/// inside the plotted rectangle, on the locus targets.
void ZSYMBOLS();

/// The same two steps drawing into the two pictures only.
void PSYMBOLSINVIS();
void ZSYMBOLSINVIS();

}  // namespace w2

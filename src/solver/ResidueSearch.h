#pragma once

// An exact search under a saw cut whose time grows with the room one piece takes, not with the
// bar. With a cut of width w let a piece of length l take a = l + w of the room, the room being
// the bar plus one cut. Take a base row b whose count no quantity caps: given the counts of the
// other rows, the best vector cuts as many base pieces as still fit. If Y is the room that the
// other pieces take and K = sum of c(i) * (l(b) - l(i)) over them, the remainder of that vector is
//   rho + w * (n - 1),  rho = (room - Y) mod a(b),  n = pieces = (room - rho + K) / a(b),
// so among the other counts whose Y leaves the same residue modulo a(b) the least K wins. A table
// of the least K for every residue (bounded counts, built row by row as sliding minima around the
// cycles of the residues) then gives the least remainder by one pass over the residues. Rows
// before the base, which quantities cap, are counted down as in the enumeration; the first vector
// in enumeration order among those of the least remainder is kept.
//
// The table is certain of a residue when its vector of the least K also fits the bar; when a
// residue it is not certain of could do as well as the best found, the search gives up.

#include <cstdint>
#include <optional>

#include "solver/PatternEnumeration.h"
#include "solver/WholeRanges.h"

namespace tresvane::patterns {

// The vector the enumeration keeps for `r` (saw cut positive, neighbouring rows of one length
// already merged), or nullopt when no base row suits, a residue stays uncertain, or more than
// `work_budget` prefix counts and residues would be visited. The tables of the last searches are
// kept per thread and served again for the same rows (see the threading rule of
// PatternEnumeration.h).
std::optional<KeptVector> SearchByResidues(const WholeRanges& r, std::int64_t work_budget);

}  // namespace tresvane::patterns

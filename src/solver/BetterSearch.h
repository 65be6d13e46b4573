#pragma once

// The Advanced search: solves the problem silently once for every order of the standard lengths
// and remembers the cheapest (or, under Method B without every price, the least wasteful).

namespace tresvane {

void SearchBetterOrder();
// Solves the current order silently; false when the solve did not finish (CutRemainingPieces).
bool SolveCurrentOrder();
void SaveStandardOrder();

}  // namespace tresvane

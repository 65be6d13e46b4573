#pragma once

// The heart of the optimizer: in each step every standard length gets its best cutting pattern
// against the pieces still needed, one is chosen by the method's criterion, and as many bars as
// the remaining quantities allow are cut with it.

#include <cstdint>
#include <functional>

#include "model/State.h"

namespace tresvane {

// Best pattern of one slot: the least offcut, ties to more pieces of the longest cutting length.
// With a saw cut (State.SawCut) the pieces and the cuts between them must fit the bar, and the
// offcut is what of the bar is not in pieces, the cuts included.
// Writes BestPatterns(row), WasteRanking(row) and, under Method A, CostRanking(row); leaves length,
// price and the cutting lengths of rows 1..CuttingCount normalised to hundredths.
void FindBestPattern(float& length, float& price,
                     RowTable<CuttingLength, MaxCuttingLengths>& cutting, std::uint8_t row);

// Evaluates the six slots of WorkStandards, ranks them and fills Selection.
void ChooseNextPattern();

// Adds Selection to the totals of the method in use and takes the cut pieces off the quantities.
void ApplySelection();

// True when the last ChooseNextPattern found a slot with a pattern (always, inside the limits of
// entry validation). A solve loop stops when it is false, so no input can make it run forever.
bool SelectionHasPattern();

// The steps of every solve, the basic pass's and each order's of the Advanced search: patterns are
// chosen and applied until no piece remains, and after_step (when given) runs after each applied
// step. Returns false when a step found no pattern, which entry validation rules out and which
// only inputs beyond its limits could reach; the solve is then unfinished.
bool CutRemainingPieces(const std::function<void()>& after_step = nullptr);

}  // namespace tresvane

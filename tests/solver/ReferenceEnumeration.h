#pragma once

// The pattern search written as the plain enumeration: four nested count loops, row 1 outermost,
// every count from its upper bound down to its lower bound, every vector visited. Only for small
// problems; the tests hold the real search against it.

#include <cstdint>
#include <ostream>

#include "model/State.h"
#include "solver/PatternEnumeration.h"

namespace tresvane::testing {

// FindBestPattern by visiting every count vector, with the same contract.
void ReferenceFindBestPattern(float& length, float& price,
                              RowTable<CuttingLength, MaxCuttingLengths>& cutting,
                              std::uint8_t row);

// ChooseNextPattern over ReferenceFindBestPattern, ranking by the values 99998 and 99999 for
// slots without a pattern: right while every real offcut and cost rate stays below them.
void ReferenceChooseNextPattern();

// The vector that the enumeration keeps for the given ranges.
patterns::KeptVector ReferenceKeptVector(const patterns::CountRanges& ranges);

}  // namespace tresvane::testing

namespace tresvane::patterns {

std::ostream& operator<<(std::ostream& out, const CountRanges& r);
std::ostream& operator<<(std::ostream& out, const KeptVector& k);

}  // namespace tresvane::patterns

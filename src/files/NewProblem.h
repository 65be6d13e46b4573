#pragma once

namespace tresvane {

// Handler of cmdNew: empties every entry and result field and zeroes the problem tables.
void ClearProblem();

}  // namespace tresvane

#pragma once

namespace tresvane {

// The handler of cmdFind: one solve pass, or with "Advanced" the basic pass, the search and the
// pass that writes the solution announced in the status line.
void FindSolution();

}  // namespace tresvane

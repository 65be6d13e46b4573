#pragma once

namespace tresvane {

// One complete solve pass: the reference note, validation, preparation, the steps with the live
// display, and the report "last.sol".
void SolveProblem();

}  // namespace tresvane

#pragma once

namespace tresvane {

// One complete solve pass: the reference note, validation, preparation, the steps with the live
// display, and the report "last.sol".
void SolveProblem();

// True when the last pass wrote a complete "last.sol". False after rejected entries, a file that
// could not be written (its message is in the status line) or a step that found no pattern.
bool LastPassWroteReport();

}  // namespace tresvane

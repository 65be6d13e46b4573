#pragma once

// The lines of the report as a solve pass writes them: held in State.Pass with the standard row
// of each step, and written into the report's first part file "tiny1.sol" when the pass closes it.

namespace tresvane {

// Creates "tiny1.sol" empty, replacing an earlier one, and starts the pass's lines; false when it
// cannot be created (the failure is noted, ReportFiles.h), and then no line is kept.
bool OpenReportFile();
// Writes the lines into "tiny1.sol"; false when they could not be written (noted as above).
bool CloseReportFile();

// The six heading lines; also sets TotalPieces.
void WriteReportHeader();
// One line for the step just applied.
void WriteCuttingLine();
// The closing lines, and the reference note when it is on.
void WriteReportFooter();

}  // namespace tresvane

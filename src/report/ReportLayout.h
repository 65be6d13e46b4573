#pragma once

// The lines of the report, written into the report's first part file "tiny1.sol" while a solve
// pass runs.

namespace tresvane {

// Creates "tiny1.sol", replacing an earlier one; false when it cannot be created.
bool OpenReportFile();
// Closes it; false when any line could not be written (the failure is also noted, ReportFiles.h).
bool CloseReportFile();

// The six heading lines; also sets TotalPieces.
void WriteReportHeader();
// One line for the step just applied.
void WriteCuttingLine();
// The closing lines, and the reference note when it is on.
void WriteReportFooter();

}  // namespace tresvane

#pragma once

// Turns the lines of "tiny1.sol" into the final report "last.sol" in four passes over the lines
// held in State.Pass, each writing its part files from there. Each pass does nothing once a file
// has failed (see ReportFiles.h); the previous "last.sol" is replaced only by a complete new one.

namespace tresvane {

void CompactReportColumns();  // "tiny1.sol" -> "tiny2.sol": piece columns no line uses go
void SplitReport();           // -> "thead.sol", "tiny3.sol", "tfoot.sol"
void GroupCuttingLines();     // -> "tiny4.sol": lines grouped by standard row, longest first
void JoinReport();            // -> "last.sol"; the six part files are deleted

}  // namespace tresvane

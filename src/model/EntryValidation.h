#pragma once

// Turns the typed texts of the entry fields into the problem tables and decides whether a solve
// may go on. Bad standard rows are emptied silently; the first bad cutting row stops the solve.

namespace tresvane {

// Reads txtSL/txtSP of rows 1..6 and txtL/txtN of rows 1..MaxCuttingLengths, normalises the
// fields, loads StandardLengths and CuttingLengths, and on the first unacceptable cutting row sets
// EntryRejected, shows " Unacceptable Entry !." and moves the focus to that row's length field.
void ValidateEntries();

// Sets CutTooLong and shows " This length exceeds the longest standard length !." for the first
// cutting length that no standard length can supply.
void CheckCutLengths();

}  // namespace tresvane

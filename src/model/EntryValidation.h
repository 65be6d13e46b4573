#pragma once

// Turns the typed texts of the entry fields into the problem tables and decides whether a solve
// may go on. Bad standard rows are emptied silently; the first bad cutting row stops the solve.

#include <string_view>

namespace tresvane {

// A length or price as typed into an entry field: ReadNumber's leading number ("12abc" is 12,
// "1e2" is 100, a text without a number is 0), rounded to hundredths with halves to even, as a
// float. Every typed length goes through here, so each field takes a text the same way.
float ReadTypedHundredths(std::string_view text);

// Reads txtSL/txtSP of rows 1..6 and txtL/txtN of rows 1..MaxCuttingLengths, normalises the
// fields, loads StandardLengths and CuttingLengths, and on the first unacceptable cutting row sets
// EntryRejected, shows " Unacceptable Entry !." and moves the focus to that row's length field.
void ValidateEntries();

// Sets CutTooLong and shows " This length exceeds the longest standard length !." for the first
// cutting length that no standard length can supply.
void CheckCutLengths();

}  // namespace tresvane

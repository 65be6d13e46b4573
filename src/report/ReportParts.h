#pragma once

// Shared by the report's writers and its assembly passes: reading and writing the part files, and
// the standard row that each cutting line belongs to.

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace tresvane {

// In the order the assembly deletes them.
inline constexpr std::array<std::string_view, 6> PartFileNames = {
    "tiny1.sol", "tiny2.sol", "tiny3.sol", "tiny4.sol", "thead.sol", "tfoot.sol"};

// Both note the file as the pass's failure (ReportFiles.h) and return false when it fails.
bool ReadPartFile(std::string_view name, std::vector<std::string>& lines);
bool WritePartFile(std::string_view name, const std::vector<std::string>& lines);

// The standard row of every cutting line written since the heading, in step order. The rows travel
// beside the part files, not in their text: two rows of equal length print the same, and a line
// must land in its own row's group.
void ClearStepRows();
void NoteStepRow(int row);
const std::vector<int>& StepRows();

}  // namespace tresvane

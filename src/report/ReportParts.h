#pragma once

// Shared by the report's writers and its assembly passes: the part files, which are scratch
// files written from the lines the pass holds in memory (State.Pass) and never read back.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "model/State.h"

namespace tresvane {

// In the order the assembly deletes them.
inline constexpr std::array<std::string_view, 6> PartFileNames = {
    "tiny1.sol", "tiny2.sol", "tiny3.sol", "tiny4.sol", "thead.sol", "tfoot.sol"};

// Notes the file as the pass's failure (ReportFiles.h) and returns false when it fails.
bool WritePartFile(std::string_view name, const std::vector<std::string>& lines);

// The texts of the entries, in their order.
std::vector<std::string> TextsOf(const std::vector<ReportEntry>& entries);

}  // namespace tresvane

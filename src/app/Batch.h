#pragma once

// The command-line solver: loads a problem file, runs Find Solution as a click would, writes
// "last.sol" in the current working directory and prints the outcome.

#include <iosfwd>
#include <string>
#include <vector>

namespace tresvane {

inline constexpr int BatchReportWritten = 0;
inline constexpr int BatchEntriesRejected = 1;
inline constexpr int BatchUsageOrUnreadable = 2;
inline constexpr int BatchReportNotWritten = 3;

// args are the command-line arguments after the program name.
int RunBatch(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace tresvane

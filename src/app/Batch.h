#pragma once

// The command-line solver: loads a problem file, runs Find Solution as a click would, writes
// "last.sol" in the current working directory and prints the outcome; or solves a job file
// (app/BatchJob.h). Returns one of the exit statuses below.

#include <iosfwd>
#include <string>
#include <vector>

namespace tresvane {

inline constexpr int BatchReportWritten = 0;
inline constexpr int BatchEntriesRejected = 1;
inline constexpr int BatchUsageOrUnreadable = 2;
inline constexpr int BatchReportNotWritten = 3;
inline constexpr int BatchHelpShown = 0;  // --help: nothing solved, nothing wrong
// A job whose stock cannot cut every piece: the plan of what it can cut is printed and written.
inline constexpr int BatchStockShort = 1;
// Something the run could not go on from (memory ran out, the linear solver failed): told in one
// line with its cause (app/BatchFailure.h).
inline constexpr int BatchFailed = 4;

// args are the command-line arguments after the program name.
int RunBatch(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace tresvane

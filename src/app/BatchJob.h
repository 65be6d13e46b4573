#pragma once

// The command-line solver on a job file: reads the job (JSON or its spreadsheet form), applies
// the options given for this run, solves it within the time limit, prints the plan's figures and
// writes the job with its result as JSON and the plan as a PDF where asked.

#include <filesystem>
#include <iosfwd>
#include <string>

#include "app/BatchArguments.h"
#include "app/BatchJobSolve.h"

namespace tresvane {

// A job file is told from a problem file by its name and, for a CSV, by its first line: a .json
// file is a job; a .csv file is one when its first row is the header kind,name,length,quantity,
// price (any case, blanks around the names, a byte-order mark before it); any other file is a
// problem file. A file that cannot be read is not a job: the problem files' reading names it.
bool IsJobFile(const std::filesystem::path& file);

// The first option given that means something only to the main window's problem ("--advanced",
// "--reference", "--optimum"), which a job refuses; empty when there is none.
std::string ProblemOnlyOption(const BatchOptions& options);

// The options must not hold a ProblemOnlyOption. Returns the exit status of Batch.h: 1 also when
// the stock is short, after the outputs are written; BatchFailed, with nothing written, when the
// search fails. `search` is the one the solve runs.
int RunJobBatch(const BatchOptions& options, std::ostream& out, std::ostream& err,
                const JobSearch& search = SearchJobForBatch);

}  // namespace tresvane

#pragma once

// The command-line solver on a job file: reads the job (JSON or its spreadsheet form), a plain job
// or one of several materials, applies the options given for this run to the job and to every
// material, solves the materials side by side within the time limit, prints the plan's figures
// (a section per material and the totals of all) and writes the outputs asked for: the job with
// its result as JSON, the plan as a PDF, the cut list, the labels and the shopping list, each of
// every material.

#include <filesystem>
#include <iosfwd>
#include <string>

#include "app/BatchArguments.h"
#include "app/BatchJobSolve.h"

namespace tresvane {

// A job file is told from a problem file by its name and, for a CSV, by its first line: a .json
// file is a job; a .csv file is one when its first row names a job sheet's columns
// (files/JobSpreadsheet.h: kind,name,length,quantity,price, with or without a leading material
// column); any other file is a problem file. A file that cannot be read is not a job: the
// problem files' reading names it.
bool IsJobFile(const std::filesystem::path& file);

// The first option given that means something only to the main window's problem ("--advanced",
// "--reference", "--optimum"), which a job refuses; empty when there is none.
std::string ProblemOnlyOption(const BatchOptions& options);

// The options must not hold a ProblemOnlyOption. Returns the exit status of Batch.h: 1 also when
// the stock of any material is short, after the outputs are written; BatchFailed, with nothing
// written, when the search of any material fails. `search` is the one each material's solve runs.
int RunJobBatch(const BatchOptions& options, std::ostream& out, std::ostream& err,
                const JobSearch& search = SearchJobForBatch);

}  // namespace tresvane

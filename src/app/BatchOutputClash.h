#pragma once

// Outputs of one run of the command-line solver that would land in one file: two outputs, or an
// output and the file the run reads (or, for a problem file, its report and its settings). Such a
// run is refused before anything is written, so that no output overwrites another or the input.

#include <string>

#include "app/BatchArguments.h"

namespace tresvane {

// Why the files the options name cannot all be written, or empty when each output has a file of
// its own. Two names are one file when they lead to one place once "./", ".." and symbolic links
// are followed, or, for files that exist, when they are one file on the disk (a hard link).
// `problem_file`: the run also writes last.sol and may write tv3.cnf in the working folder.
std::string OutputClash(const BatchOptions& options, bool problem_file);

}  // namespace tresvane

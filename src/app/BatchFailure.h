#pragma once

// The command-line solver's barrier: what escapes the solve or the program (memory running out,
// an error of the linear solver, any other exception) is told in one line with its cause and
// ends the run with its own exit status, instead of ending the program.

#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

namespace tresvane {

// The cause of the exception being handled, in a few words: "out of memory", "the linear solver
// failed: <its message> (<class>::<method>)", the text of any other std::exception, or "an
// unknown error". Call it only inside a catch block.
std::string CauseOfCurrentException();

// Runs `run` and returns its status. Whatever escapes it is told on `err` as "tresvane-batch:
// <what> failed: <cause>" and gives BatchFailed (Batch.h).
int RunBehindBarrier(std::string_view what, const std::function<int()>& run, std::ostream& err);

}  // namespace tresvane

#pragma once

// tresvane-rack: the rack of pieces on hand from the command line (files/RackStore.h chooses and
// opens it).

#include <iosfwd>
#include <string>
#include <vector>

namespace tresvane {

// The exit statuses: done; refused by the rack's content (an id not on it, a booking undone
// before), with nothing changed; a usage error or an input file that cannot be read; the rack
// cannot be opened or written.
inline constexpr int RackDone = 0;
inline constexpr int RackRefused = 1;
inline constexpr int RackUsageOrUnreadable = 2;
inline constexpr int RackUnavailable = 3;

// Runs the command of the arguments after the program name; what it prints goes to `out`, why
// it failed to `err` as "tresvane-rack: <why>".
int RunRack(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace tresvane

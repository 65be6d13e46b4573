#pragma once

// How the command-line solver tells an output it could not write: the file as it was named and
// why, in words a user can act on ("there is no folder nodir", "its name is longer than 255
// bytes"), with control characters escaped as everything it prints.

#include <filesystem>
#include <iosfwd>
#include <string>

#include "model/FileAccess.h"

namespace tresvane {

// Why the write of the file failed: the outcome's own reason, else what its error number and the
// name tell; empty when neither says anything.
std::string WriteFailureReason(const std::filesystem::path& file, const FileOutcome& outcome);

// True when the file was written; else tells "tresvane-batch: Cannot write <file>: <why> !." on
// `err`.
bool Written(const FileOutcome& outcome, const std::string& file, std::ostream& err);

}  // namespace tresvane

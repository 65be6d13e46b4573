#pragma once

// How a kept file is written (see FileAccess.h), so that a failure never leaves half a file and
// two programs writing in one folder never spoil each other's writes.
//
// The new content goes into a file with no name (O_TMPFILE) that gets one only when it is
// complete: straight under the file's name when none stands there, else under a temporary name
// that is at once renamed over the file. Where the file system has no unnamed files, it is
// written under a temporary name "name.tmp<process id>-<number>" and renamed. Either way the
// name shows the old file or the whole new one, never a part.
//
// - The new file keeps the old one's owner and group where the system allows it, and its
//   permission bits (0777: not the set-id and sticky bits).
// - A read-only file is not replaced: "it is read-only" (also for the superuser, who could).
// - A file with other hard links is rewritten in place, so that every name keeps showing it;
//   its space is taken before its old content is touched, so that a full disk leaves it whole.
// - A temporary that a killed run left is removed when a file of its name is next written, but
//   only when the process its name gives runs no more and it is older than StaleTemporaryAge: a
//   live program's temporary is never taken away from it.

#include <chrono>
#include <filesystem>
#include <string_view>

#include "model/FileAccess.h"

namespace tresvane {

inline constexpr std::chrono::seconds StaleTemporaryAge{60};

enum class TemporaryFile {
  Unnamed,  // O_TMPFILE where the file system has it, else a named one
  Named,    // always a named temporary, as on a file system without unnamed files
};

FileOutcome WriteKeptFile(const std::filesystem::path& file, std::string_view bytes,
                          TemporaryFile temporary = TemporaryFile::Unnamed);

// Removes the temporaries of the file that are stale by the rule above.
void RemoveStaleTemporaries(const std::filesystem::path& file);

}  // namespace tresvane

#pragma once

// The one way the program opens a file, for reading or writing. Only a regular file is read or
// written: whatever else stands under the name (a folder, a named pipe, a device, and for a
// scratch file a symbolic link) is refused before anything could block or write elsewhere, and
// the refusal says why. Nothing outside the file's own name is ever written or deleted.
//
// Two kinds of file are written:
// - A kept file (last.sol, last.pro, a saved problem, tv3.cnf, the documentation files) is
//   replaced only by a complete new one, so a failure never leaves half a file and two programs
//   writing it at once never fail each other; a symbolic link under the name keeps pointing
//   where it pointed and its target is replaced; a file with other hard links is rewritten in
//   place instead, so that every name keeps showing it (KeptFiles.h tells how, and what of the
//   old file is kept).
// - A scratch file (the report's part files, the page files) is rewritten in place, without a
//   temporary name and without a sync: a pass deletes it again or the next one rewrites it.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace tresvane {

// The result of a read or a write. When it failed, `reason` tells the user why in a few words
// ("it is a folder", "it is not a regular file", "it is read-only"; for a write also "no
// permission", "the disk is full", "the disk is read-only"), or is empty when the system gave
// no reason worth showing (no such file, a failing disk); `error` then still holds the system's
// error number, for a caller that says more (the command-line solver names the missing folder).
struct FileOutcome {
  bool ok = false;
  std::string reason;
  int error = 0;  // the system's error number of the call that failed, where one did
  explicit operator bool() const { return ok; }
};

enum class FileKind { Kept, Scratch };

// Reads at most max_bytes + 1 bytes, so a caller can tell a file larger than it wants.
FileOutcome ReadFileBytes(const std::filesystem::path& file, std::string& bytes,
                          std::size_t max_bytes = std::string::npos - 1);

// Writes the bytes as the whole new content of the file.
FileOutcome WriteFileBytes(const std::filesystem::path& file, std::string_view bytes,
                           FileKind kind);

// Deletes the file when a regular file stands under the name; true when none is left there.
// A folder, a link or a pipe under the name is left alone (and gives false).
bool RemoveRegularFile(const std::filesystem::path& file);

}  // namespace tresvane

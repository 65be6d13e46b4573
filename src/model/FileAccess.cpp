/*
 * Reads and writes whole regular files through raw system calls. Reading and scratch writing test
 * the type under the name, open it, then test the opened descriptor again, because the name can
 * come to mean something else in between. Kept files are handed to WriteKeptFile, and results
 * travel back as a FileOutcome.
 */
#include "model/FileAccess.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "model/FileCalls.h"
#include "model/KeptFiles.h"

namespace tresvane {

namespace {

namespace fs = std::filesystem;
using file_calls::Descriptor;
using file_calls::Done;
using file_calls::Failed;
using file_calls::FailedWithError;
using file_calls::ReasonForType;

// A failed lstat is not an error here: a file that does not exist yet is created by the open,
// which also reports a real obstacle.
FileOutcome WriteScratch(const fs::path& file, std::string_view bytes) {
  struct stat info {};
  if (::lstat(file.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
    return Failed(ReasonForType(info.st_mode));
  }
  // No link is followed and a pipe that appeared since cannot make the open wait.
  Descriptor fd(::open(file.c_str(),
                       O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666));
  if (!fd.valid() && errno == ELOOP) return Failed("it is a symbolic link");
  if (!fd.valid()) return FailedWithError(errno);
  if (::fstat(fd.get(), &info) != 0) return Failed();
  if (!S_ISREG(info.st_mode)) return Failed(ReasonForType(info.st_mode));
  int error = file_calls::WriteAll(fd.get(), bytes);
  // Closing can report a late write failure, so it counts, but never replaces an earlier error.
  const int closed = fd.Close();
  if (error == 0) error = closed;
  if (error == 0) return Done();
  // What was begun under the name is ours and incomplete: it goes.
  ::unlink(file.c_str());
  return FailedWithError(error);
}

}  // namespace

FileOutcome ReadFileBytes(const fs::path& file, std::string& bytes, std::size_t max_bytes) {
  bytes.clear();
  // Looked at before the open, so that no device is opened; checked again on what was opened.
  struct stat info {};
  if (::stat(file.c_str(), &info) != 0) return Failed();
  if (!S_ISREG(info.st_mode)) return Failed(ReasonForType(info.st_mode));
  Descriptor fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (!fd.valid() || ::fstat(fd.get(), &info) != 0) return Failed();
  if (!S_ISREG(info.st_mode)) return Failed(ReasonForType(info.st_mode));

  // With max_bytes 10 the limit is 11, and 11 bytes returned mean the file is larger. The default
  // is npos - 1 because adding 1 to npos would wrap to 0 and nothing would be read.
  const std::size_t limit = max_bytes + 1;
  char buffer[1 << 16];
  while (bytes.size() < limit) {
    const std::size_t wanted = std::min(sizeof buffer, limit - bytes.size());
    const ssize_t got = ::read(fd.get(), buffer, wanted);
    if (got < 0 && errno == EINTR) continue;
    // The bytes read before the failure stay in `bytes`.
    if (got < 0) return Failed();
    if (got == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  return Done();
}

FileOutcome WriteFileBytes(const fs::path& file, std::string_view bytes, FileKind kind) {
  return kind == FileKind::Kept ? WriteKeptFile(file, bytes) : WriteScratch(file, bytes);
}

bool RemoveRegularFile(const fs::path& file) {
  struct stat info {};
  if (::lstat(file.c_str(), &info) != 0) return errno == ENOENT;
  if (!S_ISREG(info.st_mode)) return false;
  // ENOENT here means the file went away after the lstat, which is the result wanted.
  return ::unlink(file.c_str()) == 0 || errno == ENOENT;
}

}  // namespace tresvane

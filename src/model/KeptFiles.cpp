#include "model/KeptFiles.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <ctime>
#include <optional>
#include <random>
#include <string>
#include <system_error>

#include "model/FileCalls.h"

namespace tresvane {

namespace {

namespace fs = std::filesystem;
using file_calls::Descriptor;
using file_calls::Done;
using file_calls::Failed;
using file_calls::FolderOf;
using file_calls::ReasonForError;
using file_calls::ReasonForType;
using file_calls::WriteAll;

// A link followed this many times without reaching a file is taken as a loop, as the system does.
constexpr int MaxLinkHops = 40;
// Temporary names tried before giving up; another one is taken only when a name is in use.
constexpr int TemporaryNameTries = 100;

FileOutcome FailedWith(int error) { return file_calls::FailedWithError(error); }

// The file a kept file's name stands for: the name itself, or the end of the chain of symbolic
// links standing under it (which need not exist yet). Nothing when the links make a loop.
std::optional<fs::path> FollowLinks(fs::path file) {
  for (int hop = 0; hop < MaxLinkHops; ++hop) {
    struct stat info {};
    if (::lstat(file.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return file;
    std::error_code error;
    const fs::path target = fs::read_symlink(file, error);
    if (error) return std::nullopt;
    file = target.is_absolute() ? target : FolderOf(file) / target;
  }
  return std::nullopt;
}

// The process id in a temporary name of the file ("name.tmp<pid>-<number>"); nothing for any
// other name.
std::optional<long long> TemporaryOwner(std::string_view name, std::string_view file_name) {
  if (!name.starts_with(file_name)) return std::nullopt;
  name.remove_prefix(file_name.size());
  if (!name.starts_with(".tmp")) return std::nullopt;
  name.remove_prefix(4);
  const auto digits = [&name] {
    std::size_t n = 0;
    while (n < name.size() && name[n] >= '0' && name[n] <= '9') ++n;
    const std::string_view run = name.substr(0, n);
    name.remove_prefix(n);
    return run;
  };
  const std::string_view pid = digits();
  if (pid.empty() || !name.starts_with('-')) return std::nullopt;
  name.remove_prefix(1);
  if (digits().empty() || !name.empty()) return std::nullopt;
  long long value = -1;  // stays so when the digits overflow: no process has such an id
  std::from_chars(pid.data(), pid.data() + pid.size(), value);
  return value;
}

bool ProcessRuns(long long pid) {
  if (pid <= 0 || static_cast<pid_t>(pid) != pid) return false;
  // EPERM: it runs, under another user.
  return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

fs::path TemporaryNameBeside(const fs::path& file) {
  thread_local std::mt19937 random{std::random_device{}()};
  fs::path name = file;
  name += ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(random() % 1000000);
  return name;
}

// The rename is on the disk once its folder is; a folder that fails to sync does not undo it.
void SyncFolder(const fs::path& folder) {
  Descriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.valid()) ::fsync(fd.get());
}

// Why this process may not write the file, when it may not: the file is read-only (no one may
// write it, which the superuser, who could, respects too), it is another user's, or its disk is
// read-only.
std::optional<std::string> WhyNotWritable(const fs::path& file, const struct stat& info) {
  const int denied = ::faccessat(AT_FDCWD, file.c_str(), W_OK, AT_EACCESS) == 0 ? 0 : errno;
  if (denied == EROFS) return ReasonForError(EROFS);
  const bool read_only = (info.st_mode & 0222) == 0;
  if (read_only && (denied != 0 || ::geteuid() == 0)) return "it is read-only";
  if (denied == EACCES) return ReasonForError(EACCES);
  return std::nullopt;
}

// The new file becomes the old one's in owner, group and permission bits, as far as allowed.
int TakeOverOwnerAndMode(int fd, const struct stat& old) {
  if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
    // Only the superuser gives a file away; a member of the group may still keep the group.
    [[maybe_unused]] const int ignored = ::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
  }
  return ::fchmod(fd, old.st_mode & 0777) == 0 ? 0 : errno;
}

// Fills the new file: owner and mode, every byte, on the disk.
int Fill(int fd, const struct stat* old, std::string_view bytes) {
  if (old != nullptr) {
    if (const int error = TakeOverOwnerAndMode(fd, *old)) return error;
  }
  if (const int error = WriteAll(fd, bytes)) return error;
  return ::fsync(fd) == 0 ? 0 : errno;
}

// Gives the unnamed file a name; fails with EEXIST when one stands there.
int LinkUnnamed(int fd, const fs::path& name) {
  // Without /proc only the superuser can link a descriptor directly.
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) return 0;
  const int error = errno;
  if (error != ENOENT || ::access("/proc/self/fd", F_OK) == 0) return error;
  return ::linkat(fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0 ? 0 : errno;
}

// Renames the temporary over the file, or removes it again.
int RenameOver(const fs::path& temporary, const fs::path& file) {
  // A folder that appeared under the name since makes the rename fail, as it should.
  if (::rename(temporary.c_str(), file.c_str()) == 0) {
    SyncFolder(FolderOf(file));
    return 0;
  }
  const int error = errno;
  ::unlink(temporary.c_str());
  return error;
}

// The complete unnamed file under the file's name. Nothing when the file system has no unnamed
// files.
std::optional<FileOutcome> ReplaceByUnnamed(const fs::path& file, const struct stat* old,
                                            std::string_view bytes) {
  Descriptor fd(::open(FolderOf(file).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
  if (!fd.valid()) {
    if (errno == EOPNOTSUPP || errno == EISDIR) return std::nullopt;
    return FailedWith(errno);
  }
  if (const int error = Fill(fd.get(), old, bytes)) return FailedWith(error);
  if (old == nullptr) {
    const int error = LinkUnnamed(fd.get(), file);
    if (error == 0) {
      SyncFolder(FolderOf(file));
      return Done();
    }
    // Another program created the file meanwhile: replaced like any other.
    if (error != EEXIST) return FailedWith(error);
  }
  for (int attempt = 0; attempt < TemporaryNameTries; ++attempt) {
    const fs::path temporary = TemporaryNameBeside(file);
    const int error = LinkUnnamed(fd.get(), temporary);
    if (error == EEXIST) continue;
    if (error != 0) return FailedWith(error);
    if (const int renamed = RenameOver(temporary, file)) return FailedWith(renamed);
    return Done();
  }
  return Failed();
}

FileOutcome ReplaceByNamed(const fs::path& file, const struct stat* old, std::string_view bytes) {
  for (int attempt = 0; attempt < TemporaryNameTries; ++attempt) {
    const fs::path temporary = TemporaryNameBeside(file);
    Descriptor fd(
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
    if (!fd.valid() && errno == EEXIST) continue;
    if (!fd.valid()) return FailedWith(errno);
    int error = Fill(fd.get(), old, bytes);
    const int closed = fd.Close();
    if (error == 0) error = closed;
    if (error != 0) {
      ::unlink(temporary.c_str());
      return FailedWith(error);
    }
    if (const int renamed = RenameOver(temporary, file)) return FailedWith(renamed);
    return Done();
  }
  return Failed();
}

// A file with other names is rewritten where it is. The space is taken first where the file
// system can, so that a full disk fails before the old content is touched.
FileOutcome WriteInPlace(const fs::path& file, std::string_view bytes) {
  Descriptor fd(::open(file.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (!fd.valid()) return FailedWith(errno);
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) return FailedWith(errno);
  if (!S_ISREG(info.st_mode)) return Failed(ReasonForType(info.st_mode));
  // Two programs rewriting the same file in place take turns.
  ::flock(fd.get(), LOCK_EX);
  const auto size = static_cast<off_t>(bytes.size());
  if (size > 0 && ::fallocate(fd.get(), FALLOC_FL_KEEP_SIZE, 0, size) != 0 &&
      (errno == ENOSPC || errno == EDQUOT)) {
    return FailedWith(errno);
  }
  int error = WriteAll(fd.get(), bytes);
  if (error == 0 && ::ftruncate(fd.get(), size) != 0) error = errno;
  if (error == 0 && ::fsync(fd.get()) != 0) error = errno;
  const int closed = fd.Close();
  if (error == 0) error = closed;
  return error == 0 ? Done() : FailedWith(error);
}

}  // namespace

void RemoveStaleTemporaries(const fs::path& file) {
  const std::string file_name = file.filename().string();
  const std::time_t now = std::time(nullptr);
  std::error_code error;
  // Stepped with error codes: a range-for would throw when the folder cannot be read further.
  for (fs::directory_iterator entry(FolderOf(file), error), end; !error && entry != end;
       entry.increment(error)) {
    const std::optional<long long> owner =
        TemporaryOwner(entry->path().filename().string(), file_name);
    if (!owner) continue;
    struct stat info {};
    if (::lstat(entry->path().c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
    if (now - info.st_mtime < StaleTemporaryAge.count() || ProcessRuns(*owner)) continue;
    ::unlink(entry->path().c_str());
  }
}

FileOutcome WriteKeptFile(const fs::path& name, std::string_view bytes, TemporaryFile temporary) {
  const std::optional<fs::path> file = FollowLinks(name);
  if (!file) return Failed("its links lead nowhere");
  struct stat old {};
  const bool exists = ::lstat(file->c_str(), &old) == 0;
  if (!exists && errno != ENOENT) return FailedWith(errno);
  if (exists && !S_ISREG(old.st_mode)) return Failed(ReasonForType(old.st_mode));
  if (exists) {
    if (std::optional<std::string> reason = WhyNotWritable(*file, old)) return Failed(*reason);
    if (old.st_nlink > 1) return WriteInPlace(*file, bytes);
  }
  RemoveStaleTemporaries(*file);
  const struct stat* previous = exists ? &old : nullptr;
  if (temporary == TemporaryFile::Unnamed) {
    if (std::optional<FileOutcome> written = ReplaceByUnnamed(*file, previous, bytes)) {
      return *written;
    }
  }
  return ReplaceByNamed(*file, previous, bytes);
}

}  // namespace tresvane

#include "model/FileAccess.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <random>
#include <system_error>

namespace tresvane {

namespace {

namespace fs = std::filesystem;

// A link followed this many times without reaching a file is taken as a loop, as the system does.
constexpr int MaxLinkHops = 40;

FileOutcome Done() { return {true, ""}; }
FileOutcome Failed(std::string reason = "") { return {false, std::move(reason)}; }

// Why a file of this type cannot be read or written as a text file; "" for a regular file.
std::string ReasonForType(mode_t mode) {
  if (S_ISREG(mode)) return "";
  if (S_ISDIR(mode)) return "it is a folder";
  if (S_ISLNK(mode)) return "it is a symbolic link";
  return "it is not a regular file";
}

// Closes the descriptor when it goes out of scope.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  // Closes now and reports whether the close succeeded (it can report a failed write).
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

fs::path FolderOf(const fs::path& file) {
  return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

// "name.tmp<digits>-<digits>": the temporary names WriteKept gives, and no other.
bool IsOwnTemporaryName(std::string_view name, std::string_view file_name) {
  if (!name.starts_with(file_name)) return false;
  name.remove_prefix(file_name.size());
  if (!name.starts_with(".tmp")) return false;
  name.remove_prefix(4);
  const auto digits = [&name] {
    std::size_t n = 0;
    while (n < name.size() && name[n] >= '0' && name[n] <= '9') ++n;
    name.remove_prefix(n);
    return n > 0;
  };
  if (!digits() || !name.starts_with('-')) return false;
  name.remove_prefix(1);
  return digits() && name.empty();
}

// Removes regular files of a temporary name of the file that a killed run left beside it.
void RemoveLeftoverTemporaries(const fs::path& file) {
  const std::string file_name = file.filename().string();
  std::error_code error;
  // Stepped with error codes: a range-for would throw when the folder cannot be read further.
  for (fs::directory_iterator entry(FolderOf(file), error), end; !error && entry != end;
       entry.increment(error)) {
    const std::string name = entry->path().filename().string();
    if (!IsOwnTemporaryName(name, file_name)) continue;
    struct stat info {};
    if (::lstat(entry->path().c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
      ::unlink(entry->path().c_str());
    }
  }
}

fs::path TemporaryNameBeside(const fs::path& file) {
  thread_local std::mt19937 random{std::random_device{}()};
  fs::path name = file;
  name += ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(random() % 1000000);
  return name;
}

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

bool SyncFolder(const fs::path& folder) {
  Descriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  return fd.valid() && ::fsync(fd.get()) == 0;
}

FileOutcome WriteKept(const fs::path& name, std::string_view bytes) {
  const std::optional<fs::path> file = FollowLinks(name);
  if (!file) return Failed("its links lead nowhere");
  struct stat old {};
  const bool exists = ::lstat(file->c_str(), &old) == 0;
  if (exists && !S_ISREG(old.st_mode)) return Failed(ReasonForType(old.st_mode));
  RemoveLeftoverTemporaries(*file);

  const fs::path temporary = TemporaryNameBeside(*file);
  Descriptor fd(
      ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
  if (!fd.valid()) return Failed();
  // The new file gets the old one's permissions exactly, whatever the umask.
  bool written = !exists || ::fchmod(fd.get(), old.st_mode & 07777) == 0;
  written = written && WriteAll(fd.get(), bytes) && ::fsync(fd.get()) == 0;
  written = fd.Close() && written;
  // A folder that appeared under the name since makes the rename fail, as it should.
  if (written && ::rename(temporary.c_str(), file->c_str()) == 0) {
    SyncFolder(FolderOf(*file));
    return Done();
  }
  ::unlink(temporary.c_str());
  return Failed();
}

FileOutcome WriteScratch(const fs::path& file, std::string_view bytes) {
  struct stat info {};
  if (::lstat(file.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
    return Failed(ReasonForType(info.st_mode));
  }
  RemoveLeftoverTemporaries(file);
  // No link is followed and a pipe that appeared since cannot make the open wait.
  Descriptor fd(::open(file.c_str(),
                       O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666));
  if (!fd.valid()) return Failed(errno == ELOOP ? "it is a symbolic link" : "");
  if (::fstat(fd.get(), &info) != 0) return Failed();
  if (!S_ISREG(info.st_mode)) return Failed(ReasonForType(info.st_mode));
  const bool written = WriteAll(fd.get(), bytes);
  if (fd.Close() && written) return Done();
  // What was begun under the name is ours and incomplete: it goes.
  ::unlink(file.c_str());
  return Failed();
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

  const std::size_t limit = max_bytes + 1;
  char buffer[1 << 16];
  while (bytes.size() < limit) {
    const std::size_t wanted = std::min(sizeof buffer, limit - bytes.size());
    const ssize_t got = ::read(fd.get(), buffer, wanted);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return Failed();
    if (got == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  return Done();
}

FileOutcome WriteFileBytes(const fs::path& file, std::string_view bytes, FileKind kind) {
  return kind == FileKind::Kept ? WriteKept(file, bytes) : WriteScratch(file, bytes);
}

bool RemoveRegularFile(const fs::path& file) {
  struct stat info {};
  if (::lstat(file.c_str(), &info) != 0) return errno == ENOENT;
  if (!S_ISREG(info.st_mode)) return false;
  return ::unlink(file.c_str()) == 0 || errno == ENOENT;
}

}  // namespace tresvane

#include "model/FileCalls.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace tresvane::file_calls {

Descriptor::~Descriptor() {
  if (fd_ >= 0) ::close(fd_);
}

int Descriptor::Close() {
  const int fd = fd_;
  fd_ = -1;
  return ::close(fd) == 0 ? 0 : errno;
}

std::string ReasonForType(mode_t mode) {
  if (S_ISREG(mode)) return "";
  if (S_ISDIR(mode)) return "it is a folder";
  if (S_ISLNK(mode)) return "it is a symbolic link";
  return "it is not a regular file";
}

std::string ReasonForError(int error) {
  switch (error) {
    // Not EPERM: the system also gives it where permission is not what is missing (a folder that
    // was deleted), and a user could not act on it as on a permission.
    case EACCES:
      return "no permission";
    case ENOSPC:
    case EDQUOT:
      return "the disk is full";
    case EROFS:
      return "the disk is read-only";
    default:
      return "";
  }
}

FileOutcome FailedWithError(int error) { return {false, ReasonForError(error), error}; }

int WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return errno;
    if (written == 0) return EIO;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

std::filesystem::path FolderOf(const std::filesystem::path& file) {
  return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

}  // namespace tresvane::file_calls

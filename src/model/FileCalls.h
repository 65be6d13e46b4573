#pragma once

// The small pieces of the system's file calls that FileAccess.cpp and KeptFiles.cpp share: a
// descriptor closed with its scope, whole writes, and the few words that tell a user why.

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "model/FileAccess.h"

namespace tresvane::file_calls {

// Closes the descriptor when it goes out of scope.
class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor();
  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  // Closes now; the error number of a failed close (it can report a failed write), or 0.
  int Close();

 private:
  int fd_;
};

inline FileOutcome Done() { return {true, ""}; }
inline FileOutcome Failed(std::string reason = "") { return {false, std::move(reason)}; }
// A failed call: its error number, and the reason when ReasonForError has one.
FileOutcome FailedWithError(int error);

// Why a file of this type cannot be read or written as a text file; "" for a regular file.
std::string ReasonForType(mode_t mode);

// The few system failures a user can act on, in a few words ("no permission", "the disk is
// full", "the disk is read-only"); "" for any other error number.
std::string ReasonForError(int error);

// Writes every byte from the descriptor's position; the error number of a failure, or 0.
int WriteAll(int fd, std::string_view bytes);

// The folder a file name stands in ("." for a bare name).
std::filesystem::path FolderOf(const std::filesystem::path& file);

}  // namespace tresvane::file_calls

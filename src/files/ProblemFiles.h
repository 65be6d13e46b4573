#pragma once

// Problems saved to and loaded from comma-separated files (.pro or .csv, the same content), and
// "last.pro" written on Exit.

#include <cstdint>
#include <filesystem>
#include <string>

#include "files/ProblemFileFormat.h"

namespace tresvane {

void SaveProblem();  // handler of cmdSave
bool LoadProblem();  // handler of cmdLoad; true when a problem was read and shown

// Writes "last.pro" in the working directory. Returns false (with a message in the status line)
// when it could not be written; the Exit handler then keeps the window open once.
bool SaveLastProblem();

// Why a problem file could not be loaded.
enum class ProblemFileFailure : std::uint8_t {
  None,
  Unreadable,       // the system refused it, or something other than a regular file is there
  TooLarge,         // larger than any problem file
  NotAProblemFile,  // read whole, but its text is no problem file
};

struct ProblemFileOutcome {
  ProblemFileFailure failure = ProblemFileFailure::None;
  std::string reason;  // why, in a few words for a message; may be empty for Unreadable
  ProblemFileContent content;
  explicit operator bool() const { return failure == ProblemFileFailure::None; }
};

// Reads the file whole and checks that it is a problem file; touches neither the window nor the
// state, and neither chooses nor moves a folder.
ProblemFileOutcome LoadProblemFile(const std::filesystem::path& file);

// Clears the problem on the window and fills in the content's rows as they are: what Load does
// once a file was read. The next Find validates them.
void ShowProblemFile(const ProblemFileContent& content);

}  // namespace tresvane

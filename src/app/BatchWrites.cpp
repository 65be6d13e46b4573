/*
 * Finds the words for a failed write and prints them. Written asks WriteFailureReason, which
 * prefers the outcome's own reason, then looks at the name and the folders on the disk, and falls
 * back on the system's text for the error number.
 */
#include "app/BatchWrites.h"

#include <cerrno>
#include <ostream>
#include <system_error>

#include "app/TerminalText.h"
#include "model/TextFiles.h"

namespace tresvane {

namespace {

namespace fs = std::filesystem;

// The longest name a folder holds on the file systems the program meets.
constexpr std::size_t MaxNameBytes = 255;

// A bare name such as plan.pdf has no parent, so the working folder is meant.
std::string FolderOf(const fs::path& file) {
  return file.has_parent_path() ? file.parent_path().string() : ".";
}

std::string WhyTooLong(const fs::path& file) {
  // The file's own name is tested first, since the loop below also meets it as the last part and
  // would call it a folder.
  if (file.filename().string().size() > MaxNameBytes) {
    return "its name is longer than " + std::to_string(MaxNameBytes) + " bytes";
  }
  for (const fs::path& part : file) {
    if (part.string().size() > MaxNameBytes) {
      return "a folder name in it is longer than " + std::to_string(MaxNameBytes) + " bytes";
    }
  }
  return "its path is longer than the system allows";
}

// The first folder of the name that stands there as something else, such as a file.
std::string FirstNonFolder(const fs::path& file) {
  fs::path prefix;
  std::error_code error;
  for (const fs::path& part : file.parent_path()) {
    // Grows the path a folder at a time: for a/b/c.pdf it tests a, then a/b. Links are followed,
    // so a link to a folder counts as one.
    prefix /= part;
    const fs::file_status status = fs::status(prefix, error);
    if (fs::exists(status) && !fs::is_directory(status)) return prefix.string();
  }
  return FolderOf(file);
}

std::string SystemText(int error) {
  std::string text = std::generic_category().message(error);
  // Lowers the first letter because the text follows a colon; in ASCII a small letter is 32 above
  // its capital, N (78) becoming n (110).
  if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z') text[0] = static_cast<char>(text[0] + 32);
  return text;
}

}  // namespace

std::string WriteFailureReason(const fs::path& file, const FileOutcome& outcome) {
  if (!outcome.reason.empty()) return outcome.reason;
  const std::string name = file.string();
  // "out/" names a folder: no file can be written under it.
  if (!name.empty() && name.back() == '/') return "it is a folder's name (it ends in /)";
  std::error_code ignored;
  switch (outcome.error) {
    case 0:
      return "";
    case ENAMETOOLONG:
      return WhyTooLong(file);
    case ENOENT:
      // When the folder does exist, the cause is something else and the system's text is used.
      if (!fs::exists(FolderOf(file), ignored)) return "there is no folder " + FolderOf(file);
      break;
    case ENOTDIR:
      return FirstNonFolder(file) + " is not a folder";
    case ELOOP:
      return "its links make a loop";
    default:
      break;
  }
  return SystemText(outcome.error);
}

// Returns the outcome as it came, so that callers can add it to their own result.
bool Written(const FileOutcome& outcome, const std::string& file, std::ostream& err) {
  if (!outcome) {
    err << TerminalText("tresvane-batch:" +
                        CannotWriteMessage(file, WriteFailureReason(file, outcome)))
        << "\n";
  }
  return outcome.ok;
}

}  // namespace tresvane

#include "files/ProblemFiles.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>

#include "files/FileFields.h"
#include "files/NewProblem.h"
#include "files/ProblemFileFormat.h"
#include "model/Conversions.h"
#include "model/EntryValidation.h"
#include "model/Ports.h"
#include "model/State.h"
#include "model/StatusLine.h"
#include "model/TextFiles.h"

namespace tresvane {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view SaveTitle = "Save a Problem for Later Use";
constexpr std::string_view SaveFilters =
    " Tresvane  problem  file  (*.pro)|*.pro| Microsoft  Excel comma delimited file  (*.csv)|*.csv";
constexpr std::string_view LoadTitle = "Load a Previously Saved problem";
constexpr std::string_view LoadFilters =
    " Tresvane  problem  files  (*.pro)|*.pro| Microsoft  Excel comma delimited files  "
    "(*.csv)|*.csv| All  files  (*.*)|*.*";
constexpr std::string_view LastProblemFile = "last.pro";

// A problem file has eleven short lines at most; a larger file is something else picked under
// "All files", and is not read into memory whole.
constexpr std::size_t MaxProblemFileBytes = 1 << 20;

// Messages name the file without its folder: the status line is narrow.
std::string NameOf(const fs::path& file) { return file.filename().string(); }

// The dialogs open in the program's folder, but the working directory moves only once a file has
// been chosen: a cancelled dialog leaves last.pro, last.sol and tv3.cnf where they were.
fs::path ChosenFile(const std::string& name) {
  fs::path file(name);
  if (file.is_relative()) file = Platform().ProgramFolder() / file;
  const fs::path folder = file.parent_path();
  if (!folder.empty()) Platform().SetWorkingDirectory(folder);
  return file;
}

// Validation stops at a rejected cutting row and leaves the rows after it at 0 in the table. They
// are saved as their fields read, rounded as validation rounds, so that one bad row does not lose
// the rows typed after it.
float CuttingLengthToSave(int i) {
  const CuttingLength& row = State.CuttingLengths(i);
  if (!State.EntryRejected || row.Length != 0 || row.Quantity != 0) return row.Length;
  return ToFloat(RoundHalfEven(ReadNumber(Window().Text(txtL(i))), 2));
}

ProblemToSave ProblemFromEntries() {
  ValidateEntries();  // normalises the fields; a rejected entry does not stop a save
  ProblemToSave problem;
  for (int k = 1; k <= MaxStandardLengths; ++k) {
    problem.StandardLengths(k) = {State.StandardLengths(k).Length, State.StandardLengths(k).Price};
  }
  for (int i = 1; i <= MaxCuttingLengths; ++i) {
    // The quantity as its field reads, which differs from the table for a rejected row.
    problem.CuttingLengths(i) = {CuttingLengthToSave(i), ReadNumber(Window().Text(txtN(i)))};
  }
  return problem;
}

bool WriteProblem(const fs::path& file) {
  const FileOutcome written = WriteLinesReplacing(file, FormatProblemFile(ProblemFromEntries()));
  if (written) return true;
  ShowProblemMessage(CannotWriteMessage(NameOf(file), written.reason));
  return false;
}

}  // namespace

void SaveProblem() {
  const std::string chosen =
      Platform().SaveFileDialog(SaveTitle, SaveFilters, Platform().ProgramFolder());
  if (chosen.empty()) return;
  WriteProblem(ChosenFile(chosen));
}

// The window is cleared and filled only from a file that was read whole and is a problem file;
// a cancelled dialog or a bad file leaves the user's problem on the window.
bool LoadProblem() {
  const std::string chosen =
      Platform().OpenFileDialog(LoadTitle, LoadFilters, Platform().ProgramFolder());
  if (chosen.empty()) return false;
  const fs::path file = ChosenFile(chosen);
  const ProblemFileOutcome loaded = LoadProblemFile(file);
  if (!loaded) {
    ShowProblemMessage(CannotReadMessage(NameOf(file), loaded.reason));
    return false;
  }
  ShowProblemFile(loaded.content);
  return true;
}

bool SaveLastProblem() { return WriteProblem(fs::path(LastProblemFile)); }

ProblemFileOutcome LoadProblemFile(const fs::path& file) {
  ProblemFileOutcome outcome;
  std::string text;
  const FileOutcome read = ReadFileBytes(file, text, MaxProblemFileBytes);
  if (!read) {
    outcome.failure = ProblemFileFailure::Unreadable;
    outcome.reason = read.reason;
    return outcome;
  }
  if (text.size() > MaxProblemFileBytes) {
    outcome.failure = ProblemFileFailure::TooLarge;
    outcome.reason = "it is too large for a problem file";
    return outcome;
  }
  ProblemFileReading reading = ParseProblemFile(text);
  if (!reading.ok) {
    outcome.failure = ProblemFileFailure::NotAProblemFile;
    outcome.reason = std::move(reading.reason);
    return outcome;
  }
  outcome.content = reading.content;
  return outcome;
}

void ShowProblemFile(const ProblemFileContent& content) {
  ClearProblem();
  for (int k = 1; k <= MaxStandardLengths; ++k) {
    const FileStandardRow& row = content.StandardLengths(k);
    State.StandardLengths(k).Length = row.Length;
    State.StandardLengths(k).Price = row.Price;
    if (!(row.Length > 0)) continue;
    Window().SetText(txtSL(k), NumberToText(row.Length));
    Window().SetText(txtSP(k), NumberToText(row.Price));
  }
  for (int i = 1; i <= MaxCuttingLengths; ++i) {
    const FileCuttingRow& row = content.CuttingLengths(i);
    State.CuttingLengths(i).Length = row.Length;
    State.CuttingLengths(i).Quantity = row.Quantity;
    if (!(row.Length > 0)) continue;
    Window().SetText(txtL(i), NumberToText(row.Length));
    Window().SetText(txtN(i), NumberToText(row.Quantity));
  }
}

}  // namespace tresvane

#pragma once

// The program's plain-text files, in the working directory unless a full name is given, opened
// through FileAccess.h. Line ends, the same for every file the program reads:
// - CR LF, a lone LF and a lone CR each end a line;
// - the end of the last line does not start another, and a last line without an end counts;
// - a UTF-8 byte-order mark at the start of the text is dropped.
// Every line the program writes ends in CR LF.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "model/FileAccess.h"

namespace tresvane {

// The lines of a text, without their ends, by the rules above.
std::vector<std::string_view> SplitLines(std::string_view text);

// True when the text holds nothing but blanks, tabs, line ends and a byte-order mark.
bool IsBlankText(std::string_view text);

// The lines, each followed by CR LF.
std::string JoinLines(const std::vector<std::string>& lines);

// Reads every line, trailing blanks kept. Fails when it is not a regular file or cannot be read.
FileOutcome ReadLines(const std::filesystem::path& file, std::vector<std::string>& lines);

// A file the user keeps: a complete new file replaces the old one only when every byte is
// written; on a failure the old file is untouched and no temporary file is left.
FileOutcome WriteLinesReplacing(const std::filesystem::path& file,
                                const std::vector<std::string>& lines);

// The bytes as they are, as a kept file replaced the same way (a PDF, a JSON export).
FileOutcome WriteBytesReplacing(const std::filesystem::path& file, std::string_view bytes);

// A scratch file that a pass deletes again: rewritten in place, without a sync.
FileOutcome WriteScratchLines(const std::filesystem::path& file,
                              const std::vector<std::string>& lines);

// Deletes the regular file standing under the name, if any; false only when something stays
// under the name (a file that cannot be deleted, or a folder, link or pipe, which is left alone).
bool DeleteFileIfPresent(const std::filesystem::path& file);

// Status-line messages that name a file, and why when that is known: " Cannot write last.sol !.",
// " Cannot read x.pro: it is a folder !.".
std::string CannotWriteMessage(std::string_view file_name, std::string_view reason = "");
std::string CannotReadMessage(std::string_view file_name, std::string_view reason = "");

}  // namespace tresvane

// JobOfSpreadsheet and IsJobSpreadsheetText on any text: a refusal has a short message naming the
// file, and a job that can be solved (JobProblems) writes a sheet that reads back with the same
// rows, which writes the same text again. A number no job holds is named by the check.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "files/JobFile.h"
#include "files/JobSpreadsheet.h"
#include "model/JobChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tresvane;
  using fuzz::Require;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  static_cast<void>(IsJobSpreadsheetText(text));
  const JobOutcome read = JobOfSpreadsheet(text, "f.csv", "f");
  if (!read) {
    Require(read.message.starts_with("f.csv: line ") && read.message.size() > 12,
            "a refused sheet says where and why");
    Require(read.message.size() < 600, "a message quotes only a little: " + read.message);
    return 0;
  }
  Require(read.job.name == "f", "a sheet's job is named after its file");
  const bool problems = !JobProblems(read.job, read.unread).empty();
  Require(read.unread.empty() || problems, "a number no job holds is a problem");
  if (problems || !WhyJobUnwritable(read.job).empty()) return 0;

  const std::string written = JobSpreadsheetText(read.job);
  const JobOutcome again = JobOfSpreadsheet(written, "f.csv", "f");
  Require(again.ok, "a written sheet reads back: " + again.message);
  Require(again.job == read.job && again.unread.empty(), "a sheet read back holds the same rows");
  Require(JobSpreadsheetText(again.job) == written, "a sheet read back writes the same");
  return 0;
}

#include "app/BatchJob.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/Batch.h"
#include "app/BatchCutList.h"
#include "app/BatchJobSolve.h"
#include "app/BatchPdf.h"
#include "app/BatchWrites.h"
#include "app/TerminalText.h"
#include "files/JobFile.h"
#include "files/JobSpreadsheet.h"
#include "headless/HeadlessPorts.h"
#include "model/Conversions.h"
#include "model/JobChecks.h"
#include "model/Ports.h"
#include "model/TextFiles.h"
#include "report/JobFigures.h"
#include "report/JobResultJson.h"

namespace tresvane {

namespace {

std::string LowerAscii(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

bool IsJson(const std::filesystem::path& file) {
  return LowerAscii(file.extension().string()) == ".json";
}

JobOutcome ReadJob(const std::filesystem::path& file) {
  return IsJson(file) ? ReadJobFile(file) : ReadJobSpreadsheet(file);
}

int Unreadable(const std::string& reason, std::ostream& err) {
  err << "tresvane-batch: " << TerminalText(reason) << "\n";
  return BatchUsageOrUnreadable;
}

// --time-limit, else the job's own, else the batch's default.
std::chrono::milliseconds TimeLimit(const BatchOptions& options, const Job& job) {
  const double seconds =
      options.time_limit.value_or(job.time_limit.value_or(DefaultBatchTimeLimit));
  return std::chrono::milliseconds(std::llround(seconds * 1000.0));
}

// The job's own document with the plan as its "result", written as a kept file.
FileOutcome WriteJobWithResult(const std::filesystem::path& file, const Job& job,
                               const JobPlan& plan) {
  if (std::string why = WhyJobUnwritable(job); !why.empty()) return {false, why};
  // A writable job makes its document; memory running out goes to the run's barrier.
  nlohmann::ordered_json document = JobDocument(job);
  document["result"] = JobResultJson(job, plan);
  return WriteBytesReplacing(file, JobDocumentText(document));
}

bool WriteOutputs(const BatchOptions& options, const Job& job, const JobPlan& plan,
                  std::ostream& err) {
  bool ok = true;
  if (!options.json.empty()) {
    ok = Written(WriteJobWithResult(options.json, job, plan), options.json, err) && ok;
  }
  HeadlessWindow window;
  HeadlessPlatform platform("", "");
  const PortConnection ports(window, platform);
  const std::string date = FormatClock(Platform().Now(), "dd-mmm-yyyy");
  if (!options.pdf.empty()) {
    ok = Written(WriteBatchJobPdf(options.pdf, OrderOfJob(job), OrderPlan{{plan}}, date),
                 options.pdf, err) &&
         ok;
  }
  return WriteCutListOutputs(options, job, plan, date, err) && ok;
}

}  // namespace

std::string ProblemOnlyOption(const BatchOptions& options) {
  if (options.advanced) return "--advanced";
  if (!options.reference.empty()) return "--reference";
  if (options.optimum) return "--optimum";
  return "";
}

bool IsJobFile(const std::filesystem::path& file) {
  if (IsJson(file)) return true;
  if (LowerAscii(file.extension().string()) != ".csv") return false;
  return IsJobSpreadsheetFile(file);
}

int RunJobBatch(const BatchOptions& options, std::ostream& out, std::ostream& err,
                const JobSearch& search) {
  // The time limit holds the whole run: reading and checking the job, and writing its outputs.
  const auto started = std::chrono::steady_clock::now();
  const JobOutcome read = ReadJob(options.file);
  if (!read) return Unreadable(read.message, err);
  Job job = read.job;
  UnreadAmounts unread = read.unread;
  if (options.method_given) job.method = options.method_b ? Method::B : Method::A;
  if (options.saw_cut) {
    job.saw_cut = AmountOfFloat<LengthUnit>(*options.saw_cut);
    std::erase_if(unread, [](const UnreadAmount& u) { return u.place == AmountPlace::SawCut; });
  }
  if (const std::vector<std::string> problems = JobProblems(job, unread); !problems.empty()) {
    for (const std::string& problem : problems) {
      err << "tresvane-batch: " << TerminalText(options.file + ": " + problem) << "\n";
    }
    return BatchEntriesRejected;
  }

  const BatchJobSolve solved =
      SolveJobForBatch(job, {TimeLimit(options, job), started, options}, search);
  if (!solved.plan) {
    err << "tresvane-batch: "
        << TerminalText("the solve of " + options.file + " failed: " + solved.failure) << "\n";
    return BatchFailed;
  }
  const JobPlan& plan = *solved.plan;
  // A name may hold what a terminal would act on.
  for (const std::string& line : JobFigureLines(job, plan)) out << TerminalText(line) << "\n";
  if (!WriteOutputs(options, job, plan, err)) return BatchReportNotWritten;
  const bool uncut =
      std::any_of(plan.uncut.begin(), plan.uncut.end(), [](auto n) { return n > 0; });
  return plan.status == JobStatus::StockShort || uncut ? BatchStockShort : BatchReportWritten;
}

}  // namespace tresvane

/*
 * Takes a job file from reading to exit status. RunJobBatch reads the order, lays the run's
 * options and the rack's pieces over it, checks it, has it solved, prints the figures and then
 * writes the outputs. The order and its list of unread amounts go through the early steps together
 * and are changed in place, so the checks judge the job as this run will solve it. A step that
 * fails before the outputs ends the run with its own status.
 */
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
#include "files/RackStore.h"
#include "headless/HeadlessPorts.h"
#include "model/Conversions.h"
#include "model/OrderChecks.h"
#include "model/Ports.h"
#include "model/RackStock.h"
#include "model/TextFiles.h"
#include "report/JobResultJson.h"
#include "report/OrderFigures.h"
#include "report/ShoppingList.h"
#include "report/ShoppingListCsv.h"

namespace tresvane {

namespace {

// Changes only the bytes A to Z, whatever the locale, so the bytes of a UTF-8 name beyond ASCII
// stay as they are.
std::string LowerAscii(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

bool IsJson(const std::filesystem::path& file) {
  return LowerAscii(file.extension().string()) == ".json";
}

// Anything not named .json is read as a spreadsheet, also a file with no extension.
OrderOutcome ReadOrder(const std::filesystem::path& file) {
  return IsJson(file) ? ReadOrderFile(file) : ReadOrderSpreadsheet(file);
}

int Unreadable(const std::string& reason, std::ostream& err) {
  err << "tresvane-batch: " << TerminalText(reason) << "\n";
  return BatchUsageOrUnreadable;
}

// --method and --saw-cut hold for the whole run: they take the place of the order's and of every
// material's own, and of the saw cuts the file gave that are no amount.
void ApplyOptions(const BatchOptions& options, Order& order, std::vector<UnreadAmounts>& unread) {
  if (options.method_given) {
    order.method = options.method_b ? Method::B : Method::A;
    // A material's own method would otherwise still stand beside the order's new one.
    for (Material& m : order.materials) m.own.method.reset();
  }
  if (options.saw_cut) {
    order.saw_cut = AmountOfFloat<LengthUnit>(*options.saw_cut);
    for (Material& m : order.materials) m.own.saw_cut.reset();
    for (UnreadAmounts& u : unread) {
      // The entry has to go as well as the value: OrderProblems is given this list, and the saw
      // cut it tells of is no longer used.
      std::erase_if(u, [](const UnreadAmount& a) { return a.place == AmountPlace::SawCut; });
    }
  }
}

// --rack: the rack's pieces of the order's materials as stock on hand. Empty when added, else
// why not.
std::string AddRackPieces(const BatchOptions& options, Order& order,
                          std::vector<UnreadAmounts>& unread) {
  // One material name cannot say which of several materials is meant, so this is refused before
  // the rack is opened.
  if (!options.material.empty() && !IsPlainJob(order)) {
    return "--material names the material of a plain job; " + options.file + " names its materials";
  }
  // The caller must have checked that options.rack is set. An empty value means --rack came
  // without a location, and ChosenRackLocation is then given none.
  const RackOpening opened = OpenRack(ChosenRackLocation(
      options.rack->empty() ? std::nullopt : std::optional<std::string>(*options.rack)));
  if (!opened.rack) return opened.message;
  const auto pieces = opened.rack->List();
  if (!pieces.ok()) return pieces.message;
  // Without --material the order's name is what the rack is searched by.
  AddRackStock(order, pieces.value, options.material.empty() ? order.name : options.material,
               &unread);
  return "";
}

// --time-limit, else the job's own, else the batch's default.
std::chrono::milliseconds TimeLimit(const BatchOptions& options, const Order& order) {
  const double seconds =
      options.time_limit.value_or(order.time_limit.value_or(DefaultBatchTimeLimit));
  // Rounded to the nearest millisecond, not cut off: 0.0126 s gives 13 ms, and 0.0004 s gives 0.
  return std::chrono::milliseconds(std::llround(seconds * 1000.0));
}

// The job's own document with the plan as its "result", written as a kept file.
FileOutcome WriteOrderWithResult(const std::filesystem::path& file, const Order& order,
                                 const OrderPlan& plan) {
  // Asked before the document is built, so an unwritable order leaves the file under that name
  // untouched.
  if (std::string why = WhyOrderUnwritable(order); !why.empty()) return {false, why};
  // A writable order makes its document; memory running out goes to the run's barrier.
  nlohmann::ordered_json document = OrderDocument(order);
  document["result"] = OrderResultJson(order, plan);
  return WriteBytesReplacing(file, JobDocumentText(document));
}

FileOutcome WriteShoppingList(const std::filesystem::path& file, const Order& order,
                              const OrderPlan& plan) {
  return WriteBytesReplacing(file, ShoppingListCsv(order, ShoppingListOf(order, plan)));
}

// Tries each output asked for even after one has failed, so that a single run tells of every file
// it could not write.
bool WriteOutputs(const BatchOptions& options, const Order& order, const OrderPlan& plan,
                  std::ostream& err) {
  bool ok = true;
  if (!options.json.empty()) {
    ok = Written(WriteOrderWithResult(options.json, order, plan), options.json, err) && ok;
  }
  // The ports refer to the window and the platform, so they are declared last and destroyed first.
  // They stay connected until the last output is written.
  HeadlessWindow window;
  HeadlessPlatform platform("", "");
  const PortConnection ports(window, platform);
  // Taken once, so the PDF and the labels carry the same date even when the run passes midnight.
  const std::string date = FormatClock(Platform().Now(), "dd-mmm-yyyy");
  if (!options.pdf.empty()) {
    ok = Written(WriteBatchJobPdf(options.pdf, order, plan, date), options.pdf, err) && ok;
  }
  ok = WriteCutListOutputs(options, order, plan, date, err) && ok;
  if (!options.shopping_list.empty()) {
    ok = Written(WriteShoppingList(options.shopping_list, order, plan), options.shopping_list,
                 err) &&
         ok;
  }
  return ok;
}

// One material is enough to make the whole order short: by its status, or by a single count above
// zero in uncut, such as the 2 in 0, 2, 0.
bool StockShort(const OrderPlan& plan) {
  return std::any_of(plan.materials.begin(), plan.materials.end(), [](const JobPlan& p) {
    return p.status == JobStatus::StockShort ||
           std::any_of(p.uncut.begin(), p.uncut.end(), [](auto n) { return n > 0; });
  });
}

}  // namespace

// Names one option even when several are given: --advanced and --optimum together give
// "--advanced".
std::string ProblemOnlyOption(const BatchOptions& options) {
  if (options.advanced) return "--advanced";
  if (!options.reference.empty()) return "--reference";
  if (options.optimum) return "--optimum";
  return "";
}

bool IsJobFile(const std::filesystem::path& file) {
  if (IsJson(file)) return true;
  // Only a .csv is opened to look at its content; the other names are decided by extension alone.
  if (LowerAscii(file.extension().string()) != ".csv") return false;
  return IsJobSpreadsheetFile(file);
}

int RunJobBatch(const BatchOptions& options, std::ostream& out, std::ostream& err,
                const JobSearch& search) {
  // The time limit holds the whole run: reading and checking the job, and writing its outputs.
  const auto started = std::chrono::steady_clock::now();
  OrderOutcome read = ReadOrder(options.file);
  if (!read) return Unreadable(read.message, err);
  // A reference into read, which therefore has to live until the run ends.
  Order& order = read.order;
  // Has to come before OrderProblems, or a saw cut that --saw-cut replaces would still get the job
  // rejected.
  ApplyOptions(options, order, read.unread);
  if (options.rack) {
    if (const std::string why = AddRackPieces(options, order, read.unread); !why.empty()) {
      return Unreadable(why, err);
    }
  }
  // Checked after the rack's pieces are added, so they are judged with the rest. All problems are
  // told before the run ends, and nothing has been solved or written yet.
  if (const std::vector<std::string> problems = OrderProblems(order, read.unread);
      !problems.empty()) {
    for (const std::string& problem : problems) {
      err << "tresvane-batch: " << TerminalText(options.file + ": " + problem) << "\n";
    }
    return BatchEntriesRejected;
  }

  const BatchOrderSolve solved =
      SolveOrderForBatch(order, {TimeLimit(options, order), started, options}, search);
  if (!solved.plan) {
    err << "tresvane-batch: "
        << TerminalText("the solve of " + options.file + " failed: " + solved.failure) << "\n";
    return BatchFailed;
  }
  const OrderPlan& plan = *solved.plan;
  // A name may hold what a terminal would act on.
  for (const std::string& line : OrderFigureLines(order, plan)) out << TerminalText(line) << "\n";
  // A failed write outranks short stock: when both happen, the status tells of the write.
  if (!WriteOutputs(options, order, plan, err)) return BatchReportNotWritten;
  return StockShort(plan) ? BatchStockShort : BatchReportWritten;
}

}  // namespace tresvane

#include "app/Batch.h"

#include <filesystem>
#include <optional>
#include <ostream>

#include "app/BatchPdf.h"
#include "files/Configuration.h"
#include "files/ProblemFiles.h"
#include "files/SettingsFileFormat.h"
#include "headless/HeadlessPorts.h"
#include "model/Conversions.h"
#include "model/ResultFields.h"
#include "model/State.h"
#include "model/TextFiles.h"
#include "optimum/Optimum.h"
#include "report/PlanJson.h"
#include "report/PlanReport.h"
#include "report/Verdict.h"
#include "solver/FindCommand.h"
#include "solver/SolveDriver.h"

namespace tresvane {

namespace {

constexpr const char* Usage =
    "Usage: tresvane-batch FILE [--method A|B] [--advanced] [--reference TEXT] [--saw-cut W]\n"
    "                      [--pdf OUT.pdf] [--json OUT.json] [--optimum]\n";

constexpr const char* Help =
    "Solves the cutting problem in FILE (a .pro or .csv problem file) as the Find Solution\n"
    "button does, and writes the report last.sol into the current directory.\n"
    "\n"
    "  --method A|B      A: least money wasted (needs a price for every standard length),\n"
    "                    B: least material wasted. Default A; without every price B runs.\n"
    "  --advanced        also try every order of the standard lengths (the Advanced option)\n"
    "  --reference TEXT  the reference note printed in the report, when the settings in\n"
    "                    tv3.cnf ask for one (empty when not given)\n"
    "  --saw-cut W       the width of the saw cut for this run, a length from 0 to 999.99\n"
    "                    (default: the one in tv3.cnf, 0 when it has none)\n"
    "  --pdf OUT.pdf     also write the cutting plan and the report as a PDF, the pages that\n"
    "                    Save as PDF writes%s\n"
    "  --json OUT.json   also write the schedule as JSON for other programs: status, method,\n"
    "                    advanced, steps (standard_length, price, bars, pieces of one bar as\n"
    "                    length and count, waste of one bar) in the order of the solve,\n"
    "                    bars_to_buy, totals (cost, length_bought, material_waste,\n"
    "                    material_waste_percent, money_waste, money_waste_percent), saw_cut\n"
    "                    and reference; figures the report leaves out are null\n"
    "  --optimum         also find the best possible schedule (at most 2 seconds), print\n"
    "                    how much more the schedule above costs (A) or buys (B), and add\n"
    "                    it to the PDF and, as \"optimum\", to the JSON\n"
    "  --help            this text\n"
    "\n"
    "Settings are read from tv3.cnf in the current directory (created with the defaults when\n"
    "missing). The first line printed is the status line's message; then the figures of the\n"
    "method used and the bars to buy of each standard length; with --optimum then the best\n"
    "possible figure (or the best found and the lower bound) and the schedule's excess.\n"
    "Rejected entries write neither the PDF nor the JSON.\n"
    "\n"
    "Exit status: 0 report written, 1 entries rejected, 2 usage error or unreadable file,\n"
    "3 the report, the PDF or the JSON could not be written.\n";

// Said in --help of a build without the window layer, which cannot draw.
constexpr const char* NoPdfNote =
    ";\n                    not in this build, which has no window layer";

std::string HelpText() {
  const std::string help = Help;
  const std::string note = BatchCanWritePdf() ? "" : NoPdfNote;
  const auto at = help.find("%s");
  return help.substr(0, at) + note + help.substr(at + 2);
}

struct Options {
  std::string file;
  bool method_b = false;
  bool advanced = false;
  std::string reference;
  std::optional<float> saw_cut;  // the setting of tv3.cnf unless given
  std::string pdf;
  std::string json;
  bool help = false;
  bool optimum = false;
};

// Returns the options, or nothing after writing the reason to err.
std::optional<Options> ParseArguments(const std::vector<std::string>& args, std::ostream& err) {
  Options options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool has_value = i + 1 < args.size();
    if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--optimum") {
      options.optimum = true;
    } else if (arg == "--advanced") {
      options.advanced = true;
    } else if (arg == "--method" && has_value && (args[i + 1] == "A" || args[i + 1] == "B")) {
      options.method_b = args[++i] == "B";
    } else if (arg == "--reference" && has_value) {
      options.reference = args[++i];
    } else if (arg == "--saw-cut" && has_value) {
      options.saw_cut = ReadSawCut(args[++i]);
      if (!options.saw_cut) {
        err << "tresvane-batch: --saw-cut needs a length from 0 to 999.99, not '" << args[i]
            << "'\n"
            << Usage;
        return std::nullopt;
      }
    } else if (arg == "--pdf" && has_value && BatchCanWritePdf()) {
      options.pdf = args[++i];
    } else if (arg == "--pdf" && !BatchCanWritePdf()) {
      err << "tresvane-batch: --pdf needs the window layer, which this build does not have\n";
      return std::nullopt;
    } else if (arg == "--json" && has_value) {
      options.json = args[++i];
    } else if (!arg.empty() && arg[0] != '-' && options.file.empty()) {
      options.file = arg;
    } else {
      err << "tresvane-batch: unexpected argument '" << arg << "'\n" << Usage;
      return std::nullopt;
    }
  }
  if (!options.help && options.file.empty()) {
    err << "tresvane-batch: no problem file given\n" << Usage;
    return std::nullopt;
  }
  return options;
}

void PrintFigures(const WindowPort& window, std::ostream& out) {
  const bool a = State.UseMethodA;
  out << "Method " << (a ? "A" : "B") << "\n";
  const ResultFields& f = ResultFieldsInUse();
  if (a || State.AllPriced) {
    out << "Money waste: " << Trimmed(window.Text(f.money)) << " ("
        << Trimmed(window.Text(f.money_percent)) << " %)\n";
  }
  out << "Material waste: " << Trimmed(window.Text(f.material)) << " ("
      << Trimmed(window.Text(f.material_percent)) << " %)\n";
  if (a || State.AllPriced) out << "Cost: " << Trimmed(window.Text(f.cost)) << "\n";
  out << "Bars to buy:\n";
  for (int k = 1; k <= MaxStandardLengths; ++k) {
    const std::string length = window.Text(txtSL(k));
    if (length.empty()) continue;
    out << "  " << length << ": " << State.StandardLengths(k).BarsToBuy << "\n";
  }
}

// The optimum of the Find that wrote last.sol, printed after the greedy figures.
Optimum PrintOptimum(const SolvedFind& find, std::ostream& out) {
  const Optimum optimum = Optimise(find.problem, find.plan.method, find.plan, SearchBudget{});
  for (const std::string& line :
       BatchVerdictLines(find.problem, find.plan.method, find.plan, optimum)) {
    out << line << "\n";
  }
  return optimum;
}

// The document with one more member, "optimum": the optimal plan's steps, bars to buy and
// totals in the shape of the greedy ones, whether it is proven and the proven bound.
std::string WithOptimum(std::string json, const SolvedFind& found, const Optimum& optimum) {
  const std::string end = "\n}\n";
  json.erase(json.size() - end.size());
  return json + ",\n  \"optimum\": {\n" + PlanMembersJson(found.problem, optimum.plan, 4) +
         ",\n    \"proven\": " + (optimum.proven ? "true" : "false") +
         ",\n    \"lower_bound\": " + JsonNumber(optimum.lower_bound) + "\n  }" + end;
}

bool Written(bool ok, const std::string& file, std::ostream& err, std::string_view reason = "") {
  if (!ok) err << "tresvane-batch:" << CannotWriteMessage(file, reason) << "\n";
  return ok;
}

// The PDF and the JSON of the Find that wrote last.sol.
int WriteOutputs(const Options& options, const std::string& status,
                 const std::optional<Optimum>& optimum, std::ostream& err) {
  if (!State.LastFind) return BatchReportNotWritten;
  const SolvedFind& found = *State.LastFind;
  bool ok = true;
  if (!options.json.empty()) {
    std::string text = SolvedFindJson(found, status);
    if (optimum) text = WithOptimum(std::move(text), found, *optimum);
    const FileOutcome json = WriteBytesReplacing(options.json, text);
    ok = Written(json.ok, options.json, err, json.reason) && ok;
  }
  if (!options.pdf.empty()) {
    const std::string date = FormatClock(Platform().Now(), "dd-mmm-yyyy");
    std::optional<SolvedFind> optimal;
    if (optimum) {
      PlanReportSettings settings;
      settings.waste_summary = State.WasteSummaryOn;
      settings.reference = State.ReferenceOn;
      settings.now = Platform().Now();
      optimal = WithOtherPlan(found, optimum->plan, settings);
    }
    ok = Written(WriteBatchPdf(options.pdf, found, date, optimal ? &*optimal : nullptr),
                 options.pdf, err) &&
         ok;
  }
  return ok ? BatchReportWritten : BatchReportNotWritten;
}

}  // namespace

int RunBatch(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const std::optional<Options> options = ParseArguments(args, err);
  if (!options) return BatchUsageOrUnreadable;
  if (options->help) {
    out << Usage << "\n" << HelpText();
    return BatchReportWritten;
  }
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(options->file, error);
  if (error) {
    err << "tresvane-batch: cannot find the folder of " << options->file << "\n";
    return BatchUsageOrUnreadable;
  }
  HeadlessWindow window;
  HeadlessPlatform platform(absolute.string(), options->reference);
  const PortConnection ports(window, platform);
  State = ProblemState{};

  LoadSettings();
  if (options->saw_cut) State.SawCut = *options->saw_cut;  // for this run, not kept in tv3.cnf
  window.SetText(txtLong, "");
  LoadProblem();
  if (!window.Text(txtLong).empty()) {
    err << "tresvane-batch:" << window.Text(txtLong) << "\n";
    return BatchUsageOrUnreadable;
  }
  window.SetChecked(options->method_b ? Option2 : Option1, true);
  window.SetChecked(Check1, options->advanced);

  FindSolution();
  out << window.Text(txtLong) << "\n";
  if (State.EntryRejected || State.CutTooLong) {
    err << "tresvane-batch:" << window.Text(txtLong) << "\n";
    return BatchEntriesRejected;
  }
  if (!LastPassWroteReport()) {
    err << "tresvane-batch:" << window.Text(txtLong) << "\n";
    return BatchReportNotWritten;
  }
  PrintFigures(window, out);
  std::optional<Optimum> optimum;
  if (options->optimum && State.LastFind) optimum = PrintOptimum(*State.LastFind, out);
  return WriteOutputs(*options, window.Text(txtLong), optimum, err);
}

}  // namespace tresvane

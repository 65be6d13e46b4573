/*
 * Turns a command line into one solver run and an exit status. RunBatch has the arguments read,
 * refuses bad combinations before a file is loaded, and hands job files to RunJobBatch. A problem
 * file goes through the same FindSolution as the window: its input is laid into a headless window
 * and the global State, and the outcome is read back from those two. The figures are then printed,
 * the optimum is searched for if asked, and the extra outputs are written last, from the plan kept
 * in State.LastFind. The order matters, since each step reads what the one before left in State or
 * the window.
 */
#include "app/Batch.h"

#include <algorithm>
#include <chrono>
#include <numeric>
#include <optional>
#include <ostream>
#include <string_view>

#include "app/BatchArguments.h"
#include "app/BatchCutList.h"
#include "app/BatchJob.h"
#include "app/BatchOutputClash.h"
#include "app/BatchPdf.h"
#include "app/BatchWrites.h"
#include "app/TerminalText.h"
#include "files/Configuration.h"
#include "files/ProblemFiles.h"
#include "files/SettingsFileFormat.h"
#include "headless/HeadlessPorts.h"
#include "model/Conversions.h"
#include "model/Order.h"
#include "model/OrderPlan.h"
#include "model/PlanAsJob.h"
#include "model/State.h"
#include "model/TextFiles.h"
#include "optimum/Optimise.h"
#include "report/PlanJson.h"
#include "report/PlanReport.h"
#include "report/Verdict.h"
#include "solver/FindCommand.h"
#include "solver/SolveDriver.h"

namespace tresvane {

namespace {

// Follows the reason in each refusal on standard error and opens the --help text, so an option
// added to the reader needs its place here as well as in Help.
constexpr const char* Usage =
    "Usage: tresvane-batch FILE [--method A|B] [--advanced] [--reference TEXT] [--saw-cut W]\n"
    "                      [--pdf OUT.pdf] [--json OUT.json] [--optimum]\n"
    "                      [--cut-list OUT.csv] [--labels OUT.pdf [--label-layout L]]\n"
    "       tresvane-batch JOB.json|JOB.csv [--method A|B] [--saw-cut W] [--time-limit S]\n"
    "                      [--json OUT.json] [--pdf OUT.pdf] [--shopping-list OUT.csv]\n"
    "                      [--cut-list OUT.csv] [--labels OUT.pdf [--label-layout L]]\n"
    "                      [--rack [PATH|URI] [--material NAME]]\n";

// This is not a printf format, although it holds "%s": HelpText puts the build's note in place of
// each one. A percent sign followed by an s anywhere else in the text would be replaced too.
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
    "                    length and count, offcut: what is left of one bar, waste: the\n"
    "                    offcut and the saw cuts) in the order of the solve,\n"
    "                    bars_to_buy, totals (cost, length_bought, material_waste,\n"
    "                    material_waste_percent, money_waste, money_waste_percent),\n"
    "                    cut_list (the groups of bars in the order to cut them, the pieces\n"
    "                    of one bar as length, start and end), saw_cut and reference;\n"
    "                    figures the report leaves out are null\n"
    "  --optimum         also find the best possible schedule (at most 2 seconds), print\n"
    "                    how much more the schedule above costs (A) or buys (B), and add\n"
    "                    it to the PDF and, as \"optimum\", to the JSON\n"
    "  --cut-list OUT.csv  also write the operator's cut list of the schedule above as a\n"
    "                    spreadsheet: one row per piece of one bar of each group of bars\n"
    "                    cut alike (group, stock name, stock length, bars, piece, part\n"
    "                    name, length, start, end), then one for its offcut (piece:\n"
    "                    remnant or scrap), groups in the order to cut them, positions\n"
    "                    from the bar's start; lengths stand in for names\n"
    "  --labels OUT.pdf  also write a label for every piece and every remnant, each with\n"
    "                    a QR code of its text%s\n"
    "  --label-layout L  the labels' paper: a4-3x8 (A4, 70 x 37 mm, the default),\n"
    "                    letter-3x10 (US Letter, 2 5/8 x 1 in) or roll-62 (a 62 mm roll)\n"
    "  --help            this text\n"
    "\n"
    "Options take their value as the next argument or after \"=\" (--json=OUT.json); an\n"
    "option is never taken as a value.\n"
    "\n"
    "Settings are read from tv3.cnf in the current directory (created with the defaults when\n"
    "missing). The first line printed is the status line's message; then the figures of the\n"
    "method used and the bars to buy of each standard length; with --optimum then the best\n"
    "possible figure (or the best found and the lower bound) and the schedule's excess.\n"
    "Rejected entries are told on standard error with the row they are about, and write\n"
    "neither the PDF nor the JSON.\n"
    "\n"
    "Exit status: 0 report written (or this help shown), 1 entries rejected, 2 usage error\n"
    "or unreadable file, 3 the report or a file asked for (the PDF, the JSON, the cut list,\n"
    "the labels or the shopping list) could not be written, 4 the run failed on its way\n"
    "(the memory ran out or the linear solver failed; one line on standard error names the\n"
    "cause).\n"
    "\n"
    "A job file (JOB.json, or a .csv whose first row names the columns kind, name, length,\n"
    "quantity and price, in any order, by commas or semicolons) is solved within the time\n"
    "limit and its plan's figures printed: whether it is proven\n"
    "best (else the best found and the bound no plan can beat), the bars of each stock row,\n"
    "the cost, the length used, the pieces' length, the scrap (trims and offcuts too short\n"
    "to keep), the remnants to keep, the saw cuts and any pieces the stock cannot cut.\n"
    "  --method, --saw-cut  override the job's own for this run (a saw cut of at most two\n"
    "                    decimals, as in the job file)\n"
    "  --time-limit S    the most seconds the solve may take, above 0 and at most 3600\n"
    "                    (default: the job file's time_limit, else 2)\n"
    "  --json OUT.json   the job with its plan as \"result\" in one document, which reads\n"
    "                    back as the same job; its cut_list has the pieces of one bar of each\n"
    "                    group as part row, start and end\n"
    "  --pdf OUT.pdf     the plan with every bar drawn to scale\n"
    "  --cut-list, --labels, --label-layout  as for a problem file, of the job's plan; the\n"
    "                    job's names stand on the cut list and the labels\n"
    "  --shopping-list OUT.csv  what to buy as a spreadsheet: one row per stock row the\n"
    "                    plan uses (material, stock, length, bars used, from bars on hand,\n"
    "                    bars to buy, price, cost), then the total\n"
    "  --rack [PATH|URI] also cut from the rack (tresvane-rack's, else the one given): its\n"
    "                    pieces of each material, by name, as stock rows of bars on hand\n"
    "                    named rack, one per length and value; --json lists their ids\n"
    "                    with the rows and with each step that cuts them, for\n"
    "                    tresvane-rack book. --material NAME names a plain job's material\n"
    "                    (else the job's name). A rack that cannot be opened: exit 2\n"
    "A job of several materials is solved material by material, side by side on the\n"
    "machine's cores, each within the time limit: a section of figures per material, then\n"
    "the totals of all of them (the bound only when they share one method). Its outputs\n"
    "cover every material; the cut list's and the shopping list's rows start with the\n"
    "material. --method and --saw-cut take the place of every material's own.\n"
    "--advanced, --reference and --optimum are for problem files only, --time-limit and\n"
    "--shopping-list for job files only. A job's problems are told on standard error, each\n"
    "naming its material and row (exit 1); when the stock on hand cannot cut every piece\n"
    "of some material, the plan of what it can cut is printed and written, then exit 1.\n"
    "Nothing is read from or written to tv3.cnf or last.sol for a job.\n"
    "\n"
    "Two outputs that name one file, or an output that names the file read (or last.sol or\n"
    "tv3.cnf), are refused before anything is written (exit 2).\n";

// Said in --help of a build without the window layer, which cannot draw.
constexpr const char* NoPdfNote =
    ";\n                    not in this build, which has no window layer";

// Fills the places marked "%s" in Help, after --pdf and --labels, with NoPdfNote when the build
// cannot draw, or with nothing when it can.
std::string HelpText() {
  std::string help = Help;
  const std::string note = BatchCanWritePdf() ? "" : NoPdfNote;
  // The search goes on behind the inserted note, so text within the note is not searched again.
  // With an empty note it goes on at the same position, which now holds what followed the "%s";
  // the loop still ends, as each round takes one mark out.
  for (auto at = help.find("%s"); at != std::string::npos; at = help.find("%s", at + note.size())) {
    help.replace(at, 2, note);
  }
  return help;
}

// A refusal of the command line: the reason, then how the command is used.
int Refused(std::string_view reason, std::ostream& err) {
  // The reason can quote arguments as they were typed, so it passes through TerminalText before it
  // reaches the terminal; Usage is a constant and goes out as it is.
  err << "tresvane-batch: " << TerminalText(reason) << "\n" << Usage;
  return BatchUsageOrUnreadable;
}

// A figure as the result fields show it, without the blanks before it.
std::string Figure(double x) {
  // Rounds before formatting, so the sums of the solve are printed as figures of hundredths.
  return std::string(Trimmed(NumberToSpacedText(RoundTo2ByFormat(x))));
}

// The figures of the plan as the main window shows them after the Find: the totals of the method
// used, then every standard length, longest first, with its bars to buy.
void PrintFigures(const SolvedFind& found, std::ostream& out) {
  const Plan& plan = found.plan;
  const PlanTotals& t = plan.totals;
  out << "Method " << (plan.method == Method::A ? "A" : "B") << "\n";
  // Without a price for the standard lengths the money figures mean nothing, so both the money
  // waste here and the cost below are left out, while the material waste is printed either way.
  if (plan.priced) {
    out << "Money waste: " << Figure(t.money_waste) << " (" << Figure(t.money_waste_percent)
        << " %)\n";
  }
  out << "Material waste: " << Figure(t.material_waste) << " (" << Figure(t.material_waste_percent)
      << " %)\n";
  if (plan.priced) out << "Cost: " << Figure(t.cost) << "\n";
  out << "Bars to buy:\n";
  const std::vector<std::int32_t> bars = BarsToBuy(found.problem, plan);
  // Row numbers are sorted rather than the stock itself, because bars[k] belongs to stock[k] in
  // the order of the Find. Stock lengths 300, 600, 300 give the rows 1, 0, 2: the 600 first, then
  // the two 300s in their old order, each still with its own count.
  std::vector<std::size_t> rows(found.problem.stock.size());
  std::iota(rows.begin(), rows.end(), std::size_t{0});
  // The window sorts its rows longest first, keeping the order of the Find among equal lengths.
  std::stable_sort(rows.begin(), rows.end(), [&](std::size_t a, std::size_t b) {
    return found.problem.stock[a].Length > found.problem.stock[b].Length;
  });
  for (const std::size_t k : rows) {
    out << "  " << NumberToText(found.problem.stock[k].Length) << ": " << NumberToText(bars[k])
        << "\n";
  }
}

// The optimum of the Find that wrote last.sol, printed after the greedy figures. The search's
// safety clock gets what is left of the run's cap, so that the whole run ends within it.
Optimum PrintOptimum(const SolvedFind& find, std::chrono::steady_clock::time_point run_start,
                     std::ostream& out) {
  // Starts with the search's default limits; only the time cap is changed below.
  SearchBudget budget;
  const auto spent = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now() - run_start);
  // With a cap of 2000 ms and 300 ms spent, the search gets 1700 ms. If loading and the Find took
  // longer than the cap, the difference is negative and max makes it 0, so the search never gets a
  // negative time.
  budget.time_cap = std::max(std::chrono::milliseconds{0}, budget.time_cap - spent);
  // The Find's own method and plan go in, so that the optimum is measured by the same goal and the
  // verdict lines compare like with like.
  const Optimum optimum = Optimise(find.problem, find.plan.method, find.plan, budget);
  for (const std::string& line :
       BatchVerdictLines(find.problem, find.plan.method, find.plan, optimum)) {
    out << line << "\n";
  }
  return optimum;
}

// The PDF and the JSON of the Find that wrote last.sol.
int WriteOutputs(const BatchOptions& options, const SolvedFind& found, const std::string& status,
                 const std::optional<Optimum>& optimum, std::ostream& err) {
  // Gathers the outcome of all the outputs. Each write stands to the left of "&& ok", so it is
  // carried out even after an earlier one failed; with the operands swapped, a failed JSON would
  // keep the PDF from being written.
  bool ok = true;
  if (!options.json.empty()) {
    // Without --optimum the optional is empty and a null pointer goes in its place; the PDF below
    // is given its second plan in the same way.
    const std::string text = SolvedFindJson(found, status, optimum ? &*optimum : nullptr);
    ok = Written(WriteBytesReplacing(options.json, text), options.json, err) && ok;
  }
  if (!options.pdf.empty()) {
    const std::string date = FormatClock(Platform().Now(), "dd-mmm-yyyy");
    // Declared outside the if because WriteBatchPdf gets a pointer to it, so it has to live until
    // that call is over.
    std::optional<SolvedFind> optimal;
    if (optimum) {
      PlanReportSettings settings;
      settings.waste_summary = State.WasteSummaryOn;
      settings.reference = State.ReferenceOn;
      settings.now = Platform().Now();
      // The optimum is only a plan, while the PDF writer takes a whole SolvedFind. This makes one
      // from the problem already solved and the other plan, with the waste summary and reference
      // settings of this run, and leaves found as it was.
      optimal = WithOtherPlan(found, optimum->plan, settings);
    }
    const FileOutcome pdf = WriteBatchPdf(options.pdf, found, date, optimal ? &*optimal : nullptr);
    ok = Written(pdf, options.pdf, err) && ok;
  }
  // The operator cuts the plan the report tells: the Find's.
  const Job job = JobOfProblem(found.problem, found.plan.method);
  const std::string date = FormatClock(Platform().Now(), "dd-mmm-yyyy");
  // Called whatever was asked for, as options carries the names of the cut list and the labels.
  // The plan passed is the Find's even when an optimum was found, so the cut list matches the
  // figures printed first.
  ok = WriteCutListOutputs(options, OrderOfJob(job),
                           OrderPlan{{JobPlanOfPlan(found.problem, found.plan)}}, date, err) &&
       ok;
  // One failed output is enough for exit status 3, although last.sol and the other outputs may
  // have been written.
  return ok ? BatchReportWritten : BatchReportNotWritten;
}

// The first cutting row the Find marked, as the problem file gave it: "cutting row 2 (5, 0)".
std::string MarkedRow(const HeadlessWindow& window, const ProblemFileContent& content) {
  // The Find tells which row it refused by the colour of its length field, so the rows are
  // searched from 1 for the first one in red. The numbers are then taken from the loaded file, not
  // from the window. An empty result means that no cutting row is marked.
  for (int i = 1; i <= MaxCuttingLengths; ++i) {
    if (window.TextColour(txtL(i)) != Red) continue;
    const FileCuttingRow& row = content.CuttingLengths(i);
    return "cutting row " + std::to_string(i) + " (" + NumberToText(row.Length) + ", " +
           NumberToText(row.Quantity) + ")";
  }
  return "";
}

// Why the Find refused the problem, printed once: the status line's message and the row it is
// about; a problem without any standard length stops the Find without a message.
void PrintRefusal(const HeadlessWindow& window, const BatchOptions& options,
                  const ProblemFileContent& content, std::ostream& err) {
  // Trimmed first, so that a status line of nothing but blanks counts as no message in the test
  // below.
  const std::string status(Trimmed(window.Text(txtLong)));
  const std::string row = MarkedRow(window, content);
  std::string line;
  // Three cases: no message means no standard length; a message without a marked row stands alone;
  // a message with one gets the file and row added, as in "MESSAGE plan.pro: cutting row 2 (5,
  // 0)". A marked row is not told when the message is empty.
  if (status.empty()) {
    line = options.file + " has no standard length to cut from";
  } else if (row.empty()) {
    line = status;
  } else {
    line = status + " " + options.file + ": " + row;
  }
  err << "tresvane-batch: " << TerminalText(line) << "\n";
}

}  // namespace

// Checks run from the cheapest to the dearest: the arguments, clashing outputs, options of the
// wrong kind of file, then loading and solving. Until the settings are loaded, a problem run has
// touched no file by its own steps here, so those refusals leave the folder's results as they
// were.
int RunBatch(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  // Taken before anything else, because PrintOptimum counts reading the arguments, loading and the
  // Find against the time cap of the search.
  const auto run_start = std::chrono::steady_clock::now();
  const BatchArguments read = ReadBatchArguments(args, BatchCanWritePdf());
  // Tested ahead of help, so "--help --bogus" is refused with exit status 2 rather than answered
  // with the help text.
  if (!read.refusal.empty()) return Refused(read.refusal, err);
  const BatchOptions& options = read.options;
  if (options.help) {
    out << Usage << "\n" << HelpText();
    return BatchHelpShown;
  }
  const bool job_file = IsJobFile(options.file);
  // Comes before the split into job and problem runs, so it covers both. The second argument is
  // true for a problem file, the kind of run that also uses tv3.cnf and last.sol.
  if (const std::string clash = OutputClash(options, !job_file); !clash.empty()) {
    return Refused(clash, err);
  }
  if (job_file) {
    if (const std::string option = ProblemOnlyOption(options); !option.empty()) {
      return Refused(option + " applies to problem files only, not to the job file " + options.file,
                     err);
    }
    if (!options.saw_cut_beyond_hundredths.empty()) {
      return Refused("--saw-cut needs a length with at most two decimals for a job, not '" +
                         options.saw_cut_beyond_hundredths + "'",
                     err);
    }
    // A job leaves here, before the headless window is made and State is reset; nothing below
    // applies to it.
    return RunJobBatch(options, out, err);
  }
  if (options.time_limit) return Refused("--time-limit applies to job files only", err);
  // Tests whether the option was given, not its text: a bare --rack holds an empty location and
  // must be refused for a problem file too.
  if (options.rack) return Refused("--rack applies to job files only", err);
  if (!options.shopping_list.empty()) {
    return Refused("--shopping-list applies to job files only", err);
  }
  HeadlessWindow window;
  HeadlessPlatform platform("", options.reference);
  // Connects the window and the platform for the calls below, which take neither as an argument.
  // Being declared last it is destroyed first, while both still exist; keep this order.
  const PortConnection ports(window, platform);
  // State is global, so a second RunBatch in one process would otherwise start with the last run's
  // values. It has to come before LoadSettings, or it would wipe out the settings just read.
  State = ProblemState{};

  LoadSettings();
  // After LoadSettings, so that the option wins over the file. The test is for a value being
  // present, so "--saw-cut 0" also overrides a cut set in tv3.cnf.
  if (options.saw_cut) State.SawCut = *options.saw_cut;  // for this run, not kept in tv3.cnf
  const ProblemFileOutcome loaded = LoadProblemFile(options.file);
  if (!loaded) {
    err << TerminalText("tresvane-batch:" + CannotReadMessage(options.file, loaded.reason)) << "\n";
    return BatchUsageOrUnreadable;
  }
  ShowProblemFile(loaded.content);
  // FindSolution takes no arguments, so the method and the Advanced option reach it as the
  // window's controls, set here after the file is shown and before the Find runs.
  window.SetChecked(options.method_b ? Option2 : Option1, true);
  window.SetChecked(Check1, options.advanced);

  FindSolution();
  // Rejected entries end the run before WriteOutputs, so no PDF, JSON, cut list or labels are
  // written from them.
  if (State.EntryRejected || State.CutTooLong) {
    PrintRefusal(window, options, loaded.content, err);
    return BatchEntriesRejected;
  }
  // Both conditions are needed: the report must have been written, and the solved Find must be
  // there, since LastFind is dereferenced just below.
  if (!LastPassWroteReport() || !State.LastFind) {
    err << "tresvane-batch:" << window.Text(txtLong) << "\n";
    return BatchReportNotWritten;
  }
  // A reference into the global State, not a copy. Nothing between here and the end of
  // WriteOutputs may run another Find or reset State, or the outputs would be written from
  // something else.
  const SolvedFind& found = *State.LastFind;
  out << window.Text(txtLong) << "\n";
  PrintFigures(found, out);
  std::optional<Optimum> optimum;
  // Runs after the Find's figures are printed and before any output is written, because the JSON
  // and the PDF include its result.
  if (options.optimum) optimum = PrintOptimum(found, run_start, out);
  return WriteOutputs(options, found, window.Text(txtLong), optimum, err);
}

}  // namespace tresvane

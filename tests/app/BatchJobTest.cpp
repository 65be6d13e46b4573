// The command-line solver on job files: the sample job as a user runs it, the job with its result
// as one document, a rack too short for the order, and what it refuses.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "BatchRun.h"
#include "FakePorts.h"
#include "app/Batch.h"
#include "app/BatchJobSolve.h"
#include "app/BatchPdf.h"
#include "files/JobFile.h"
#include "files/JobResultFile.h"
#include "optimum/FirstPlan.h"

namespace tresvane {
namespace {

using testing::ReadFile;
using testing::TempWorkDir;
using testing::WriteFile;

const std::string Examples = TRESVANE_EXAMPLES;
const std::string WindowJob = Examples + "/jobs/window-job.json";

using testing::Batch;
using testing::BatchRun;

// Two offcuts on the rack and nothing to buy: the frame's rails fit, a stile does not.
constexpr const char* ShortRack = R"({"format": "tresvane-job", "version": 1, "method": "B",
  "saw_cut": 3, "stock": [{"length": 2500, "on_hand": 2, "name": "Rack"}],
  "parts": [{"length": 1200, "quantity": 4, "name": "Rail"},
            {"length": 2000, "quantity": 1, "name": "Stile"}]})";

// The plan of the sample job as the solver prints it, every figure of it.
TEST(BatchJobTest, PrintsTheFiguresOfTheSampleJob) {
  TempWorkDir dir;
  // The work limits decide where the search ends; the clock, only a safety stop, is set far off so
  // that a slow build (under the sanitizers) ends at the same place.
  const BatchRun run = Batch({WindowJob, "--time-limit", "3600"});
  EXPECT_EQ(run.status, BatchReportWritten);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out,
            "Job: Window frames, order 114\n"
            "Method A, saw cut 3.2, trims 10 and 10, offcuts from 500 kept\n"
            "Status: proven best\n"
            "Bars to use:\n"
            "  stock row 1 (6 m bar), 6000: 9\n"
            "  stock row 2 (6.5 m bar), 6500: 27\n"
            "  stock row 3 (Offcuts on the rack), 3200: 6 of 6 on hand\n"
            "Cost: 1458\n"
            "Length used: 248700\n"
            "Parts length: 246961\n"
            "Scrap: 1186.3\n"
            "Remnants to keep: none\n"
            "Saw cuts: 552.7\n");
  // A job writes no report of the main window and keeps no settings.
  EXPECT_FALSE(std::filesystem::exists("last.sol"));
  EXPECT_FALSE(std::filesystem::exists("tv3.cnf"));
}

// A CSV is a job when its first row names the job's columns, whatever their order, case, blanks,
// quotes, separator, line ends, byte-order mark or encoding; a sheet whose header is wrong is told
// what it must be; any other CSV is still a problem file.
TEST(BatchJobTest, TellsAJobSheetFromAProblemFile) {
  TempWorkDir dir;
  const std::string rows = "stock,Bar,6000,,30\r\npart,Rail,1500,8,\r\n";
  std::string utf16 = "\xFF\xFE";
  for (const char c : "kind,name,length,quantity,price\r\n" + rows) utf16 += {c, '\0'};
  const std::string sheets[] = {
      "kind,name,length,quantity,price\r\n" + rows,
      "\xEF\xBB\xBF Kind , NAME,\"length\",quantity,Price\n" + rows,
      "kind,name,length,quantity,price\rstock,Bar,6000,,30\rpart,Rail,1500,8,\r",
      "Name,Kind,Price,Length,Quantity\r\nBar,stock,30,6000,\r\nRail,part,,1500,8\r\n",
      "kind;name;length;quantity;price\r\nstock;Bar;6000;;30,00\r\npart;Rail;1500;8;\r\n",
      utf16,
  };
  for (const std::string& sheet : sheets) {
    SCOPED_TRACE(sheet);
    WriteFile("order.CSV", sheet);
    const BatchRun run = Batch({"order.CSV"});
    EXPECT_EQ(run.status, BatchReportWritten) << run.err;
    EXPECT_TRUE(run.out.starts_with("Job: order\nMethod A, saw cut 0, trims 0 and 0")) << run.out;
  }
  WriteFile("typo.csv", "kind,name,length,qty,price\r\n" + rows);
  const BatchRun typo = Batch({"typo.csv"});
  EXPECT_EQ(typo.status, BatchUsageOrUnreadable);
  EXPECT_EQ(typo.err,
            "tresvane-batch: typo.csv: line 1: the first row must name the columns kind, name, "
            "length, quantity and price, in any order, separated by commas or semicolons ('qty' "
            "is none of them)\n");
  const BatchRun problem = Batch({Examples + "/window-frames.csv"});
  EXPECT_EQ(problem.status, BatchReportWritten);
  EXPECT_TRUE(problem.out.starts_with(" Done !.")) << problem.out;
  EXPECT_TRUE(std::filesystem::exists("last.sol"));
}

// The document holds the job's keys, then its result; read back, it is the job that was solved,
// with the options of the run, so running it again gives the same result.
TEST(BatchJobTest, JsonIsTheJobWithItsResult) {
  TempWorkDir dir;
  const BatchRun run = Batch(
      {WindowJob, "--method", "B", "--saw-cut=0.5", "--time-limit", "3600", "--json", "out.json"});
  ASSERT_EQ(run.status, BatchReportWritten) << run.err;
  const auto document = nlohmann::ordered_json::parse(ReadFile("out.json"));
  std::vector<std::string> keys, result_keys;
  for (const auto& [key, value] : document.items()) keys.push_back(key);
  for (const auto& [key, value] : document["result"].items()) result_keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"format", "version", "name", "method", "saw_cut",
                                            "trim", "min_offcut", "stock", "parts", "result"}));
  EXPECT_EQ(result_keys, (std::vector<std::string>{"solved_for", "status", "steps", "bars_used",
                                                   "uncut", "remnants", "totals", "lower_bound",
                                                   "stopped_by", "cut_list"}));
  EXPECT_EQ(document["result"]["uncut"].size(), 20u);
  EXPECT_EQ(document["result"]["bars_used"].size(), 3u);

  JobOutcome original = ReadJobFile(WindowJob);
  ASSERT_TRUE(original) << original.message;
  original.job.method = Method::B;
  original.job.saw_cut = 0.5;
  const JobOutcome read = ReadJobFile("out.json");
  ASSERT_TRUE(read) << read.message;
  EXPECT_EQ(read.job, original.job);

  const BatchRun again = Batch({"out.json", "--time-limit", "3600", "--json", "again.json"});
  EXPECT_EQ(again.out, run.out);
  EXPECT_EQ(ReadFile("again.json"), ReadFile("out.json"));
}

// A job file's own time limit takes the place of the default; --time-limit takes the place of
// both. A hundredth of a second cannot prove the sample job; an hour does.
TEST(BatchJobTest, TheJobsTimeLimitHoldsUnlessOneIsGiven) {
  TempWorkDir dir;
  JobOutcome sample = ReadJobFile(WindowJob);
  ASSERT_TRUE(sample) << sample.message;
  sample.job.time_limit = 0.01;
  ASSERT_TRUE(WriteJobFile("timed.json", sample.job));
  const BatchRun own = Batch({"timed.json"});
  EXPECT_EQ(own.status, BatchReportWritten) << own.err;
  EXPECT_NE(own.out.find("(stopped at the time limit)"), std::string::npos) << own.out;
  const BatchRun given = Batch({"timed.json", "--time-limit", "3600"});
  EXPECT_NE(given.out.find("Status: proven best\n"), std::string::npos) << given.out;
}

// A part that only the bar on hand holds, beside bars to buy too short for it.
constexpr const char* LongPartOnHand = R"({"format": "tresvane-job", "version": 1, "method": "A",
  "stock": [{"length": 3000, "price": 10, "on_hand": 1}, {"length": 1000, "price": 4}],
  "parts": [{"length": 2000, "quantity": 2}, {"length": 500, "quantity": 2}]})";

// The plan cuts what the bars on hand hold, names what is left, writes its outputs and exits 1,
// with bars to buy beside them or not.
TEST(BatchJobTest, StockShortNamesThePiecesLeftUncutAndExitsOne) {
  struct Case {
    const char* name;
    const char* job;
    const char* left_uncut;
    nlohmann::ordered_json uncut, bars_used;
  };
  const Case cases[] = {
      {"the rack alone",
       ShortRack,
       "Left uncut:\n  part row 2 (Stile), 2000: 1 piece of 1\n",
       {0, 1},
       {2}},
      {"a part that only the bar on hand holds",
       LongPartOnHand,
       "Left uncut:\n  part row 1, 2000: 1 piece of 2\n",
       {1, 0},
       {1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempWorkDir dir;
    WriteFile("job.json", c.job);
    const BatchRun run = Batch({"job.json", "--json", "out.json"});
    EXPECT_EQ(run.status, BatchStockShort);
    EXPECT_NE(run.out.find("Status: stock short, 1 piece left uncut\n"), std::string::npos);
    EXPECT_TRUE(run.out.ends_with(c.left_uncut)) << run.out;
    const auto document = nlohmann::ordered_json::parse(ReadFile("out.json"));
    EXPECT_EQ(document["result"]["status"], "stock short");
    EXPECT_EQ(document["result"]["uncut"], c.uncut);
    EXPECT_EQ(document["result"]["bars_used"], c.bars_used);
  }
}

TEST(BatchJobTest, RefusesWhatAJobCannotTake) {
  TempWorkDir dir;
  WriteFile("rack.json", ShortRack);
  WriteFile("typo.json", R"({"format": "tresvane-job", "version": 1, "stock": [],
    "parts": [{"length": 10, "quantiy": 2}]})");
  WriteFile("comma.csv", "kind,name,length,quantity,price\nstock,Bar,\"6000,5\",,\n");
  WriteFile("problem.pro", "6,20\r\n , \r\n4.3,11\r\n");
  struct Case {
    const char* name;
    std::vector<std::string> args;
    int status;
    std::string err;  // the first line of standard error
  };
  const Case cases[] = {
      {"the window's Advanced option",
       {"rack.json", "--advanced"},
       BatchUsageOrUnreadable,
       "tresvane-batch: --advanced applies to problem files only, not to the job file rack.json"},
      {"a reference note",
       {"rack.json", "--reference", "Job 114"},
       BatchUsageOrUnreadable,
       "tresvane-batch: --reference applies to problem files only, not to the job file rack.json"},
      {"the optimum of the window's problem",
       {"rack.json", "--optimum"},
       BatchUsageOrUnreadable,
       "tresvane-batch: --optimum applies to problem files only, not to the job file rack.json"},
      {"a time limit of nothing",
       {"rack.json", "--time-limit", "0"},
       BatchUsageOrUnreadable,
       "tresvane-batch: --time-limit needs a number of seconds above 0 and at most 3600, not '0'"},
      {"a time limit over an hour",
       {"rack.json", "--time-limit=3600.5"},
       BatchUsageOrUnreadable,
       "tresvane-batch: --time-limit needs a number of seconds above 0 and at most 3600, not "
       "'3600.5'"},
      {"a time limit with its unit",
       {"rack.json", "--time-limit", "2s"},
       BatchUsageOrUnreadable,
       "tresvane-batch: --time-limit needs a number of seconds above 0 and at most 3600, not "
       "'2s'"},
      {"a time limit not given",
       {"rack.json", "--time-limit"},
       BatchUsageOrUnreadable,
       "tresvane-batch: --time-limit needs a number of seconds above 0 and at most 3600"},
      {"a time limit for a problem file",
       {"problem.pro", "--time-limit", "5"},
       BatchUsageOrUnreadable,
       "tresvane-batch: --time-limit applies to job files only"},
      {"a job file that is not there",
       {"missing.json"},
       BatchUsageOrUnreadable,
       "tresvane-batch: missing.json: cannot be read"},
      {"a misspelt key",
       {"typo.json"},
       BatchUsageOrUnreadable,
       "tresvane-batch: typo.json: parts[0]: unknown key 'quantiy'"},
      {"a decimal comma",
       {"comma.csv"},
       BatchUsageOrUnreadable,
       "tresvane-batch: comma.csv: line 2: length \"6000,5\" has a decimal comma; write 6000.5"},
      // The rack has no prices: Method A needs them, each row named once.
      {"Method A without prices",
       {"rack.json", "--method", "A"},
       BatchEntriesRejected,
       "tresvane-batch: rack.json: stock row 1 (Rack): Method A needs a price"},
      {"a saw cut too wide for the rack", {"rack.json", "--saw-cut", "999"}, BatchStockShort, ""},
      // A job file with three decimals is refused; so is the saw cut of its command line.
      {"a saw cut of three decimals",
       {"rack.json", "--saw-cut", "1.234"},
       BatchUsageOrUnreadable,
       "tresvane-batch: --saw-cut needs a length with at most two decimals for a job, not "
       "'1.234'"},
      {"a saw cut of hundredths and less",
       {"rack.json", "--saw-cut=15e-4"},
       BatchUsageOrUnreadable,
       "tresvane-batch: --saw-cut needs a length with at most two decimals for a job, not "
       "'15e-4'"},
      {"a saw cut of hundredths written with three decimals",
       {"rack.json", "--saw-cut", "1.230"},
       BatchStockShort,
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const BatchRun run = Batch(c.args);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.err.substr(0, run.err.find('\n')), c.err);
  }
}

// A job's problems are told once each, naming the row, and nothing is solved or written.
TEST(BatchJobTest, TellsEveryProblemOfTheJobOnce) {
  TempWorkDir dir;
  WriteFile("job.json", R"({"format": "tresvane-job", "version": 1, "method": "B",
    "stock": [{"length": 3000}], "parts": [{"length": 3500, "quantity": 2, "name": "Beam"},
    {"length": 100, "quantity": 0}]})");
  const BatchRun run = Batch({"job.json", "--json", "out.json"});
  EXPECT_EQ(run.status, BatchEntriesRejected);
  EXPECT_EQ(run.out, "");
  EXPECT_FALSE(std::filesystem::exists("out.json"));
  std::vector<std::string> lines;
  std::istringstream err(run.err);
  for (std::string line; std::getline(err, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 2u) << run.err;
  EXPECT_TRUE(lines[0].starts_with("tresvane-batch: job.json: part row 1 (Beam): ")) << lines[0];
  EXPECT_TRUE(lines[1].starts_with("tresvane-batch: job.json: part row 2: ")) << lines[1];
}

// A number no job holds (a third decimal, or beyond any amount) is read, and told with every other
// problem of the job in row order, as the file gave it; the file is not refused as unreadable.
TEST(BatchJobTest, TellsNumbersNoJobHoldsWithTheOtherProblems) {
  TempWorkDir dir;
  const auto job = [](const std::string& settings, const std::string& stock,
                      const std::string& parts) {
    return R"({"format": "tresvane-job", "version": 1, "method": "A", )" + settings +
           R"("stock": [)" + stock + R"(], "parts": [)" + parts + "]}";
  };
  const std::string bar = R"({"length": 6000, "price": 30.89, "name": "6 m bar"})";
  const std::string head = R"({"length": 1089, "quantity": 14, "name": "Head W1"})";
  const std::string range = " is out of range (0.01 to 99999.99, two decimals)\n";
  const std::string money = " is out of range (0 to 99999.99, two decimals)\n";
  const std::string sheet = "kind,name,length,quantity,price\n";
  const struct {
    const char* name;
    std::string file;
    std::string text;
    std::vector<std::string> options;
    int status;
    std::string err;
  } cases[] = {
      {"a mix of faults, settings first and then the rows in order",
       "mixed.json",
       job(R"("saw_cut": 0.305, )",
           R"({"length": 6000, "price": 12.345, "name": "6 m bar"},
              {"length": 2400.001, "price": 9.5, "name": "Short"})",
           R"({"length": 1089.005, "quantity": 14, "name": "Head W1"},
              {"length": 500, "quantity": 0})"),
       {},
       BatchEntriesRejected,
       "tresvane-batch: mixed.json: saw cut: 0.305 is out of range (0 to 999.99, two decimals)\n"
       "tresvane-batch: mixed.json: stock row 1 (6 m bar): price 12.345" +
           money + "tresvane-batch: mixed.json: stock row 2 (Short): length 2400.001" + range +
           "tresvane-batch: mixed.json: part row 1 (Head W1): length 1089.005" + range +
           "tresvane-batch: mixed.json: part row 2: quantity 0 is out of range (1 to 999999)\n"},
      // A trim that is no length leaves no usable length to measure the bars and parts by.
      {"a trim with a third decimal",
       "trim.json",
       job(R"("trim": {"start": 10.125, "end": 5.555}, )",
           bar + R"(, {"length": 15, "price": 1, "name": "Stub"})",
           R"({"length": 7000, "quantity": 1})"),
       {},
       BatchEntriesRejected,
       "tresvane-batch: trim.json: trim start: 10.125" + money +
           "tresvane-batch: trim.json: trim end: 5.555" + money},
      // A bar whose length is no length is no bar the parts are measured by.
      {"a bar length with a third decimal",
       "bar.json",
       job("", R"({"length": 6000.005, "price": 1, "name": "Long"}, {"length": 2400, "price": 1})",
           R"({"length": 5000, "quantity": 1, "name": "Beam"})"),
       {},
       BatchEntriesRejected,
       "tresvane-batch: bar.json: stock row 1 (Long): length 6000.005" + range +
           "tresvane-batch: bar.json: part row 1 (Beam): 5000 is longer than every usable bar "
           "(longest 2400 after trims)\n"},
      {"a price with a third decimal beside one missing",
       "prices.json",
       job("", R"({"length": 6000, "price": 12.345}, {"length": 2400, "name": "Short"})", head),
       {},
       BatchEntriesRejected,
       "tresvane-batch: prices.json: stock row 1: price 12.345" + money +
           "tresvane-batch: prices.json: stock row 2 (Short): Method A needs a price\n"},
      {"numbers beyond any amount",
       "large.json",
       job(R"("min_offcut": 100.001, )",
           R"({"length": 1e300, "price": 1}, {"length": 2400, "price": 2e15})",
           R"({"length": 10000000000000, "quantity": 1})"),
       {},
       BatchEntriesRejected,
       "tresvane-batch: large.json: min_offcut: 100.001" + money +
           "tresvane-batch: large.json: stock row 1: length 1E+300" + range +
           "tresvane-batch: large.json: stock row 2: price 2E+15" + money +
           "tresvane-batch: large.json: part row 1: length 10000000000000" + range},
      // The command line's saw cut replaces the file's, so the file's is no problem of the run.
      {"a saw cut replaced by the command line's",
       "saw.json",
       job(R"("saw_cut": 0.305, )", bar, head),
       {"--saw-cut", "2"},
       BatchReportWritten,
       ""},
      {"a sheet's price and length with a third decimal, and a quantity of none",
       "order.csv",
       sheet + "stock,6 m bar,6000,,12.345\npart,Head W1,1089.005,14,\npart,X,500,0,\n",
       {},
       BatchEntriesRejected,
       "tresvane-batch: order.csv: stock row 1 (6 m bar): price 12.345" + money +
           "tresvane-batch: order.csv: part row 1 (Head W1): length 1089.005" + range +
           "tresvane-batch: order.csv: part row 2 (X): quantity 0 is out of range (1 to 999999)\n"},
      {"a sheet of semicolons with decimal commas",
       "semi.csv",
       "kind;name;length;quantity;price\nstock;Bar;6000,005;;3,333\npart;P;100;2;\n",
       {},
       BatchEntriesRejected,
       "tresvane-batch: semi.csv: stock row 1 (Bar): length 6000.005" + range +
           "tresvane-batch: semi.csv: stock row 1 (Bar): price 3.333" + money},
      {"a sheet's length beyond any amount",
       "large.csv",
       sheet + "stock,Bar,10000000000000,,1\npart,P,100,2,\n",
       {},
       BatchEntriesRejected,
       "tresvane-batch: large.csv: stock row 1 (Bar): length 10000000000000" + range},
      // What a sheet cannot hold at all is still refused where it stands.
      {"a part's price with a third decimal",
       "part.csv",
       sheet + "stock,Bar,6000,,3\npart,P,100,2,1.005\n",
       {},
       BatchUsageOrUnreadable,
       "tresvane-batch: part.csv: line 3: a part row has no price\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(c.file, c.text);
    std::vector<std::string> args = {c.file};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const BatchRun run = Batch(args);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.err, c.err);
  }
}

TEST(BatchJobTest, OutputsThatCannotBeWrittenExitThree) {
  TempWorkDir dir;
  std::filesystem::create_directory("taken.json");
  const BatchRun run = Batch({WindowJob, "--json", "taken.json"});
  EXPECT_EQ(run.status, BatchReportNotWritten);
  EXPECT_EQ(run.err, "tresvane-batch: Cannot write taken.json: it is a folder !.\n");
}

// Why an output cannot be written is told in words a user can act on.
TEST(BatchJobTest, OutputsThatCannotBeWrittenSayWhy) {
  TempWorkDir dir;
  WriteFile("job.json", R"({"format": "tresvane-job", "version": 1, "method": "B",
    "stock": [{"length": 6000}], "parts": [{"length": 1500, "quantity": 8}]})");
  std::filesystem::create_directory("taken.json");
  const std::string long_name(256, 'n');
  const struct {
    const char* name;
    std::string file;
    std::string reason;
  } cases[] = {
      {"a folder that is not there", "nodir/out.json", "there is no folder nodir"},
      {"a folder under a folder that is not there", "a/b/out.json", "there is no folder a/b"},
      {"a folder's name", "out/", "it is a folder's name (it ends in /)"},
      {"a folder that stands there", "taken.json", "it is a folder"},
      {"a file taken for a folder", "job.json/out.json", "job.json is not a folder"},
      {"a name just too long", long_name, "its name is longer than 255 bytes"},
      {"a folder's name too long", long_name + "/out.json",
       "a folder name in it is longer than 255 bytes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const BatchRun run = Batch({"job.json", "--json", c.file});
    EXPECT_EQ(run.status, BatchReportNotWritten);
    EXPECT_EQ(run.err, "tresvane-batch: Cannot write " + c.file + ": " + c.reason + " !.\n");
  }
  // 255 bytes is a name a folder holds.
  EXPECT_EQ(Batch({"job.json", "--json", std::string(255, 'n')}).status, BatchReportWritten);
}

// The PDF of the sample job: its plan on two pages, then its cut list on pages of its own.
TEST(BatchJobTest, WritesThePlanAsAPdf) {
  if (!BatchCanWritePdf()) GTEST_SKIP() << "built without the window layer";
  TempWorkDir dir;
  ASSERT_EQ(Batch({WindowJob, "--pdf", "plan.pdf"}).status, BatchReportWritten);
  const std::string pdf = ReadFile("plan.pdf");
  EXPECT_TRUE(pdf.starts_with("%PDF-"));
  const std::string info = testing::CommandOutput("pdfinfo plan.pdf");
  const int pages = std::stoi(info.substr(info.find("Pages:") + 6));
  ASSERT_GE(pages, 3);
  for (int p = 1; p <= pages; ++p) {
    SCOPED_TRACE(p);
    const std::string page = testing::CommandOutput("pdftotext -f " + std::to_string(p) + " -l " +
                                                    std::to_string(p) + " plan.pdf -");
    EXPECT_NE(page.find(p <= 2 ? "Tresvane cutting plan" : "Tresvane cut list"), std::string::npos)
        << page;
    EXPECT_EQ(page.starts_with("Cut list"), p == 3) << page;
  }
}

// The time limit holds the whole run, reading the job included: a solve that starts with the limit
// spent gives the first plan at once, saying the time limit stopped it; with the limit ahead the
// search improves on it.
TEST(BatchJobTest, TimeSpentBeforeTheSolveCountsInTheLimit) {
  const JobOutcome read = ReadJobFile(WindowJob);
  ASSERT_TRUE(read.ok);
  const JobPlan first = FirstPlan(read.job);
  ASSERT_NE(first.status, JobStatus::Proven);
  const auto now = std::chrono::steady_clock::now();
  const std::chrono::seconds limit(10);
  const JobPlan spent = SearchJobForBatch(read.job, {limit, now - limit, {}});
  EXPECT_EQ(spent.stopped_by, StopReason::TimeLimit);
  EXPECT_EQ(spent.steps, first.steps);
  const JobPlan ahead = SearchJobForBatch(read.job, {limit, now, {}});
  EXPECT_EQ(ahead.status, JobStatus::Proven);
  EXPECT_LT(JobPlanValue(read.job, ahead), JobPlanValue(read.job, first));
}

// More bars than 32 bits count: 2148 rows of 999999 pieces, one piece a bar. The plan is printed,
// written and read back with its true count, proven; none wraps to a negative or a smaller count.
TEST(BatchJobTest, BarsBeyond32BitsAreCountedPrintedAndReadBack) {
  TempWorkDir dir;
  Job job;
  job.name = "Many";
  job.method = Method::B;
  job.stock = {{1000, std::nullopt, std::nullopt, "Bar"}};
  for (int i = 0; i < 2148; ++i) job.parts.push_back({600, 999999, "P" + std::to_string(i)});
  ASSERT_TRUE(WriteJobFile("many.json", job));
  const BatchRun run = Batch({"many.json", "--json", "out.json"});
  ASSERT_EQ(run.status, BatchReportWritten) << run.err;
  constexpr std::int64_t Bars = 2148LL * 999999;  // beyond 2^31 - 1
  EXPECT_NE(run.out.find("Status: proven best\nBars to use:\n  stock row 1 (Bar), 1000: " +
                         std::to_string(Bars) + "\n"),
            std::string::npos)
      << run.out;
  const std::string text = ReadFile("out.json");
  const JobOutcome read = ReadJobFile("out.json");
  ASSERT_TRUE(read.ok) << read.message;
  const JobPlanOutcome result = JobPlanOfResult(text, read.job, "out.json");
  ASSERT_TRUE(result.ok) << result.message;
  ASSERT_TRUE(result.plan.has_value());
  EXPECT_EQ(result.plan->bars_used, std::vector<std::int64_t>{Bars});
  EXPECT_EQ(result.plan->totals.length_used, Length(1000) * Bars);
}

}  // namespace
}  // namespace tresvane

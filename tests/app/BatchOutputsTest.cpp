// The PDF and the JSON that the command-line solver writes beside last.sol.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <iterator>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "FakePorts.h"
#include "app/Batch.h"
#include "app/BatchPdf.h"

namespace tresvane {
namespace {

using testing::ReadFile;
using testing::TempWorkDir;
using testing::WriteFile;

// Runs RunBatch in process on small problem files and checks the JSON and the PDF it leaves in the
// working directory. The JSON is parsed and compared as a whole document. The PDF goes through
// pdftoppm and pdftotext, and the extracted text is searched for the numbers that NumbersOf picks
// out of last.sol. Each test makes its TempWorkDir before it writes a file, as the file names are
// relative. What is asked of the PDF depends on BatchCanWritePdf, so a build without that ability
// still checks the JSON and the refusal of --pdf.
constexpr const char* WorkedExample = "6,20\r\n , \r\n4.3,11\r\n1.65,11\r\n";

// Hands back the status and drops standard output; standard error is copied out when the caller
// gives a string. The assignment replaces what an earlier run left there, so one string can serve
// several runs.
int Batch(const std::vector<std::string>& args, std::string* err = nullptr) {
  std::ostringstream out, error;
  const int status = RunBatch(args, out, error);
  if (err != nullptr) *err = error.str();
  return status;
}

// The numbers of the report's lines from the first to the last given one (0-based, inclusive),
// in their first `columns` characters.
std::vector<std::string> NumbersOf(const std::string& report, std::size_t first, std::size_t last,
                                   std::size_t columns = std::string::npos) {
  std::vector<std::string> lines;
  std::istringstream in(report);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  std::vector<std::string> numbers;
  // The digits before the point may be missing, so 11, 4.3 and .05 are each taken whole. A sign is
  // not part of the match, nor is the \r that getline leaves at the end of a CRLF line.
  const std::regex number(R"([0-9]*\.?[0-9]+)");
  // A report with too few lines yields fewer numbers instead of an access past the end.
  for (std::size_t i = first; i <= last && i < lines.size(); ++i) {
    const std::string part = lines[i].substr(0, columns);
    for (std::sregex_iterator it(part.begin(), part.end(), number), end; it != end; ++it) {
      numbers.push_back(it->str());
    }
  }
  return numbers;
}

TEST(BatchOutputsTest, JsonOfTheWorkedExample) {
  TempWorkDir dir;
  // The rows above the " , " row are standard lengths with their prices, those below it cutting
  // lengths with their quantities: bars of 6 at 20, from which 11 pieces of 4.3 and 11 of 1.65 are
  // cut.
  WriteFile("job.pro", WorkedExample);
  ASSERT_EQ(Batch({"job.pro", "--json", "plan.json"}), BatchReportWritten);
  // Parsing both sides leaves white space out of the comparison, but ordered_json keeps the
  // members in sequence, so their order counts. One bar holds 4.3 + 1.65 = 5.95 and wastes 0.05;
  // 11 bars waste 0.55 of 66, or 0.83 %. The money waste of 1.87 is 11 times 0.17, the 20 × 0.05 /
  // 6 of one bar rounded to hundredths, and not the 1.83 of the unrounded figure.
  EXPECT_EQ(
      nlohmann::ordered_json::parse(ReadFile("plan.json")),
      nlohmann::ordered_json::parse(
          "{\n  \"status\": \" Done !.\",\n  \"method\": \"A\",\n  \"advanced\": false,\n"
          "  \"steps\": [\n"
          "    {\"standard_length\": 6, \"price\": 20, \"bars\": 11, \"pieces\": [{\"length\": "
          "4.3, \"count\": 1}, {\"length\": 1.65, \"count\": 1}], \"waste\": 0.05, \"offcut\": "
          "0.05}\n"
          "  ],\n  \"bars_to_buy\": [\n"
          "    {\"standard_length\": 6, \"price\": 20, \"bars\": 11}\n  ],\n"
          "  \"totals\": {\"cost\": 220, \"length_bought\": 66, \"material_waste\": 0.55, "
          "\"material_waste_percent\": 0.83, \"money_waste\": 1.87, \"money_waste_percent\": "
          "0.85},\n"
          "  \"cut_list\": [\n"
          "    {\"standard_length\": 6, \"price\": 20, \"bars\": 11, \"pieces\": [{\"length\": "
          "4.3, \"start\": 0, \"end\": 4.3}, {\"length\": 1.65, \"start\": 4.3, \"end\": "
          "5.95}], \"offcut\": 0.05, \"remnant\": false}\n"
          "  ],\n"
          "  \"saw_cut\": 0,\n  \"reference\": \"\"\n}\n"));
}

TEST(BatchOutputsTest, RejectedEntriesAndUnwritableFilesWriteNothing) {
  TempWorkDir dir;
  // The quantity 0.5 is what gets this job refused; the length 5 would fit the bar of 6.
  WriteFile("bad.pro", "6,20\r\n , \r\n5,0.5\r\n");
  std::vector<std::string> args = {"bad.pro", "--json", "plan.json"};
  // Asked for only where it can be written: elsewhere --pdf is a usage error, which would hide the
  // status expected here.
  if (BatchCanWritePdf()) args.insert(args.end(), {"--pdf", "plan.pdf"});
  EXPECT_EQ(Batch(args), BatchEntriesRejected);
  EXPECT_FALSE(std::filesystem::exists("plan.json"));
  EXPECT_FALSE(std::filesystem::exists("plan.pdf"));

  WriteFile("job.pro", WorkedExample);
  // A folder under the output's name makes the write fail whatever the user's permissions are.
  std::filesystem::create_directory("taken.json");
  std::string err;
  EXPECT_EQ(Batch({"job.pro", "--json", "taken.json"}, &err), BatchReportNotWritten);
  EXPECT_NE(err.find("Cannot write taken.json"), std::string::npos) << err;
  // The failed write leaves the folder in place, and last.sol is there all the same: a JSON that
  // cannot be written does not hold back the report.
  EXPECT_TRUE(std::filesystem::is_directory("taken.json"));
  EXPECT_TRUE(std::filesystem::exists("last.sol"));
  if (!BatchCanWritePdf()) return;
  // The PDF's failure says why, as the JSON's does.
  std::filesystem::create_directory("taken.pdf");
  EXPECT_EQ(Batch({"job.pro", "--pdf", "taken.pdf"}, &err), BatchReportNotWritten);
  // Compared whole, so this one line is all that the run prints on standard error.
  EXPECT_EQ(err, "tresvane-batch: Cannot write taken.pdf: it is a folder !.\n");
}

TEST(BatchOutputsTest, PdfNeedsTheWindowLayerAndHelpSaysSo) {
  std::ostringstream out, err;
  RunBatch({"--help"}, out, err);
  EXPECT_NE(out.str().find("--json OUT.json"), std::string::npos);
  EXPECT_NE(out.str().find("--pdf OUT.pdf"), std::string::npos);
  // Both sides are truth values: the help must carry the note exactly when this build cannot write
  // a PDF.
  EXPECT_EQ(out.str().find("not in this build") == std::string::npos, BatchCanWritePdf());
  if (BatchCanWritePdf()) return;
  TempWorkDir dir;
  WriteFile("job.pro", WorkedExample);
  // Refused as a usage error before the job is solved, which is why last.sol must be missing as
  // well.
  EXPECT_EQ(Batch({"job.pro", "--pdf", "plan.pdf"}), BatchUsageOrUnreadable);
  EXPECT_FALSE(std::filesystem::exists("last.sol"));
}

// The worked example with the waste summary and the reference note: one page holding the plan
// and the report, whose picture part names every cutting length, bar count and total of last.sol,
// then the cut list on a page of its own.
TEST(BatchOutputsTest, PdfOfTheWorkedExampleIsOnePageWithThePlanAndTheReport) {
  if (!BatchCanWritePdf()) GTEST_SKIP() << "built without the window layer";
  TempWorkDir dir;
  // The two #TRUE# settings turn on the waste summary and the reference note; with #FALSE# the
  // text given to --reference would not be required in the report.
  WriteFile("tv3.cnf", "#TRUE#,#TRUE#,66\r\n");
  WriteFile("job.pro", WorkedExample);
  ASSERT_EQ(Batch({"job.pro", "--reference", "U channel Aluminium.", "--pdf", "plan.pdf"}),
            BatchReportWritten);
  ASSERT_EQ(ReadFile("plan.pdf").substr(0, 5), "%PDF-");

  // Writes one page-N.png for each page, so the file names that exist give the page count. The
  // assertion also fails where pdftoppm is not installed.
  ASSERT_EQ(std::system("pdftoppm -r 50 -png plan.pdf page"), 0);
  EXPECT_TRUE(std::filesystem::exists("page-1.png"));
  EXPECT_TRUE(std::filesystem::exists("page-2.png"));
  EXPECT_FALSE(std::filesystem::exists("page-3.png"));
  // A bare page compresses to very little, so the size tells that something was drawn.
  EXPECT_GT(std::filesystem::file_size("page-1.png"), 1000u);

  const std::string text = testing::CommandOutput("pdftotext -layout plan.pdf -");
  // Everything before this heading belongs to the drawn plan. The split matters because the report
  // printed below holds the same numbers, and searching the whole text would find them even if the
  // picture lacked them.
  const std::size_t report_at = text.find("Report (last.sol)");
  ASSERT_NE(report_at, std::string::npos) << text;
  const std::string picture = text.substr(0, report_at);
  const std::string report = ReadFile("last.sol");
  // Line 7 is the cutting line, whose standard length, bars and two piece columns take 47
  // characters; lines 10 to 12 are the method, cost and percentage lines.
  std::vector<std::string> wanted = NumbersOf(report, 6, 6, 47);
  for (const std::string& total : NumbersOf(report, 9, 11)) wanted.push_back(total);
  for (const std::string& number : wanted) {
    // The report may leave out the zero before the point where the picture prints it: .05 there is
    // looked for as 0.05 here.
    const std::string shown = number.front() == '.' ? "0" + number : number;
    EXPECT_NE(picture.find(shown), std::string::npos) << shown << " in\n" << picture;
  }
  EXPECT_NE(picture.find("11 ×"), std::string::npos);
  EXPECT_NE(picture.find("U channel Aluminium."), std::string::npos);
  EXPECT_NE(text.find("Page 1 of 2"), std::string::npos);
  // Extracts page 2 alone, so that starts_with proves the cut list opens a page of its own.
  const std::string cut_list = testing::CommandOutput("pdftotext -layout -f 2 -l 2 plan.pdf -");
  EXPECT_TRUE(cut_list.starts_with("Cut list")) << cut_list;
  // The two pieces leave 0.05 of the bar, so each needs a cut: 2 a bar, and 22 over the 11 bars.
  EXPECT_NE(cut_list.find("G1 · 6 × 11 · 2 cuts a bar, 22 in all"), std::string::npos) << cut_list;
  // The report follows in full, its widest line unbroken.
  std::istringstream lines(report);
  for (std::string line; std::getline(lines, line);) {
    // The report ends its lines with CRLF, and the \r would otherwise count as text on a blank
    // line.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const auto last = line.find_last_not_of(' ');
    if (last == std::string::npos) continue;
    const auto first = line.find_first_not_of(' ');
    // At most 20 characters are looked for, cut at the first double space, because pdftotext may
    // space columns differently from the report. A line such as "Reference      =>   U channel" is
    // thus searched as "Reference". The piece is never empty, as it starts at a character that is
    // not a space.
    const std::string words = line.substr(first, 20);
    EXPECT_NE(text.find(words.substr(0, words.find("  "))), std::string::npos) << line;
  }
}

// With --optimum the optimal schedule goes beside the greedy one: one more JSON member and pages
// of its own after the greedy plan and report.
TEST(BatchOutputsTest, OptimumGoesIntoTheJsonAndThePdf) {
  TempWorkDir dir;
  WriteFile("job.pro", "6000,30.89\r\n6500,33.46\r\n7000,36.03\r\n , \r\n1089,14\r\n");
  std::vector<std::string> args = {"job.pro", "--method", "B", "--json", "plan.json"};
  ASSERT_EQ(Batch(args), BatchReportWritten);
  // Read before the second run, which writes to the same plan.json.
  const std::string greedy = ReadFile("plan.json");
  args.push_back("--optimum");
  if (BatchCanWritePdf()) args.insert(args.end(), {"--pdf", "plan.pdf"});
  ASSERT_EQ(Batch(args), BatchReportWritten);
  const std::string json = ReadFile("plan.json");
  // The greedy document stays as it is, and the optimum closes it.
  auto document = nlohmann::ordered_json::parse(json);
  ASSERT_TRUE(document.contains("optimum"));
  EXPECT_EQ(std::prev(document.end()).key(), "optimum");
  // A copy, taken before the member is erased so that the rest can be compared with the greedy
  // document.
  const auto optimum = document["optimum"];
  document.erase("optimum");
  EXPECT_EQ(document, nlohmann::ordered_json::parse(greedy));
  // Five pieces of 1089 take 5445 of a 6000 bar and leave 555; the last four take 4356 and leave
  // 1644. That makes 2 × 5 + 4 = 14 pieces and 2 × 555 + 1644 = 2754 of waste, 15.3 % of 18000.
  // The lower bound equals the length bought, which is what proves the schedule.
  EXPECT_EQ(optimum,
            nlohmann::ordered_json::parse(
                "{\n"
                "    \"steps\": [\n"
                "      {\"standard_length\": 6000, \"price\": 30.89, \"bars\": 2, \"pieces\": "
                "[{\"length\": 1089, \"count\": 5}], \"waste\": 555, \"offcut\": 555},\n"
                "      {\"standard_length\": 6000, \"price\": 30.89, \"bars\": 1, \"pieces\": "
                "[{\"length\": 1089, \"count\": 4}], \"waste\": 1644, \"offcut\": 1644}\n"
                "    ],\n"
                "    \"bars_to_buy\": [\n"
                "      {\"standard_length\": 6000, \"price\": 30.89, \"bars\": 3}\n"
                "    ],\n"
                "    \"totals\": {\"cost\": 92.67, \"length_bought\": 18000, \"material_waste\": "
                "2754, \"material_waste_percent\": 15.3, \"money_waste\": 14.18, "
                "\"money_waste_percent\": 15.3},\n"
                "    \"cut_list\": [\n"
                "      {\"standard_length\": 6000, \"price\": 30.89, \"bars\": 2, \"pieces\": "
                "[{\"length\": 1089, \"start\": 0, \"end\": 1089}, {\"length\": 1089, "
                "\"start\": 1089, \"end\": 2178}, {\"length\": 1089, \"start\": 2178, "
                "\"end\": 3267}, {\"length\": 1089, \"start\": 3267, \"end\": 4356}, "
                "{\"length\": 1089, \"start\": 4356, \"end\": 5445}], \"offcut\": 555, "
                "\"remnant\": false},\n"
                "      {\"standard_length\": 6000, \"price\": 30.89, \"bars\": 1, \"pieces\": "
                "[{\"length\": 1089, \"start\": 0, \"end\": 1089}, {\"length\": 1089, "
                "\"start\": 1089, \"end\": 2178}, {\"length\": 1089, \"start\": 2178, "
                "\"end\": 3267}, {\"length\": 1089, \"start\": 3267, \"end\": 4356}], "
                "\"offcut\": 1644, \"remnant\": false}\n"
                "    ],\n"
                "    \"proven\": true,\n"
                "    \"lower_bound\": 18000,\n"
                "    \"stopped_by\": \"proven\"\n"
                "  }"));
  if (!BatchCanWritePdf()) return;
  const std::string text = testing::CommandOutput("pdftotext -layout plan.pdf -");
  // The optimal plan is drawn, then its report printed, each under "Best possible schedule".
  const std::size_t greedy_report = text.find("Report (last.sol)");
  ASSERT_NE(greedy_report, std::string::npos) << text;
  const std::size_t optimal_plan = text.find("Best possible schedule\n", greedy_report);
  ASSERT_NE(optimal_plan, std::string::npos) << text;
  // Starting one character further on passes over the heading just found and reaches the second
  // one.
  const std::size_t optimal_report = text.find("Best possible schedule\n", optimal_plan + 1);
  ASSERT_NE(optimal_report, std::string::npos) << text;
  // The drawn plan must not name the method by its letter; only the printed report does, as
  // "Method Used    => O".
  EXPECT_EQ(text.find("Method O"), std::string::npos);
  // Each plan's cut list follows its report on a page of its own.
  EXPECT_NE(text.find("Cut list", greedy_report), std::string::npos);
  // The greedy cut list has to come before the optimal plan, not merely somewhere after the greedy
  // report.
  EXPECT_LT(text.find("Cut list", greedy_report), optimal_plan);
  EXPECT_NE(text.find("Cut list", optimal_report), std::string::npos);
  // Four pages: a plan with its report and then a cut list, once for each of the two schedules.
  EXPECT_NE(text.find("Page 1 of 4"), std::string::npos);
  EXPECT_NE(text.find("Page 4 of 4"), std::string::npos);
  EXPECT_NE(text.find("Method Used    => O", optimal_report), std::string::npos);
}

}  // namespace
}  // namespace tresvane

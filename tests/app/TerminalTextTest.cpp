// What the command-line solver prints reaches the terminal as text: a name's escape sequences,
// carriage returns and other controls are shown escaped, never acted on.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "FakePorts.h"
#include "app/Batch.h"
#include "app/TerminalText.h"

namespace tresvane {
namespace {

using testing::TempWorkDir;
using testing::WriteFile;

// Checks that control characters are turned into visible escapes, first by calling the escaping
// function on a table of texts, then by running the solver on job files whose names hold such
// characters. The second test covers both the report and the error messages, which go to separate
// streams.
TEST(TerminalTextTest, EscapesWhatATerminalActsOn) {
  const struct {
    const char* name;
    std::string text;
    std::string shown;
  } table[] = {
      {"plain text and other scripts", "Müller – Fenster ✓ 窓", "Müller – Fenster ✓ 窓"},
      {"an escape sequence", "\x1b[2J\x1b]0;title\x07W1", "\\x1B[2J\\x1B]0;title\\x07W1"},
      {"a carriage return over the line", "Rail\rBeam", "Rail\\x0DBeam"},
      {"a line feed, a tab, a nul", std::string("a\nb\tc\0d", 7), "a\\x0Ab\\x09c\\x00d"},
      {"delete", "x\x7fy", "x\\x7Fy"},
      {"the C1 controls", "\xc2\x80-\xc2\x9b[31m-\xc2\x9f", "\\u0080-\\u009B[31m-\\u009F"},
      {"just past the C1 controls", "\xc2\xa0|\xc2\xa9", "\xc2\xa0|\xc2\xa9"},
      {"bytes that are no UTF-8",
       "\x9b"
       "31m \xe2\x82 \xc0\xaf end\xe2",
       "\\x9B31m \\xE2\\x82 \\xC0\\xAF end\\xE2"},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(TerminalText(row.text), row.shown);
  }
}

// A job's names in the figures and in the problems told, and the file's own name.
TEST(TerminalTextTest, TheSolverPrintsNamesEscaped) {
  TempWorkDir dir;
  // In the raw string the JSON escapes stay as written; reading the job turns them into real
  // control characters.
  WriteFile("job.json", R"({"format": "tresvane-job", "version": 1, "method": "B",
    "name": "Order\r\u001b[2KW12", "stock": [{"length": 6000, "name": "Bar\u009b1m"}],
    "parts": [{"length": 1500, "quantity": 8, "name": "Rail\u007f"}]})");
  std::ostringstream out, err;
  ASSERT_EQ(RunBatch({"job.json"}, out, err), BatchReportWritten) << err.str();
  EXPECT_TRUE(out.str().starts_with("Job: Order\\x0D\\x1B[2KW12\n")) << out.str();
  // Four parts of 1500 fill a bar of 6000, so eight take 2 bars.
  EXPECT_NE(out.str().find("stock row 1 (Bar\\u009B1m), 6000: 2\n"), std::string::npos)
      << out.str();

  // The part is longer than the only stock, so the job is rejected with a message naming file and
  // part.
  WriteFile("bad\x1b[8m.json", R"({"format": "tresvane-job", "version": 1, "method": "B",
    "stock": [{"length": 1000}], "parts": [{"length": 1500, "quantity": 1, "name": "\u001b[8m"}]})");
  std::ostringstream none, problems;
  EXPECT_EQ(RunBatch({"bad\x1b[8m.json"}, none, problems), BatchEntriesRejected);
  EXPECT_TRUE(
      problems.str().starts_with("tresvane-batch: bad\\x1B[8m.json: part row 1 (\\x1B[8m): "))
      << problems.str();
  // Covers the whole message, past the prefix compared above.
  EXPECT_EQ(problems.str().find('\x1b'), std::string::npos);
}

}  // namespace
}  // namespace tresvane

// Reading and replacing the program's plain-text files.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "FakePorts.h"
#include "model/TextFiles.h"

namespace tresvane {
namespace {

using testing::ReadFile;
using testing::TempWorkDir;
using testing::WriteFile;

// A line end closes its line and opens no further one, so a final end adds no empty line. CR LF
// counts as one end: after 6,20 the ends CR LF, CR LF, LF leave two blank lines.
TEST(SplitLines, TakesEveryLineEndAndDropsTheByteOrderMark) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::string_view> lines;
  };
  const Case cases[] = {
      {"empty", "", {}},
      {"cr lf", "6,20\r\n , \r\n4.3,11\r\n", {"6,20", " , ", "4.3,11"}},
      {"lf", "6,20\n , \n4.3,11\n", {"6,20", " , ", "4.3,11"}},
      {"lone cr", "6,20\r,\r4,1\r", {"6,20", ",", "4,1"}},
      {"no end on last line", "6,20\r\n4,1", {"6,20", "4,1"}},
      {"blank lines kept", "6,20\r\n\r\n\n4,1\r\n", {"6,20", "", "", "4,1"}},
      {"byte-order mark",
       "\xEF\xBB\xBF"
       "6,20\r\n",
       {"6,20"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SplitLines(c.text), c.lines);
  }
}

TEST(TextFilesTest, ReadsLinesEndedEitherWayWithTheirTrailingBlanks) {
  // Comes before the first file, since the names below are relative.
  TempWorkDir dir;
  WriteFile("mixed.txt", "first  \r\nsecond\nthird\r\n");
  std::vector<std::string> lines;
  ASSERT_TRUE(ReadLines("mixed.txt", lines));
  EXPECT_EQ(lines, (std::vector<std::string>{"first  ", "second", "third"}));
}

// A named pipe standing as last.sol would make View & Print wait for a writer for ever.
TEST(TextFilesTest, RefusesWhatIsNotARegularFileWithoutWaiting) {
  TempWorkDir dir;
  ASSERT_EQ(mkfifo("last.sol", 0644), 0);
  std::filesystem::create_directory("folder.sol");
  // Starts filled, so that the final check shows the refused reads emptied it.
  std::vector<std::string> lines{"old"};
  // The pipe has no writer, so a plain blocking open for reading would hang the test instead of
  // failing it.
  EXPECT_FALSE(ReadLines("last.sol", lines));
  EXPECT_FALSE(ReadLines("folder.sol", lines));
  EXPECT_FALSE(ReadLines("missing.sol", lines));
  EXPECT_TRUE(lines.empty());
}

TEST(TextFilesTest, ReplacesAFileOnlyWithACompleteNewOne) {
  TempWorkDir dir;
  WriteFile("last.pro", "6,20\r\n");
  ASSERT_TRUE(WriteLinesReplacing("last.pro", {"5.4,0", " , "}));
  EXPECT_EQ(ReadFile("last.pro"), "5.4,0\r\n , \r\n");

  // A directory under the target's name makes the replacement fail at a path that exists, and it
  // must still be there afterwards.
  std::filesystem::create_directory("tv3.cnf");
  EXPECT_FALSE(WriteLinesReplacing("tv3.cnf", {"#FALSE#,#FALSE#,66"}));
  EXPECT_TRUE(std::filesystem::is_directory("tv3.cnf"));
  // No temporary file is left beside it.
  int entries = 0;
  // Just last.pro and tv3.cnf may remain, even after the failed write.
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(".")) ++entries;
  EXPECT_EQ(entries, 2);
}

}  // namespace
}  // namespace tresvane

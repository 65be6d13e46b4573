// Problem files that are not what they claim to be, loaded through the window and then solved.
// Each either loads what a user would expect, as the test's name says, and Find Solution then
// treats the loaded numbers as it treats typed ones; or it is refused with a message naming the
// file, and the window and the tables are left as they were.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "FakePorts.h"
#include "FilesFixture.h"
#include "files/Configuration.h"
#include "files/ProblemFiles.h"
#include "model/State.h"
#include "solver/FindCommand.h"

namespace tresvane::testing {
namespace {

namespace fs = std::filesystem;

using Texts = std::map<std::string, std::string>;

// The worked example of the manual, as the program saves it.
const std::string PlainFile = "6,20\r\n , \r\n4.3,11\r\n1.65,11\r\n";

class LyingProblemFileTest : public FilesTest {
 protected:
  LyingProblemFileTest() { State.WasteSummaryOn = true; }

  void Load(const std::string& name, const std::string& content) {
    const fs::path file = Folder("sheets") / name;
    WriteFile(file, content);
    platform.dialog_answers = {file.string()};
    LoadProblem();
  }

  // A click of Find Solution under Method A, with or without the Advanced search.
  void Find(bool advanced = false) {
    window.SetChecked(Option1, true);
    window.SetChecked(Check1, advanced);
    FindSolution();
  }

  // The report that the plain file gives, from a working directory of its own.
  std::string PlainReport() {
    const fs::path folder = Folder("plain");
    Load("plain.pro", PlainFile);
    fs::current_path(folder);
    Find();
    const std::string report = ReadFile("last.sol");
    fs::current_path(dir.path());
    State = ProblemState{};
    State.WasteSummaryOn = true;
    window = FakeWindow{};
    return report;
  }
};

TEST_F(LyingProblemFileTest, FilesWrittenByOtherProgramsLoadTheSameProblem) {
  const std::string plain_report = PlainReport();
  ASSERT_NE(plain_report.find("      6       11       1 x    4.3    1 x   1.65"),
            std::string::npos);
  struct Case {
    const char* name;
    std::string content;
  };
  const Case cases[] = {
      {"Unix line ends", "6,20\n , \n4.3,11\n1.65,11\n"},
      {"old Mac line ends", "6,20\r , \r4.3,11\r1.65,11\r"},
      {"no line end after the last row", "6,20\r\n , \r\n4.3,11\r\n1.65,11"},
      {"a spreadsheet's quotes, byte-order mark and trailing commas",
       "\xEF\xBB\xBF\"6\",\"20\",\r\n,,\r\n\"4.3\",\"11\",\r\n\"1.65\",\"11\",\r\n"},
      {"blanks and tabs around the fields", " 6 ,\t20\r\n , \r\n 4.30 , 11 \r\n\t1.65,11\r\n"},
      {"an empty line as the separator", "6,20\r\n\r\n4.3,11\r\n1.65,11\r\n"},
      {"exponents and a plus sign", "6e0,+2E1\r\n , \r\n43D-1,11\r\n1.65,1.1e1\r\n"},
      {"rows after the fourth cutting row and notes below",
       "6,20\r\n , \r\n4.3,11\r\n1.65,11\r\n0,0\r\n0,0\r\n9,9\r\nchecked by J.\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove("last.sol");
    State = ProblemState{};
    State.WasteSummaryOn = true;
    window = FakeWindow{};
    Load("other.csv", c.content);
    fs::current_path(dir.path());
    Find();
    EXPECT_EQ(window.status_history.back(), " Done !.");
    EXPECT_EQ(ReadFile("last.sol"), plain_report);
  }
}

TEST_F(LyingProblemFileTest, ValuesBeyondTheLimitsLoadAsNumbersAndFindTreatsThemAsTyped) {
  struct Case {
    const char* name;
    std::string content;
    Texts loaded;        // the entry fields that show a value after the load
    std::string status;  // the status line after Find Solution without the Advanced search
    bool solved;         // with one standard length, the Advanced search has nothing to try
  };
  const Case cases[] = {
      {"an infinite standard length shows the largest float and is emptied at Find",
       "1e999,20\r\n6,20\r\n , \r\n4,1\r\n",
       {{"txtSL(1)", "3.402823E+38"},
        {"txtSP(1)", "20"},
        {"txtSL(2)", "6"},
        {"txtSP(2)", "20"},
        {"txtL(1)", "4"},
        {"txtN(1)", "1"}},
       " Done !.",
       true},
      {"a negative quantity loads and is refused at Find",
       "6,20\r\n , \r\n4,-3\r\n",
       {{"txtSL(1)", "6"}, {"txtSP(1)", "20"}, {"txtL(1)", "4"}, {"txtN(1)", "-3"}},
       " Unacceptable Entry !.",
       false},
      {"an infinite quantity loads as the largest whole number and is refused at Find",
       "6,20\r\n , \r\n4,1e999\r\n",
       {{"txtSL(1)", "6"}, {"txtSP(1)", "20"}, {"txtL(1)", "4"}, {"txtN(1)", "2147483647"}},
       " Unacceptable Entry !.",
       false},
      {"a quantity over the limit loads and is refused at Find",
       "6,20\r\n , \r\n4,100000\r\n",
       {{"txtSL(1)", "6"}, {"txtSP(1)", "20"}, {"txtL(1)", "4"}, {"txtN(1)", "100000"}},
       " Unacceptable Entry !.",
       false},
      {"a negative standard length ends the standard part and the rest still solves",
       "6,20\r\n-5,10\r\n4,1\r\n",
       {{"txtSL(1)", "6"}, {"txtSP(1)", "20"}, {"txtL(1)", "4"}, {"txtN(1)", "1"}},
       " Done !.",
       true},
      {"a negative cutting length is not shown and Find solves what the window shows",
       "6,20\r\n , \r\n-4,2\r\n",
       {{"txtSL(1)", "6"}, {"txtSP(1)", "20"}},
       " Done !.",
       true},
      {"a cutting length longer than every standard length is reported at Find",
       "6,20\r\n , \r\n7,1\r\n",
       {{"txtSL(1)", "6"}, {"txtSP(1)", "20"}, {"txtL(1)", "7"}, {"txtN(1)", "1"}},
       " This length exceeds the longest standard length !.",
       false},
      {"only a separator loads an empty problem and Find writes nothing", " , \r\n", {}, "", false},
      {"a price of 0 shows 0 and Find solves without prices",
       "6,0\r\n , \r\n4,1\r\n",
       {{"txtSL(1)", "6"}, {"txtSP(1)", "0"}, {"txtL(1)", "4"}, {"txtN(1)", "1"}},
       " Done !.",
       true},
      {"half pieces load rounded to even and solve",
       "6,20\r\n , \r\n4,2.5\r\n",
       {{"txtSL(1)", "6"}, {"txtSP(1)", "20"}, {"txtL(1)", "4"}, {"txtN(1)", "2"}},
       " Done !.",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove("last.sol");
    State = ProblemState{};
    State.WasteSummaryOn = true;
    window = FakeWindow{};
    Load("odd.pro", c.content);
    EXPECT_EQ(FieldTexts(), c.loaded);
    fs::current_path(dir.path());
    for (bool advanced : {false, true}) {
      Find(advanced);
      EXPECT_EQ(window.status_history.back(),
                advanced && c.solved ? " No Better Solution." : c.status);
      EXPECT_EQ(fs::exists("last.sol"), c.solved);
      EXPECT_EQ(State.RemainingPieces, 0);
    }
  }
}

TEST_F(LyingProblemFileTest, FilesThatAreNoProblemLeaveTheWindowAsItWas) {
  struct Case {
    const char* name;
    std::string content;
    std::string reason;
  };
  // A picture chosen under "All files": the start of a PNG file.
  constexpr char PngStart[] = "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10";
  const std::string picture(PngStart, sizeof PngStart - 1);
  const Case cases[] = {
      {"a picture", picture, "line 1 is not two numbers"},
      {"a file of NUL bytes", std::string(64, '\0'), "line 1 is not two numbers"},
      {"a spreadsheet with a heading row", "Length,Price\r\n6,20\r\n , \r\n",
       "line 1 is not two numbers"},
      {"decimal commas from a comma locale", "6,20\r\n , \r\n\"4,3\",11\r\n",
       "line 3 is not two numbers"},
      {"a file far larger than any problem", std::string(3 << 20, '1'),
       "it is too large for a problem file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    State = ProblemState{};
    window = FakeWindow{};
    TypeFields({{txtSL(1), "6"}, {txtSP(1), "20"}, {txtL(1), "4.3"}, {txtN(1), "11"}});
    State.StandardLengths(1).Length = 6;
    State.CuttingLengths(1) = {4.3f, 11, 0, 0};
    const ProblemState before = State;
    const Texts shown = FieldTexts();

    Load("not-a-problem.pro", c.content);

    EXPECT_EQ(window.status_history,
              std::vector<std::string>{" Cannot read not-a-problem.pro: " + c.reason + " !."});
    EXPECT_EQ(window.Get(txtLong).text_colour, Red);
    Texts after = FieldTexts();
    after.erase("txtLong");
    EXPECT_EQ(after, shown);
    for (int k = 1; k <= MaxStandardLengths; ++k) {
      EXPECT_EQ(State.StandardLengths(k), before.StandardLengths(k));
    }
    for (int i = 1; i <= MaxCuttingLengths; ++i) {
      EXPECT_EQ(State.CuttingLengths(i), before.CuttingLengths(i));
    }
  }
}

// A named pipe opened for reading waits for a writer; picked under "All files", or standing
// where the settings are, it must not hold up the program.
TEST_F(LyingProblemFileTest, NamedPipesAreRefusedWithoutWaiting) {
  alarm(60);  // should the program wait after all, the test program ends instead of hanging
  ASSERT_EQ(mkfifo((Folder("sheets") / "pipe.pro").c_str(), 0644), 0);
  TypeFields({{txtSL(1), "6"}, {txtL(1), "4.3"}, {txtN(1), "11"}});
  platform.dialog_answers = {(dir.path() / "sheets" / "pipe.pro").string()};
  LoadProblem();
  EXPECT_EQ(window.status_history,
            std::vector<std::string>{" Cannot read pipe.pro: it is not a regular file !."});
  EXPECT_EQ(window.Text(txtSL(1)), "6");

  fs::current_path(dir.path());
  ASSERT_EQ(mkfifo("tv3.cnf", 0644), 0);
  State.PageWidth = 80;
  LoadSettings();
  EXPECT_EQ(State.PageWidth, 80);  // unreadable settings leave the settings in force
  EXPECT_EQ(fs::status("tv3.cnf").type(), fs::file_type::fifo);
  alarm(0);
}

}  // namespace
}  // namespace tresvane::testing

// Whatever stands under a name the program writes, through the actions of the window: a named
// pipe is refused with its reason and never waited on, a link under a scratch file's name is
// refused without touching what it points at, and a link under a kept file's name keeps
// pointing at its file, which is replaced with its mode kept.

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "FilesFixture.h"
#include "files/Configuration.h"
#include "files/DocumentationFiles.h"
#include "files/ProblemFiles.h"
#include "report/ViewAndPrint.h"
#include "solver/FindCommand.h"

namespace tresvane::testing {
namespace {

namespace fs = std::filesystem;

enum class Obstacle { Pipe, Link };

class WhatStandsUnderANameTest : public FilesTest {
 public:
  WhatStandsUnderANameTest() {
    // A pipe that is waited on ends the test program instead of hanging it.
    alarm(60);
  }
  ~WhatStandsUnderANameTest() override { alarm(0); }

  void Solve() {
    TypeFields({{txtSL(1), "6"}, {txtSP(1), "20"}, {txtL(1), "4.3"}, {txtN(1), "11"}});
    window.SetChecked(Option1, true);
    FindSolution();
  }
  void View() {
    WriteFile("last.sol", std::string(100, 'x') + "\r\n");
    ViewAndPrint();
  }
  void SaveLast() {
    TypeFields({{txtSL(1), "6"}, {txtSP(1), "20"}});
    SaveLastProblem();
  }
  void Store() {
    window.SetChecked(Check2, true);
    window.Type(Text7, "100");
    StoreSettings();
  }
};

// A file name and the action that writes it.
struct NamedAction {
  const char* name;
  void (WhatStandsUnderANameTest::*action)();
};

TEST_F(WhatStandsUnderANameTest, APipeOrALinkUnderAScratchNameIsRefused) {
  const std::vector<NamedAction> cases = {
      {"tiny1.sol", &WhatStandsUnderANameTest::Solve},
      {"tiny2.sol", &WhatStandsUnderANameTest::Solve},
      {"tiny3.sol", &WhatStandsUnderANameTest::Solve},
      {"tiny4.sol", &WhatStandsUnderANameTest::Solve},
      {"thead.sol", &WhatStandsUnderANameTest::Solve},
      {"tfoot.sol", &WhatStandsUnderANameTest::Solve},
      {"page1", &WhatStandsUnderANameTest::View},
  };
  for (const NamedAction& c : cases) {
    for (const Obstacle obstacle : {Obstacle::Pipe, Obstacle::Link}) {
      SCOPED_TRACE(std::string(c.name) + (obstacle == Obstacle::Pipe ? " pipe" : " link"));
      for (const auto& entry : fs::directory_iterator(dir.path())) {
        if (entry.path() != platform.program_folder) fs::remove_all(entry.path());
      }
      WriteFile("theirs.txt", "the user's own\n");
      if (obstacle == Obstacle::Pipe) {
        ASSERT_EQ(mkfifo(c.name, 0644), 0);
      } else {
        fs::create_symlink("theirs.txt", c.name);
      }
      window = FakeWindow{};
      (this->*c.action)();
      const std::string reason =
          obstacle == Obstacle::Pipe ? "it is not a regular file" : "it is a symbolic link";
      EXPECT_EQ(window.Text(txtLong),
                " Cannot write " + std::string(c.name) + ": " + reason + " !.");
      EXPECT_EQ(ReadFile("theirs.txt"), "the user's own\n");
      struct stat info {};
      ASSERT_EQ(lstat(c.name, &info), 0);
      EXPECT_EQ(obstacle == Obstacle::Pipe ? S_ISFIFO(info.st_mode) : S_ISLNK(info.st_mode), true);
    }
  }
}

TEST_F(WhatStandsUnderANameTest, AKeptFileIsReplacedThroughItsLinkWithItsMode) {
  const std::vector<NamedAction> cases = {
      {"last.sol", &WhatStandsUnderANameTest::Solve},
      {"last.pro", &WhatStandsUnderANameTest::SaveLast},
      {"tv3.cnf", &WhatStandsUnderANameTest::Store},
  };
  const fs::path kept = Folder("kept");
  for (const NamedAction& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path target = kept / c.name;
    WriteFile(target, "old\r\n");
    ASSERT_EQ(chmod(target.c_str(), 0604), 0);
    fs::create_symlink(target, c.name);
    window = FakeWindow{};
    (this->*c.action)();
    EXPECT_EQ(window.Text(txtLong).find("Cannot"), std::string::npos) << window.Text(txtLong);
    EXPECT_TRUE(fs::is_symlink(c.name));
    EXPECT_NE(ReadFile(target), "old\r\n");
    struct stat info {};
    ASSERT_EQ(stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0604u);
  }
  // Nothing but the files themselves stands beside them.
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(kept)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"last.pro", "last.sol", "tv3.cnf"}));
}

TEST_F(WhatStandsUnderANameTest, APipeUnderAKeptNameIsRefusedAndLeftThere) {
  for (const char* name : {"last.pro", "tv3.cnf", "readme.txt"}) {
    SCOPED_TRACE(name);
    ASSERT_EQ(mkfifo(name, 0644), 0);
    window = FakeWindow{};
    if (std::string(name) == "last.pro") SaveLast();
    if (std::string(name) == "tv3.cnf") Store();
    if (std::string(name) == "readme.txt") WriteDocumentationFiles();
    EXPECT_EQ(window.Text(txtLong),
              " Cannot write " + std::string(name) + ": it is not a regular file !.");
    struct stat info {};
    ASSERT_EQ(lstat(name, &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
  }
}

}  // namespace
}  // namespace tresvane::testing

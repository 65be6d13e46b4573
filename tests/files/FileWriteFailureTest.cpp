// Every file the program writes, written where it cannot be: a folder standing under its name, a
// disk that fills up while the file is written, and a working directory without write access
// (also when the tests run as root). In every case the program goes on, the status line names
// the file (and why, where the user can act on it), every file that was there before stays byte for
// byte, and neither a part file of the report nor a temporary file is left behind; once the way is
// free, the same action writes the file.
//
// Each attempt runs in a child process, so that the limit on file sizes, or the lost privilege
// of the superuser, ends with it; the files it leaves are on disk for the test to look at.

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "FakePorts.h"
#include "FilesFixture.h"
#include "files/Configuration.h"
#include "files/ProblemFiles.h"
#include "model/State.h"
#include "report/ViewAndPrint.h"
#include "solver/FindCommand.h"

namespace tresvane::testing {
namespace {

namespace fs = std::filesystem;

enum class Obstacle { FolderInTheWay, FullDisk, NoWriteAccess };

enum class Action { Solve, SolveAdvanced, View, Save, SaveLast, StoreSettings, CreateSettings };

constexpr int CannotRestrict = 77;  // exit status of a child that could not set up its obstacle
constexpr uid_t Nobody = 65534;

// What the user saw of one attempt in the child: every text of the status line, in order, and
// the colour of its text at the end.
struct Seen {
  std::vector<std::string> status;
  Rgb colour;
};

std::string Encode(const FakeWindow& window) {
  const Rgb c = window.Get(txtLong).text_colour;
  std::string text = std::to_string(c.r) + " " + std::to_string(c.g) + " " + std::to_string(c.b);
  for (const std::string& status : window.status_history) text += "\n" + status;
  return text;
}

Seen Decode(const std::string& text) {
  Seen seen;
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(text.substr(start, end - start));
  }
  lines.push_back(text.substr(start));
  int r = 0, g = 0, b = 0;
  std::sscanf(lines[0].c_str(), "%d %d %d", &r, &g, &b);
  seen.colour = {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
                 static_cast<std::uint8_t>(b)};
  seen.status.assign(lines.begin() + 1, lines.end());
  return seen;
}

// A disk that takes at most `bytes` bytes in any one file: a write beyond that fails, as on a
// disk that has just filled up.
bool LimitFileSizes(rlim_t bytes) {
  std::signal(SIGXFSZ, SIG_IGN);
  const rlimit limit{bytes, bytes};
  return setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

// The superuser writes into read-only folders; the child gives up that right first.
bool DropWriteRights(const fs::path& folder) {
  if (geteuid() == 0 &&
      (setgroups(0, nullptr) != 0 || setgid(Nobody) != 0 || setuid(Nobody) != 0)) {
    return false;
  }
  return access(folder.c_str(), R_OK | X_OK) == 0 && access(folder.c_str(), W_OK) != 0;
}

// Runs the action in a child process after `restrict`; nothing when the child failed to report.
std::optional<Seen> InChild(const std::function<bool()>& restrict,
                            const std::function<void()>& action, const FakeWindow& window,
                            bool* skipped) {
  int pipe_ends[2];
  if (pipe(pipe_ends) != 0) return std::nullopt;
  const pid_t child = fork();
  if (child == 0) {
    close(pipe_ends[0]);
    if (!restrict()) _exit(CannotRestrict);
    action();
    const std::string seen = Encode(window);
    const bool sent =
        write(pipe_ends[1], seen.data(), seen.size()) == static_cast<ssize_t>(seen.size());
    _exit(sent ? 0 : 1);
  }
  close(pipe_ends[1]);
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = read(pipe_ends[0], buffer, sizeof buffer)) > 0;) text.append(buffer, n);
  close(pipe_ends[0]);
  int status = 0;
  waitpid(child, &status, 0);
  *skipped = WIFEXITED(status) && WEXITSTATUS(status) == CannotRestrict;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return Decode(text);
}

// Every file and folder under `root`, with the content of each file.
std::map<std::string, std::string> Snapshot(const fs::path& root) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const std::string name = fs::relative(entry.path(), root).string();
    files[name] = entry.is_directory() ? "<folder>" : ReadFile(entry.path());
  }
  return files;
}

// Two page files wide.
const std::string PreviousReport =
    "STANDARD LENGTHS    CUTTING DETAILS" + std::string(45, ' ') + "\r\n      7        2\r\n";
const std::string PreviousProblem = "7,30\r\n , \r\n2,5\r\n";
const std::string PreviousSettings = "#FALSE#,#TRUE#,120\r\n";
const std::string PreviousPage = "an earlier page\r\n";

class FileWriteFailureTest : public FilesTest {
 protected:
  FileWriteFailureTest() {
    // Open to all, so that a child without the superuser's rights can still reach its files.
    fs::permissions(dir.path(), fs::perms(0755));
    State.WasteSummaryOn = true;
    jobs = Folder("jobs");
    // The size of the report of the problem, to fill the disk just before its last byte.
    TypeProblem();
    FindSolution();
    report_size = fs::file_size("last.sol");
    State = ProblemState{};
    State.WasteSummaryOn = true;
    window = FakeWindow{};
  }

  void TypeProblem() {
    TypeFields({{txtSL(1), "6"},
                {txtSP(1), "20"},
                {txtL(1), "4.3"},
                {txtN(1), "11"},
                {txtL(2), "1.65"},
                {txtN(2), "11"}});
    window.SetChecked(Option1, true);
  }

  // The files of an earlier session: a report, its page files, the problem on exit, the
  // settings and a problem saved in a folder of the user's.
  // A folder standing in the way of one of them takes its place.
  void WritePreviousFiles(Action action, const std::string& in_the_way) {
    const auto previous = [&](const fs::path& file, const std::string& content) {
      if (file == in_the_way) {
        fs::create_directory(file);
      } else {
        WriteFile(file, content);
      }
    };
    previous("last.sol", PreviousReport);
    for (const char* page : {"page1", "page2", "page3"}) previous(page, PreviousPage);
    previous("last.pro", PreviousProblem);
    if (action != Action::CreateSettings) previous("tv3.cnf", PreviousSettings);
    previous(jobs / "job.pro", PreviousProblem);
    if (!in_the_way.empty() && !fs::exists(in_the_way)) fs::create_directory(in_the_way);
  }

  void Run(Action action) {
    switch (action) {
      case Action::Solve:
      case Action::SolveAdvanced:
        TypeProblem();
        window.SetChecked(Check1, action == Action::SolveAdvanced);
        FindSolution();
        break;
      case Action::View:
        ViewAndPrint();
        break;
      case Action::Save:
        TypeProblem();
        platform.dialog_answers = {(jobs / "job.pro").string()};
        SaveProblem();
        break;
      case Action::SaveLast:
        TypeProblem();
        SaveLastProblem();
        break;
      case Action::StoreSettings:
        window.SetChecked(Check2, true);
        window.Type(Text7, "100");
        StoreSettings();
        break;
      case Action::CreateSettings:
        LoadSettings();
        break;
    }
  }

  // The files that the action writes when nothing is in its way.
  static std::vector<std::string> Written(Action action) {
    switch (action) {
      case Action::Solve:
      case Action::SolveAdvanced:
        return {"last.sol"};
      case Action::View:
        return {"page1", "page2"};
      case Action::Save:
        return {"jobs/job.pro"};
      case Action::SaveLast:
        return {"last.pro"};
      case Action::StoreSettings:
      case Action::CreateSettings:
        return {"tv3.cnf"};
    }
    return {};
  }

  fs::path jobs;
  std::uintmax_t report_size = 0;
};

struct Case {
  const char* name;
  Action action;
  Obstacle obstacle;
  std::string blocked;    // the file in the message (and, for a folder in the way, its name)
  rlim_t disk_bytes = 0;  // for a full disk: the most that one file can take
};

TEST_F(FileWriteFailureTest, FileThatCannotBeWrittenIsNamedAndNothingIsLost) {
  const rlim_t almost_report = static_cast<rlim_t>(report_size) - 1;
  const Case cases[] = {
      {"first part file in the way", Action::Solve, Obstacle::FolderInTheWay, "tiny1.sol"},
      {"second part file in the way", Action::Solve, Obstacle::FolderInTheWay, "tiny2.sol"},
      {"third part file in the way", Action::Solve, Obstacle::FolderInTheWay, "tiny3.sol"},
      {"fourth part file in the way", Action::Solve, Obstacle::FolderInTheWay, "tiny4.sol"},
      {"report heading in the way", Action::Solve, Obstacle::FolderInTheWay, "thead.sol"},
      {"report footer in the way", Action::Solve, Obstacle::FolderInTheWay, "tfoot.sol"},
      {"report in the way", Action::Solve, Obstacle::FolderInTheWay, "last.sol"},
      {"Advanced run stops at its first report", Action::SolveAdvanced, Obstacle::FolderInTheWay,
       "tiny3.sol"},
      {"full disk before the report", Action::Solve, Obstacle::FullDisk, "tiny1.sol", 0},
      {"disk fills during the first part file", Action::Solve, Obstacle::FullDisk, "tiny1.sol",
       200},
      {"disk fills during the report", Action::Solve, Obstacle::FullDisk, "last.sol",
       almost_report},
      {"report in a read-only folder", Action::Solve, Obstacle::NoWriteAccess, "tiny1.sol"},
      {"Advanced run in a read-only folder", Action::SolveAdvanced, Obstacle::NoWriteAccess,
       "tiny1.sol"},
      {"page file in the way", Action::View, Obstacle::FolderInTheWay, "page1"},
      {"page files on a full disk", Action::View, Obstacle::FullDisk, "page1, page2", 0},
      {"page files in a read-only folder", Action::View, Obstacle::NoWriteAccess, "page1, page2"},
      {"saved problem on a full disk", Action::Save, Obstacle::FullDisk, "job.pro", 0},
      {"saved problem in a read-only folder", Action::Save, Obstacle::NoWriteAccess, "job.pro"},
      {"last.pro on a full disk", Action::SaveLast, Obstacle::FullDisk, "last.pro", 0},
      {"last.pro in a read-only folder", Action::SaveLast, Obstacle::NoWriteAccess, "last.pro"},
      {"settings on a full disk", Action::StoreSettings, Obstacle::FullDisk, "tv3.cnf", 0},
      {"settings in a read-only folder", Action::StoreSettings, Obstacle::NoWriteAccess, "tv3.cnf"},
      {"first settings on a full disk", Action::CreateSettings, Obstacle::FullDisk, "tv3.cnf", 0},
      {"first settings in a read-only folder", Action::CreateSettings, Obstacle::NoWriteAccess,
       "tv3.cnf"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::current_path(dir.path());
    for (const auto& entry : fs::directory_iterator(dir.path())) {
      if (entry.path() != platform.program_folder && entry.path() != jobs) fs::remove_all(entry);
    }
    fs::remove_all(jobs / "job.pro");
    State = ProblemState{};
    State.WasteSummaryOn = true;
    window = FakeWindow{};
    WritePreviousFiles(c.action, c.obstacle == Obstacle::FolderInTheWay ? c.blocked : "");
    std::map<std::string, std::string> expected = Snapshot(dir.path());
    // View & Print drops the page files of the last one before it writes its own.
    if (c.action == Action::View && c.obstacle != Obstacle::NoWriteAccess) {
      for (const char* page : {"page1", "page2", "page3"}) {
        if (page != c.blocked) expected.erase(page);
      }
    }

    // The folder that loses its write access is the one the file goes into.
    const fs::path folder = c.action == Action::Save ? jobs : dir.path();
    const std::function<bool()> restrict = [&] {
      switch (c.obstacle) {
        case Obstacle::FolderInTheWay:
          return true;
        case Obstacle::FullDisk:
          return LimitFileSizes(c.disk_bytes);
        case Obstacle::NoWriteAccess:
          return DropWriteRights(folder);
      }
      return false;
    };
    if (c.obstacle == Obstacle::NoWriteAccess) fs::permissions(folder, fs::perms(0555));
    bool skipped = false;
    const std::optional<Seen> seen = InChild(
        restrict, [&] { Run(c.action); }, window, &skipped);
    fs::permissions(folder, fs::perms(0755));
    if (skipped) {
      ADD_FAILURE() << "the child could not set up its obstacle";
      continue;
    }
    ASSERT_TRUE(seen) << "the program did not go on after the failure";

    ASSERT_FALSE(seen->status.empty());
    // A folder in the way and a lack of rights are named as the reason (View & Print, which
    // names all its page files at once, names none); a file that grew past what the disk takes
    // is not, as the system's reason would be of no use to the user.
    const bool no_rights = c.obstacle == Obstacle::NoWriteAccess && c.action != Action::View;
    const std::string reason = c.obstacle == Obstacle::FolderInTheWay ? ": it is a folder"
                               : no_rights                            ? ": no permission"
                                                                      : "";
    EXPECT_EQ(seen->status.back(), " Cannot write " + c.blocked + reason + " !.");
    EXPECT_EQ(seen->colour, Red);
    std::map<std::string, std::string> left = Snapshot(dir.path());
    // Past a folder in its way, View & Print still writes the other page files.
    if (c.action == Action::View && c.obstacle == Obstacle::FolderInTheWay) {
      for (const std::string& page : Written(c.action)) {
        if (page != c.blocked) {
          EXPECT_EQ(left.erase(page), 1u) << page;
        }
      }
    }
    EXPECT_EQ(left, expected);

    // Once the way is free, the same action writes its files.
    fs::current_path(dir.path());
    if (c.obstacle == Obstacle::FolderInTheWay) fs::remove(c.blocked);
    window = FakeWindow{};
    Run(c.action);
    for (const std::string& status : window.status_history) {
      EXPECT_EQ(status.find("Cannot"), std::string::npos) << status;
    }
    const std::map<std::string, std::string> after = Snapshot(dir.path());
    for (const std::string& file : Written(c.action)) {
      ASSERT_TRUE(after.count(file)) << file;
      EXPECT_NE(after.at(file), expected.count(file) ? expected.at(file) : "") << file;
    }
  }
}

}  // namespace
}  // namespace tresvane::testing

// The rack kept in an SQLite file: where it is, and a file that is damaged, of another program
// or read-only is refused and left byte for byte as it was.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "FakePorts.h"
#include "files/RackStore.h"
#include "files/SqliteConnection.h"
#include "model/Rack.h"

namespace tresvane {
namespace {

using testing::ReadFile;
using testing::TempWorkDir;
using testing::WriteFile;

// Sets or clears an environment variable for the life of the object.
class Variable {
 public:
  Variable(const char* name, const std::optional<std::string>& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }
  ~Variable() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  Variable(const Variable&) = delete;
  Variable& operator=(const Variable&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// A rack file of two pieces, closed, so that its bytes are all in the file.
std::filesystem::path RackOfTwo(const std::filesystem::path& file) {
  RackOpening opened = OpenRack(file.string());
  EXPECT_TRUE(opened.rack) << opened.message;
  EXPECT_TRUE(opened.rack->Add({{"Frame", 2400, 0, ""}, {"Sash", 900, 0, ""}}).ok());
  return file;
}

TEST(RackLocation, IsChosenByOptionThenVariableThenTheDataFolder) {
  struct Case {
    const char* name;
    std::optional<std::string> given, rack, data, home;
    std::string chosen;
  };
  const std::vector<Case> cases = {
      {"--rack first", "/r/given.sqlite", "/r/env.sqlite", "/data", "/home/u", "/r/given.sqlite"},
      {"then TRESVANE_RACK",
       {},
       "postgresql://saw@host/rack",
       "/data",
       "/home/u",
       "postgresql://saw@host/rack"},
      {"then XDG_DATA_HOME", {}, {}, "/data", "/home/u", "/data/tresvane/rack.sqlite"},
      {"an empty XDG_DATA_HOME counts as none",
       {},
       {},
       "",
       "/home/u",
       "/home/u/.local/share/tresvane/rack.sqlite"},
      {"then HOME", {}, {}, {}, "/home/u", "/home/u/.local/share/tresvane/rack.sqlite"},
      {"else none", {}, {}, {}, {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Variable rack("TRESVANE_RACK", c.rack), data("XDG_DATA_HOME", c.data), home("HOME", c.home);
    EXPECT_EQ(ChosenRackLocation(c.given), c.chosen);
  }
}

TEST(RackLocation, TheDefaultFileIsMadeInItsFolderAndInWriteAheadMode) {
  TempWorkDir dir;
  Variable data("XDG_DATA_HOME", (dir.path() / "share").string());
  const std::filesystem::path file = dir.path() / "share" / "tresvane" / "rack.sqlite";
  RackOpening opened = OpenRack(ChosenRackLocation(std::nullopt));
  ASSERT_TRUE(opened.rack) << opened.message;
  ASSERT_TRUE(opened.rack->Add({{"Bead", 100, 0, ""}}).ok());
  EXPECT_TRUE(std::filesystem::is_regular_file(file));
  auto db = SqliteConnection::Open(file).connection;
  ASSERT_TRUE(db);
  EXPECT_EQ(db->Run("PRAGMA journal_mode").rows.front().front(), "wal");
}

TEST(RackLocation, APasswordIsLeftOutOfMessages) {
  EXPECT_EQ(RackLocationText("postgresql://saw:secret@host:5433/rack"),
            "postgresql://saw@host:5433/rack");
  EXPECT_EQ(RackLocationText("postgresql://saw@host/rack"), "postgresql://saw@host/rack");
  EXPECT_EQ(RackLocationText("/var/rack.sqlite"), "/var/rack.sqlite");
}

TEST(RackFile, WhatIsNoRackIsRefusedAndLeftAsItIs) {
  TempWorkDir dir;
  const std::string rack = ReadFile(RackOfTwo(dir.path() / "good.sqlite"));
  ASSERT_GT(rack.size(), 4096u);
  std::string damaged = rack;
  for (std::size_t k = 200; k < damaged.size(); k += 7) damaged[k] = static_cast<char>(k * 31);
  struct Case {
    const char* name;
    std::string bytes;
    std::string says;
  };
  const std::vector<Case> cases = {
      {"a text", "material,length\nFrame,2400\n", "it is no SQLite database"},
      {"a rack whose pages were overwritten", damaged, "malformed"},
      {"half a rack", rack.substr(0, rack.size() / 2), "malformed"},
      {"the header alone", rack.substr(0, 100), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto file = dir.path() / "bad.sqlite";
    WriteFile(file, c.bytes);
    const RackOpening opened = OpenRack(file.string());
    EXPECT_FALSE(opened.rack);
    EXPECT_NE(opened.message.find("the rack " + file.string() + " cannot be opened: "),
              std::string::npos)
        << opened.message;
    EXPECT_NE(opened.message.find(c.says), std::string::npos) << opened.message;
    EXPECT_NE(opened.message.find("; it was left as it is"), std::string::npos) << opened.message;
    EXPECT_EQ(ReadFile(file), c.bytes);
    EXPECT_FALSE(std::filesystem::exists(file.string() + "-wal"));
    std::filesystem::remove(file);
  }
}

TEST(RackFile, AReadOnlyFileIsReadAndRefusesEveryChange) {
  TempWorkDir dir;
  const auto file = RackOfTwo(dir.path() / "rack.sqlite");
  const std::string bytes = ReadFile(file);
  std::filesystem::permissions(file, std::filesystem::perms::owner_read |
                                         std::filesystem::perms::group_read |
                                         std::filesystem::perms::others_read);
  RackOpening opened = OpenRack(file.string());
  ASSERT_TRUE(opened.rack) << opened.message;
  Rack& rack = *opened.rack;
  const auto pieces = rack.List();
  ASSERT_TRUE(pieces.ok()) << pieces.message;
  EXPECT_EQ(pieces.value.size(), 2u);
  const std::vector<std::pair<const char*, RackResult<std::vector<RackPiece>>>> changes = {
      {"add", rack.Add({{"Bead", 100, 0, ""}})},
      {"import", rack.Import({{{"Bead", 100, 0, ""}, 2}})},
      {"remove", rack.Remove({pieces.value[0].serial}, "")},
  };
  for (const auto& [name, result] : changes) {
    SCOPED_TRACE(name);
    EXPECT_EQ(result.status, RackStatus::Unavailable);
    EXPECT_EQ(result.message,
              "the rack " + file.string() + " cannot be changed: the file is read-only");
  }
  EXPECT_EQ(rack.Book({"Job", "k", {pieces.value[0].serial}, {}}).status, RackStatus::Unavailable);
  EXPECT_EQ(rack.List().value, pieces.value);
  EXPECT_EQ(ReadFile(file), bytes);
}

// The file may grow no further in the middle of a large change (a child process with a limit
// on its files' size, as on a disk that has just filled up): the change is refused with the
// system's reason, and the rack keeps what it had.
TEST(RackFile, AChangeOnAFullDiskIsRefusedAndTheRackKeepsWhatItHad) {
  TempWorkDir dir;
  const auto file = RackOfTwo(dir.path() / "rack.sqlite");
  int pipe_ends[2];
  ASSERT_EQ(pipe(pipe_ends), 0);
  const pid_t child = fork();
  if (child == 0) {
    close(pipe_ends[0]);
    RackOpening opened = OpenRack(file.string());
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{16384, 16384};
    if (!opened.rack || setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(2);
    const auto added = opened.rack->Add(std::vector<NewPiece>(5000, {"Frame", 6000, 0, "Shelf"}));
    const std::string told = added.message;
    if (write(pipe_ends[1], told.data(), told.size()) < 0) _exit(2);
    _exit(added.status == RackStatus::Unavailable ? 0 : 1);
  }
  close(pipe_ends[1]);
  std::string told;
  char buffer[512];
  for (ssize_t n; (n = read(pipe_ends[0], buffer, sizeof buffer)) > 0;) told.append(buffer, n);
  close(pipe_ends[0]);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << told;
  EXPECT_EQ(told, "the rack " + file.string() + " cannot be read or written: disk I/O error");
  RackOpening opened = OpenRack(file.string());
  ASSERT_TRUE(opened.rack) << opened.message;
  EXPECT_EQ(opened.rack->List().value.size(), 2u);
  EXPECT_EQ(opened.rack->History().value.size(), 2u);
}

}  // namespace
}  // namespace tresvane

// The one way files are opened: what is not a regular file is refused with its reason and never
// waited on; a kept file keeps its permissions, owner, link and hard links, is never seen half
// written, even by another process writing it too; and leftovers of a killed run go.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "FakePorts.h"
#include "model/FileAccess.h"
#include "model/KeptFiles.h"

namespace tresvane {
namespace {

namespace fs = std::filesystem;
using testing::ReadFile;
using testing::TempWorkDir;
using testing::WriteFile;

std::vector<std::string> Names() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(".")) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

mode_t ModeOf(const char* file) {
  struct stat info {};
  EXPECT_EQ(::stat(file, &info), 0);
  return info.st_mode & 07777;
}

// A pipe with no writer (reading) or no reader (writing) would block an open without O_NONBLOCK
// for ever: the test would hang rather than fail.
TEST(FileAccessTest, WhatIsNotARegularFileIsRefusedWithItsReason) {
  struct Case {
    const char* name;
    std::function<void()> make;
    FileKind kind;
    const char* reason;
  };
  const std::vector<Case> cases = {
      {"pipe, kept", [] { mkfifo("f", 0644); }, FileKind::Kept, "it is not a regular file"},
      {"pipe, scratch", [] { mkfifo("f", 0644); }, FileKind::Scratch, "it is not a regular file"},
      {"folder, kept", [] { fs::create_directory("f"); }, FileKind::Kept, "it is a folder"},
      {"folder, scratch", [] { fs::create_directory("f"); }, FileKind::Scratch, "it is a folder"},
      {"link to a pipe, kept", [] { mkfifo("p", 0644), fs::create_symlink("p", "f"); },
       FileKind::Kept, "it is not a regular file"},
      {"link to a device, kept", [] { fs::create_symlink("/dev/null", "f"); }, FileKind::Kept,
       "it is not a regular file"},
      {"link, scratch", [] { WriteFile("t", "theirs"), fs::create_symlink("t", "f"); },
       FileKind::Scratch, "it is a symbolic link"},
      {"link loop, kept", [] { fs::create_symlink("f", "f"); }, FileKind::Kept,
       "its links lead nowhere"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempWorkDir dir;
    c.make();
    const std::vector<std::string> before = Names();
    const FileOutcome written = WriteFileBytes("f", "new\r\n", c.kind);
    EXPECT_FALSE(written);
    EXPECT_EQ(written.reason, c.reason);
    EXPECT_EQ(Names(), before);
    if (fs::exists("t")) {
      EXPECT_EQ(ReadFile("t"), "theirs");
    }
    if (std::string(c.name).starts_with("link loop")) continue;
    std::string bytes = "old";
    const FileOutcome read = ReadFileBytes("f", bytes);
    EXPECT_EQ(read.ok, std::string(c.name) == "link, scratch");
    if (!read) {
      EXPECT_EQ(read.reason, c.reason);
    }
  }
}

TEST(FileAccessTest, AKeptFileKeepsItsLink) {
  TempWorkDir dir;
  fs::create_directory("keep");
  WriteFile("keep/last.pro", "old\r\n");
  fs::create_symlink("keep/last.pro", "last.pro");

  ASSERT_TRUE(WriteFileBytes("last.pro", "new\r\n", FileKind::Kept));
  EXPECT_TRUE(fs::is_symlink("last.pro"));
  EXPECT_EQ(ReadFile("keep/last.pro"), "new\r\n");
  EXPECT_EQ(Names(), (std::vector<std::string>{"keep", "last.pro"}));
}

// The permission bits go over to the new file, not the set-id and sticky bits; a file that no
// one may write is not replaced, not even by the superuser, who could.
TEST(FileAccessTest, AKeptFileKeepsItsPermissionsAndARead_OnlyOneIsKept) {
  struct Case {
    const char* name;
    mode_t old_mode;
    mode_t new_mode;     // when it is replaced
    const char* reason;  // when it is not
  };
  const Case cases[] = {
      {"owner only", 0600, 0600, ""},
      {"group reads", 0640, 0640, ""},
      {"everyone writes", 0666, 0666, ""},
      {"executable", 0755, 0755, ""},
      {"set-user-id", 04755, 0755, ""},
      {"set-group-id", 02775, 0775, ""},
      {"sticky", 01777, 0777, ""},
      {"only the group may write", 0464, 0464, ""},
      {"read-only", 0444, 0, "it is read-only"},
      {"read-only, executable", 0555, 0, "it is read-only"},
      {"no rights at all", 0000, 0, "it is read-only"},
  };
  for (const TemporaryFile way : {TemporaryFile::Unnamed, TemporaryFile::Named}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (way == TemporaryFile::Named ? ", named" : ""));
      TempWorkDir dir;
      WriteFile("tv3.cnf", "old\r\n");
      ASSERT_EQ(::chmod("tv3.cnf", c.old_mode), 0);
      const FileOutcome written = WriteKeptFile("tv3.cnf", "new\r\n", way);
      // Only the owner's write bit counts for the owner: 0464 is read-only to a user who owns
      // it, who is told so.
      const bool owner_may_write = (c.old_mode & 0200) != 0 || ::geteuid() == 0;
      if (*c.reason == '\0' && owner_may_write) {
        EXPECT_TRUE(written);
        EXPECT_EQ(ReadFile("tv3.cnf"), "new\r\n");
        EXPECT_EQ(ModeOf("tv3.cnf"), c.new_mode);
      } else {
        EXPECT_FALSE(written);
        EXPECT_EQ(written.reason, *c.reason ? c.reason : "no permission");
        EXPECT_EQ(ModeOf("tv3.cnf"), c.old_mode);
        ::chmod("tv3.cnf", 0600);
        EXPECT_EQ(ReadFile("tv3.cnf"), "old\r\n");
      }
      EXPECT_EQ(Names(), std::vector<std::string>{"tv3.cnf"});
    }
  }
}

TEST(FileAccessTest, AReplacedFileKeepsItsOwnerAndGroup) {
  if (::geteuid() != 0) GTEST_SKIP() << "only the superuser can give a file to another user";
  constexpr uid_t Nobody = 65534;
  for (const TemporaryFile way : {TemporaryFile::Unnamed, TemporaryFile::Named}) {
    TempWorkDir dir;
    WriteFile("last.pro", "old\r\n");
    ASSERT_EQ(::chown("last.pro", Nobody, Nobody), 0);
    ASSERT_TRUE(WriteKeptFile("last.pro", "new\r\n", way));
    struct stat info {};
    ASSERT_EQ(::stat("last.pro", &info), 0);
    EXPECT_EQ(info.st_uid, Nobody);
    EXPECT_EQ(info.st_gid, Nobody);
    EXPECT_EQ(ReadFile("last.pro"), "new\r\n");
  }
}

// A file with another name is rewritten where it is, so that both names show the new content.
TEST(FileAccessTest, AFileWithOtherHardLinksIsRewrittenInPlace) {
  TempWorkDir dir;
  fs::create_directory("jobs");
  WriteFile("jobs/job.pro", "a much longer old content\r\n");
  fs::create_hard_link("jobs/job.pro", "job.pro");
  struct stat before {};
  ASSERT_EQ(::stat("job.pro", &before), 0);

  for (const char* content : {"new\r\n", "a content longer than the one it replaces\r\n", ""}) {
    SCOPED_TRACE(content);
    ASSERT_TRUE(WriteFileBytes("job.pro", content, FileKind::Kept));
    EXPECT_EQ(ReadFile("jobs/job.pro"), content);
    EXPECT_EQ(ReadFile("job.pro"), content);
    struct stat after {};
    ASSERT_EQ(::stat("job.pro", &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_nlink, 2u);
  }
  EXPECT_EQ(Names(), (std::vector<std::string>{"job.pro", "jobs"}));

  ASSERT_EQ(::chmod("job.pro", 0444), 0);
  const FileOutcome written = WriteFileBytes("job.pro", "newer\r\n", FileKind::Kept);
  EXPECT_FALSE(written);
  EXPECT_EQ(written.reason, "it is read-only");
}

TEST(FileAccessTest, ScratchFilesAreRewrittenInPlace) {
  TempWorkDir dir;
  WriteFile("tiny2.sol", "a much longer old content\r\n");
  ASSERT_TRUE(WriteFileBytes("tiny2.sol", "short\r\n", FileKind::Scratch));
  EXPECT_EQ(ReadFile("tiny2.sol"), "short\r\n");
  ASSERT_TRUE(WriteFileBytes("tiny2.sol", "", FileKind::Scratch));
  EXPECT_EQ(ReadFile("tiny2.sol"), "");
}

// The id of a process that has ended.
pid_t EndedProcess() {
  const pid_t child = fork();
  if (child == 0) _exit(0);
  int status = 0;
  waitpid(child, &status, 0);
  return child;
}

void SetAge(const std::string& file, std::chrono::seconds age) {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  const timespec then{std::chrono::duration_cast<std::chrono::seconds>(now - age).count(), 0};
  const timespec times[2] = {then, then};
  ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
}

// A temporary that a killed run left beside a kept file goes when the file is next written;
// another program's, which may be renamed any moment, stays; so does every other name.
TEST(FileAccessTest, OnlyTemporariesOfEndedProcessesOlderThanAMinuteGo) {
  const std::string ended = std::to_string(EndedProcess());
  const std::string running = std::to_string(::getppid());
  const std::string own = std::to_string(::getpid());
  using std::chrono::seconds;
  struct Case {
    std::string name;
    seconds age;
    bool goes;
  };
  const std::vector<Case> cases = {
      {"last.sol.tmp" + ended + "-456", seconds(90), true},
      {"last.sol.tmp" + ended + "-7", seconds(3600), true},
      {"last.sol.tmp99999999999999999999-1", seconds(90), true},
      {"last.sol.tmp" + ended + "-457", seconds(30), false},
      {"last.sol.tmp" + ended + "-458", seconds(0), false},
      {"last.sol.tmp" + running + "-1", seconds(3600), false},
      {"last.sol.tmp" + own + "-2", seconds(3600), false},
      {"last.sol.tmp" + ended + "-2x", seconds(90), false},
      {"last.sol.tmp-2", seconds(90), false},
      {"last.sol.tmp", seconds(90), false},
      {"last.sol.tmp" + ended + "-", seconds(90), false},
      {"tv3.cnf.tmp" + ended + "-2", seconds(90), false},
  };
  TempWorkDir dir;
  std::vector<std::string> kept = {"last.sol", "last.sol.tmp" + ended + "-9"};
  for (const Case& c : cases) {
    WriteFile(c.name, "left");
    SetAge(c.name, c.age);
    if (!c.goes) kept.push_back(c.name);
  }
  // Only regular files are taken away.
  fs::create_directory("last.sol.tmp" + ended + "-9");
  SetAge("last.sol.tmp" + ended + "-9", seconds(90));
  std::sort(kept.begin(), kept.end());

  // A scratch write never looks for them.
  std::vector<std::string> all = kept;
  for (const Case& c : cases) {
    if (c.goes) all.push_back(c.name);
  }
  std::sort(all.begin(), all.end());
  ASSERT_TRUE(WriteFileBytes("last.sol", "parts\r\n", FileKind::Scratch));
  EXPECT_EQ(Names(), all);

  ASSERT_TRUE(WriteFileBytes("last.sol", "report\r\n", FileKind::Kept));
  EXPECT_EQ(Names(), kept);
}

// What each of two processes saw while writing the same kept file over and over.
struct Contention {
  int failed = 0;      // writes that failed
  int incomplete = 0;  // reads between them that gave neither complete content
};

Contention WriteOverAndOver(TemporaryFile way, const std::string& mine, const std::string& theirs) {
  constexpr int Writes = 200;
  Contention seen;
  for (int i = 0; i < Writes; ++i) {
    if (!WriteKeptFile("last.sol", mine, way)) ++seen.failed;
    const std::string now = ReadFile("last.sol");
    if (now != mine && now != theirs) ++seen.incomplete;
  }
  return seen;
}

TEST(FileAccessTest, TwoProcessesWritingOneKeptFileNeverFailEachOther) {
  // Large enough that a reader could catch a file half written.
  const std::string first = std::string(200000, 'a') + "\r\n";
  const std::string second = std::string(100000, 'b') + "\r\n";
  for (const TemporaryFile way : {TemporaryFile::Unnamed, TemporaryFile::Named}) {
    SCOPED_TRACE(way == TemporaryFile::Named ? "named temporaries" : "unnamed temporaries");
    TempWorkDir dir;
    ASSERT_TRUE(WriteKeptFile("last.sol", first, way));
    int pipe_ends[2];
    ASSERT_EQ(pipe(pipe_ends), 0);
    const pid_t child = fork();
    if (child == 0) {
      close(pipe_ends[0]);
      const Contention seen = WriteOverAndOver(way, second, first);
      const bool sent = write(pipe_ends[1], &seen, sizeof seen) == sizeof seen;
      _exit(sent ? 0 : 1);
    }
    close(pipe_ends[1]);
    const Contention parent = WriteOverAndOver(way, first, second);
    Contention other{-1, -1};
    EXPECT_EQ(read(pipe_ends[0], &other, sizeof other), static_cast<ssize_t>(sizeof other));
    close(pipe_ends[0]);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    EXPECT_EQ(parent.failed, 0);
    EXPECT_EQ(parent.incomplete, 0);
    EXPECT_EQ(other.failed, 0);
    EXPECT_EQ(other.incomplete, 0);
    EXPECT_EQ(Names(), std::vector<std::string>{"last.sol"});
  }
}

TEST(FileAccessTest, ReadsNoMoreThanItIsAskedFor) {
  TempWorkDir dir;
  WriteFile("big.pro", std::string(100000, 'x'));
  std::string bytes;
  ASSERT_TRUE(ReadFileBytes("big.pro", bytes, 10));
  EXPECT_EQ(bytes, std::string(11, 'x'));
  ASSERT_TRUE(ReadFileBytes("big.pro", bytes));
  EXPECT_EQ(bytes, std::string(100000, 'x'));
  EXPECT_FALSE(ReadFileBytes("missing.pro", bytes));
  EXPECT_TRUE(RemoveRegularFile("missing.pro"));
  EXPECT_TRUE(RemoveRegularFile("big.pro"));
  fs::create_directory("folder");
  EXPECT_FALSE(RemoveRegularFile("folder"));
  EXPECT_TRUE(fs::is_directory("folder"));
}

}  // namespace
}  // namespace tresvane

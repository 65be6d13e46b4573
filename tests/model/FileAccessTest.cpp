// The one way files are opened: what is not a regular file is refused with its reason and never
// waited on, a kept file keeps its permissions and its link, and leftovers of a killed run go.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "FakePorts.h"
#include "model/FileAccess.h"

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

TEST(FileAccessTest, AKeptFileKeepsItsModeAndItsLink) {
  TempWorkDir dir;
  fs::create_directory("keep");
  WriteFile("keep/last.pro", "old\r\n");
  ASSERT_EQ(::chmod("keep/last.pro", 0640), 0);
  fs::create_symlink("keep/last.pro", "last.pro");

  ASSERT_TRUE(WriteFileBytes("last.pro", "new\r\n", FileKind::Kept));
  EXPECT_TRUE(fs::is_symlink("last.pro"));
  EXPECT_EQ(ReadFile("keep/last.pro"), "new\r\n");
  EXPECT_EQ(ModeOf("keep/last.pro"), 0640u);
  EXPECT_EQ(Names(), (std::vector<std::string>{"keep", "last.pro"}));

  // A new file takes the usual mode of the umask; a replaced one keeps even a read-only mode.
  ASSERT_EQ(::chmod("keep/last.pro", 0444), 0);
  ASSERT_TRUE(WriteFileBytes("last.pro", "newer\r\n", FileKind::Kept));
  EXPECT_EQ(ModeOf("keep/last.pro"), 0444u);
  EXPECT_EQ(ReadFile("keep/last.pro"), "newer\r\n");
}

TEST(FileAccessTest, ScratchFilesAreRewrittenInPlace) {
  TempWorkDir dir;
  WriteFile("tiny2.sol", "a much longer old content\r\n");
  ASSERT_TRUE(WriteFileBytes("tiny2.sol", "short\r\n", FileKind::Scratch));
  EXPECT_EQ(ReadFile("tiny2.sol"), "short\r\n");
  ASSERT_TRUE(WriteFileBytes("tiny2.sol", "", FileKind::Scratch));
  EXPECT_EQ(ReadFile("tiny2.sol"), "");
}

// Only names of the module's own temporary form beside the file written, and only regular files.
TEST(FileAccessTest, LeftoversOfAKilledRunGoWhenTheFileIsNextWritten) {
  for (const FileKind kind : {FileKind::Kept, FileKind::Scratch}) {
    TempWorkDir dir;
    for (const char* name :
         {"last.sol.tmp123-456", "last.sol.tmp1-2", "last.sol.tmp1-2x", "last.sol.tmp-2",
          "last.sol.tmp", "last.sol.tmp7-", "tv3.cnf.tmp1-2"}) {
      WriteFile(name, "left");
    }
    fs::create_directory("last.sol.tmp9-9");
    ASSERT_TRUE(WriteFileBytes("last.sol", "report\r\n", kind));
    EXPECT_EQ(Names(), (std::vector<std::string>{"last.sol", "last.sol.tmp", "last.sol.tmp-2",
                                                 "last.sol.tmp1-2x", "last.sol.tmp7-",
                                                 "last.sol.tmp9-9", "tv3.cnf.tmp1-2"}));
  }
}

TEST(FileAccessTest, ReadsNoMoreThanItIsAskedFor) {
  TempWorkDir dir;
  WriteFile("big.pro", std::string(100000, 'x'));
  std::string bytes;
  ASSERT_TRUE(ReadFileBytes("big.pro", bytes, 10));
  EXPECT_EQ(bytes.size(), 11u);
  ASSERT_TRUE(ReadFileBytes("big.pro", bytes));
  EXPECT_EQ(bytes.size(), 100000u);
  EXPECT_FALSE(ReadFileBytes("missing.pro", bytes));
  EXPECT_TRUE(RemoveRegularFile("missing.pro"));
  EXPECT_TRUE(RemoveRegularFile("big.pro"));
  fs::create_directory("folder");
  EXPECT_FALSE(RemoveRegularFile("folder"));
  EXPECT_TRUE(fs::is_directory("folder"));
}

}  // namespace
}  // namespace tresvane

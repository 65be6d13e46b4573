#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "FakePorts.h"
#include "FilesFixture.h"
#include "files/DocumentationFiles.h"

namespace tresvane::testing {
namespace {

namespace fs = std::filesystem;

std::string Readme() { return CrLf(ReadmeLines()); }
std::string Manual() { return CrLf(ManualLines()); }

const std::string NotOurs = " readme.txt is not Tresvane's own: left unchanged !.";

// ---- Writing the files without destroying the user's ----

using DocumentationFilesTest = FilesTest;

TEST_F(DocumentationFilesTest, FreshFolderGetsBothFiles) {
  EXPECT_TRUE(WriteDocumentationFiles());
  EXPECT_EQ(ReadFile("readme.txt"), Readme());
  EXPECT_EQ(ReadFile("tv30-404.txt"), Manual());
  EXPECT_TRUE(window.status_history.empty());
  // Nothing else, no temporary file left behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 3);
}

TEST_F(DocumentationFilesTest, FilesOfThisProgramAreReplacedWhole) {
  struct Case {
    const char* name;
    std::string old_readme;
    std::string old_manual;
  };
  const std::string long_tail(200000, 'x');
  const Case cases[] = {
      {"the same files again", Readme(), Manual()},
      {"longer files of ours: nothing of them may remain", Readme() + CrLf({"old line", long_tail}),
       Manual() + CrLf({"old line", long_tail})},
      {"an older version, LF line ends",
       "\n  Tresvane 2.1 - Read Me\n  ----------------------\nold text\n",
       "\n\n Tresvane 2.1 - User Manual\n --------------------------\nold text\n"},
      {"title lines without blanks around them",
       CrLf({"Tresvane 3.0 - Read Me", "----------------------", "edited by the user"}),
       CrLf({"Tresvane 3.0 - User Manual", "--------------------------"})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile("readme.txt", c.old_readme);
    WriteFile("tv30-404.txt", c.old_manual);
    window.status_history.clear();
    EXPECT_TRUE(WriteDocumentationFiles());
    EXPECT_EQ(ReadFile("readme.txt"), Readme());
    EXPECT_EQ(ReadFile("tv30-404.txt"), Manual());
    EXPECT_TRUE(window.status_history.empty());
  }
}

// Two windows, or a window and the batch solver, start in one folder: a file that is current
// is not written again, so neither can disturb the other; not even a read-only one is refused.
// One that is not current and read-only is not replaced, and the user is told why.
TEST_F(DocumentationFilesTest, CurrentFilesAreLeftAsTheyAre) {
  ASSERT_TRUE(WriteDocumentationFiles());
  const auto inode = [](const char* file) {
    struct stat info {};
    EXPECT_EQ(::stat(file, &info), 0);
    return info.st_ino;
  };
  const ino_t readme = inode("readme.txt");
  const ino_t manual = inode("tv30-404.txt");
  fs::permissions("readme.txt", fs::perms(0444));
  fs::permissions("tv30-404.txt", fs::perms(0444));
  EXPECT_TRUE(WriteDocumentationFiles());
  EXPECT_EQ(inode("readme.txt"), readme);
  EXPECT_EQ(inode("tv30-404.txt"), manual);
  EXPECT_EQ(ReadFile("readme.txt"), Readme());
  EXPECT_TRUE(window.status_history.empty());

  const std::string older = CrLf({"", "Tresvane 2.1 - Read Me", "----------------------"});
  fs::permissions("readme.txt", fs::perms(0644));
  WriteFile("readme.txt", older);
  fs::permissions("readme.txt", fs::perms(0444));
  EXPECT_FALSE(WriteDocumentationFiles());
  EXPECT_EQ(ReadFile("readme.txt"), older);
  EXPECT_EQ(window.status_history,
            std::vector<std::string>{" Cannot write readme.txt: it is read-only !."});
}

TEST_F(DocumentationFilesTest, OtherFilesOfThatNameAreLeftAlone) {
  struct Case {
    const char* name;
    std::string content;
  };
  const Case cases[] = {
      {"another program's read-me", CrLf({"", "Welcome to Some Other Tool", "-----------"})},
      {"the user's own notes", CrLf({"Tresvane notes", "buy more 6 m bars"})},
      {"our title without its underline", CrLf({"", "Tresvane 3.0 - Read Me", "", "text"})},
      {"an underline of the wrong length", CrLf({"Tresvane 3.0 - Read Me", "-----"})},
      {"the manual's title in readme.txt",
       CrLf({"Tresvane 3.0 - User Manual", "--------------------------"})},
      {"an empty file", ""},
      {"a file of blank lines", CrLf({"", "   ", ""})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile("readme.txt", c.content);
    fs::remove("tv30-404.txt");
    window = FakeWindow{};
    EXPECT_FALSE(WriteDocumentationFiles());
    EXPECT_EQ(ReadFile("readme.txt"), c.content);
    EXPECT_EQ(window.status_history, std::vector<std::string>{NotOurs});
    EXPECT_EQ(window.Get(txtLong).text_colour, Red);
    EXPECT_EQ(window.Get(txtLong).back_colour, White);
    // The manual is still written.
    EXPECT_EQ(ReadFile("tv30-404.txt"), Manual());
  }
}

TEST_F(DocumentationFilesTest, ForeignManualIsNamedInTheMessage) {
  const std::string mine = CrLf({"my own manual"});
  WriteFile("tv30-404.txt", mine);
  EXPECT_FALSE(WriteDocumentationFiles());
  EXPECT_EQ(ReadFile("readme.txt"), Readme());
  EXPECT_EQ(ReadFile("tv30-404.txt"), mine);
  EXPECT_EQ(window.status_history,
            std::vector<std::string>{" tv30-404.txt is not Tresvane's own: left unchanged !."});
}

TEST_F(DocumentationFilesTest, FirstFailureStaysInTheStatusLine) {
  WriteFile("readme.txt", "mine\r\n");
  WriteFile("tv30-404.txt", "mine too\r\n");
  EXPECT_FALSE(WriteDocumentationFiles());
  EXPECT_EQ(window.status_history, std::vector<std::string>{NotOurs});
}

TEST_F(DocumentationFilesTest, FolderWhereTheFileShouldBeIsLeftAlone) {
  fs::create_directory("readme.txt");
  WriteFile("readme.txt/inside", "kept");
  EXPECT_FALSE(WriteDocumentationFiles());
  EXPECT_TRUE(fs::is_directory("readme.txt"));
  EXPECT_EQ(ReadFile("readme.txt/inside"), "kept");
  EXPECT_EQ(window.status_history,
            std::vector<std::string>{" Cannot write readme.txt: it is a folder !."});
  EXPECT_EQ(ReadFile("tv30-404.txt"), Manual());
}

TEST_F(DocumentationFilesTest, WorkingDirectoryThatIsGoneReportsTheFirstFile) {
  // Nothing can be created in a folder that no longer exists, not even by the superuser.
  const fs::path gone = Folder("gone");
  fs::current_path(gone);
  fs::remove(gone);
  const bool written = WriteDocumentationFiles();
  fs::current_path(dir.path());
  EXPECT_FALSE(written);
  EXPECT_EQ(window.status_history, std::vector<std::string>{" Cannot write readme.txt !."});
}

TEST_F(DocumentationFilesTest, ReadOnlyFolderKeepsOurOldFiles) {
  if (geteuid() == 0) GTEST_SKIP() << "the superuser writes into read-only folders";
  const std::string old_readme = CrLf({"", "Tresvane 2.1 - Read Me", "----------------------"});
  WriteFile("readme.txt", old_readme);
  fs::permissions(dir.path(), fs::perms::owner_write, fs::perm_options::remove);
  const bool written = WriteDocumentationFiles();
  fs::permissions(dir.path(), fs::perms::owner_write, fs::perm_options::add);
  EXPECT_FALSE(written);
  EXPECT_EQ(ReadFile("readme.txt"), old_readme);
  EXPECT_FALSE(fs::exists("tv30-404.txt"));
  EXPECT_EQ(window.status_history,
            std::vector<std::string>{" Cannot write readme.txt: no permission !."});
}

TEST_F(DocumentationFilesTest, FileThatCannotBeReadIsLeftAlone) {
  if (geteuid() == 0) GTEST_SKIP() << "the superuser reads every file";
  WriteFile("readme.txt", "secret\r\n");
  fs::permissions("readme.txt", fs::perms::all, fs::perm_options::remove);
  const bool written = WriteDocumentationFiles();
  fs::permissions("readme.txt", fs::perms::owner_read | fs::perms::owner_write,
                  fs::perm_options::add);
  EXPECT_FALSE(written);
  EXPECT_EQ(ReadFile("readme.txt"), "secret\r\n");
  EXPECT_EQ(window.status_history, std::vector<std::string>{" Cannot read readme.txt !."});
}

// ---- The form of the texts ----
//
// Both are plain 7-bit text meant for any editor and printer: CR LF after every line, the last
// one too; printable characters and blanks only (no tabs, no form feeds); at most 77 characters
// a line and no trailing blanks; an empty first line.
//
// Headings. A heading stands on a line of its own: after an empty line, with a line of hyphens
// right under it. The underline starts in the heading's first column and is exactly as long as
// its words (first to last non-blank character). Hyphens mixed with blanks, or a run of hyphens
// under a line that follows other text (the column headings of a report and their rule), belong
// to a table, not to a heading.

struct Heading {
  std::size_t line;  // from 1
  std::string text;
};

std::size_t Indent(std::string_view line) {
  const auto first = line.find_first_not_of(' ');
  return first == std::string_view::npos ? line.size() : first;
}

std::string Trimmed(std::string_view line) {
  const std::size_t first = Indent(line);
  if (first == line.size()) return "";
  return std::string(line.substr(first, line.find_last_not_of(' ') - first + 1));
}

bool IsHyphenRun(std::string_view line) {
  const std::string text = Trimmed(line);
  return text.size() >= 2 && text.find_first_not_of('-') == std::string::npos;
}

// Splits the written bytes into lines; every line must end with CR LF.
std::vector<std::string> CrLfLines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t end = bytes.find("\r\n", start);
    if (end == std::string::npos) {
      ADD_FAILURE() << "the text ends without CR LF after its last line";
      lines.push_back(bytes.substr(start));
      break;
    }
    lines.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

// Checks every underline against its heading and returns the headings in order.
std::vector<Heading> Headings(const std::vector<std::string>& lines) {
  std::vector<Heading> headings;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::string above = Trimmed(lines[i - 1]);
    const bool stands_alone = i == 1 || Trimmed(lines[i - 2]).empty();
    if (!IsHyphenRun(lines[i]) || above.empty() || !stands_alone) continue;
    SCOPED_TRACE("heading at line " + std::to_string(i) + ": " + above);
    EXPECT_EQ(Indent(lines[i]), Indent(lines[i - 1])) << "the underline starts elsewhere";
    EXPECT_EQ(Trimmed(lines[i]).size(), above.size()) << "the underline is not as long";
    headings.push_back({i, above});
  }
  return headings;
}

std::vector<std::string> HeadingTexts(const std::vector<Heading>& headings) {
  std::vector<std::string> texts;
  for (const Heading& h : headings) texts.push_back(h.text);
  return texts;
}

// A section number such as "3.1 " at the start.
bool IsNumbered(std::string_view text) {
  return text.size() > 4 && text[0] >= '1' && text[0] <= '9' && text[1] == '.' &&
         std::isdigit(static_cast<unsigned char>(text[2])) && text[3] == ' ';
}

std::string Lowered(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

// A reference to a numbered part of an outside document (the word "part" before a digit): the
// texts number only their own sections (1.0 to 9.0) and speak of the program itself.
bool MentionsAnOutsideDocument(std::string_view line) {
  const std::string lower = Lowered(line);
  const auto is_letter = [&](std::size_t i) {
    return i < lower.size() && std::isalpha(static_cast<unsigned char>(lower[i]));
  };
  for (std::size_t at = lower.find("part "); at != std::string::npos;
       at = lower.find("part ", at + 1)) {
    if ((at == 0 || !is_letter(at - 1)) && at + 5 < lower.size() &&
        std::isdigit(static_cast<unsigned char>(lower[at + 5]))) {
      return true;
    }
  }
  return false;
}

struct Document {
  const char* file;
};

void PrintTo(const Document& document, std::ostream* out) { *out << document.file; }

class DocumentFormTest : public ::testing::TestWithParam<Document> {
 protected:
  DocumentFormTest() {
    ConnectPorts(window, platform);
    EXPECT_TRUE(WriteDocumentationFiles());
    bytes = ReadFile(GetParam().file);
    lines = CrLfLines(bytes);
  }
  TempWorkDir dir;
  FakeWindow window;
  FakePlatform platform;
  std::string bytes;
  std::vector<std::string> lines;
};

TEST_P(DocumentFormTest, IsPlainTextThatPrintsOnAnyPrinter) {
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(), "") << "the first line is empty";
  for (std::size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE("line " + std::to_string(i + 1) + ": " + lines[i]);
    EXPECT_LE(lines[i].size(), 77u);
    for (char c : lines[i]) {
      EXPECT_TRUE(c >= ' ' && c <= '~') << "character " << static_cast<int>(c);
    }
    EXPECT_TRUE(lines[i].empty() || lines[i].back() != ' ') << "trailing blanks";
  }
}

TEST_P(DocumentFormTest, EveryHeadingIsUnderlinedByItsLength) {
  const std::vector<Heading> headings = Headings(lines);
  ASSERT_FALSE(headings.empty());
  // The title comes first.
  EXPECT_EQ(headings.front().line, 2u);
}

TEST_P(DocumentFormTest, SpeaksOfTheProgramOnly) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_FALSE(MentionsAnOutsideDocument(lines[i])) << "line " << i + 1 << ": " << lines[i];
  }
}

INSTANTIATE_TEST_SUITE_P(Texts, DocumentFormTest,
                         ::testing::Values(Document{"readme.txt"}, Document{"tv30-404.txt"}),
                         [](const auto& info) {
                           return std::string(info.param.file[0] == 'r' ? "Readme" : "Manual");
                         });

TEST(DocumentStructureTest, ReadmeTellsItsPartsInOrder) {
  const std::vector<std::string> expected = {
      "Tresvane 3.0 - Read Me",
      "Welcome",
      "The Stock-Cutting Problem",
      "What Tresvane Does",
      "What You Need",
      "Getting Help",
      "Printing the Manual",
      "Sample Problems",
      "Installing Tresvane",
      "Starting Tresvane",
      "Terms of Distribution",
      "Contact",
  };
  EXPECT_EQ(HeadingTexts(Headings(ReadmeLines())), expected);
}

// The manual: title, Getting Started, the contents, then the numbered sections 1.0 to 9.0 (with
// 3.1 to 3.9 under 3.0), each listed in the contents with the same words.
TEST(DocumentStructureTest, ManualHasItsSectionsInOrderAndListed) {
  const std::vector<std::string> lines = ManualLines();
  const std::vector<Heading> headings = Headings(lines);
  std::vector<std::string> numbered;
  std::vector<std::string> others;
  for (const Heading& h : headings) {
    (IsNumbered(h.text) ? numbered : others).push_back(h.text);
  }
  std::vector<std::string> numbers;
  for (const std::string& text : numbered) numbers.push_back(text.substr(0, 3));
  const std::vector<std::string> expected_numbers = {"1.0", "2.0", "3.0", "3.1", "3.2", "3.3",
                                                     "3.4", "3.5", "3.6", "3.7", "3.8", "3.9",
                                                     "4.0", "5.0", "6.0", "7.0", "8.0", "9.0"};
  EXPECT_EQ(numbers, expected_numbers);
  ASSERT_GE(others.size(), 3u);
  EXPECT_EQ(others[0], "Tresvane 3.0 - User Manual");
  EXPECT_EQ(others[1], "Getting Started");
  EXPECT_NE(std::ranges::find(others, "Contents"), others.end());

  // The contents: between its heading and the first numbered section.
  const auto contents =
      std::ranges::find_if(headings, [](const Heading& h) { return h.text == "Contents"; });
  ASSERT_NE(contents, headings.end());
  const auto first_section =
      std::ranges::find_if(headings, [](const Heading& h) { return IsNumbered(h.text); });
  ASSERT_NE(first_section, headings.end());
  ASSERT_LT(contents->line, first_section->line);
  std::vector<std::string> listed;
  for (std::size_t i = contents->line + 1; i < first_section->line - 1; ++i) {
    const std::string entry = Trimmed(lines[i]);
    if (IsNumbered(entry)) listed.push_back(entry);
  }
  EXPECT_EQ(listed, numbered);
}

}  // namespace
}  // namespace tresvane::testing

// View & Print: "last.sol" sliced into the page files at the configured page width, then opened
// in the text editor (the report window's Open in text editor).

#include <filesystem>
#include <string>
#include <vector>

#include "ReportFixture.h"
#include "report/ViewAndPrint.h"

namespace tresvane::testing {
namespace {

// A line of the given width whose columns can be told apart: column c holds the last digit of c.
std::string Ruler(std::size_t width) {
  // Columns count from 1, so column 10 holds 0 and column 67 holds 7. A slice that starts one
  // column off therefore differs in its first character; only a shift by a multiple of ten would
  // look the same.
  std::string line;
  for (std::size_t c = 1; c <= width; ++c) line += static_cast<char>('0' + c % 10);
  return line;
}

// Both ends count from 1 and are included. From a line of 94, columns 67 to 132 give the 28
// characters that exist.
std::string Columns(const std::string& line, std::size_t first, std::size_t last) {
  // substr throws when the start lies beyond the end of the text, as it would for "short line" on
  // the second page.
  if (line.size() < first) return "";
  return line.substr(first - 1, last - first + 1);
}

class ViewAndPrintTest : public ReportTest {
 protected:
  // The base constructor has already put in a fresh state, so the width set here is kept.
  ViewAndPrintTest() { State.PageWidth = 66; }

  // A report whose first line has the given width, with a shorter, an empty and a longer line.
  std::vector<std::string> WriteReportOfWidth(std::size_t width) {
    // The last line is 40 wider than the first to show that it does not add pages: the page count
    // comes from the first line alone.
    std::vector<std::string> report = {Ruler(width), "short line", "", Ruler(width + 40)};
    WriteFile("last.sol", CrLf(report));
    return report;
  }

  // The page file as the slice from column `first` to `last` of every report line.
  static std::string Slice(const std::vector<std::string>& report, std::size_t first,
                           std::size_t last) {
    // Every report line yields a page line, even an empty one, so the same row on each page
    // belongs to the same report line.
    std::vector<std::string> page;
    for (const std::string& line : report) page.push_back(Columns(line, first, last));
    return CrLf(page);
  }

  void ExpectEditorStartedOnTheReport() {
    // Comparing the whole list also checks that the editor was started exactly once.
    EXPECT_EQ(platform.editor_starts, std::vector<std::filesystem::path>{"last.sol"});
  }
};

// A first line of 94 needs two pages of 66. The old page3 and page4 must disappear, or they would
// pass for part of this report.
TEST_F(ViewAndPrintTest, AReportWiderThanOnePageGetsTwoSlices) {
  WriteFile("page3", "old page\r\n");
  WriteFile("page4", "old page\r\n");
  const auto report = WriteReportOfWidth(94);
  const std::string report_file = ReadFile("last.sol");

  ViewAndPrint();

  EXPECT_EQ(ReadFile("page1"), Slice(report, 1, 66));
  EXPECT_EQ(ReadFile("page2"), Slice(report, 67, 132));
  // The same page is written out without the helpers, so that an error in Slice cannot hide one in
  // the code. The last line, 134 wide, loses its columns 133 and 134.
  EXPECT_EQ(ReadFile("page2"), CrLf({Ruler(94).substr(66), "", "", Ruler(134).substr(66, 66)}));
  EXPECT_EQ(FilesLeft(), (std::vector<std::string>{"last.sol", "page1", "page2"}));
  EXPECT_EQ(ReadFile("last.sol"), report_file);
  EXPECT_EQ(window.status_history, std::vector<std::string>{});
  ExpectEditorStartedOnTheReport();
}

// What the View & Print button now does before it opens the report window: the same page files,
// and no editor.
TEST_F(ViewAndPrintTest, SlicingAloneWritesTheSamePagesWithoutTheEditor) {
  WriteFile("page3", "old page\r\n");
  const auto report = WriteReportOfWidth(94);
  SlicePageFiles();
  EXPECT_EQ(ReadFile("page1"), Slice(report, 1, 66));
  EXPECT_EQ(ReadFile("page2"), Slice(report, 67, 132));
  EXPECT_EQ(FilesLeft(), (std::vector<std::string>{"last.sol", "page1", "page2"}));
  EXPECT_TRUE(platform.editor_starts.empty());
}

// The count is the first line's width divided by the page width, rounded up, with four pages at
// most. A width of 300 would need five, so the columns after 264 are on no page.
TEST_F(ViewAndPrintTest, SliceCountFollowsTheFirstLine) {
  struct Row {
    const char* name;
    std::size_t width;
    int page_width;
    std::vector<std::string> pages;
  };
  const Row rows[] = {
      {"one page wide", 66, 66, {"page1"}},
      {"just over one page", 67, 66, {"page1", "page2"}},
      {"four pages and more", 300, 66, {"page1", "page2", "page3", "page4"}},
      {"page width 100", 94, 100, {"page1"}},
      {"page width 100, two pages", 150, 100, {"page1", "page2"}},
      {"page width below the setting's range", 94, 59, {"page1", "page2"}},
      {"page width above the setting's range", 94, 201, {"page1", "page2"}},
      {"no page width set", 94, 0, {"page1", "page2"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The rows share one directory, so pages left by the row before are cleared first.
    for (const char* page : {"page1", "page2", "page3", "page4"}) std::filesystem::remove(page);
    State.PageWidth = static_cast<std::int16_t>(row.page_width);
    const auto report = WriteReportOfWidth(row.width);

    ViewAndPrint();

    std::vector<std::string> expected_files = row.pages;
    // FilesLeft is sorted and "last.sol" comes before "page1", so putting it in front keeps the
    // expected list in order.
    expected_files.insert(expected_files.begin(), "last.sol");
    EXPECT_EQ(FilesLeft(), expected_files);
    // Widths from 60 to 200 are used as they are, and others fall back to 66. For 59 the page
    // count would be two either way, so only the contents below tell the two widths apart.
    const std::size_t width = row.page_width >= 60 && row.page_width <= 200 ? row.page_width : 66;
    for (std::size_t j = 1; j <= row.pages.size(); ++j) {
      EXPECT_EQ(ReadFile(row.pages[j - 1]), Slice(report, width * (j - 1) + 1, width * j));
    }
  }
}

TEST_F(ViewAndPrintTest, TheFourthOfManyPagesHoldsColumns199To264) {
  const auto report = WriteReportOfWidth(300);
  ViewAndPrint();
  // A ruler's digit depends on its column alone, so a ruler of 264 serves for the lines of 300 and
  // of 340.
  EXPECT_EQ(ReadFile("page4"), CrLf({Ruler(264).substr(198), "", "", Ruler(264).substr(198)}));
}

// Without a report the old page file still goes, no message appears, and the editor is started on
// "last.sol" although it does not exist.
TEST_F(ViewAndPrintTest, BeforeAnySolveOnlyTheEditorStarts) {
  WriteFile("page1", "old page\r\n");
  ViewAndPrint();
  EXPECT_EQ(FilesLeft(), std::vector<std::string>{});
  EXPECT_EQ(window.status_history, std::vector<std::string>{});
  ExpectEditorStartedOnTheReport();
}

TEST_F(ViewAndPrintTest, APageFileThatCannotBeWrittenIsNamedAndTheOthersGoOn) {
  // Three pages of 66 end at column 198, so a width of 200 needs the fourth and leaves pages to
  // write after the blocked one.
  const auto report = WriteReportOfWidth(200);
  std::filesystem::create_directory("page2");

  ViewAndPrint();

  EXPECT_EQ(ReadFile("page1"), Slice(report, 1, 66));
  EXPECT_EQ(ReadFile("page3"), Slice(report, 133, 198));
  EXPECT_EQ(ReadFile("page4"), Slice(report, 199, 264));
  // The list holds a single message, so the pages written afterwards neither replace it nor add to
  // it.
  EXPECT_EQ(window.status_history,
            std::vector<std::string>{" Cannot write page2: it is a folder !."});
  EXPECT_EQ(window.Get(txtLong).text_colour, Red);
  ExpectEditorStartedOnTheReport();
}

TEST_F(ViewAndPrintTest, AnEditorThatCannotStartIsReported) {
  const auto report = WriteReportOfWidth(66);
  // The missing editor is reported in the status line, and the page files are written all the
  // same.
  platform.editor_available = false;
  ViewAndPrint();
  EXPECT_EQ(window.status_history,
            std::vector<std::string>{" Cannot start a text editor for last.sol !."});
  EXPECT_EQ(ReadFile("page1"), Slice(report, 1, 66));
}

}  // namespace
}  // namespace tresvane::testing

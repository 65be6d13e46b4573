/*
 * Checks how the settings in tv3.cnf travel between the file, the global State and the settings
 * panel. LoadSettings takes the file into State, ShowSettings copies State into the panel's
 * fields, and StoreSettings reads the fields back into State and writes the file. The tests look
 * at all three places, and at the status line, after typed, damaged or unwritable input. State,
 * the fake window and tv3.cnf in the current directory outlive a single call, so table-driven
 * tests put back what a case depends on before the next one runs. The last test calls the line
 * formatter and parser directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "FakePorts.h"
#include "FilesFixture.h"
#include "files/Configuration.h"
#include "files/SettingsFileFormat.h"
#include "model/Conversions.h"
#include "model/EntryValidation.h"
#include "model/State.h"

namespace tresvane::testing {
namespace {

namespace fs = std::filesystem;

struct Settings {
  bool waste;
  bool reference;
  int width;
  friend bool operator==(const Settings&, const Settings&) = default;
};

// GoogleTest finds this by argument-dependent lookup and uses it to show both sides of a failed
// comparison, for example "1,0,100". It has to stay in the namespace of Settings to be found.
void PrintTo(const Settings& s, std::ostream* out) {
  *out << s.waste << "," << s.reference << "," << s.width;
}

Settings Current() { return {State.WasteSummaryOn, State.ReferenceOn, State.PageWidth}; }

// Leaves State.SawCut untouched. The width is narrowed to 16 bits, so a test must pass one that
// fits.
void SetCurrent(const Settings& s) {
  State.WasteSummaryOn = s.waste;
  State.ReferenceOn = s.reference;
  State.PageWidth = static_cast<std::int16_t>(s.width);
}

using ConfigurationTest = FilesTest;

TEST_F(ConfigurationTest, FirstStartCreatesTheFileWithDefaults) {
  LoadSettings();
  EXPECT_EQ(Current(), (Settings{false, false, 66}));
  EXPECT_EQ(ReadFile("tv3.cnf"), CrLf({"#FALSE#,#FALSE#,66"}));
  // Creating the file is silent: a first start makes no call that the window records.
  EXPECT_TRUE(window.events.empty());
}

TEST_F(ConfigurationTest, FileThatCannotBeCreatedIsReportedAndDefaultsHold) {
  // A working directory that no longer exists: nothing can be created in it, not even by root.
  const fs::path gone = Folder("gone");
  // The folder must be entered before it is removed, so that the process is left standing in a
  // directory that is gone. The fixture's directory is made current again before the expectations,
  // so relative paths work from there on.
  fs::current_path(gone);
  fs::remove(gone);
  LoadSettings();
  fs::current_path(dir.path());

  EXPECT_EQ(Current(), (Settings{false, false, 66}));
  EXPECT_EQ(window.status_history, std::vector<std::string>{" Cannot write tv3.cnf !."});
  EXPECT_EQ(window.Get(txtLong).text_colour, Red);
}

TEST_F(ConfigurationTest, LoadReadsWhatTheFileHolds) {
  struct Case {
    const char* name;
    std::string content;
    Settings loaded;
  };
  // Before each load the settings are true, true, 150: what the file does not give stays so.
  const Case cases[] = {
      {"stored settings", CrLf({"#TRUE#,#FALSE#,100"}), {true, false, 100}},
      {"without line end", "#FALSE#,#TRUE#,66", {false, true, 66}},
      {"one field per line", CrLf({"#FALSE#", "#FALSE#", "70"}), {false, false, 70}},
      {"letters in any case and blanks", " #true# , #False# , 80 \r\n", {true, false, 80}},
      {"a width outside the limits is read as it is",
       CrLf({"#FALSE#,#FALSE#,59"}),
       {false, false, 59}},
      {"a width with a fraction is rounded", CrLf({"#FALSE#,#FALSE#,150.5"}), {false, false, 150}},
      {"empty", "", {true, true, 150}},
      {"cut short after one field", CrLf({"#FALSE#"}), {false, true, 150}},
      {"cut short after two fields", CrLf({"#FALSE#,#FALSE#"}), {false, false, 150}},
      {"a flag that is no flag", CrLf({"#FALSE#,yes,100"}), {false, true, 150}},
      {"a width that is no number", CrLf({"#FALSE#,#FALSE#,abc"}), {false, false, 150}},
      {"a width too large for its field", CrLf({"#FALSE#,#FALSE#,40000"}), {false, false, 150}},
  };
  // Fields take effect in order and reading stops at the first bad one. "#FALSE#,yes,100" turns
  // the first flag off, then stops at "yes": the second flag stays true and the width stays 150,
  // although 100 alone would be valid. 150.5 becomes 150 because halves round to even, and 40000
  // is beyond the 16-bit width.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    window = FakeWindow{};
    SetCurrent({true, true, 150});
    WriteFile("tv3.cnf", c.content);
    LoadSettings();
    EXPECT_EQ(Current(), c.loaded);
    EXPECT_EQ(ReadFile("tv3.cnf"), c.content);  // never rewritten
    EXPECT_TRUE(window.status_history.empty());
  }
}

// A folder in the file's place is not treated as a missing file: the defaults are not applied, so
// the width stays 90 and does not become 66.
TEST_F(ConfigurationTest, UnreadableFileIsLeftAloneSilently) {
  fs::create_directory("tv3.cnf");
  SetCurrent({true, false, 90});
  LoadSettings();
  EXPECT_EQ(Current(), (Settings{true, false, 90}));
  EXPECT_TRUE(fs::is_directory("tv3.cnf"));
  EXPECT_TRUE(window.events.empty());
}

TEST_F(ConfigurationTest, OkTakesTheTypedPageWidth) {
  struct Case {
    const char* typed;
    int stored;
  };
  // Ok is stricter than loading: a width outside 60 to 200, or a text that gives no such number,
  // is stored as 66. Blanks inside the number are skipped, so " 1 20 " gives 120, and reading
  // stops at the first foreign character, so "80x" gives 80. Halves go to the even neighbour: 60.5
  // gives 60, 61.5 gives 62.
  const Case cases[] = {{"59", 66},   {"60", 60},     {"200", 200},    {"201", 66},  {"abc", 66},
                        {"", 66},     {"150.5", 150}, {"60.5", 60},    {"61.5", 62}, {"199.5", 200},
                        {"-100", 66}, {"1e999", 66},  {" 1 20 ", 120}, {"80x", 80}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    window.Type(Text7, c.typed);
    StoreSettings();
    EXPECT_EQ(State.PageWidth, c.stored);
    EXPECT_EQ(ReadFile("tv3.cnf"), CrLf({"#FALSE#,#FALSE#," + std::to_string(c.stored)}));
    EXPECT_EQ(window.Text(Text7), c.typed);  // Ok does not change the field
  }
}

// 250 is over the limit, so 66 is stored while the field still holds the typed text. Only the next
// ShowSettings replaces it, with a leading blank before the number.
TEST_F(ConfigurationTest, ConfigureAfterOkShowsTheStoredWidth) {
  ShowSettings();
  window.Type(Text7, "250");
  StoreSettings();
  EXPECT_FALSE(window.panel_visible);
  ShowSettings();
  EXPECT_TRUE(window.panel_visible);
  EXPECT_EQ(window.Text(Text7), " 66");
}

TEST_F(ConfigurationTest, SettingsSurviveTheNextStart) {
  ShowSettings();
  window.SetChecked(Check2, true);
  window.Type(Text7, "100");
  StoreSettings();
  EXPECT_EQ(ReadFile("tv3.cnf"), CrLf({"#TRUE#,#FALSE#,100"}));

  // The next run of the program.
  State = ProblemState{};
  // State and window are both replaced, so the values checked below can only have come from the
  // file.
  window = FakeWindow{};
  LoadSettings();
  ShowSettings();
  EXPECT_EQ(Current(), (Settings{true, false, 100}));
  EXPECT_TRUE(window.IsChecked(Check2));
  EXPECT_FALSE(window.IsChecked(Check3));
  EXPECT_EQ(window.Text(Text7), " 100");
  // The exact list also fixes the order of the calls, and shows that LoadSettings adds none of its
  // own.
  EXPECT_EQ(window.events,
            (std::vector<std::string>{"SetPanelVisible on", "SetChecked Check2 on",
                                      "SetChecked Check3 off", "SetText Text7 ' 100'",
                                      "SetText txtSawCut '0'"}));
}

// The saw cut is a fourth field only when it is not 0: a file without one stays what it was.
TEST_F(ConfigurationTest, SawCutIsKeptAsAFourthFieldWhenItIsNotZero) {
  struct Case {
    const char* typed;
    float stored;
    std::string file;
  };
  // The cut is rounded to two decimals, halves to even, before it is stored: 0.125 gives 0.12 and
  // 0.135 gives 0.14. 0.001 rounds to 0 and so loses its fourth field. The file text has no zero
  // before the point.
  const Case cases[] = {
      {"0.3", 0.3f, CrLf({"#FALSE#,#FALSE#,66,.3"})},
      {"0", 0, CrLf({"#FALSE#,#FALSE#,66"})},
      {"12.5", 12.5f, CrLf({"#FALSE#,#FALSE#,66,12.5"})},
      {"999.99", 999.99f, CrLf({"#FALSE#,#FALSE#,66,999.99"})},
      {"0.125", 0.12f, CrLf({"#FALSE#,#FALSE#,66,.12"})},
      {"0.135", 0.14f, CrLf({"#FALSE#,#FALSE#,66,.14"})},
      {" 3 ", 3, CrLf({"#FALSE#,#FALSE#,66,3"})},
      {"0.001", 0, CrLf({"#FALSE#,#FALSE#,66"})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    window = FakeWindow{};
    // No case expects 7, so a result of 0 proves that Ok stored it and did not just leave the old
    // value.
    State.SawCut = 7;
    ShowSettings();
    window.Type(txtSawCut, c.typed);
    StoreSettings();
    EXPECT_EQ(State.SawCut, c.stored);
    EXPECT_EQ(ReadFile("tv3.cnf"), c.file);
    EXPECT_TRUE(window.status_history.empty());

    // The next start reads it back, and Configure shows it as a length.
    State = ProblemState{};
    window = FakeWindow{};
    LoadSettings();
    EXPECT_EQ(State.SawCut, c.stored);
    ShowSettings();
    EXPECT_EQ(window.Text(txtSawCut), NumberToText(c.stored));
  }
}

// The saw cut field reads a text as a cutting-length field reads it, and takes what that gives
// from 0 to 999.99. Anything else refuses the Ok as a whole: nothing is stored or written, the
// panel stays open on the typed text with the focus in it, and the status line says why.
TEST_F(ConfigurationTest, SawCutFieldReadsWhatTheEntryFieldsRead) {
  struct Case {
    const char* typed;
    float read;  // by a cutting-length field
    bool taken;
  };
  // The range is checked after rounding: 999.996 becomes 1000 and is refused, while -0.001 becomes
  // 0 and is taken. A comma ends the number, so "0,3" reads as 0.
  const Case cases[] = {
      {"3", 3, true},           {"0.3", 0.3f, true},       {"12abc", 12, true},
      {"1e2", 100, true},       {"999.99", 999.99f, true}, {"0.125", 0.12f, true},
      {" 2 . 5", 2.5f, true},   {"&H10", 16, true},        {"", 0, true},
      {"abc", 0, true},         {"0,3", 0, true},          {"1000", 1000, false},
      {"999.996", 1000, false}, {"-1", -1, false},         {"-0.001", 0, true},
      {"1e9", 1e9f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    window = FakeWindow{};
    // First the text goes through a real cutting-length field, with a quantity beside it, to
    // confirm the value the saw cut is then held to. The refused cases read normally here, since
    // the limit of 999.99 belongs to the saw cut alone.
    window.Type(txtL(1), c.typed);
    window.Type(txtN(1), "1");
    ValidateEntries();
    EXPECT_EQ(State.CuttingLengths(1).Length, c.read);

    // Without the file of the previous case, its presence afterwards tells whether this Ok wrote
    // anything.
    fs::remove("tv3.cnf");
    window = FakeWindow{};
    State.SawCut = 7;
    State.PageWidth = 66;
    ShowSettings();
    // A valid new width goes in with every cut, so a refusal has something to hold back: the width
    // must still be 66.
    window.Type(Text7, "100");
    window.Type(txtSawCut, c.typed);
    StoreSettings();
    if (c.taken) {
      EXPECT_EQ(State.SawCut, c.read);
      // Negative zero compares equal to 0, so the check above would miss it; "-0.001" is the case
      // that could leave one.
      EXPECT_FALSE(std::signbit(State.SawCut));
      EXPECT_EQ(State.PageWidth, 100);
      EXPECT_EQ(ReadFile("tv3.cnf"),
                CrLf({"#FALSE#,#FALSE#,100" + std::string(c.read != 0 ? "," : "") +
                      (c.read != 0 ? NumberToFileText(c.read) : "")}));
      EXPECT_FALSE(window.panel_visible);
      EXPECT_TRUE(window.status_history.empty());
    } else {
      EXPECT_EQ(State.SawCut, 7);
      EXPECT_EQ(State.PageWidth, 66);
      EXPECT_FALSE(fs::exists("tv3.cnf"));
      EXPECT_TRUE(window.panel_visible);
      EXPECT_EQ(window.Text(txtSawCut), c.typed);
      EXPECT_EQ(window.focus, txtSawCut);
      EXPECT_EQ(window.status_history,
                std::vector<std::string>{" Saw cut must be a length from 0 to 999.99 !."});
      EXPECT_EQ(window.Get(txtLong).text_colour, Red);
    }
  }
}

// The refusal's message goes with the next Ok that is taken; another message stays.
TEST_F(ConfigurationTest, SawCutMessageGoesWhenAGoodCutIsTaken) {
  ShowSettings();
  window.Type(txtSawCut, "1000");
  StoreSettings();
  ASSERT_EQ(window.Text(txtLong), " Saw cut must be a length from 0 to 999.99 !.");
  window.Type(txtSawCut, "3");
  StoreSettings();
  EXPECT_EQ(window.Text(txtLong), "");
  EXPECT_EQ(window.Get(txtLong).text_colour, Black);
  EXPECT_EQ(State.SawCut, 3);

  // A message from elsewhere is put in the same field. ShowSettings fills in the stored cut of 3,
  // so this Ok is taken too, yet it must not clear that text.
  window.SetText(txtLong, " Done !.");
  ShowSettings();
  StoreSettings();
  EXPECT_EQ(window.Text(txtLong), " Done !.");
}

// A file of three fields, as every file was before the saw cut, or a fourth field that is no
// saw cut, reads as none; the file is not rewritten.
TEST_F(ConfigurationTest, LoadReadsTheSawCutOrNone) {
  struct Case {
    const char* name;
    std::string content;
    float saw_cut;
  };
  // A bad fourth field sets the cut to 0 and does not keep the old 9, unlike a bad width, which
  // leaves the setting alone. The three fields before it still count. Commas and line ends both
  // separate fields.
  const Case cases[] = {
      {"three fields", CrLf({"#TRUE#,#FALSE#,100"}), 0},
      {"a saw cut", CrLf({"#TRUE#,#FALSE#,100,.3"}), 0.3f},
      {"a saw cut on a line of its own", CrLf({"#TRUE#,#FALSE#,100", "2.5"}), 2.5f},
      {"a saw cut rounded halves to even", CrLf({"#TRUE#,#FALSE#,100,0.125"}), 0.12f},
      {"the largest saw cut", CrLf({"#TRUE#,#FALSE#,100,999.99"}), 999.99f},
      {"a saw cut too wide", CrLf({"#TRUE#,#FALSE#,100,1000"}), 0},
      {"a negative saw cut", CrLf({"#TRUE#,#FALSE#,100,-1"}), 0},
      {"a fourth field that is no number", CrLf({"#TRUE#,#FALSE#,100,wide"}), 0},
      {"an empty fourth field", CrLf({"#TRUE#,#FALSE#,100,"}), 0},
      {"more fields after it", CrLf({"#TRUE#,#FALSE#,100,.5,x"}), 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    window = FakeWindow{};
    State.SawCut = 9;
    WriteFile("tv3.cnf", c.content);
    LoadSettings();
    EXPECT_EQ(Current(), (Settings{true, false, 100}));
    EXPECT_EQ(State.SawCut, c.saw_cut);
    EXPECT_EQ(ReadFile("tv3.cnf"), c.content);
    EXPECT_TRUE(window.status_history.empty());
  }
  // A file cut short before the width leaves the saw cut as it was, like the width.
  State.SawCut = 9;
  WriteFile("tv3.cnf", CrLf({"#TRUE#,#FALSE#"}));
  LoadSettings();
  EXPECT_EQ(State.SawCut, 9);
}

TEST_F(ConfigurationTest, OkThatCannotWriteKeepsTheSettingsAndSaysSo) {
  WriteFile("tv3.cnf", CrLf({"#FALSE#,#FALSE#,66"}));
  LoadSettings();
  // The load comes first, while the file is still readable; then a folder takes its name, so that
  // only the write can fail. Unlike a refused saw cut, a failed write still applies the settings
  // and closes the panel.
  fs::rename("tv3.cnf", "kept");
  fs::create_directory("tv3.cnf");
  window.SetChecked(Check3, true);
  window.Type(Text7, "120");
  StoreSettings();

  EXPECT_EQ(Current(), (Settings{false, true, 120}));  // in force for this run
  EXPECT_EQ(window.status_history,
            std::vector<std::string>{" Cannot write tv3.cnf: it is a folder !."});
  EXPECT_EQ(window.Get(txtLong).back_colour, White);
  EXPECT_EQ(window.Get(txtLong).text_colour, Red);
  EXPECT_FALSE(window.panel_visible);
  EXPECT_TRUE(fs::is_directory("tv3.cnf"));
}

TEST(SettingsFileFormat, WritesOneLineOfThreeFields) {
  EXPECT_EQ(FormatSettingsLine(false, false, 66), "#FALSE#,#FALSE#,66");
  EXPECT_EQ(FormatSettingsLine(true, false, 100), "#TRUE#,#FALSE#,100");
  EXPECT_EQ(FormatSettingsLine(false, true, 200), "#FALSE#,#TRUE#,200");
  // The leading number is how many fields were read, 4 with a saw cut. The parser does not judge
  // the width: -5 comes through as it is.
  EXPECT_EQ(ParseSettingsFile("#TRUE#,#TRUE#,-5"), (SettingsReading{3, true, true, -5}));
  EXPECT_EQ(FormatSettingsLine(false, false, 66, 0), "#FALSE#,#FALSE#,66");
  EXPECT_EQ(FormatSettingsLine(true, false, 66, 0.3f), "#TRUE#,#FALSE#,66,.3");
  EXPECT_EQ(ParseSettingsFile("#TRUE#,#FALSE#,66,.3"), (SettingsReading{4, true, false, 66, 0.3f}));
}

}  // namespace
}  // namespace tresvane::testing

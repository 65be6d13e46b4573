/*
 * Runs ValidateEntries and CheckCutLengths against a fake window, then compares the numbers left
 * in the global State, the text, colours and focus of the fields, and the exact sequence of window
 * events. The fixture starts each test with a new window and state, and the table tests do so
 * again for each row. A test types into numbered rows, which start at 1, and calls
 * ValidateEntries, which handles standard rows before cutting rows and ends at the first cutting
 * row it refuses. CheckCutLengths is called only after that, on what the first call left in State.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "FakePorts.h"
#include "model/EntryValidation.h"
#include "model/State.h"

namespace tresvane {
namespace {

using testing::FakePlatform;
using testing::FakeWindow;

// Both messages are compared character for character, so the leading blank and the blank before
// the exclamation mark are part of what must match.
const std::string kUnacceptable = " Unacceptable Entry !.";
const std::string kTooLong = " This length exceeds the longest standard length !.";
// Quantities too large for int32 are stored as this value: typing 1e20 and typing 1e999 both end
// here.
constexpr std::int32_t kSaturated = std::numeric_limits<std::int32_t>::max();

// Must build the same text as the fake window records, or every comparison of event lists fails.
// BlackText(txtL(1)), for example, gives "SetTextColour txtL(1) (0,0,0)".
std::string Event(const std::string& what, Control c, const std::string& detail) {
  return what + " " + ControlName(c) + " " + detail;
}
std::string BlackText(Control c) { return Event("SetTextColour", c, "(0,0,0)"); }
std::string RedText(Control c) { return Event("SetTextColour", c, "(255,0,0)"); }
std::string TextSet(Control c, const std::string& text) {
  return Event("SetText", c, "'" + text + "'");
}
std::string WhiteBack(Control c) { return Event("SetBackColour", c, "(255,255,255)"); }

class EntryValidationTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }

  // A fresh window and state, for each row of a case table.
  void Reset() {
    window = FakeWindow{};
    // State is global and outlives the fixture object, so without this line stored rows and a set
    // EntryRejected would carry over into the next test or table row.
    State = ProblemState{};
    ConnectPorts(window, platform);
  }

  // Typing leaves nothing in the event list: RejectionShowsItsMessageInOrder types two rows, never
  // calls ForgetEvents, and still expects only the events of the validation.
  void TypeStandard(int k, const std::string& length, const std::string& price) {
    window.Type(txtSL(k), length);
    window.Type(txtSP(k), price);
  }
  void TypeCutting(int i, const std::string& length, const std::string& quantity) {
    window.Type(txtL(i), length);
    window.Type(txtN(i), quantity);
  }
  // Clears the two logs only. Texts, colours and focus stay as they are, so a second call can be
  // judged by its own events while it still starts from what the first one left.
  void ForgetEvents() {
    window.events.clear();
    window.status_history.clear();
  }

  // Reset replaces the window but not the platform, so a count of beeps would run on from one
  // table row to the next. It is read only in a test without a table.
  FakeWindow window;
  FakePlatform platform;
};

// The events of standard rows whose fields are empty: each field read as 0 and emptied, the price
// twice because an emptied length empties it too.
std::vector<std::string> EmptyStandardRowEvents(int k) {
  return {TextSet(txtSL(k), ""), TextSet(txtSP(k), ""), TextSet(txtSP(k), "")};
}

// The message field is emptied and turned black before each cutting row, not once per run. That is
// why status_history holds one empty string for each row visited, and a refusal in row 2 gives "",
// "" and then the message.
std::vector<std::string> CuttingRowStartEvents(int i) {
  return {TextSet(txtLong, ""), BlackText(txtLong), BlackText(txtL(i)), BlackText(txtN(i))};
}

void Append(std::vector<std::string>& to, const std::vector<std::string>& more) {
  to.insert(to.end(), more.begin(), more.end());
}

TEST_F(EntryValidationTest, EmptyWindowLoadsNothingAndStopsSilently) {
  State.StandardLengths(2).Length = 9;  // left over from an earlier problem
  State.CuttingLengths(4).Quantity = 9;
  ValidateEntries();

  // A default ProblemState is the expected value, so the leftovers in rows 2 and 4 must have been
  // overwritten although nothing was typed there.
  ProblemState empty;
  EXPECT_EQ(State.StandardLengths, empty.StandardLengths);
  EXPECT_EQ(State.CuttingLengths, empty.CuttingLengths);
  EXPECT_FALSE(State.EntryRejected);
  std::vector<std::string> expected;
  for (int k = 1; k <= MaxStandardLengths; ++k) Append(expected, EmptyStandardRowEvents(k));
  for (int i = 1; i <= MaxCuttingLengths; ++i) {
    Append(expected, CuttingRowStartEvents(i));
    // An empty cutting row counts as 0 and 0 and is accepted. Its fields are set to empty even
    // though they already are, so the events still appear.
    Append(expected, {TextSet(txtL(i), ""), TextSet(txtN(i), "")});
  }
  EXPECT_EQ(window.events, expected);

  ForgetEvents();
  CheckCutLengths();
  // Without any standard length the flag is set even though no cutting row is too long. The only
  // status text is the empty one that clears the field, so a caller has to look at the flag.
  EXPECT_TRUE(State.CutTooLong);
  EXPECT_EQ(window.status_history, std::vector<std::string>{""});
}

TEST_F(EntryValidationTest, TypedLengthsAreNormalised) {
  struct Case {
    const char* name;
    std::string typed;
    std::string shown;
    float stored;
  };
  // The rounding has to work on more digits than a float holds. The float nearest to 99999.904 is
  // 99999.90625, which would round to 99999.91 and be refused, whereas the typed value rounds to
  // 99999.9 and is kept. An exact half such as 0.125 goes to the even digit, 0.12.
  const std::vector<Case> cases = {
      {"blanks and a trailing zero", " 2.50 ", "2.5", 2.5f},
      {"three decimals", "1.234", "1.23", 1.23f},
      {"exact half to even", "0.125", "0.12", 0.12f},
      {"stored above the half", "0.135", "0.14", 0.14f},
      {"no zero before the point", ".5", "0.5", 0.5f},
      {"trailing letters", "12abc", "12", 12},
      {"nearest float to 2.35", "2.35", "2.35", 2.35f},
      {"exponent", "1.5e2", "150", 150},
      {"upper limit", "99999.9", "99999.9", 99999.9f},
      {"rounds down to the limit", "99999.904", "99999.9", 99999.9f},
      {"just over the limit", "99999.91", "", 0},
      {"rounds to zero", "0.004", "", 0},
      {"zero", "0", "", 0},
      {"negative", "-5", "", 0},
      {"not a number", "abc", "", 0},
      {"beyond the float range", "1e40", "", 0},
      {"beyond the double range", "1e999", "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    TypeStandard(1, c.typed, "");
    // Bad lengths go into the standard row only. A cutting row with the length "-5" and a quantity
    // of 1 would be refused and keep its text instead of being emptied.
    if (c.stored > 0) TypeCutting(1, c.typed, "1");
    ValidateEntries();
    EXPECT_EQ(window.Text(txtSL(1)), c.shown);
    EXPECT_EQ(State.StandardLengths(1).Length, c.stored);
    if (c.stored > 0) {
      EXPECT_EQ(window.Text(txtL(1)), c.shown);
      EXPECT_EQ(State.CuttingLengths(1).Length, c.stored);
    }
  }
}

// A bad length takes a good price with it, as "-5" with "10" shows, but a bad price leaves the
// length in place. Neither sets EntryRejected, unlike a bad cutting row.
TEST_F(EntryValidationTest, BadStandardRowsAreEmptiedWithoutAMessage) {
  struct Case {
    const char* name;
    std::string length, price;
    std::string shown_length, shown_price;
    StandardLength stored;
  };
  const std::vector<Case> cases = {
      {"negative length with a price", "-5", "10", "", "", {}},
      {"bad length with a price", "abc", "10", "", "", {}},
      {"price 0", "6", "0", "6", "", {.Length = 6}},
      {"price not a number", "6", "abc", "6", "", {.Length = 6}},
      {"negative price", "6", "-3", "6", "", {.Length = 6}},
      {"price over the limit", "6", "99999.91", "6", "", {.Length = 6}},
      {"price beyond the float range", "6", "1e40", "6", "", {.Length = 6}},
      {"price at the limit", "6", "99999.9", "6", "99999.9", {.Length = 6, .Price = 99999.9f}},
      {"price rounded", "6", " 12.345 ", "6", "12.35", {.Length = 6, .Price = 12.35f}},
      {"whole row", "6.5", "12", "6.5", "12", {.Length = 6.5f, .Price = 12}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    TypeStandard(3, c.length, c.price);
    ValidateEntries();
    EXPECT_EQ(window.Text(txtSL(3)), c.shown_length);
    EXPECT_EQ(window.Text(txtSP(3)), c.shown_price);
    EXPECT_EQ(State.StandardLengths(3), c.stored);
    EXPECT_FALSE(State.EntryRejected);
    // One empty status for each cutting row shows that validation went on through all of them
    // after the bad standard row.
    EXPECT_EQ(window.status_history, std::vector<std::string>(MaxCuttingLengths, ""));
  }
}

TEST_F(EntryValidationTest, CuttingRowsAcceptedOrRejected) {
  struct Case {
    const char* name;
    std::string length, quantity;
    bool rejected;
    float stored_length;
    std::int32_t stored_quantity;
    std::string shown_length, shown_quantity;  // a refused row keeps what was typed
  };
  // A row passes when both numbers are 0 or both are above 0 and within 99999.9 and 99999.
  // Quantities round towards minus infinity: 2.9 becomes 2, 0.7 becomes 0, and -0.5 becomes -1
  // rather than 0. A refused row still stores its converted numbers.
  const std::vector<Case> cases = {
      {"length without a quantity", "5", "", true, 5, 0, "5", ""},
      {"quantity without a length", "", "3", true, 0, 3, "", "3"},
      {"quantity rounds down to 0", "5", "0.7", true, 5, 0, "5", "0.7"},
      {"negative length", "-1", "2", true, -1, 2, "-1", "2"},
      {"negative quantity rounds down", "5", "-0.5", true, 5, -1, "5", "-0.5"},
      {"quantity one over the limit", "5", "100000", true, 5, 100000, "5", "100000"},
      {"length over the limit", "99999.91", "1", true, 99999.91f, 1, "99999.91", "1"},
      {"length beyond every range", "1e999", "1", true, std::numeric_limits<float>::max(), 1,
       "1e999", "1"},
      {"quantity beyond int32", "5", "1e20", true, 5, kSaturated, "5", "1e20"},
      {"quantity beyond every range", "5", "1e999", true, 5, kSaturated, "5", "1e999"},
      {"negative quantity beyond int32", "5", "-1e20", true, 5,
       std::numeric_limits<std::int32_t>::min(), "5", "-1e20"},
      {"quantity rounds down", "5", "2.9", false, 5, 2, "5", "2"},
      {"both at the limits", "99999.9", "99999", false, 99999.9f, 99999, "99999.9", "99999"},
      {"blanks around both", " 2.50 ", " 3 ", false, 2.5f, 3, "2.5", "3"},
      {"both zero", "0", "0", false, 0, 0, "", ""},
      {"not a number and empty", "abc", "", false, 0, 0, "", ""},
      {"length rounds to zero without a quantity", "0.004", "", false, 0, 0, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    // The row with 99999.9 is accepted although the only standard length is 10, because
    // ValidateEntries does not compare the two; CheckCutLengths does.
    TypeStandard(1, "10", "");
    TypeCutting(1, c.length, c.quantity);
    ValidateEntries();
    EXPECT_EQ(State.EntryRejected, c.rejected);
    EXPECT_EQ(State.CuttingLengths(1).Length, c.stored_length);
    EXPECT_EQ(State.CuttingLengths(1).Quantity, c.stored_quantity);
    EXPECT_EQ(window.Text(txtL(1)), c.shown_length);
    EXPECT_EQ(window.Text(txtN(1)), c.shown_quantity);
    if (c.rejected) {
      EXPECT_EQ(window.status_history, (std::vector<std::string>{"", kUnacceptable}));
      EXPECT_EQ(window.Get(txtL(1)).text_colour, Red);
      EXPECT_EQ(window.Get(txtN(1)).text_colour, Red);
      EXPECT_EQ(window.Get(txtLong).text_colour, Red);
      EXPECT_EQ(window.Get(txtLong).back_colour, White);
      EXPECT_EQ(window.focus, txtL(1));
    } else {
      EXPECT_EQ(window.status_history, std::vector<std::string>(MaxCuttingLengths, ""));
      EXPECT_EQ(window.Get(txtL(1)).text_colour, Black);
      EXPECT_EQ(window.Get(txtLong).text_colour, Black);
    }
  }
}

TEST_F(EntryValidationTest, RejectionShowsItsMessageInOrder) {
  TypeStandard(1, "6", "");
  TypeCutting(1, "5", "");
  ValidateEntries();

  // Row 1 keeps its length, so its price is emptied once and the row gives two events, where an
  // empty row gives three.
  std::vector<std::string> expected = {TextSet(txtSL(1), "6"), TextSet(txtSP(1), "")};
  for (int k = 2; k <= MaxStandardLengths; ++k) Append(expected, EmptyStandardRowEvents(k));
  Append(expected, CuttingRowStartEvents(1));
  // The message field gets its colours before its text, and the focus moves last. The whole list
  // is compared, so swapping any two of these calls fails the test.
  Append(expected, {WhiteBack(txtLong), RedText(txtLong), TextSet(txtLong, kUnacceptable),
                    RedText(txtL(1)), RedText(txtN(1)), "SetFocus txtL(1)"});
  EXPECT_EQ(window.events, expected);
  EXPECT_EQ(platform.beeps, 0);
}

TEST_F(EntryValidationTest, OnlyTheFirstBadCuttingRowIsReported) {
  TypeStandard(1, "10", "4");
  TypeCutting(1, "4", "2");
  TypeCutting(2, "5", "");
  TypeCutting(3, "-1", "2");
  TypeCutting(4, "3", "3");
  window.SetTextColour(txtL(3), Red);  // from an earlier run
  ForgetEvents();
  ValidateEntries();

  EXPECT_TRUE(State.EntryRejected);
  EXPECT_EQ(State.CuttingLengths(1), (CuttingLength{.Length = 4, .Quantity = 2}));
  // The refused row stays in State with its length of 5, so the stored rows alone do not tell
  // whether the entries were accepted; EntryRejected does.
  EXPECT_EQ(State.CuttingLengths(2), (CuttingLength{.Length = 5, .Quantity = 0}));
  EXPECT_EQ(State.CuttingLengths(3), CuttingLength{});
  EXPECT_EQ(State.CuttingLengths(4), CuttingLength{});
  EXPECT_EQ(window.status_history, (std::vector<std::string>{"", "", kUnacceptable}));
  EXPECT_EQ(window.focus, txtL(2));
  EXPECT_EQ(window.Get(txtL(2)).text_colour, Red);
  EXPECT_EQ(window.Get(txtN(2)).text_colour, Red);
  // Rows after the refused one are not touched at all.
  EXPECT_EQ(window.Text(txtL(3)), "-1");
  EXPECT_EQ(window.Text(txtN(3)), "2");
  EXPECT_EQ(window.Get(txtL(3)).text_colour, Red);
  // Standard rows 3 and up do appear among these events, so the search relies on their control
  // names not containing those of the cutting rows.
  for (const std::string& e : window.events) {
    for (int i = 3; i <= MaxCuttingLengths; ++i) {
      EXPECT_EQ(e.find(ControlName(txtL(i))), std::string::npos) << e;
      EXPECT_EQ(e.find(ControlName(txtN(i))), std::string::npos) << e;
    }
  }
}

TEST_F(EntryValidationTest, CorrectedRowTurnsBlackAgain) {
  TypeStandard(1, "10", "");
  TypeCutting(1, "5", "");
  ValidateEntries();
  // Stops here if the first run refused nothing, since the black fields checked below would then
  // prove nothing.
  ASSERT_TRUE(State.EntryRejected);

  window.Type(txtN(1), "2");
  ForgetEvents();
  ValidateEntries();
  EXPECT_FALSE(State.EntryRejected);
  EXPECT_EQ(window.Get(txtL(1)).text_colour, Black);
  EXPECT_EQ(window.Get(txtN(1)).text_colour, Black);
  EXPECT_EQ(window.Get(txtLong).text_colour, Black);
  EXPECT_EQ(window.Text(txtLong), "");
  EXPECT_EQ(State.CuttingLengths(1), (CuttingLength{.Length = 5, .Quantity = 2}));
}

TEST_F(EntryValidationTest, CutLengthsCheckedAgainstTheLongestStandard) {
  struct Case {
    const char* name;
    std::vector<std::string> standards;  // lengths of standard rows 1, 2, ...
    std::vector<std::string> cuts;       // lengths of cutting rows 1, 2, ..., each 4 pieces
    int reported_row;                    // 0 when nothing is reported
    // Not the same as reported_row > 0: with no standard and nothing to cut it is true while no
    // row is reported.
    bool cut_too_long;
  };
  const std::vector<Case> cases = {
      {"equal length fits", {"6.1", "5.5"}, {"6.1"}, 0, false},
      {"longer than every standard", {"6.1", "5.5"}, {"6.2"}, 1, true},
      {"second row too long", {"6"}, {"3", "7", "8"}, 2, true},
      {"standard in a later row", {"", "", "10"}, {"10", "2"}, 0, false},
      {"no standard, first cutting row empty", {}, {"", "3"}, 2, true},
      {"no standard, nothing to cut", {}, {}, 0, true},
      {"standard without cutting rows", {"6"}, {}, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    for (std::size_t k = 0; k < c.standards.size(); ++k) {
      TypeStandard(static_cast<int>(k) + 1, c.standards[k], "");
    }
    for (std::size_t i = 0; i < c.cuts.size(); ++i) {
      // An empty length goes with an empty quantity. With "4" beside it ValidateEntries would
      // refuse the row, and the assertion below would end the test.
      TypeCutting(static_cast<int>(i) + 1, c.cuts[i], c.cuts[i].empty() ? "" : "4");
    }
    ValidateEntries();
    ASSERT_FALSE(State.EntryRejected);
    Control focus_before = window.focus;
    ForgetEvents();
    CheckCutLengths();

    EXPECT_EQ(State.CutTooLong, c.cut_too_long);
    std::vector<std::string> expected = {TextSet(txtLong, ""), BlackText(txtLong)};
    // Rows turn black one by one up to the reported one, and later rows are not reached. With a
    // standard of 6 and cuts of 3, 7 and 8, row 2 is reported and row 3 gets no event. Only the
    // length turns red, and the focus stays where it was.
    for (int i = 1; i <= MaxCuttingLengths; ++i) {
      expected.push_back(BlackText(txtL(i)));
      if (i == c.reported_row) {
        Append(expected, {WhiteBack(txtLong), RedText(txtLong), TextSet(txtLong, kTooLong),
                          RedText(txtL(i))});
        break;
      }
    }
    EXPECT_EQ(window.events, expected);
    EXPECT_EQ(window.focus, focus_before);
  }
}

}  // namespace
}  // namespace tresvane

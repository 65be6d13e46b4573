#include "model/EntryValidation.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "model/Conversions.h"
#include "model/Ports.h"
#include "model/State.h"

namespace tresvane {

namespace {

// Lengths and prices above this do not fit the report's columns; compared as 32-bit floats, so
// 99999.9 passes and 99999.91 does not.
constexpr float kValueLimit = 99999.9f;
constexpr std::int32_t kQuantityLimit = 99999;

float ReadHundredths(Control field) { return ReadTypedHundredths(Window().Text(field)); }

// A quantity as typed, rounded down. A value beyond the int32 range saturates, which keeps it
// beyond the quantity limit on its side.
std::int32_t ReadWholeQuantity(Control field) {
  double q = std::floor(ReadNumber(Window().Text(field)));
  if (std::isnan(q) || q > std::numeric_limits<std::int32_t>::max()) {
    return std::numeric_limits<std::int32_t>::max();
  }
  if (q < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(q);
}

bool InRange(float v) { return v > 0 && v <= kValueLimit; }

void ShowStatusMessage(std::string_view message) {
  Window().SetBackColour(txtLong, White);
  Window().SetTextColour(txtLong, Red);
  Window().SetText(txtLong, message);
}

void ClearStatusLine() {
  Window().SetText(txtLong, "");
  Window().SetTextColour(txtLong, Black);
}

void ClearTables() {
  for (StandardLength& row : State.StandardLengths) {
    row.Length = 0;
    row.Price = 0;
  }
  for (CuttingLength& row : State.CuttingLengths) {
    row.Length = 0;
    row.Quantity = 0;
  }
}

// A bad standard row is emptied without a word: only cutting rows can stop a solve.
void ValidateStandardRow(int k) {
  StandardLength& row = State.StandardLengths(k);
  row.Length = ReadHundredths(txtSL(k));
  if (InRange(row.Length)) {
    Window().SetText(txtSL(k), NumberToText(row.Length));
  } else {
    row.Length = 0;
    row.Price = 0;
    Window().SetText(txtSL(k), "");
    Window().SetText(txtSP(k), "");
  }
  row.Price = ReadHundredths(txtSP(k));
  if (InRange(row.Price)) {
    Window().SetText(txtSP(k), NumberToText(row.Price));
  } else {
    row.Price = 0;
    Window().SetText(txtSP(k), "");
  }
}

// Both parts empty, or both in range; a length without a quantity or the reverse is refused.
bool IsAcceptable(const CuttingLength& row) {
  if (std::isnan(row.Length) || row.Length < 0 || row.Length > kValueLimit) return false;
  if (row.Quantity < 0 || row.Quantity > kQuantityLimit) return false;
  if (row.Length > 0 && row.Quantity == 0) return false;
  if (row.Quantity > 0 && row.Length == 0) return false;
  return true;
}

// Loads cutting row i and normalises its fields; false when the row is refused.
bool ValidateCuttingRow(int i) {
  ClearStatusLine();
  Window().SetTextColour(txtL(i), Black);
  Window().SetTextColour(txtN(i), Black);
  State.EntryRejected = false;

  CuttingLength& row = State.CuttingLengths(i);
  row.Length = ReadHundredths(txtL(i));
  row.Quantity = ReadWholeQuantity(txtN(i));
  if (!IsAcceptable(row)) return false;

  if (row.Length > 0) {
    Window().SetText(txtL(i), NumberToText(row.Length));
    Window().SetText(txtN(i), NumberToText(row.Quantity));
  } else {
    Window().SetText(txtL(i), "");
    Window().SetText(txtN(i), "");
  }
  return true;
}

void RejectCuttingRow(int i) {
  State.EntryRejected = true;
  ShowStatusMessage(" Unacceptable Entry !.");
  Window().SetTextColour(txtL(i), Red);
  Window().SetTextColour(txtN(i), Red);
  Window().SetFocus(txtL(i));
}

bool SomeStandardLengthFits(float length) {
  for (const StandardLength& standard : State.StandardLengths) {
    if (standard.Length > 0 && standard.Length >= length) return true;
  }
  return false;
}

}  // namespace

float ReadTypedHundredths(std::string_view text) {
  return ToFloat(RoundHalfEven(ReadNumber(text), 2));
}

void ValidateEntries() {
  ClearTables();
  for (int k = 1; k <= MaxStandardLengths; ++k) ValidateStandardRow(k);
  // Rows after a refused one are not read: their fields keep their text and their table rows 0.
  for (int i = 1; i <= MaxCuttingLengths; ++i) {
    if (!ValidateCuttingRow(i)) {
      RejectCuttingRow(i);
      return;
    }
  }
}

void CheckCutLengths() {
  ClearStatusLine();
  for (int i = 1; i <= MaxCuttingLengths; ++i) {
    const float length = State.CuttingLengths(i).Length;
    // An empty row fits any standard length; with none entered it stays "too long", silently,
    // so that a window with nothing in it stops the solve without a message.
    State.CutTooLong = !SomeStandardLengthFits(length);
    Window().SetTextColour(txtL(i), Black);
    if (State.CutTooLong && length > 0) {
      ShowStatusMessage(" This length exceeds the longest standard length !.");
      Window().SetTextColour(txtL(i), Red);
      return;
    }
  }
}

}  // namespace tresvane

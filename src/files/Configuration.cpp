#include "files/Configuration.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "files/FileFields.h"
#include "files/SettingsFileFormat.h"
#include "model/Conversions.h"
#include "model/EntryValidation.h"
#include "model/Ports.h"
#include "model/State.h"
#include "model/StatusLine.h"
#include "model/TextFiles.h"

namespace tresvane {

namespace {

constexpr std::string_view SettingsFile = "tv3.cnf";
constexpr std::int16_t DefaultPageWidth = 66;
constexpr double MinPageWidth = 60;
constexpr double MaxPageWidth = 200;
constexpr std::string_view BadSawCutMessage = " Saw cut must be a length from 0 to 999.99 !.";

// Only the first four fields count; the start of a larger file is enough to read them.
constexpr std::size_t MaxSettingsFileBytes = 1 << 16;

// The settings stay in force when the file cannot be written; the status line says so.
void WriteSettings() {
  const std::string line =
      FormatSettingsLine(State.WasteSummaryOn, State.ReferenceOn, State.PageWidth, State.SawCut);
  const FileOutcome written = WriteLinesReplacing(SettingsFile, {line});
  if (!written) ShowProblemMessage(CannotWriteMessage(SettingsFile, written.reason));
}

bool SettingsFileMissing() {
  std::error_code error;
  return std::filesystem::status(SettingsFile, error).type() ==
         std::filesystem::file_type::not_found;
}

}  // namespace

void LoadSettings() {
  if (SettingsFileMissing()) {
    State.WasteSummaryOn = false;
    State.ReferenceOn = false;
    State.PageWidth = DefaultPageWidth;
    State.SawCut = 0;
    WriteSettings();
    return;
  }
  // A file that cannot be read or is cut short gives what could be read, silently, and is left
  // as it is; the other settings keep their values.
  std::string text;
  if (!ReadFileBytes(SettingsFile, text, MaxSettingsFileBytes)) return;
  const SettingsReading reading = ParseSettingsFile(text);
  if (reading.fields_read >= 1) State.WasteSummaryOn = reading.WasteSummaryOn;
  if (reading.fields_read >= 2) State.ReferenceOn = reading.ReferenceOn;
  if (reading.fields_read >= 3) State.PageWidth = reading.PageWidth;
  // A file of three fields was written without a saw cut, and a fourth that is not one is none.
  if (reading.fields_read >= 3) State.SawCut = reading.SawCut;
}

void ShowSettings() {
  Window().SetPanelVisible(true);
  Window().SetChecked(Check2, State.WasteSummaryOn);
  Window().SetChecked(Check3, State.ReferenceOn);
  Window().SetText(Text7, NumberToSpacedText(State.PageWidth));
  Window().SetText(txtSawCut, NumberToText(State.SawCut));
}

void StoreSettings() {
  // A saw cut is read as the entry fields read a length. One out of range refuses the Ok as a
  // whole: nothing is stored and the panel stays open on what was typed, for the user to mend.
  const float saw_cut = ReadTypedHundredths(Window().Text(txtSawCut));
  if (!(saw_cut >= 0 && saw_cut <= ToFloat(MaxSawCut))) {
    ShowProblemMessage(BadSawCutMessage);
    Window().SetFocus(txtSawCut);
    return;
  }
  if (Window().Text(txtLong) == BadSawCutMessage) {
    Window().SetText(txtLong, "");
    Window().SetTextColour(txtLong, Black);
  }
  State.SawCut = saw_cut == 0 ? 0.0f : saw_cut;  // no -0
  State.WasteSummaryOn = Window().IsChecked(Check2);
  State.ReferenceOn = Window().IsChecked(Check3);
  // Text7 keeps what was typed; Configure shows the width that was stored.
  const double typed = ReadNumber(Window().Text(Text7));
  State.PageWidth = (typed >= MinPageWidth && typed <= MaxPageWidth)
                        ? static_cast<std::int16_t>(RoundHalfEven(typed, 0))
                        : DefaultPageWidth;
  WriteSettings();
  Window().SetPanelVisible(false);
}

}  // namespace tresvane

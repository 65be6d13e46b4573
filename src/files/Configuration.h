#pragma once

// The settings, kept in "tv3.cnf" in the working directory: waste summary, reference note,
// page width and saw cut.

namespace tresvane {

void LoadSettings();   // when the main window opens; creates the file with defaults when missing
void ShowSettings();   // handler of cmdConfig
void StoreSettings();  // handler of Command1 ("&Ok")

}  // namespace tresvane

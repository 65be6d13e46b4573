#pragma once

// The three settings, kept in "tv3.cnf" in the working directory.

namespace tresvane {

void LoadSettings();   // when the main window opens; creates the file with defaults when missing
void ShowSettings();   // handler of cmdConfig
void StoreSettings();  // handler of Command1 ("&Ok")

}  // namespace tresvane

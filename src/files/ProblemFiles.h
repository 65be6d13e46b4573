#pragma once

// Problems saved to and loaded from comma-separated files (.pro or .csv, the same content), and
// "last.pro" written on Exit.

namespace tresvane {

void SaveProblem();  // handler of cmdSave
bool LoadProblem();  // handler of cmdLoad; true when a problem was read and shown

// Writes "last.pro" in the working directory. Returns false (with a message in the status line)
// when it could not be written; the Exit handler then keeps the window open once.
bool SaveLastProblem();

}  // namespace tresvane

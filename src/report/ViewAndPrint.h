#pragma once

namespace tresvane {

// Slices "last.sol" into the page files "page1" to "page4" at the configured page width, after
// deleting those of the last time; without a report no page file is written.
void SlicePageFiles();

// What the status line says when no text editor starts.
inline constexpr const char* CannotStartEditorMessage =
    " Cannot start a text editor for last.sol !.";

// SlicePageFiles, then opens "last.sol" in the platform's text editor, with a message in the
// status line when no editor starts (and false). The report window's "Open in text editor" runs
// it.
bool ViewAndPrint();

}  // namespace tresvane

#pragma once

namespace tresvane {

// The handler of cmdView: slices "last.sol" into the page files "page1" to "page4" at the
// configured page width, then opens "last.sol" in the platform's text editor.
void ViewAndPrint();

}  // namespace tresvane

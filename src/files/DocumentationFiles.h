#pragma once

// The read-me and the user manual that the program writes into the working directory at every
// start, so that the folder the user works in always holds the current ones. A file that holds
// the current text already is left as it is (not even rewritten).

#include <string>
#include <string_view>
#include <vector>

namespace tresvane {

inline constexpr std::string_view ReadmeFile = "readme.txt";
inline constexpr std::string_view ManualFile = "tv30-404.txt";

// Writes readme.txt and then tv30-404.txt, each as a complete new file, lines ended by CR LF.
// A file of that name is replaced only when this program wrote it (its title lines say so); any
// other file, a folder of that name or a file that cannot be read is left alone. Both files are
// tried; the status line shows the first failure: " readme.txt is not Tresvane's own: left
// unchanged !.", " Cannot read readme.txt !." or " Cannot write readme.txt: it is read-only !.".
// Returns true when both files hold the current texts.
bool WriteDocumentationFiles();

// The lines of each text as it is written, without line ends.
std::vector<std::string> ReadmeLines();
std::vector<std::string> ManualLines();

}  // namespace tresvane

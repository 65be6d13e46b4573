/*
 * Stands in for the user and the operating system: the window setters change a control's record
 * and append an event, while the platform calls log their arguments and hand back answers queued
 * by the test. Control records are created on first write through Rec, and the const readers only
 * look them up, so reading never adds a control. Directory changes are real and affect the whole
 * process. TempWorkDir therefore moves into a folder of its own and returns to the earlier one at
 * the end. The free functions below handle file contents and command output.
 */
#include "FakePorts.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <locale>
#include <sstream>
#include <stdexcept>

namespace tresvane::testing {

namespace {
std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }
std::string ColourText(Rgb c) {
  return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}
}  // namespace

std::string FakeWindow::Text(Control field) const {
  auto it = controls_.find(field);
  return it == controls_.end() ? std::string() : it->second.text;
}

void FakeWindow::SetText(Control field, std::string_view text) {
  Rec(field).text = std::string(text);
  // Repeated texts are kept too, so the history shows each write and not just each change.
  if (field == txtLong) status_history.emplace_back(text);
  events.push_back("SetText " + ControlName(field) + " " + Quoted(text));
}

void FakeWindow::SetTextColour(Control field, Rgb colour) {
  Rec(field).text_colour = colour;
  events.push_back("SetTextColour " + ControlName(field) + " " + ColourText(colour));
}

void FakeWindow::SetBackColour(Control field, Rgb colour) {
  Rec(field).back_colour = colour;
  events.push_back("SetBackColour " + ControlName(field) + " " + ColourText(colour));
}

void FakeWindow::SetFocus(Control field) {
  focus = field;
  events.push_back("SetFocus " + ControlName(field));
}

void FakeWindow::Repaint(Control control) {
  ++Rec(control).repaints;
  events.push_back("Repaint " + ControlName(control));
}

void FakeWindow::SetCaption(Control button, std::string_view caption) {
  Rec(button).caption = std::string(caption);
  events.push_back("SetCaption " + ControlName(button) + " " + Quoted(caption));
}

bool FakeWindow::IsChecked(Control box) const {
  auto it = controls_.find(box);
  return it != controls_.end() && it->second.checked;
}

void FakeWindow::SetChecked(Control box, bool on) {
  Rec(box).checked = on;
  // Option buttons form one group: setting one clears the other.
  if (on && box == Option1) Rec(Option2).checked = false;
  // Clearing the partner adds no event; only the box named in the call is logged. Switching an
  // option off does not switch the other on.
  if (on && box == Option2) Rec(Option1).checked = false;
  events.push_back("SetChecked " + ControlName(box) + (on ? " on" : " off"));
}

void FakeWindow::SetPanelVisible(bool visible) {
  panel_visible = visible;
  events.push_back(std::string("SetPanelVisible ") + (visible ? "on" : "off"));
}

void FakeWindow::SetProgress(float percent) {
  progress = percent;
  progress_history.push_back(percent);
  std::ostringstream text;
  // Keeps a point as decimal sign whatever the global locale is, so event strings compare the same
  // everywhere. The stream prints six significant digits, while progress_history holds the full
  // float.
  text.imbue(std::locale::classic());
  text << percent;
  events.push_back("SetProgress " + text.str());
}

void FakeWindow::SetLineX1(Control line, int x_twips) {
  Rec(line).x1 = x_twips;
  events.push_back("SetLineX1 " + ControlName(line) + " " + std::to_string(x_twips));
}

void FakeWindow::SetLineX2(Control line, int x_twips) {
  Rec(line).x2 = x_twips;
  events.push_back("SetLineX2 " + ControlName(line) + " " + std::to_string(x_twips));
}

// A reference to a recorded control stays valid and follows later changes, because map nodes do
// not move. One to the shared default record does not: call Get again after the control is first
// written.
const ControlRecord& FakeWindow::Get(Control c) const {
  static const ControlRecord untouched;
  auto it = controls_.find(c);
  return it == controls_.end() ? untouched : it->second;
}

void FakeWindow::Type(Control field, std::string_view text) { Rec(field).text = std::string(text); }

// Years count from 1900 and months from 0, so 3 is April. Fields not set here, such as seconds and
// weekday, stay zero. The program folder is fixed now and does not follow later directory changes.
FakePlatform::FakePlatform() {
  now.tm_year = 1999 - 1900;
  now.tm_mon = 3;
  now.tm_mday = 6;
  now.tm_hour = 20;
  now.tm_min = 16;
  program_folder = std::filesystem::current_path();
}

std::string FakePlatform::InputBox(std::string_view prompt, std::string_view title, int left,
                                   int top) {
  // Logged before the queue is looked at, so a cancelled box is recorded as well. The prompt fills
  // the first text and the title the second, whereas the dialogs put their title first and the
  // filters second.
  asked.push_back({"input", std::string(prompt), std::string(title), {}, left, top});
  if (input_answers.empty()) return "";
  std::string answer = input_answers.front();
  input_answers.pop_front();
  return answer;
}

// Shares dialog_answers with OpenFileDialog, so a test must queue answers in the order in which
// the two kinds of dialog will appear.
std::string FakePlatform::SaveFileDialog(std::string_view title, std::string_view filters,
                                         const std::filesystem::path& start_folder) {
  asked.push_back({"save", std::string(title), std::string(filters), start_folder});
  if (dialog_answers.empty()) return "";
  std::string answer = dialog_answers.front();
  dialog_answers.pop_front();
  return answer;
}

std::string FakePlatform::OpenFileDialog(std::string_view title, std::string_view filters,
                                         const std::filesystem::path& start_folder) {
  asked.push_back({"open", std::string(title), std::string(filters), start_folder});
  if (dialog_answers.empty()) return "";
  std::string answer = dialog_answers.front();
  dialog_answers.pop_front();
  return answer;
}

void FakePlatform::Beep() { ++beeps; }

// The attempt is recorded even when editor_available is false and the call reports failure.
bool FakePlatform::StartEditor(const std::filesystem::path& file) {
  editor_starts.push_back(file);
  return editor_available;
}

std::filesystem::path FakePlatform::ProgramFolder() { return program_folder; }

std::filesystem::path FakePlatform::WorkingDirectory() { return std::filesystem::current_path(); }

bool FakePlatform::SetWorkingDirectory(const std::filesystem::path& folder) {
  // With an error code a missing folder gives false instead of an exception, and the directory
  // stays as it was.
  std::error_code error;
  std::filesystem::current_path(folder, error);
  return !error;
}

std::tm FakePlatform::Now() { return now; }

TempWorkDir::TempWorkDir() : previous_(std::filesystem::current_path()) {
  std::string pattern = (std::filesystem::temp_directory_path() / "tresvane-test-XXXXXX").string();
  // mkdtemp replaces the X characters in place, so it needs the writable buffer, and pattern holds
  // the real name afterwards. On failure the directory has not been changed yet, which matters
  // because the destructor will not run.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
  std::filesystem::current_path(path_);
}

// Leaves the folder before deleting it. The error code overloads ignore failures, since an
// exception escaping a destructor would end the test program. Nested objects must end in reverse
// order to restore the right directory.
TempWorkDir::~TempWorkDir() {
  std::error_code error;
  std::filesystem::current_path(previous_, error);
  // A test may have made the folder read-only; give it back its rights before removing it.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, error);
  std::filesystem::remove_all(path_, error);
}

// Binary mode keeps CR LF as stored. A file that cannot be opened gives "", the same as an empty
// one.
std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

void WriteFile(const std::filesystem::path& file, std::string_view content) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << content;
}

// Gives "" if the pipe cannot be opened. The exit status is dropped, so a failing command shows
// only through what it printed.
std::string CommandOutput(const std::string& command) {
  std::string text;
  if (std::FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
      // Appends by length, so a short last block and zero bytes in the output are kept correctly.
      text.append(buffer, n);
    }
    pclose(pipe);
  }
  return text;
}

// The last line gets its ending too: "a" and "b" give "a\r\nb\r\n", and an empty list gives "".
std::string CrLf(const std::vector<std::string>& lines) {
  std::string joined;
  for (const auto& line : lines) joined += line + "\r\n";
  return joined;
}

}  // namespace tresvane::testing

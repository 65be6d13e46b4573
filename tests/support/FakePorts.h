#pragma once

// Recording fakes of the window and the platform. The fake window keeps every control's current
// text, colours, caption and state, the whole history of the status line's texts, and one event
// line per call in order, so a test sees exactly what a user would see.

#include <deque>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "model/Ports.h"

namespace tresvane::testing {

struct ControlRecord {
  std::string text;
  std::string caption;
  Rgb text_colour = Black;
  Rgb back_colour = White;
  bool checked = false;
  int x1 = 0;
  int x2 = 0;
  int repaints = 0;
};

class FakeWindow : public WindowPort {
 public:
  std::string Text(Control field) const override;
  void SetText(Control field, std::string_view text) override;
  void SetTextColour(Control field, Rgb colour) override;
  void SetBackColour(Control field, Rgb colour) override;
  void SetFocus(Control field) override;
  void Repaint(Control control) override;
  void SetCaption(Control button, std::string_view caption) override;
  bool IsChecked(Control box) const override;
  void SetChecked(Control box, bool on) override;
  void SetPanelVisible(bool visible) override;
  void SetProgress(float percent) override;
  void SetLineX1(Control line, int x_twips) override;
  void SetLineX2(Control line, int x_twips) override;

  // The record of a control (a default one if the logic never touched it).
  const ControlRecord& Get(Control c) const;
  // Sets a field's text as if the user had typed it; not recorded as an event.
  void Type(Control field, std::string_view text);

  std::vector<std::string> status_history;  // every text set into txtLong, in order
  std::vector<std::string> events;          // e.g. "SetText txtLong ' Done !.'", "Repaint txtLong"
  std::vector<float> progress_history;
  Control focus{Group::txtSL, 1};
  bool panel_visible = false;
  float progress = 0;

 private:
  ControlRecord& Rec(Control c) { return controls_[c]; }
  std::map<Control, ControlRecord> controls_;
};

class FakePlatform : public PlatformPort {
 public:
  FakePlatform();

  std::string InputBox(std::string_view prompt, std::string_view title, int left_twips,
                       int top_twips) override;
  std::string SaveFileDialog(std::string_view title, std::string_view filters,
                             const std::filesystem::path& start_folder) override;
  std::string OpenFileDialog(std::string_view title, std::string_view filters,
                             const std::filesystem::path& start_folder) override;
  void Beep() override;
  bool StartEditor(const std::filesystem::path& file) override;
  std::filesystem::path ProgramFolder() override;
  std::filesystem::path WorkingDirectory() override;
  bool SetWorkingDirectory(const std::filesystem::path& folder) override;
  std::tm Now() override;

  // Answers given in order; an empty queue answers "" (cancel).
  std::deque<std::string> input_answers;
  std::deque<std::string> dialog_answers;

  struct Asked {
    std::string kind;  // "input", "save" or "open"
    std::string prompt_or_title;
    std::string title_or_filters;
    std::filesystem::path folder;  // start folder of a dialog
    int left = 0, top = 0;         // position of an input box
  };
  std::vector<Asked> asked;
  int beeps = 0;
  std::vector<std::filesystem::path> editor_starts;
  bool editor_available = true;
  std::filesystem::path program_folder;
  std::tm now{};  // 06-Apr-1999 20:16 unless a test sets another
};

// A fresh temporary folder made the working directory for the life of the object.
class TempWorkDir {
 public:
  TempWorkDir();
  ~TempWorkDir();
  TempWorkDir(const TempWorkDir&) = delete;
  TempWorkDir& operator=(const TempWorkDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
  std::filesystem::path previous_;
};

// Whole-file helpers for comparing reports and problem files.
std::string ReadFile(const std::filesystem::path& file);
void WriteFile(const std::filesystem::path& file, std::string_view content);
// Joins lines, each followed by CR LF.
std::string CrLf(const std::vector<std::string>& lines);
// What a shell command prints on its standard output (pdftotext, pdfinfo).
std::string CommandOutput(const std::string& command);

}  // namespace tresvane::testing

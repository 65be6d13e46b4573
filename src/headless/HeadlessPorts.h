#pragma once

// Ports for running the logic without a window: the window keeps every field's text and state in
// memory, the platform answers the dialogs and the input box with what the caller prepared.

#include <map>
#include <string>

#include "model/Ports.h"

namespace tresvane {

class HeadlessWindow : public WindowPort {
 public:
  std::string Text(Control field) const override;
  void SetText(Control field, std::string_view text) override;
  void SetTextColour(Control field, Rgb colour) override { colours_[field] = colour; }
  // The last colour given to the field's text (black before any): how a Find marks a bad row.
  Rgb TextColour(Control field) const;
  void SetBackColour(Control, Rgb) override {}
  void SetFocus(Control) override {}
  void Repaint(Control) override {}
  void SetCaption(Control, std::string_view) override {}
  bool IsChecked(Control box) const override;
  void SetChecked(Control box, bool on) override;
  void SetPanelVisible(bool) override {}
  void SetProgress(float) override {}
  void SetLineX1(Control, int) override {}
  void SetLineX2(Control, int) override {}

 private:
  std::map<Control, std::string> texts_;
  std::map<Control, bool> checked_;
  std::map<Control, Rgb> colours_;
};

// Works in the current working directory and never moves it; the open dialog "chooses" the file
// given to the constructor (none when it is empty), the input box answers with the given
// reference.
class HeadlessPlatform : public PlatformPort {
 public:
  HeadlessPlatform(std::string chosen_file, std::string reference)
      : chosen_file_(std::move(chosen_file)), reference_(std::move(reference)) {}

  std::string InputBox(std::string_view, std::string_view, int, int) override { return reference_; }
  std::string SaveFileDialog(std::string_view, std::string_view,
                             const std::filesystem::path&) override {
    return "";
  }
  std::string OpenFileDialog(std::string_view, std::string_view,
                             const std::filesystem::path&) override {
    return chosen_file_;
  }
  void Beep() override {}
  bool StartEditor(const std::filesystem::path&) override { return false; }
  std::filesystem::path ProgramFolder() override { return WorkingDirectory(); }
  // "." when the working directory has gone: files named without a path are still found there.
  std::filesystem::path WorkingDirectory() override {
    std::error_code error;
    std::filesystem::path folder = std::filesystem::current_path(error);
    return error ? std::filesystem::path(".") : folder;
  }
  bool SetWorkingDirectory(const std::filesystem::path&) override { return true; }
  std::tm Now() override;

 private:
  std::string chosen_file_;
  std::string reference_;
};

}  // namespace tresvane

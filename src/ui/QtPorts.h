#pragma once

// The Qt side of the ports: the logic's window operations on the widgets of the main window, and
// the platform's dialogs, beep, editor, folders and clock.

#include <QString>
#include <QStringList>
#include <vector>

#include "model/Ports.h"
#include "ui/FramePainter.h"
#include "ui/InstalledPlace.h"

class QWidget;

namespace tresvane {

class WindowControls;

class QtWindowPort : public WindowPort {
 public:
  // On the controls of `window`, which paints them.
  QtWindowPort(const WindowControls& controls, QWidget& window);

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

  // Paints what the logic asked to be repainted and is not painted yet; each action ends so.
  void FlushPainting() { painter_.Flush(); }
  FramePainter& Painter() { return painter_; }

 private:
  const WindowControls& window_;
  FramePainter painter_;
};

// The filter list of a file dialog, "description|pattern|description|pattern", as Qt's name
// filters "description (pattern)". Several patterns of one filter, separated by ";", become
// blank-separated; "*.*" becomes "*", which matches every file as it does on Windows.
QStringList QtNameFilters(std::string_view filters);

class QtPlatformPort : public PlatformPort {
 public:
  // Dialogs are centred on, and modal to, the parent window.
  explicit QtPlatformPort(QWidget* parent) : parent_(parent) {}

  // Qt's own file dialogs instead of the desktop's; the tests drive them.
  void UseQtDialogs(bool on) { qt_dialogs_ = on; }
  bool UsesQtDialogs() const { return qt_dialogs_; }
  // Another folder in place of the program's own; the tests keep it inside their working folder.
  void SetProgramFolder(std::filesystem::path folder) { program_folder_ = std::move(folder); }
  // Other folders in place of the installed program's; for the tests.
  void SetInstalledFolders(std::vector<std::filesystem::path> folders) {
    installed_folders_ = std::move(folders);
  }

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

 private:
  void RepaintAfterBox();

  enum class DialogKind { Save, Open };
  std::string FileDialog(DialogKind kind, std::string_view title, std::string_view filters,
                         const std::filesystem::path& start_folder);
  std::filesystem::path DialogStartFolder(const std::filesystem::path& requested);

  QWidget* parent_;
  bool qt_dialogs_ = false;
  std::filesystem::path program_folder_;
  std::vector<std::filesystem::path> installed_folders_ = InstalledProgramFolders();
};

}  // namespace tresvane

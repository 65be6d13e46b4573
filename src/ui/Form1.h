#pragma once

// Form1, the start window: the title picture, Start and Exit. Start opens the main window, writes
// the documentation files and closes the start window; Exit closes it, which ends the program.
// Cutting list…, on the picture clear of both, opens an empty cutting list window beside it;
// Stock rack… beside that opens the rack window.

#include <QWidget>
#include <memory>

class QPushButton;

namespace tresvane {

class Form2;

class Form1 : public QWidget {
  Q_OBJECT

 public:
  Form1();
  ~Form1() override;

  // The main window, once Start has opened it.
  Form2* MainWindow() const { return main_window_.get(); }
  QPushButton* StartButton() const { return command1_; }
  QPushButton* ExitButton() const { return command2_; }
  QPushButton* CuttingListButton() const { return cutting_list_; }
  QPushButton* RackButton() const { return rack_; }

 private:
  void Start();

  QPushButton* command1_ = nullptr;
  QPushButton* command2_ = nullptr;
  QPushButton* cutting_list_ = nullptr;
  QPushButton* rack_ = nullptr;
  std::unique_ptr<Form2> main_window_;
};

}  // namespace tresvane

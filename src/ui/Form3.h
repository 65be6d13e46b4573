#pragma once

// Form3, the window of advice on choosing a method. There is at most one; it is not modal, it does
// not depend on the main window, and closing it discards it with any edits of its text.

#include <QWidget>
#include <string>

class QPlainTextEdit;
class QPushButton;

namespace tresvane {

// The advice, 18 lines each ended by CR LF.
const std::string& GuidelinesText();

class Form3 : public QWidget {
  Q_OBJECT

 public:
  // Creates the window when none is open, shows it and brings it to the front.
  static Form3* Open();
  // The open window, or nullptr.
  static Form3* Current();

  QPlainTextEdit* TextField() const { return text1_; }
  QPushButton* OkButton() const { return command1_; }

 private:
  Form3();

  QPlainTextEdit* text1_ = nullptr;
  QPushButton* command1_ = nullptr;
};

}  // namespace tresvane

#pragma once

// The widgets of the main window by the names the logic gives its controls: what the window port
// works on, without knowing the window that holds them.

#include "model/Ports.h"

class QAbstractButton;
class QGroupBox;
class QProgressBar;
class QWidget;

namespace tresvane {

class BarLine;
class EntryField;

class WindowControls {
 public:
  // The widget the logic names by a control; nullptr for a name the window does not have.
  virtual QWidget* Widget(Control c) const = 0;
  virtual EntryField* Field(Control c) const = 0;
  virtual QAbstractButton* Box(Control c) const = 0;
  virtual BarLine* Line(Control c) const = 0;
  virtual QProgressBar* Progress() const = 0;
  virtual QGroupBox* Panel() const = 0;

 protected:
  ~WindowControls() = default;
};

}  // namespace tresvane

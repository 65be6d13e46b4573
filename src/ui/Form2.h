#pragma once

// Form2, the main window: the entry grids, the run mode, the result fields, the status line, the
// command buttons and the configuration panel. Each button runs one action of the logic; the logic
// reaches the controls through the window port, which maps its control names onto these widgets.

#include <QWidget>
#include <map>
#include <memory>
#include <optional>

#include "model/Ports.h"
#include "model/State.h"

class QAbstractButton;
class QCheckBox;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace tresvane {

class BarLine;
class EntryField;
class OptimumRunner;
class QtPlatformPort;
class QtWindowPort;

// Rows of the cutting-length grid: four column pairs of ten rows.
inline constexpr int CuttingFieldRows = 40;

class Form2 : public QWidget {
  Q_OBJECT

 public:
  Form2();
  ~Form2() override;

  // Shows the window and runs its opening actions: the window and platform ports are connected,
  // the cutting rows after MaxCuttingLengths are disabled, "Method - A" is selected, the settings
  // are read, and the focus goes to txtSL(1).
  void Open();

  // The widget the logic names by a control; nullptr for a name this window does not have.
  QWidget* Widget(Control c) const;
  EntryField* Field(Control c) const;
  QAbstractButton* Box(Control c) const;
  BarLine* Line(Control c) const;

  QPushButton* Button(const char* name) const;  // "cmdFind", "Command1", ...
  QProgressBar* Progress() const { return progress_; }
  QGroupBox* Panel() const { return frame1_; }

  QtPlatformPort& PlatformSide() { return *platform_port_; }
  // The search for the best possible schedule of the last Find (for the report window).
  OptimumRunner& OptimumSearch() { return *optimum_; }
  QtWindowPort& WindowSide() { return *window_port_; }

 signals:
  // A Find Solution begins and holds the thread until it ends: what shows the last Find's plan
  // lets it go now.
  void findStarting();

 private:
  void BuildStandardArea();
  void BuildRunModeColumn();
  void BuildStatusArea();
  void BuildCuttingArea();
  void BuildSummaryArea();
  void BuildCommandColumn();
  void BuildPanel();
  void SetTabOrder();
  void ConnectActions();

  enum class FieldKind { Entry, Result, Status };
  EntryField* AddField(QWidget* parent, Control c, QRect place, FieldKind kind);

  void Exit();
  void FindAndLookForOptimum();
  void KeepOneTabStopForMethods();

  std::map<Control, EntryField*> fields_;  // every text field, by the name the logic uses
  QProgressBar* progress_ = nullptr;
  QRadioButton* option1_ = nullptr;
  QRadioButton* option2_ = nullptr;
  QCheckBox* check1_ = nullptr;
  QCheckBox* check2_ = nullptr;
  QCheckBox* check3_ = nullptr;
  QGroupBox* frame1_ = nullptr;
  BarLine* line1_ = nullptr;
  BarLine* line4_ = nullptr;
  QPushButton* cmdHelpTip_ = nullptr;

  std::unique_ptr<QtWindowPort> window_port_;
  std::unique_ptr<QtPlatformPort> platform_port_;
  // Declared after the ports, so that it ends, and disconnects them, before they go.
  std::optional<PortConnection> ports_;
  OptimumRunner* optimum_;     // a child: deleted, and its searches joined, with the window
  bool exit_refused_ = false;  // Exit failed to write last.pro once; the next Exit closes anyway
};

}  // namespace tresvane

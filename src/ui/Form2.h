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
#include "ui/WindowControls.h"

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
class PlanWindow;

// Rows of the cutting-length grid: four column pairs of ten rows.
inline constexpr int CuttingFieldRows = 40;

class Form2 : public QWidget, public WindowControls {
  Q_OBJECT

 public:
  Form2();
  ~Form2() override;

  // Shows the window and runs its opening actions: the window and platform ports are connected,
  // the cutting rows after MaxCuttingLengths are disabled, "Method - A" is selected, the settings
  // are read, and the focus goes to txtSL(1).
  void Open();

  // The widget the logic names by a control; nullptr for a name this window does not have.
  QWidget* Widget(Control c) const override;
  EntryField* Field(Control c) const override;
  QAbstractButton* Box(Control c) const override;
  BarLine* Line(Control c) const override;

  QPushButton* Button(const char* name) const;  // "cmdFind", "Command1", ...
  QProgressBar* Progress() const override { return progress_; }
  QGroupBox* Panel() const override { return frame1_; }

  QtPlatformPort& PlatformSide() { return *platform_port_; }
  // The search for the best possible schedule of the last Find.
  OptimumRunner& OptimumSearch() { return *optimum_; }
  // View & Print: the report window, made the first time, shown and refreshed.
  PlanWindow& OpenReport();

 signals:
  // Find Solution has ended, whether it wrote a new report or not.
  void findFinished();
  // New, or a Load that read a problem: the last Find is not of the problem on the window.
  void problemReplaced();

 public:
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
  void ReplaceProblem(bool replaced);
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
  // Children: the report window, which shows the runner's results, is deleted before it.
  OptimumRunner* optimum_;
  PlanWindow* report_ = nullptr;
  bool moved_on_ = false;  // a Find, New or Load ran: last.sol of an earlier session is not shown
  bool exit_refused_ = false;  // Exit failed to write last.pro once; the next Exit closes anyway
};

}  // namespace tresvane

#pragma once

// The cutting list window: one job of any size as a document, an order of one or more materials.
// Its settings, a list of its materials, and the Stock and Parts tables of the material selected,
// typed or pasted as in a spreadsheet, every edit undoable; the totals while typing; Solve shows
// the first plans at once and then searches for the best ones of every material side by side, in
// a report window of its own; the job and its last plan are saved as a job file. A job of one
// material with no name is a plain job and is kept in the plain job's file. Several windows may
// be open, each with its own job; closing one stops its search and asks about unsaved changes.

#include <QMainWindow>
#include <QPointer>
#include <chrono>
#include <filesystem>
#include <optional>

#include "model/Job.h"
#include "model/JobPlan.h"
#include "model/Order.h"
#include "model/OrderPlan.h"
#include "ui/PlanWindow.h"
#include "ui/cutting_list/JobCells.h"
#include "ui/cutting_list/OrderCells.h"

class QAction;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QListWidget;
class QListWidgetItem;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QUndoStack;

namespace tresvane {

class JobSolver;
class JobTableModel;
struct PastedRows;
class JobTableView;

class CuttingListWindow : public QMainWindow {
  Q_OBJECT

 public:
  CuttingListWindow();
  ~CuttingListWindow() override;

  // A new window that deletes itself when closed, shown; the job given or an empty one.
  static CuttingListWindow* OpenNew(const std::optional<Job>& job = std::nullopt);
  // A new window with the job of the file, shown; a file that cannot be read leaves the window
  // empty with the message shown.
  static CuttingListWindow* OpenFile(const std::filesystem::path& file);

  // The job on the window as a new, unsaved document (carried over from the main window): a plain
  // job of one material.
  void SetJob(const Job& job, const UnreadAmounts& unread = {});
  // The order on the window as a new, unsaved document, its first material selected; `unread` by
  // the materials' index.
  void SetOrder(const Order& order, const std::vector<UnreadAmounts>& unread = {});
  // Opens a job file (.json), spreadsheet (.csv) or problem file (.pro) into this window; false,
  // with the reason in a message box unless `quiet`, when it could not be read.
  bool Load(const std::filesystem::path& file, bool quiet = false);
  // Saves as a job file with its last plan; false (the document stays unsaved) when it failed.
  bool SaveTo(const std::filesystem::path& file);
  bool Save();
  bool SaveAs();
  bool ExportSpreadsheet(const std::filesystem::path& file);

  // The seconds a search takes when the job names none.
  static constexpr double DefaultTimeLimit = 10;
  // The file name Save As offers: the job's file, or one made of the job's name.
  QString SuggestedFileName() const;

  // The settings and materials on the window as an order (meaningful when no cell is faulty);
  // the time limit is always the window's.
  Order CurrentOrder() const;
  // The material selected as the job it is solved as (JobOfMaterial).
  Job CurrentJob() const;
  // The cell faults of every material.
  std::vector<MaterialCellFault> Faults() const;
  // Starts the solve; false (with the first fault said and its cell alone selected) when the job
  // cannot be solved, and while a search runs.
  bool Solve();
  void StopSolve();
  // The searches' safety clock in place of the time limit, whose work they still do: for a slow
  // build, where the clock would end a search before its work does.
  void SetSafetyClock(std::chrono::milliseconds clock) { safety_clock_ = clock; }
  bool Solving() const;
  // The last plan and the order it is of; kept in the job file when that is still the job.
  const std::optional<OrderPlan>& LastPlan() const { return last_plan_; }
  // The last plan is of the job on the window (its name aside).
  bool PlanIsOfJob() const;
  JobSolver* Solver() const { return solver_; }

  const std::filesystem::path& File() const { return file_; }
  bool Modified() const;
  // The materials, the one selected in them, and what changes them: each change one step to
  // undo. A material's name is trimmed and must be its own; the last material stays.
  const std::vector<MaterialCells>& Materials() const { return materials_; }
  std::size_t SelectedMaterial() const { return selected_; }
  void SelectMaterial(std::size_t material);
  // A new material after the one selected, named "Material 2" or so, selected, its name open for
  // typing; a plain job's one material is given a name too, so that every material has one.
  void AddMaterial();
  // False, with the reason said, when the name is not the material's to take.
  bool RenameMaterial(std::size_t material, const QString& name);
  bool RemoveMaterial();
  // The selected material one place up (-1) or down (+1); false at the end of the list.
  bool MoveMaterial(int by);
  QListWidget* MaterialList() const { return material_list_; }
  QGroupBox* MaterialSettingsBox() const { return material_box_; }
  JobTableView* StockTable() const { return stock_view_; }
  JobTableView* PartsTable() const { return parts_view_; }
  QUndoStack* UndoStack() const { return undo_; }
  QLineEdit* NameField() const { return name_; }
  QRadioButton* MethodB() const { return method_b_; }
  QDoubleSpinBox* SawCut() const { return saw_cut_; }
  QDoubleSpinBox* TimeLimit() const { return time_limit_; }
  QLabel* TotalsLine() const { return totals_; }
  QLabel* ProgressLine() const { return progress_; }
  QPushButton* StopButton() const { return stop_button_; }
  QPushButton* SolveButton() const { return solve_button_; }
  PlanWindow* Report() const { return report_; }
  QAction* Action(const char* name) const;  // "actionSolve", "actionSave", …

  // Where the recently opened jobs are listed.
  static std::filesystem::path RecentJobsFile();

  // A message on a line of its own: wrapped to the line's width, a word too long for it broken
  // anywhere, the whole text as the tooltip; the line never widens the window.
  static void SetMessage(QLabel& line, const QString& text);
  static void MakeMessageLine(QLabel& line);

 signals:
  void Solved();  // a solve ended; LastPlan() holds its plan

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void BuildSettings(QWidget* panel);
  void BuildMaterials(QWidget* panel);
  void BuildMaterialSettings(QWidget* panel);
  void BuildMaterialActions(QMenu* menu);
  void BuildMenus();
  void BuildFileMenu();
  void BuildEditMenu();
  void BuildHelpMenu();
  // Why the job cannot be solved, in one line, and the cell to show for it.
  struct Refusal {
    QString text;
    std::optional<CellFault> cell;
    std::size_t material = 0;
  };
  std::optional<Refusal> WhyNotSolvable() const;
  void Say(const QString& message);
  void UpdateTitle();
  void UpdateTotals();
  void ShowRecent();
  void Remember(const std::filesystem::path& file);
  void SettingEdited();
  void ApplySettings(const Job& settings);
  void ShowUnreadSettings(const UnreadAmounts& unread);
  Job Settings() const;
  Order OrderSettings() const;
  void ShowFault(std::size_t material, const CellFault& fault);
  void ShowPlan(const Order& order, const OrderPlan& plan, bool raise);
  void ShowPlanState();
  void ShowSolving();
  void ShowSolveState();
  void ShowProgress();
  void FirstPlanShown();
  void SolveEnded();
  void SolveFailed();
  QString TitleName() const;
  void NewJob();
  void AskAndOpen();
  void AskAndExport();
  void ShowManual();
  void ShowAbout();
  bool MaySave(const Order& order);
  // The materials replaced as one step to undo, `selected` then selected.
  void ChangeMaterials(const QString& step, std::vector<MaterialCells> after, std::size_t selected,
                       int merge_field = -1);
  void ApplyMaterials(const std::vector<MaterialCells>& materials, std::size_t selected);
  void ShowMaterialByKey(int key);
  void LoadSelectedMaterial();
  void ShowMaterialList();
  void ShowMaterialSettings();
  MaterialSettings ShownMaterialSettings() const;
  void MaterialSettingEdited();
  void MaterialItemEdited(QListWidgetItem* item);
  void SpreadPastedRows(JobTable table, const PastedRows& pasted);
  Method SelectedMethod() const;
  bool Empty() const;
  bool AskToSaveChanges();
  JobTableView* FocusedTable() const;
  void CommitEdits();

  QUndoStack* undo_ = nullptr;
  JobTableModel* stock_ = nullptr;
  JobTableModel* parts_ = nullptr;
  JobTableView* stock_view_ = nullptr;
  JobTableView* parts_view_ = nullptr;
  QLineEdit* name_ = nullptr;
  QRadioButton* method_a_ = nullptr;
  QRadioButton* method_b_ = nullptr;
  QDoubleSpinBox* saw_cut_ = nullptr;
  QDoubleSpinBox* trim_start_ = nullptr;
  QDoubleSpinBox* trim_end_ = nullptr;
  QDoubleSpinBox* min_offcut_ = nullptr;
  QDoubleSpinBox* time_limit_ = nullptr;
  QLabel* totals_ = nullptr;
  QLabel* progress_ = nullptr;
  QPushButton* solve_button_ = nullptr;
  QPushButton* stop_button_ = nullptr;
  QMenu* recent_menu_ = nullptr;
  QListWidget* material_list_ = nullptr;
  QGroupBox* material_box_ = nullptr;
  QCheckBox* own_method_ = nullptr;
  QComboBox* own_method_choice_ = nullptr;
  QCheckBox* own_saw_cut_ = nullptr;
  QDoubleSpinBox* own_saw_cut_box_ = nullptr;
  QCheckBox* own_trim_ = nullptr;
  QDoubleSpinBox* own_trim_start_ = nullptr;
  QDoubleSpinBox* own_trim_end_ = nullptr;
  QCheckBox* own_min_offcut_ = nullptr;
  QDoubleSpinBox* own_min_offcut_box_ = nullptr;
  std::vector<MaterialCells> materials_{MaterialCells{}};
  std::size_t selected_ = 0;
  int next_key_ = 1;
  int version_ = PlainJobVersion;  // of the file the order was read from
  bool showing_list_ = false;      // the list is being filled, not chosen from
  bool showing_material_ = false;  // the material's settings are being shown, not typed
  JobSolver* solver_ = nullptr;
  QPointer<PlanWindow> report_;
  Job settings_;  // the settings as the undo stack last saw them
  bool applying_ = false;
  bool unsaved_new_ = false;   // a job carried in or read from another format, never saved
  bool plan_unsaved_ = false;  // a plan made since the job was last saved or opened
  bool refused_ = false;       // Solve refused the job, and says why until the cause is gone
  QString failure_;            // how the last search failed, until the next edit or solve
  QPointer<QWidget> focus_before_solve_;
  QPointer<QWidget> focus_before_add_;  // the table to go back to once a new name is typed
  std::filesystem::path file_;
  std::optional<std::chrono::milliseconds> safety_clock_;
  std::optional<OrderPlan> last_plan_;
  Order last_plan_order_;
  double last_plan_seconds_ = 0;
};

}  // namespace tresvane

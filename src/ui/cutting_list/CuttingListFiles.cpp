// New, Open, Save, Save As, Export and the recently opened jobs of the cutting list window. Every
// file is written through the kept-file primitive: a failed write leaves the old file whole and
// the document unsaved, with a message that says why.

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QStandardPaths>
#include <QStatusBar>
#include <QUndoStack>
#include <algorithm>
#include <sstream>

#include "files/JobFile.h"
#include "files/JobResultFile.h"
#include "files/JobSpreadsheet.h"
#include "files/ProblemFiles.h"
#include "files/SuggestedFileName.h"
#include "model/Conversions.h"
#include "model/FileAccess.h"
#include "model/PlanAsJob.h"
#include "report/JobResultJson.h"
#include "ui/PlanWindow.h"
#include "ui/cutting_list/CuttingListWindow.h"
#include "ui/cutting_list/JobTableModel.h"
#include "ui/cutting_list/JobTableView.h"
#include "ui/rack/RackWindow.h"

namespace tresvane {

namespace {

constexpr std::size_t MaxRecentJobs = 8;

QString Q(const std::filesystem::path& file) { return QString::fromStdString(file.string()); }

std::string Lowered(std::string text) {
  // std::tolower is undefined for negative values, which a plain char can give for bytes above
  // 127; hence the unsigned char.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// A problem file of the main window as a job: its rows with a length, priced where it has a
// price, as the main window's problem becomes one.
Job JobOfProblemFile(const ProblemFileContent& content, const std::string& name) {
  Problem problem;
  for (int k = 1; k <= MaxStandardLengths; ++k) {
    const FileStandardRow& row = content.StandardLengths(k);
    // Rows count from 1, and the first stock row without a length ends the list: lengths 6, 0, 4
    // give only 6. The cutting rows below are different: one without a length or quantity is
    // skipped and the rows after it are still read.
    if (row.Length <= 0) break;
    problem.stock.push_back({row.Length, row.Price > 0 ? row.Price : 0});
  }
  for (int i = 1; i <= MaxCuttingLengths; ++i) {
    const FileCuttingRow& row = content.CuttingLengths(i);
    if (row.Length <= 0 || row.Quantity <= 0) continue;
    problem.cuts.push_back({row.Length, row.Quantity});
  }
  Job job = JobOfProblem(problem, Method::A);
  job.name = name;
  return job;
}

// What the readers below hand to Load. When `ok` is false only `message` counts. `job_file` tells
// that the file is in the window's own format, so that Save may write back to it; a plan can come
// only from such a file.
struct Opened {
  bool ok = false;
  std::string message;
  Order order;
  std::optional<OrderPlan> plan;
  std::string dropped;  // why a result kept in the file was not taken
  bool job_file = false;
  std::vector<UnreadAmounts> unread;
};

Opened ReadJobDocument(const std::filesystem::path& file) {
  Opened opened;
  std::string bytes;
  const FileOutcome read = ReadFileBytes(file, bytes, 64 * 1024 * 1024);
  if (!read) {
    opened.message =
        file.string() + ": cannot be read" + (read.reason.empty() ? "" : ": " + read.reason);
    return opened;
  }
  const OrderOutcome order = OrderOfJson(bytes, file.string());
  if (!order) {
    opened.message = order.message;
    return opened;
  }
  opened.ok = true;
  opened.job_file = true;
  opened.order = order.order;
  opened.unread = order.unread;
  // The order is needed, its plan is not: a result that cannot be taken leaves the job open
  // without a plan, and the reason goes into `dropped`. While that is empty, Load says nothing
  // about a plan.
  const OrderPlanOutcome result = OrderPlanOfResult(bytes, order.order, file.filename().string());
  if (result) {
    opened.plan = result.plan;
  } else {
    opened.dropped = result.message;
  }
  return opened;
}

// The extension chooses the reader, in upper or lower case: "A.CSV" is read as a spreadsheet. Any
// other extension, or none, is read as a job file, whose reader reports what does not fit.
Opened ReadAnyJob(const std::filesystem::path& file) {
  const std::string extension = Lowered(file.extension().string());
  Opened opened;
  if (extension == ".csv") {
    const OrderOutcome order = ReadOrderSpreadsheet(file);
    opened.ok = order.ok;
    opened.message = order.message;
    opened.order = order.order;
    opened.unread = order.unread;
    return opened;
  }
  if (extension == ".pro") {
    const ProblemFileOutcome problem = LoadProblemFile(file);
    opened.ok = static_cast<bool>(problem);
    if (!problem) {
      opened.message = file.string() + ": not a problem file" +
                       (problem.reason.empty() ? "" : ": " + problem.reason);
      return opened;
    }
    // The job is named after the file: "kitchen.pro" gives "kitchen".
    opened.order = OrderOfJob(JobOfProblemFile(problem.content, file.stem().string()));
    return opened;
  }
  return ReadJobDocument(file);
}

// One path per line, the latest first, as Remember writes them. A list that cannot be read counts
// as empty. Whether the files still exist is not checked here.
std::vector<std::filesystem::path> ReadRecent() {
  std::string bytes;
  std::vector<std::filesystem::path> files;
  if (!ReadFileBytes(CuttingListWindow::RecentJobsFile(), bytes, 1 << 20)) return files;
  std::istringstream lines(bytes);
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty()) files.emplace_back(line);
  }
  return files;
}

}  // namespace

std::filesystem::path CuttingListWindow::RecentJobsFile() {
  // The generic location is shared by all programs, so a folder of our own is added below it.
  const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  return std::filesystem::path(config.toStdString()) / "tresvane" / "recent-jobs.txt";
}

void CuttingListWindow::BuildFileMenu() {
  QMenu* file = menuBar()->addMenu("&File");
  auto add = [this, file](const char* name, const char* icon, const QString& text, QKeySequence key,
                          auto slot) {
    QAction* action = file->addAction(QIcon::fromTheme(icon), text, this, slot);
    action->setObjectName(name);
    action->setShortcut(key);
    return action;
  };
  add("actionNew", "document-new", "&New", QKeySequence::New, [this] { NewJob(); });
  add("actionOpen", "document-open", "&Open…", QKeySequence::Open, [this] { AskAndOpen(); });
  recent_menu_ = file->addMenu("Open &Recent");
  recent_menu_->setObjectName("RecentMenu");
  connect(recent_menu_, &QMenu::aboutToShow, this, &CuttingListWindow::ShowRecent);
  // Also filled now, not only when it is about to show: ShowRecent enables or disables the
  // submenu, and a disabled one cannot be opened to bring itself up to date.
  ShowRecent();
  file->addSeparator();
  add("actionSave", "document-save", "&Save", QKeySequence::Save, [this] { Save(); });
  add("actionSaveAs", "document-save-as", "Save &As…",
      QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), [this] { SaveAs(); });
  add("actionExport", "x-office-spreadsheet", "&Export as spreadsheet…", QKeySequence(),
      [this] { AskAndExport(); });
  file->addSeparator();
  add("actionRack", "view-list-details", "Stock &rack…", QKeySequence(Qt::CTRL | Qt::Key_K),
      [] { RackWindow::Open(); });
  file->addSeparator();
  add("actionClose", "window-close", "&Close", QKeySequence::Close, [this] { close(); });
  // Closes the windows through their close events instead of ending at once, so a window can still
  // refuse.
  add("actionQuit", "application-exit", "&Quit", QKeySequence::Quit,
      [] { QApplication::closeAllWindows(); });
}

void CuttingListWindow::NewJob() { OpenNew()->activateWindow(); }

void CuttingListWindow::AskAndOpen() {
  const QString file = QFileDialog::getOpenFileName(
      this, "Open a job", file_.empty() ? QString() : Q(file_.parent_path()),
      "Jobs (*.json *.csv *.pro);;Job files (*.json);;Spreadsheets (*.csv);;Problem files "
      "(*.pro);;All files (*)");
  if (file.isEmpty()) return;
  // An empty, untouched window takes the job; otherwise it opens in a window of its own.
  if (Empty()) {
    Load(file.toStdString());
  } else {
    OpenFile(file.toStdString())->activateWindow();
  }
}

// A file that cannot be read leaves the window as it was. `quiet` leaves out only the message box;
// the reason is still said in the status line.
bool CuttingListWindow::Load(const std::filesystem::path& file, bool quiet) {
  const Opened opened = ReadAnyJob(file);
  if (!opened.ok) {
    if (!quiet)
      QMessageBox::warning(this, "Cannot open the job", QString::fromStdString(opened.message));
    Say(QString::fromStdString(opened.message));
    return false;
  }
  SetOrder(opened.order, opened.unread);
  // Only a job file becomes the file that Save writes to. A .csv or .pro leaves file_ alone, so
  // that Save does not write a job document over it.
  if (opened.job_file) {
    unsaved_new_ = false;
    // Made absolute, so that a later change of the working directory does not send Save elsewhere.
    file_ = std::filesystem::absolute(file);
  }
  UpdateTitle();
  Remember(std::filesystem::absolute(file));
  if (opened.plan) {
    last_plan_ = opened.plan;
    // The order is kept beside the plan as the job the plan was made for. The file brings no
    // solving time here, so the seconds are 0.
    last_plan_order_ = opened.order;
    last_plan_seconds_ = 0;
    ShowPlan(opened.order, *opened.plan, true);
    ShowSolveState();
  }
  Say(opened.dropped.empty() ? "Opened " + Q(file) + "."
                             : "Opened " + Q(file) + "; its plan is not shown: " +
                                   QString::fromStdString(opened.dropped) + ".");
  return true;
}

bool CuttingListWindow::MaySave(const Order& order) {
  const std::vector<MaterialCellFault> faults = Faults();
  // Faulty cells come first, since ShowFault can point to them; the order as a whole is asked
  // about only when no cell is at fault. Only the first fault is named, and an empty reason means
  // the job can be written.
  std::string why = faults.empty() ? WhyOrderUnwritable(order) : faults.front().fault.message;
  if (why.empty()) return true;
  if (!faults.empty()) ShowFault(faults.front().material, faults.front().fault);
  QMessageBox::warning(
      this, "Cannot save the job",
      "The job cannot be saved while a cell is not valid: " + QString::fromStdString(why) +
          ". Nothing was written; the job stays as you typed it.");
  Say("Not saved: " + QString::fromStdString(why));
  return false;
}

bool CuttingListWindow::SaveTo(const std::filesystem::path& file) {
  // Has to come before CurrentOrder, so that what is still being typed is part of the job written.
  CommitEdits();
  const Order order = CurrentOrder();
  if (!MaySave(order)) return false;
  nlohmann::ordered_json document = OrderDocument(order);
  // The plan is written only while it belongs to the job as it stands now; a plan of earlier rows
  // would contradict the order beside it in the file.
  const bool with_plan = PlanIsOfJob();
  if (with_plan) document["result"] = OrderResultJson(order, *last_plan_);
  const FileOutcome written = WriteFileBytes(file, JobDocumentText(document), FileKind::Kept);
  if (!written) {
    const QString why =
        QString::fromStdString(written.reason.empty() ? "the write failed" : written.reason);
    QMessageBox::warning(this, "Cannot save the job",
                         "Cannot write " + Q(file) + ": " + why +
                             ".\nThe job is not saved; nothing you typed is lost.");
    Say("Not saved: cannot write " + Q(file) + ": " + why + ".");
    return false;
  }
  // Everything that marks the job as saved changes only from here on, after the write has
  // succeeded. After a failure the window keeps its former file and still counts as changed.
  file_ = std::filesystem::absolute(file);
  version_ = WrittenVersion(order);  // written back in it from now on
  unsaved_new_ = false;
  plan_unsaved_ = false;
  // Marks this point of the undo history as the saved one, so undoing a later change back to it
  // makes the job count as unchanged again.
  undo_->setClean();
  UpdateTitle();
  Remember(file_);
  // What became of the plan is said, so that a plan left out is no surprise on opening.
  if (with_plan) {
    Say("Saved " + Q(file) + " with its plan.");
  } else if (last_plan_) {
    Say("Saved " + Q(file) +
        " without the plan, which is of the job before your changes: "
        "Solve again to keep one with it.");
  } else {
    Say("Saved " + Q(file) + "; no plan yet.");
  }
  return true;
}

bool CuttingListWindow::Save() {
  // A job without a file yet, such as one read from a spreadsheet into a new window, asks for a
  // name first.
  if (file_.empty()) return SaveAs();
  return SaveTo(file_);
}

QString CuttingListWindow::SuggestedFileName() const {
  if (!file_.empty()) return Q(file_);
  return QString::fromStdString(SuggestedJobFileName(name_->text().trimmed().toStdString()));
}

bool CuttingListWindow::SaveAs() {
  QFileDialog dialog(this, "Save the job", SuggestedFileName(),
                     "Job files (*.json);;All files (*)");
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix("json");
  // Cancelling returns false like a failed write, so a caller knows that nothing was saved.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
  return SaveTo(dialog.selectedFiles().front().toStdString());
}

// Writes the order only, without the plan. file_ and the undo history are not touched, so a job
// with unsaved changes still has them after an export.
bool CuttingListWindow::ExportSpreadsheet(const std::filesystem::path& file) {
  CommitEdits();
  const Order order = CurrentOrder();
  if (!MaySave(order)) return false;
  const FileOutcome written = WriteOrderSpreadsheet(file, order);
  if (!written) {
    const QString why =
        QString::fromStdString(written.reason.empty() ? "the write failed" : written.reason);
    QMessageBox::warning(this, "Cannot export the job",
                         "Cannot write " + Q(file) + ": " + why + ".");
    Say("Not exported: cannot write " + Q(file) + ": " + why + ".");
    return false;
  }
  Say("Exported the rows to " + Q(file) + ".");
  return true;
}

void CuttingListWindow::AskAndExport() {
  // The job's own file with its extension changed: "kitchen.json" suggests "kitchen.csv" in the
  // same folder. A job without a file suggests "job.csv".
  std::filesystem::path suggested = file_.empty() ? std::filesystem::path("job.csv") : file_;
  suggested.replace_extension(".csv");
  QFileDialog dialog(this, "Export as spreadsheet", Q(suggested),
                     "Spreadsheets (*.csv);;All files (*)");
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix("csv");
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  ExportSpreadsheet(dialog.selectedFiles().front().toStdString());
}

// The list is a kept file of its own; a list that cannot be written costs nothing but the list.
void CuttingListWindow::Remember(const std::filesystem::path& file) {
  // Read from the disk again rather than kept in memory, so that jobs other windows have added
  // since are not lost.
  std::vector<std::filesystem::path> files = ReadRecent();
  // Taken out first, so that a file opened again moves to the front instead of standing twice:
  // with a, b, c in the list, opening b gives b, a, c. Paths are compared as written, which is why
  // the callers pass absolute ones.
  std::erase(files, file);
  files.insert(files.begin(), file);
  if (files.size() > MaxRecentJobs) files.resize(MaxRecentJobs);
  std::string text;
  for (const auto& f : files) text += f.string() + "\n";
  std::error_code error;
  // With an error code the call does not throw on failure. The code is not looked at, since the
  // job itself is already opened or saved by then.
  std::filesystem::create_directories(RecentJobsFile().parent_path(), error);
  WriteFileBytes(RecentJobsFile(), text, FileKind::Kept);
  ShowRecent();
}

void CuttingListWindow::ShowRecent() {
  recent_menu_->clear();
  const std::vector<std::filesystem::path> files = ReadRecent();
  for (std::size_t i = 0; i < files.size(); ++i) {
    const std::filesystem::path file = files[i];
    // The number is the access key: the first entry reads "&1 kitchen.json" and opens with 1. With
    // at most 8 entries kept, one digit is enough. The action holds its own copy of the path, as
    // `files` is gone by the time it is chosen.
    QAction* action = recent_menu_->addAction(QString("&%1 %2").arg(i + 1).arg(Q(file.filename())),
                                              this, [this, file] {
                                                if (Empty()) {
                                                  Load(file);
                                                } else {
                                                  OpenFile(file)->activateWindow();
                                                }
                                              });
    action->setToolTip(Q(file));
  }
  recent_menu_->setEnabled(!files.empty());
}

}  // namespace tresvane

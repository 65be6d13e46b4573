#pragma once

// The operator's cut list of a plan on screen, the same drawing as on paper (CutListDrawing),
// scrolled; a message written in its place when there is no plan. Any window that shows a plan can
// hold one as a tab and print the plan's labels from it.

#include <QScrollArea>
#include <QString>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "model/Job.h"
#include "model/JobPlan.h"
#include "model/Order.h"
#include "model/OrderPlan.h"
#include "report/CutList.h"
#include "report/LabelSheets.h"

class QPrinter;

namespace tresvane {

class CutListDrawing;

class CutListView : public QScrollArea {
  Q_OBJECT

 public:
  explicit CutListView(QWidget* parent);
  ~CutListView() override;

  // The cut list of the plan; a redraw only when the plan, the job or the material differs. The
  // cut list of a material of an order names the material.
  void SetPlan(const Job& job, const JobPlan& plan, const std::string& material = {});
  // Print labels… prints the labels of every material of the order, material by material,
  // whichever is shown, until LabelShownOnly or Clear.
  void LabelWholeOrder(const Order& order, const OrderPlan& plan);
  void LabelShownOnly() { order_.reset(); }
  // No plan: the message instead.
  void Clear(const QString& message);
  bool HasPlan() const { return plan_.has_value(); }
  const Job& ShownJob() const { return job_; }
  const std::string& ShownMaterial() const { return material_; }
  const std::optional<JobPlan>& ShownPlan() const { return plan_; }
  const CutList& ShownList() const { return list_; }
  const QString& Message() const { return message_; }

  // The labels of the plan shown, one per piece and per remnant, on a printer set up already;
  // the printer is given the layout's paper, printing the full page. Returns the pages; 0 when
  // there is no plan or it cannot print.
  int PrintLabelsTo(QPrinter& printer, LabelLayout layout) const;
  // Print labels…: asks for the paper, starting from `paper`, which keeps the choice for the next
  // time, then for the printer, and prints; `file` is the PDF file a printer to file wrote.
  enum class Labels { Cancelled, Printed, Failed };
  Labels AskAndPrintLabels(LabelLayout& paper, QString& file);
  // The PDF file the print dialog offers to print the labels to, e.g. beside the job's file.
  void SuggestLabelsFile(const QString& file) { labels_file_ = file; }

 private:
  class Picture;
  Job job_;
  std::string material_;
  std::optional<JobPlan> plan_;
  std::optional<std::pair<Order, OrderPlan>> order_;  // whose labels Print labels… prints
  CutList list_;                                      // of the plan, worked out once
  QString message_;
  QString labels_file_;
  Picture* picture_ = nullptr;
};

}  // namespace tresvane

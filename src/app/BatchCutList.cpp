/*
 * Writes the cut list and the labels of one plan, each only when its option names a file. A
 * failure of the first does not keep the second from being tried.
 */
#include "app/BatchCutList.h"

#include <ostream>

#include "app/BatchPdf.h"
#include "app/BatchWrites.h"
#include "model/TextFiles.h"
#include "report/CutListCsv.h"
#include "report/LabelTexts.h"

namespace tresvane {

bool WriteCutListOutputs(const BatchOptions& options, const Order& order, const OrderPlan& plan,
                         const std::string& date, std::ostream& err) {
  bool ok = true;
  if (!options.cut_list.empty()) {
    // Written stands before ok, since && would skip the write after a failure.
    ok = Written(WriteBytesReplacing(options.cut_list, OrderCutListCsv(order, plan)),
                 options.cut_list, err) &&
         ok;
  }
  if (!options.labels.empty()) {
    const LabelLayout layout = options.label_layout.value_or(LabelLayout::A4_3x8);
    ok = Written(WriteBatchLabels(options.labels, OrderLabelTexts(order, plan, date), layout,
                                  order.name),
                 options.labels, err) &&
         ok;
  }
  return ok;
}

}  // namespace tresvane

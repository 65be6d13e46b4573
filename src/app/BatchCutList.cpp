#include "app/BatchCutList.h"

#include <ostream>

#include "app/BatchPdf.h"
#include "app/BatchWrites.h"
#include "model/TextFiles.h"
#include "report/CutList.h"
#include "report/CutListCsv.h"
#include "report/LabelTexts.h"

namespace tresvane {

bool WriteCutListOutputs(const BatchOptions& options, const Job& job, const JobPlan& plan,
                         const std::string& date, std::ostream& err) {
  if (options.cut_list.empty() && options.labels.empty()) return true;
  const CutList list = CutListOf(job, plan);
  bool ok = true;
  if (!options.cut_list.empty()) {
    ok = Written(WriteBytesReplacing(options.cut_list, CutListCsv(job, list)), options.cut_list,
                 err) &&
         ok;
  }
  if (!options.labels.empty()) {
    const LabelLayout layout = options.label_layout.value_or(LabelLayout::A4_3x8);
    ok = Written(WriteBatchLabels(options.labels, LabelTextsOf(job, list, date), layout, job.name),
                 options.labels, err) &&
         ok;
  }
  return ok;
}

}  // namespace tresvane

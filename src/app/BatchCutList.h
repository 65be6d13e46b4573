#pragma once

// The operator's outputs of the command-line solver: the cut list as CSV (--cut-list) and the
// labels as PDF (--labels, --label-layout), of every material of a job's plan or of a problem's.

#include <iosfwd>
#include <string>

#include "app/BatchArguments.h"
#include "model/Order.h"
#include "model/OrderPlan.h"

namespace tresvane {

// Writes what the options ask for, each a kept file; a file that cannot be written is told on
// `err` as the other outputs are. False when any could not be written. `date` goes on the
// remnants' labels.
bool WriteCutListOutputs(const BatchOptions& options, const Order& order, const OrderPlan& plan,
                         const std::string& date, std::ostream& err);

}  // namespace tresvane

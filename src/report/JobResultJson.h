#pragma once

// The plan of a job as the "result" member of the job's document, for other programs:
//
//   {"solved_for": "5f0b6c3a9d2e71c4", "status": "best found", "steps": [{"stock": 0,
//    "bars": 3, "pieces": [{"part": 2, "count": 4}], "offcut": 120.4, "waste": 160,
//    "remnant": false}], "bars_used": [3, 0], "uncut": [0, 0, 0],
//    "remnants": [{"stock": 0, "length": 640, "count": 1}],
//    "totals": {"cost": …, "length_used": …, "parts_length": …, "scrap": …,
//    "remnant_length": …, "saw_cuts": …}, "lower_bound": 115.2, "stopped_by": "work_limit",
//    "cut_list": [{"stock": 0, "bars": 3, "pieces": [{"part": 2, "start": 10, "end": 1099}],
//    "offcut": 120.4, "remnant": false}]}
//
// "solved_for" is the job's stamp (model/JobStamp.h), so that a reader can tell a plan of this
// job from a plan of another version of it. Rows are indices from 0 into the job's "stock" and
// "parts"; a step lists only the parts it cuts, each count for one bar. "offcut" is what one bar
// leaves past its pieces, cuts and trims, "waste" the bar's length less its pieces. "cut_list" is
// the operator's cut list (CutList.h): the groups in working order, each with the pieces of one
// bar from its start, positions from the bar's start. Numbers are rounded to two decimals. A step
// of a stock row that stands for rack pieces lists the ids it cuts ("rack": ["R000123", …], as
// many as its bars; model/RackStock.h RackIdsOfSteps); no other step has the key.

#include <nlohmann/json.hpp>
#include <string_view>

#include "model/Job.h"
#include "model/JobPlan.h"
#include "model/Order.h"
#include "model/OrderPlan.h"

namespace tresvane {

nlohmann::ordered_json JobResultJson(const Job& job, const JobPlan& plan);

// The plan of an order as its document's "result": a plain job's (IsPlainJob) as JobResultJson of
// its one material; an order of materials' as
//
//   {"status": "proven", "totals": {…}, "lower_bound": 1234.5, "stopped_by": "proven",
//    "materials": [<JobResultJson of material 0's job and plan>, …]}
//
// with the status of OrderStatus, the totals of OrderTotals, the bound of OrderLowerBound (null
// when the materials are solved by different methods) and the reason of OrderStoppedBy. Each
// material's result has its own stamp, its rows indices into the material's own rows.
nlohmann::ordered_json OrderResultJson(const Order& order, const OrderPlan& plan);

// "proven", "best found" or "stock short".
std::string_view JobStatusName(JobStatus status);

}  // namespace tresvane

#pragma once

// What keeps a job from being solved, in words that name the row: "part row 3 (Mullion W3): 7000
// is longer than every usable bar (longest 5980 after trims)". Rows are numbered from 1, as a
// user counts them. Stock on hand too short for the parts is no problem here: the solve cuts what
// it can and lists what is left.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/Job.h"
#include "model/UnreadAmounts.h"

namespace tresvane {

// The problems of the job, in the order of its settings, its stock rows and its part rows; empty
// when the job can be solved. Lengths are 0.01 to 99999.99, prices, trims, the minimum remnant 0
// to 99999.99 and the saw cut 0 to 999.99, all with at most two decimals; a quantity is 1 to
// 999999 and bars on hand 0 to 999999; a time limit, where the job has one, 0.01 to 3600
// seconds; names are UTF-8 text; under Method A every stock row needs a price. At most
// MostStockRows and MostPartRows rows (JobLimits.h); beyond, that is the problem told, and the
// rows are not checked one by one. A number of the job's file that was no amount (`unread`) is
// out of range where it stands, told as the file gave it ("price 12.345 is out of range ...").
std::vector<std::string> JobProblems(const Job& job, const UnreadAmounts& unread = {});

// How the check names what it checks, for a job that is one material of a job of materials
// (model/OrderChecks.h): "the material has no stock rows", and the name and the time limit left
// to the job of materials, whose they are (JobNameAndTimeLimitProblems).
struct JobCheckWords {
  std::string_view whole = "the job";
  bool name_and_time_limit = true;
};
std::vector<std::string> JobProblems(const Job& job, const UnreadAmounts& unread,
                                     const JobCheckWords& words);

// The problems of a job's name and time limit alone, as JobProblems tells them.
std::vector<std::string> JobNameAndTimeLimitProblems(const std::string& name,
                                                     std::optional<double> time_limit);

// True when x has at most two decimals, as every length, price and saw cut of a job.
bool HasTwoDecimals(double x);

// "stock row 2" or "part row 3 (Mullion W3)": a row as the messages name it, from 0-based index.
std::string StockRowName(const Job& job, std::size_t index);
std::string PartRowName(const Job& job, std::size_t index);

}  // namespace tresvane

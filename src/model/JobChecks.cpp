/*
 * Collects every problem of a job as a message instead of stopping at the first one. JobProblems
 * bundles the job, its unread numbers and the wording into a Checked, then passes it to the
 * settings, row count, stock and part checks, which append to one shared list. Amounts are looked
 * up through Checked::At, which pairs each with the number its file gave when that was no amount.
 * Too many rows end the run before the row checks, and invalid trims or stock lengths are kept out
 * of later comparisons so that one mistake does not cause misleading follow-on messages.
 */
#include "model/JobChecks.h"

#include <cmath>
#include <cstdint>
#include <optional>

#include "model/Conversions.h"
#include "model/JobLimits.h"
#include "model/Tolerances.h"
#include "model/Utf8Text.h"

namespace tresvane {

namespace {

constexpr Length MinLength = 0.01;
constexpr Length MaxLength = 99999.99;
constexpr Length MaxSawCut = 999.99;
constexpr Money MaxPrice = 99999.99;
constexpr std::int32_t MaxQuantity = 999999;
constexpr double MaxTimeLimit = 3600;  // seconds: an hour

// For plain doubles: NaN and infinities fail first, and a value between the bounds still fails
// with a third decimal, as 1.234 does.
bool InRange(double x, double low, double high) {
  return std::isfinite(x) && x >= low && x <= high && HasTwoDecimals(x);
}

// Amounts are compared with their bounds only; no test of decimals is made here.
template <typename Unit>
bool InRange(Amount<Unit> x, Amount<Unit> low, Amount<Unit> high) {
  return x >= low && x <= high;
}

// "saw cut: 1000 is out of range ..." for a setting, "stock row 2: length 0 is ..." for a row.
std::string RangeMessage(std::string_view who, std::string_view field, double x, double low,
                         double high) {
  const std::string subject = field.empty() ? "" : std::string(field) + " ";
  return std::string(who) + ": " + subject + NumberToText(x) + " is out of range (" +
         NumberToText(low) + " to " + NumberToText(high) + ", two decimals)";
}

std::string RowName(std::string_view kind, std::size_t index, const std::string& name) {
  std::string text = std::string(kind) + " row " + std::to_string(index + 1);
  // A name that is not UTF-8 is left out so that it cannot spoil the message; CheckName reports it
  // separately, and the row number still identifies the row.
  if (!name.empty() && IsUtf8Text(name)) text += " (" + name + ")";
  return text;
}

void CheckNumber(std::vector<std::string>& problems, std::string_view who, std::string_view field,
                 double x, double low, double high) {
  if (!InRange(x, low, high)) problems.push_back(RangeMessage(who, field, x, low, high));
}

// The amount at a place of the job; `unread` the file's number there when it was no amount.
template <typename Unit>
struct Entry {
  Amount<Unit> amount;
  // Null when the amount itself is what counts. Not owned by the entry.
  const UnreadAmount* unread = nullptr;
};

template <typename Unit>
bool InRange(Entry<Unit> x, Amount<Unit> low, Amount<Unit> high) {
  // An unread number fails whatever the amount holds, since the amount is then not what the file
  // said.
  return x.unread == nullptr && InRange(x.amount, low, high);
}

// An unread number is told as the file gave it, in the words of any other out of range.
template <typename Unit>
void CheckNumber(std::vector<std::string>& problems, std::string_view who, std::string_view field,
                 Entry<Unit> x, Amount<Unit> low, Amount<Unit> high) {
  if (InRange(x, low, high)) return;
  const double number = x.unread != nullptr ? x.unread->number : x.amount.ToDouble();
  problems.push_back(RangeMessage(who, field, number, low.ToDouble(), high.ToDouble()));
}

// What the checks read: the job, the numbers of its file that were no amount, and how the check
// names the job.
struct Checked {
  // These are references, so a Checked must not outlive the arguments it was made from;
  // JobProblems keeps it for one call only.
  const Job& job;
  const UnreadAmounts& unread;
  const JobCheckWords& words;
  template <typename Unit>
  Entry<Unit> At(Amount<Unit> amount, AmountPlace place, std::size_t row = 0) const {
    return {amount, FindUnread(unread, place, row)};
  }
};

void CheckName(std::vector<std::string>& problems, std::string_view who, const std::string& name) {
  if (!IsUtf8Text(name)) problems.push_back(std::string(who) + ": the name is not UTF-8 text");
}

void CheckTimeLimit(std::vector<std::string>& problems, std::optional<double> time_limit) {
  // A job without a time limit has no problem here; 0 is refused, as the least is 0.01.
  if (time_limit) CheckNumber(problems, "time limit", "", *time_limit, 0.01, MaxTimeLimit);
}

void CheckSettings(const Checked& c, std::vector<std::string>& problems) {
  const Job& job = c.job;
  if (c.words.name_and_time_limit) CheckName(problems, "job", job.name);
  CheckNumber(problems, "saw cut", "", c.At(job.saw_cut, AmountPlace::SawCut), Length(0),
              MaxSawCut);
  CheckNumber(problems, "trim start", "", c.At(job.trim.start, AmountPlace::TrimStart), Length(0),
              MaxLength);
  CheckNumber(problems, "trim end", "", c.At(job.trim.end, AmountPlace::TrimEnd), Length(0),
              MaxLength);
  CheckNumber(problems, "min_offcut", "", c.At(job.min_offcut, AmountPlace::MinOffcut), Length(0),
              MaxLength);
  if (c.words.name_and_time_limit) CheckTimeLimit(problems, job.time_limit);
  const std::string whole(c.words.whole);
  // An empty list does not end the checks: the row loops simply find nothing, and without stock no
  // part is called too long.
  if (job.stock.empty()) problems.push_back(whole + " has no stock rows");
  if (job.parts.empty()) problems.push_back(whole + " has no part rows");
}

// True when the job has more rows than JobLimits.h allows.
bool CheckRowCounts(const Checked& c, std::vector<std::string>& problems) {
  const Job& job = c.job;
  const auto check = [&](std::size_t rows, std::size_t most, const char* kind) {
    // Exactly the permitted number of rows passes.
    if (rows <= most) return false;
    problems.push_back(std::string(c.words.whole) + " has " + std::to_string(rows) + " " + kind +
                       " rows; at most " + std::to_string(most) + " can be solved");
    return true;
  };
  // Both counts are taken before they are combined; calling check inside the || would drop the
  // part message whenever the stock rows are too many.
  const bool stock = check(job.stock.size(), MostStockRows, "stock");
  const bool parts = check(job.parts.size(), MostPartRows, "part");
  return stock || parts;
}

// Guards the checks that subtract trims from a bar. A trim out of range has already been reported
// by CheckSettings.
bool TrimsValid(const Checked& c) {
  return InRange(c.At(c.job.trim.start, AmountPlace::TrimStart), Length(0), MaxLength) &&
         InRange(c.At(c.job.trim.end, AmountPlace::TrimEnd), Length(0), MaxLength);
}

Entry<LengthUnit> StockLength(const Checked& c, std::size_t k) {
  return c.At(c.job.stock[k].length, AmountPlace::StockLength, k);
}

// Can be zero or negative: a bar of 100 with trims of 60 and 40 leaves 0. The saw cut is not
// subtracted, as a trim includes its own.
Length Usable(const Job& job, const StockRow& row) {
  return row.length - job.trim.start - job.trim.end;
}

// The longest length a piece may have: the longest bar less its trims; -0.01 when no row has a
// valid length.
Length LongestUsable(const Checked& c) {
  // Bars that their trims use up cannot make this positive: 5 less trims of 10 and 10 is -15, so
  // -0.01 stays. Callers need only ask whether the result is above 0.
  Length longest = -0.01;
  for (std::size_t k = 0; k < c.job.stock.size(); ++k) {
    // Bars on hand play no part, so a row with 0 of them still counts towards the longest.
    if (InRange(StockLength(c, k), MinLength, MaxLength)) {
      longest = std::max(longest, Usable(c.job, c.job.stock[k]));
    }
  }
  return longest;
}

void CheckStock(const Checked& c, std::vector<std::string>& problems) {
  const Job& job = c.job;
  for (std::size_t k = 0; k < job.stock.size(); ++k) {
    const StockRow& row = job.stock[k];
    const std::string who = StockRowName(job, k);
    CheckName(problems, who, row.name);
    if (!InRange(StockLength(c, k), MinLength, MaxLength)) {
      // CheckNumber repeats the range test and words the message; only a valid length goes on to
      // the comparison with the trims.
      CheckNumber(problems, who, "length", StockLength(c, k), MinLength, MaxLength);
    } else if (TrimsValid(c) && Usable(job, row) <= Length(0)) {
      problems.push_back(who + ": nothing is left of " + ShortText(row.length) +
                         " after trims of " + ShortText(job.trim.start) + " and " +
                         ShortText(job.trim.end));
    }
    // A price that is given must be in range under either method; a missing one matters only under
    // Method A.
    if (row.price) {
      CheckNumber(problems, who, "price", c.At(*row.price, AmountPlace::StockPrice, k), Money(0),
                  MaxPrice);
    } else if (job.method == Method::A) {
      problems.push_back(who + ": Method A needs a price");
    }
    // No number means as many bars as needed and passes, and 0 is allowed too.
    if (row.on_hand && (*row.on_hand < 0 || *row.on_hand > MaxQuantity)) {
      problems.push_back(who + ": on hand " + std::to_string(*row.on_hand) +
                         " is out of range (0 to " + std::to_string(MaxQuantity) + ")");
    }
  }
}

void CheckParts(const Checked& c, std::vector<std::string>& problems) {
  const Job& job = c.job;
  // The value -0.01 switches off the "longer than every usable bar" test when there is no sound
  // length to compare with. Otherwise, bars of 3000 and 6000 with trims of 15 and 10 give 5975: a
  // part of 5975 passes and one of 5975.01 is reported.
  const Length longest = TrimsValid(c) ? LongestUsable(c) : Length(-0.01);
  for (std::size_t i = 0; i < job.parts.size(); ++i) {
    const PartRow& row = job.parts[i];
    const std::string who = PartRowName(job, i);
    CheckName(problems, who, row.name);
    const Entry<LengthUnit> length = c.At(row.length, AmountPlace::PartLength, i);
    if (!InRange(length, MinLength, MaxLength)) {
      CheckNumber(problems, who, "length", length, MinLength, MaxLength);
    } else if (longest > Length(0) && row.length > longest) {
      problems.push_back(who + ": " + ShortText(row.length) +
                         " is longer than every usable bar (longest " + ShortText(longest) +
                         " after trims)");
    }
    if (row.quantity < 1 || row.quantity > MaxQuantity) {
      problems.push_back(who + ": quantity " + std::to_string(row.quantity) +
                         " is out of range (1 to " + std::to_string(MaxQuantity) + ")");
    }
  }
}

}  // namespace

// The value times 100 is a whole number, up to the rounding of its double.
bool HasTwoDecimals(double x) {
  // The slack is needed because 0.29 * 100 is 28.999999999999996 as a double, which an exact
  // comparison with 29 would refuse. For 12.345 the distance is about half a hundredth. NaN and
  // infinities give false, as their difference is NaN.
  const double hundredths = x * 100;
  return std::abs(hundredths - std::nearbyint(hundredths)) <= HundredthsSlack;
}

std::vector<std::string> JobProblems(const Job& job, const UnreadAmounts& unread) {
  return JobProblems(job, unread, JobCheckWords{});
}

std::vector<std::string> JobProblems(const Job& job, const UnreadAmounts& unread,
                                     const JobCheckWords& words) {
  const Checked checked{job, unread, words};
  std::vector<std::string> problems;
  CheckSettings(checked, problems);
  // Rows beyond the limits are not checked one by one: a million of them would take longer than
  // the solve may, and say the same thing a million times.
  const bool too_many = CheckRowCounts(checked, problems);
  // The problems of the settings found so far are returned along with the row counts.
  if (too_many) return problems;
  CheckStock(checked, problems);
  CheckParts(checked, problems);
  return problems;
}

std::vector<std::string> JobNameAndTimeLimitProblems(const std::string& name,
                                                     std::optional<double> time_limit) {
  std::vector<std::string> problems;
  // Uses the same helpers as CheckSettings, so the messages read alike whichever way a caller gets
  // them.
  CheckName(problems, "job", name);
  CheckTimeLimit(problems, time_limit);
  return problems;
}

std::string StockRowName(const Job& job, std::size_t index) {
  // An index past the last row gives the number without a name instead of reading outside the
  // vector: index 7 of a job with 3 rows is "stock row 8".
  return RowName("stock", index, index < job.stock.size() ? job.stock[index].name : "");
}

std::string PartRowName(const Job& job, std::size_t index) {
  return RowName("part", index, index < job.parts.size() ? job.parts[index].name : "");
}

}  // namespace tresvane

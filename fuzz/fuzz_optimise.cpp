// The best possible schedule of a problem decoded from the input, from the greedy schedule of a
// real Find Solution of it: up to six standard lengths with or without prices, up to four cutting
// lengths, Method A or B, sometimes a saw cut, and sometimes a start that does not cut what is
// asked. The search runs on a small work budget so that each input takes milliseconds.
//
// What must always hold: the schedule returned cuts every piece exactly as often as asked with
// every pattern fitting its bar, its waste and totals are those of its steps, its bound is no
// more than its value, a proven schedule meets its bound, and it is never worse than the greedy
// schedule it started from. A start that is not a schedule of the problem is never returned.

#include <fuzzer/FuzzedDataProvider.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "headless/HeadlessPorts.h"
#include "model/State.h"
#include "optimum/Optimise.h"
#include "solver/FindCommand.h"

namespace tresvane::fuzz {
namespace {

namespace fs = std::filesystem;

std::int64_t H(double x) { return std::llround(x * 100); }

std::string Hundredths(std::int64_t h) {
  std::string text = std::to_string(h / 100);
  if (h % 100 != 0) text += "." + std::to_string(h % 100 / 10) + std::to_string(h % 10);
  return text;
}

// Mostly small values, whose patterns are many and varied; sometimes the largest the entries take.
std::int64_t Value(FuzzedDataProvider& in, std::int64_t max) {
  static constexpr std::int64_t Scales[] = {100, 1000, 10000, 100000, 1000000, 9999990};
  const std::int64_t scale = std::min(max, Scales[in.ConsumeIntegral<std::uint8_t>() % 6]);
  return in.ConsumeIntegralInRange<std::int64_t>(1, std::max<std::int64_t>(scale, 1));
}

struct Typed {
  bool method_b = false;
  std::vector<std::pair<std::string, std::string>> stock, cuts;
  float saw_cut = 0;
};

Typed Decode(FuzzedDataProvider& in) {
  Typed typed;
  typed.method_b = in.ConsumeBool();
  const int standards = in.ConsumeIntegralInRange(1, MaxStandardLengths);
  std::int64_t longest = 0;
  for (int k = 0; k < standards; ++k) {
    const std::int64_t length = Value(in, 9999990);
    longest = std::max(longest, length);
    const bool priced = !typed.method_b || in.ConsumeBool();
    typed.stock.push_back({Hundredths(length), priced ? Hundredths(Value(in, 9999990)) : ""});
  }
  const int cuts = in.ConsumeIntegralInRange(1, MaxCuttingLengths);
  for (int i = 0; i < cuts; ++i) {
    typed.cuts.push_back(
        {Hundredths(Value(in, longest)), std::to_string(Value(in, 9999900) / 100 + 1)});
  }
  if (in.ConsumeIntegral<std::uint8_t>() % 4 == 0) {
    typed.saw_cut = static_cast<float>(in.ConsumeIntegralInRange<std::int32_t>(1, 999) / 100.0);
  }
  return typed;
}

// The working directory of every input, on a memory file system where there is one.
const fs::path& WorkFolder() {
  static const fs::path* folder = [] {
    const fs::path base = fs::is_directory("/dev/shm") ? "/dev/shm" : fs::temp_directory_path();
    std::string name = (base / "tresvane-fuzz-XXXXXX").string();
    Require(mkdtemp(name.data()) != nullptr, "a working folder can be made");
    std::atexit([] {
      std::error_code error;
      fs::current_path("/", error);
      fs::remove_all(WorkFolder(), error);
    });
    return new fs::path(name);
  }();
  return *folder;
}

// The greedy schedule of a real Find, or nothing when the entries are refused.
std::optional<SolvedFind> GreedyFind(const Typed& typed) {
  static const fs::path started_in = fs::current_path();
  struct ReturnToStart {
    ~ReturnToStart() { fs::current_path(started_in); }
  } return_to_start;
  fs::current_path(WorkFolder());
  State = ProblemState{};
  State.SawCut = typed.saw_cut;
  HeadlessWindow window;
  HeadlessPlatform platform("", "");
  ConnectPorts(window, platform);
  for (std::size_t k = 0; k < typed.stock.size(); ++k) {
    window.SetText(txtSL(static_cast<int>(k) + 1), typed.stock[k].first);
    window.SetText(txtSP(static_cast<int>(k) + 1), typed.stock[k].second);
  }
  for (std::size_t i = 0; i < typed.cuts.size(); ++i) {
    window.SetText(txtL(static_cast<int>(i) + 1), typed.cuts[i].first);
    window.SetText(txtN(static_cast<int>(i) + 1), typed.cuts[i].second);
  }
  window.SetChecked(typed.method_b ? Option2 : Option1, true);
  FindSolution();
  std::optional<SolvedFind> found = State.LastFind;
  State = ProblemState{};
  return found;
}

// Every piece cut exactly as often as asked, every pattern in its bar with the cuts between its
// pieces, its waste the bar less its pieces, its totals those of its steps.
void CheckSchedule(const Problem& problem, const Plan& plan) {
  std::vector<std::int64_t> cut(problem.cuts.size(), 0);
  for (const PlanStep& step : plan.steps) {
    Require(step.standard_row >= 1 && step.standard_row <= static_cast<int>(problem.stock.size()),
            "a step on a standard row");
    Require(step.bars >= 1 && step.pieces.size() == problem.cuts.size(), "a step cuts bars");
    std::int64_t used = 0, pieces = 0;
    for (std::size_t i = 0; i < cut.size(); ++i) {
      Require(step.pieces[i] >= 0, "no negative count");
      used += step.pieces[i] * H(problem.cuts[i].Length);
      pieces += step.pieces[i];
      cut[i] += static_cast<std::int64_t>(step.pieces[i]) * step.bars;
    }
    const std::int64_t length =
        H(problem.stock[static_cast<std::size_t>(step.standard_row - 1)].Length);
    Require(pieces > 0 && used + (pieces - 1) * H(problem.saw_cut) <= length,
            "the pieces and the cuts between them fit their bar");
    Require(H(step.waste) == length - used, "the waste is the bar less its pieces");
  }
  for (std::size_t i = 0; i < cut.size(); ++i) {
    Require(cut[i] == problem.cuts[i].Quantity, "every piece cut exactly as often as asked");
  }
  Require(TotalsOfSteps(problem, plan.method, plan.priced, plan.steps) == plan.totals,
          "the totals are those of the steps");
}

SearchBudget SmallBudget() {
  SearchBudget budget;
  budget.max_listed_patterns = 400;
  budget.max_visits = 200'000;
  budget.max_node_work = 40'000;
  budget.max_iterations = 20'000;
  budget.max_rounds = 100;
  return budget;
}

}  // namespace
}  // namespace tresvane::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tresvane;
  using namespace tresvane::fuzz;
  FuzzedDataProvider in(data, size);
  const Typed typed = Decode(in);
  const bool broken_start = in.ConsumeIntegral<std::uint8_t>() % 8 == 0;
  const std::optional<SolvedFind> found = GreedyFind(typed);
  if (!found) return 0;
  const Problem& problem = found->problem;
  const Method method = found->plan.method;
  CheckSchedule(problem, found->plan);

  Plan start = found->plan;
  if (broken_start && !start.steps.empty()) start.steps.pop_back();
  const Optimum best = Optimise(problem, method, start, SmallBudget());
  const std::int64_t bound = H(best.lower_bound);
  Require(bound >= 0, "the bound is not negative");
  if (best.plan.steps.empty()) {
    Require(broken_start && !best.proven, "only a broken start leaves no schedule, unproven");
    return 0;
  }
  CheckSchedule(problem, best.plan);
  const std::int64_t value = H(ScheduleValue(problem, method, best.plan));
  Require(bound <= value, "the bound is no more than the value");
  Require(!best.proven || bound == value, "a proven schedule meets its bound");
  Require(best.proven == (best.stopped_by == StopReason::Proven), "proven when it says so");
  if (!broken_start) {
    Require(value <= H(ScheduleValue(problem, method, found->plan)), "never worse than greedy");
  }
  return 0;
}

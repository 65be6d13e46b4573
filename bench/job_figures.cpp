// Figures of the whole solve (first plan, then the optimiser under a time limit) as two plain
// tables: per family of JobFamilies.h the jobs, how many were proven, and the median and worst
// time; and how the first plan's time and the optimiser's time grow with the part rows of workshop
// jobs. Where a job of one stock row is proven, it also tells whether the linear bound rounded up
// was short of the optimum (the proof then needed a search beyond it). The default run is short;
// the options choose the seeds, sizes and limit:
//   job_figures [--seeds N] [--rows 10,50,100,500,1000] [--time-limit S]
//               [--only families|growth|stop] [--write-jobs DIR]
// --only stop tells, for the growth table's jobs, how long a stop from another thread takes to
// end the search at several moments of it (the window's Stop).
// --write-jobs writes the same jobs as job files into DIR instead of solving them.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "JobFamilies.h"
#include "files/JobFile.h"
#include "model/JobPlan.h"
#include "optimum/ColumnGeneration.h"
#include "optimum/Effort.h"
#include "optimum/FirstPlan.h"
#include "optimum/JobOptimise.h"

namespace tresvane::bench {
namespace {

struct Options {
  int seeds = 1;
  std::vector<int> rows = {10, 50, 100};
  double time_limit = 10;
  bool families = true, growth = true, stop = false;
  std::string write_jobs;  // a folder to write every job into as a job file, solving none
};

struct Solved {
  double first_ms = 0, optimise_ms = 0;
  bool proven = false, by_time = false, valid = false;
  double value = 0, bound = 0, gap_pct = 0;
  char method = 'A';
};

double MillisecondsSince(std::chrono::steady_clock::time_point begin) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin)
      .count();
}

Solved Solve(const Job& job, double seconds) {
  Solved solved;
  // As the batch solver and the cutting list window solve it.
  const SearchBudget budget =
      JobBudget(std::chrono::milliseconds(static_cast<std::int64_t>(seconds * 1000)));
  auto begin = std::chrono::steady_clock::now();
  const JobPlan start = FirstPlan(job);
  solved.first_ms = MillisecondsSince(begin);
  begin = std::chrono::steady_clock::now();
  const JobPlan plan = ImproveFirstPlan(job, start, budget);
  solved.optimise_ms = MillisecondsSince(begin);
  solved.proven = plan.stopped_by == StopReason::Proven;
  solved.by_time = plan.stopped_by == StopReason::TimeLimit;
  solved.valid =
      plan.status != JobStatus::StockShort && CheckJobSteps(job, plan.steps, false).empty();
  solved.value = JobPlanValue(job, plan);
  solved.method = job.method == Method::A ? 'A' : 'B';
  solved.bound = plan.lower_bound;
  if (solved.value > 0) solved.gap_pct = (solved.value - plan.lower_bound) / solved.value * 100;
  return solved;
}

// Takes a copy because sorting reorders it. Of an even count the upper middle is taken, so 1, 2,
// 3, 9 gives 3; an empty list gives 0.
double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

double Worst(const std::vector<double>& values) {
  return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

// Triplets fill their bars exactly: the least length is 1000 for every three items.
std::optional<double> KnownOptimum(const FamilyJob& job) {
  if (job.family != "triplets") return std::nullopt;
  std::int64_t items = 0;
  for (const PartRow& part : job.job.parts) items += part.quantity;
  return static_cast<double>(items / 3) * job.job.stock.front().length.ToDouble();
}

// Bars of the linear relaxation's bound rounded up, for a job of one stock row; none when the
// relaxation is not complete within the limit.
std::optional<std::int64_t> LinearBars(const Job& job, double seconds) {
  // Rounding up to whole bars only makes sense when all bars have one length.
  if (job.stock.size() != 1) return std::nullopt;
  const optimum::IntegerJob integer = optimum::MakeIntegerJob(job);
  // A new budget, separate from the one in Solve, so this check can take up to the time limit
  // again for each job.
  SearchBudget budget;
  budget.time_cap = std::chrono::milliseconds(static_cast<std::int64_t>(seconds * 1000));
  optimum::Effort effort(budget);
  const optimum::Relaxation relaxation =
      optimum::GeneratePatterns(integer, optimum::SinglePiecePatterns(integer), effort);
  // Column generation that was cut off has not reached the relaxation's optimum, so no figure is
  // taken from it.
  if (!relaxation.complete) return std::nullopt;
  const double bars = relaxation.bound * static_cast<double>(integer.step) /
                      static_cast<double>(integer.stock.front().value);
  // The small allowance keeps rounding noise from adding a bar: 20.0000001 stays 20, while 20.2
  // becomes 21.
  return static_cast<std::int64_t>(std::ceil(bars - 1e-6));
}

std::vector<FamilyJob> FamilySet(int seeds) {
  // `seeds` is a number of rounds, not a seed value. The engines' seeds are fixed, so a larger run
  // begins its literature jobs and its workshop jobs with those of a smaller one. One round is 53
  // literature and 3 workshop jobs.
  std::vector<FamilyJob> jobs = JobFamilies(1919).LiteratureSet(seeds);
  JobFamilies families(23);
  std::mt19937 random(29);
  for (int n = 0; n < seeds; ++n) {
    for (const Material material : {Material::Aluminium, Material::Steel, Material::Timber}) {
      const int parts = std::uniform_int_distribution<int>(5, 500)(random);
      const int stock = std::uniform_int_distribution<int>(1, 10)(random);
      Job job = families.Workshop(material, parts, stock);
      // Workshop names its job after the material, so each material becomes a family of its own,
      // such as "workshop steel".
      const std::string family = "workshop " + job.name;
      jobs.push_back({family, std::to_string(parts) + "x" + std::to_string(stock), job});
    }
  }
  return jobs;
}

void PrintFamilies(const Options& options) {
  struct Row {
    std::vector<double> times;
    int proven = 0, by_time = 0, invalid = 0, known = 0, known_met = 0, linear = 0, short_of = 0;
    double worst_gap = 0;
  };
  std::map<std::string, Row> rows;
  for (const FamilyJob& job : FamilySet(options.seeds)) {
    const Solved solved = Solve(job.job, options.time_limit);
    Row& row = rows[job.family];
    row.times.push_back(solved.first_ms + solved.optimise_ms);
    row.proven += solved.proven ? 1 : 0;
    row.by_time += solved.by_time ? 1 : 0;
    row.invalid += solved.valid ? 0 : 1;
    row.worst_gap = std::max(row.worst_gap, solved.gap_pct);
    const auto bars = LinearBars(job.job, options.time_limit);
    if (bars && solved.proven) {
      ++row.linear;
      const double optimum_bars = solved.value / job.job.stock.front().length.ToDouble();
      row.short_of += optimum_bars > static_cast<double>(*bars) + 1e-6 ? 1 : 0;
    }
    if (const auto known = KnownOptimum(job)) {
      ++row.known;
      row.known_met += std::abs(solved.value - *known) < 1e-6 ? 1 : 0;
    }
    std::fprintf(stderr, "%s %s: %.1f ms, %.2f over %.2f%s\n", job.family.c_str(), job.name.c_str(),
                 row.times.back(), solved.value, solved.bound, solved.proven ? " proven" : "");
  }
  std::printf("Per family, first plan and optimiser at a %g s limit\n\n", options.time_limit);
  std::printf("%-20s %5s %7s %7s %11s %11s %9s %8s %9s %9s\n", "family", "jobs", "proven",
              "by time", "median ms", "worst ms", "gap %", "invalid", "known opt", "LP short");
  for (const auto& [family, row] : rows) {
    const std::string known =
        row.known > 0 ? std::to_string(row.known_met) + "/" + std::to_string(row.known) : "-";
    const std::string linear =
        row.linear > 0 ? std::to_string(row.short_of) + "/" + std::to_string(row.linear) : "-";
    std::printf("%-20s %5zu %7d %7d %11.1f %11.1f %9.3f %8d %9s %9s\n", family.c_str(),
                row.times.size(), row.proven, row.by_time, Median(row.times), Worst(row.times),
                row.worst_gap, row.invalid, known.c_str(), linear.c_str());
  }
  std::printf("\n");
}

// The workshop jobs of the growth table for one size: each material in turn, `seeds` times, four
// stock rows; the job's name is its material.
std::vector<Job> GrowthJobs(int part_rows, int seeds) {
  JobFamilies families(19 + static_cast<unsigned>(part_rows));
  std::vector<Job> jobs;
  for (int n = 0; n < seeds; ++n) {
    for (const Material material : {Material::Aluminium, Material::Steel, Material::Timber}) {
      jobs.push_back(families.Workshop(material, part_rows, 4));
    }
  }
  return jobs;
}

// Workshop jobs of each material with this many part rows and four stock rows.
void PrintGrowth(const Options& options) {
  std::printf(
      "Workshop jobs (aluminium, steel, timber; 4 stock rows, offcuts on hand), %g s limit\n\n",
      options.time_limit);
  std::printf("%9s %5s %7s %7s %15s %15s %15s %15s\n", "part rows", "jobs", "proven", "by time",
              "first med ms", "first worst ms", "optim med ms", "optim worst ms");
  for (const int part_rows : options.rows) {
    std::vector<double> first, optimise;
    int proven = 0, by_time = 0;
    for (const Job& job : GrowthJobs(part_rows, options.seeds)) {
      const Solved solved = Solve(job, options.time_limit);
      first.push_back(solved.first_ms);
      optimise.push_back(solved.optimise_ms);
      proven += solved.proven ? 1 : 0;
      by_time += solved.by_time ? 1 : 0;
      std::fprintf(stderr, "workshop %d rows (%s %c): %.1f + %.1f ms, %.2f over %.2f%s\n",
                   part_rows, job.name.c_str(), solved.method, solved.first_ms, solved.optimise_ms,
                   solved.value, solved.bound, solved.proven ? " proven" : "");
    }
    std::printf("%9d %5zu %7d %7d %15.2f %15.2f %15.1f %15.1f\n", part_rows, first.size(), proven,
                by_time, Median(first), Worst(first), Median(optimise), Worst(optimise));
    std::fflush(stdout);
  }
  std::printf("\n");
}

// How long the search of each growth job takes to return after a stop requested from another
// thread, the stop coming at several moments of the search under the time limit.
void PrintStops(const Options& options) {
  std::printf("Stop from another thread, growth jobs, %g s limit\n\n", options.time_limit);
  std::printf("%9s %-10s %10s %12s\n", "part rows", "material", "stop at s", "returns ms");
  for (const int part_rows : options.rows) {
    for (const Job& job : GrowthJobs(part_rows, options.seeds)) {
      const JobPlan first = FirstPlan(job);
      for (const double at : {0.05, 0.2, 0.5, 1.0, 2.0}) {
        if (at >= options.time_limit) break;
        std::stop_source stop;
        SearchBudget budget = JobBudget(
            std::chrono::milliseconds(static_cast<std::int64_t>(options.time_limit * 1000)));
        budget.stop = stop.get_token();
        std::chrono::steady_clock::time_point asked, ended;
        std::thread search([&] {
          ImproveFirstPlan(job, first, budget);
          ended = std::chrono::steady_clock::now();
        });
        std::this_thread::sleep_for(std::chrono::duration<double>(at));
        asked = std::chrono::steady_clock::now();
        stop.request_stop();
        search.join();
        // A search that ended before the stop came says so with a figure below 0.
        std::printf("%9d %-10s %10.2f %12.1f\n", part_rows, job.name.c_str(), at,
                    MillisecondsSince(asked) - MillisecondsSince(ended));
        std::fflush(stdout);
      }
    }
  }
  std::printf("\n");
}

// Every job of both tables as a job file, to run one again with tresvane-batch: the families'
// named after family and size, the growth table's after its rows and material, a number added
// for each seed after the first.
int WriteJobs(const Options& options) {
  std::error_code error;
  std::filesystem::create_directories(options.write_jobs, error);
  int failed = 0;
  std::map<std::string, int> written_before;  // a family's jobs of one size differ by seed
  const auto write = [&](std::string name, const Job& job) {
    std::replace_if(
        name.begin(), name.end(), [](char c) { return c == ' ' || c == '/'; }, '-');
    if (const int before = written_before[name]++; before > 0) {
      name += "-" + std::to_string(before + 1);
    }
    const std::filesystem::path file = std::filesystem::path(options.write_jobs) / (name + ".json");
    const FileOutcome written = WriteJobFile(file, job);
    if (!written) {
      std::fprintf(stderr, "Cannot write %s: %s\n", file.c_str(), written.reason.c_str());
      ++failed;
    }
  };
  for (const FamilyJob& job : FamilySet(options.seeds)) write(job.family + "-" + job.name, job.job);
  for (const int part_rows : options.rows) {
    for (const Job& job : GrowthJobs(part_rows, options.seeds)) {
      write("workshop-" + std::to_string(part_rows) + "-" + job.name, job);
    }
  }
  return failed == 0 ? 0 : 1;
}

std::optional<Options> Parse(int argc, char** argv) {
  Options options;
  for (int k = 1; k < argc; ++k) {
    const std::string option = argv[k];
    if (k + 1 >= argc) return std::nullopt;
    const std::string value = argv[++k];
    if (option == "--seeds") {
      options.seeds = std::atoi(value.c_str());
    } else if (option == "--time-limit") {
      options.time_limit = std::atof(value.c_str());
    } else if (option == "--rows") {
      options.rows.clear();
      std::istringstream list(value);
      for (std::string item; std::getline(list, item, ',');) {
        options.rows.push_back(std::atoi(item.c_str()));
      }
    } else if (option == "--write-jobs") {
      options.write_jobs = value;
    } else if (option == "--only" &&
               (value == "families" || value == "growth" || value == "stop")) {
      options.families = value == "families";
      options.growth = value == "growth";
      options.stop = value == "stop";
    } else {
      return std::nullopt;
    }
  }
  const bool sizes =
      std::all_of(options.rows.begin(), options.rows.end(), [](int rows) { return rows > 0; });
  if (options.seeds < 1 || options.time_limit <= 0 || !sizes) return std::nullopt;
  return options;
}

}  // namespace
}  // namespace tresvane::bench

int main(int argc, char** argv) {
  const auto options = tresvane::bench::Parse(argc, argv);
  if (!options) {
    std::fprintf(stderr,
                 "usage: job_figures [--seeds N] [--rows 10,50,100,500,1000] [--time-limit S] "
                 "[--only families|growth|stop] [--write-jobs DIR]\n");
    return 2;
  }
  if (!options->write_jobs.empty()) return tresvane::bench::WriteJobs(*options);
  if (options->families) tresvane::bench::PrintFamilies(*options);
  if (options->growth) tresvane::bench::PrintGrowth(*options);
  if (options->stop) tresvane::bench::PrintStops(*options);
  return 0;
}

// Six materials of about 150 pieces each, solved side by side as the batch solves an order,
// against each material alone: prints each material's time alone, the slowest, the order's time
// side by side and its ratio to the slowest, round by round, and whether every plan came out the
// same both ways. Wall-clock figures; the machine's other load shows in them.
//   order_side_by_side [--rounds N] [--time-limit S] [--seed N]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "JobFamilies.h"
#include "app/BatchJobSolve.h"
#include "model/Order.h"

namespace tresvane {
namespace {

constexpr int Materials = 6;
constexpr int PiecesEach = 150;
constexpr int PartRows = 25;

struct Options {
  int rounds = 3;
  double time_limit = 2;
  unsigned seed = 27;
};

Options ReadOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string name = argv[i];
    if (name == "--rounds") options.rounds = std::atoi(argv[i + 1]);
    if (name == "--time-limit") options.time_limit = std::atof(argv[i + 1]);
    if (name == "--seed") options.seed = static_cast<unsigned>(std::atoi(argv[i + 1]));
  }
  return options;
}

// The workshop jobs of JobFamilies.h, their quantities spread to PiecesEach pieces in all.
Order SixMaterials(unsigned seed) {
  bench::JobFamilies families(seed);
  std::mt19937 random(seed);
  Order order;
  order.name = "Six materials";
  order.version = MaterialsJobVersion;
  for (int m = 0; m < Materials; ++m) {
    const Job job = families.Workshop(static_cast<bench::Material>(m % 3), PartRows, 3);
    Material material{job.name + " " + std::to_string(m + 1), {}, job.stock, job.parts};
    material.own = {job.method, job.saw_cut, job.trim, job.min_offcut};
    int left = PiecesEach;
    for (std::size_t i = 0; i < material.parts.size(); ++i) {
      const int rows_left = static_cast<int>(material.parts.size() - i);
      const int most = std::max(1, 2 * left / rows_left - 1);
      const int pieces = i + 1 == material.parts.size()
                             ? std::max(1, left)
                             : std::uniform_int_distribution<int>(1, most)(random);
      material.parts[i].quantity = pieces;
      left -= pieces;
    }
    order.materials.push_back(std::move(material));
  }
  return order;
}

double Seconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

int Run(const Options& options) {
  const Order order = SixMaterials(options.seed);
  const auto limit = std::chrono::milliseconds(static_cast<long long>(options.time_limit * 1000));
  std::printf("%d materials of %d pieces, %d part rows each; time limit %g s; %u cores\n",
              Materials, PiecesEach, PartRows, options.time_limit,
              std::thread::hardware_concurrency());
  bool same = true;
  std::vector<double> ratios;
  for (int round = 1; round <= options.rounds; ++round) {
    std::vector<JobPlan> alone;
    std::printf("round %d: alone", round);
    double slowest = 0;
    for (std::size_t m = 0; m < order.materials.size(); ++m) {
      const auto start = std::chrono::steady_clock::now();
      alone.push_back(SearchJobForBatch(JobOfMaterial(order, m), {limit, start, {}}));
      const double took = Seconds(std::chrono::steady_clock::now() - start);
      slowest = std::max(slowest, took);
      std::printf(" %.3f", took);
    }
    const auto start = std::chrono::steady_clock::now();
    const BatchOrderSolve together = SolveOrderForBatch(order, {limit, start, {}});
    const double took = Seconds(std::chrono::steady_clock::now() - start);
    same = same && together.plan && together.plan->materials == alone;
    ratios.push_back(took / slowest);
    std::printf("; slowest %.3f s; side by side %.3f s; ratio %.2f\n", slowest, took,
                took / slowest);
  }
  std::sort(ratios.begin(), ratios.end());
  std::printf("median ratio %.2f; the same plans side by side as alone: %s\n",
              ratios[ratios.size() / 2], same ? "yes" : "NO");
  return same ? 0 : 1;
}

}  // namespace
}  // namespace tresvane

int main(int argc, char** argv) { return tresvane::Run(tresvane::ReadOptions(argc, argv)); }

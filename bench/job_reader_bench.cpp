// The job readers and the job checks on jobs of 10^3 to 10^6 stock rows: each grows with the text
// (the complexity fit printed at the end says so), and a sheet with a quote that never closes is
// read in one pass too.

#include <benchmark/benchmark.h>

#include <string>

#include "files/JobFile.h"
#include "files/JobSpreadsheet.h"
#include "model/JobChecks.h"

namespace {

using namespace tresvane;

Job RowsJob(std::int64_t rows) {
  Job job;
  job.name = "Rows";
  for (std::int64_t k = 0; k < rows; ++k) {
    job.stock.push_back({NearestLength(static_cast<double>(1000 + k % 5000)), Money(1.5),
                         std::nullopt, "Bar " + std::to_string(k)});
  }
  job.parts = {{500, 3, "Post"}};
  return job;
}

void BM_ReadJobFile(benchmark::State& state) {
  const std::string text = JobDocumentText(JobDocument(RowsJob(state.range(0))));
  for (auto _ : state) benchmark::DoNotOptimize(JobOfJson(text, "rows.json"));
  state.SetComplexityN(state.range(0));
  state.SetBytesProcessed(static_cast<std::int64_t>(text.size()) * state.iterations());
}
BENCHMARK(BM_ReadJobFile)
    ->RangeMultiplier(10)
    ->Range(1000, 1000000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

void BM_ReadJobSheet(benchmark::State& state) {
  const std::string text = JobSpreadsheetText(RowsJob(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(JobOfSpreadsheet(text, "rows.csv", "rows"));
  state.SetComplexityN(state.range(0));
  state.SetBytesProcessed(static_cast<std::int64_t>(text.size()) * state.iterations());
}
BENCHMARK(BM_ReadJobSheet)
    ->RangeMultiplier(10)
    ->Range(1000, 1000000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

// The quote opened on the first row runs to the end of the text.
void BM_ReadJobSheetWithAnOpenQuote(benchmark::State& state) {
  std::string text = "kind,name,length,quantity,price\r\npart,\"Post,500,3,\r\n";
  while (text.size() < static_cast<std::size_t>(state.range(0))) text += "part,x,1,1,\r\n";
  for (auto _ : state) benchmark::DoNotOptimize(JobOfSpreadsheet(text, "open.csv", "open"));
  state.SetComplexityN(state.range(0));
  state.SetBytesProcessed(static_cast<std::int64_t>(text.size()) * state.iterations());
}
BENCHMARK(BM_ReadJobSheetWithAnOpenQuote)
    ->RangeMultiplier(10)
    ->Range(40000, 40000000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

void BM_JobProblems(benchmark::State& state) {
  const Job job = RowsJob(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(JobProblems(job));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_JobProblems)
    ->RangeMultiplier(10)
    ->Range(1000, 1000000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace

BENCHMARK_MAIN();

// The command-line solver's search of an order of materials: each material searched on its own,
// side by side, as its job alone would be; the same order and limit give the same plans.

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "BatchRun.h"
#include "FakePorts.h"
#include "app/Batch.h"
#include "app/BatchJobSolve.h"
#include "files/JobFile.h"
#include "files/JobResultFile.h"
#include "files/JobSpreadsheet.h"
#include "model/JobChecks.h"
#include "model/OrderChecks.h"
#include "optimum/FirstPlan.h"
#include "optimum/JobOptimise.h"
#include "report/ShoppingList.h"

namespace tresvane {
namespace {

Length Hundredths(std::mt19937& random, int low, int high) {
  return Length::FromHundredths(std::uniform_int_distribution<int>(low, high)(random));
}

int Uniform(std::mt19937& random, int low, int high) {
  return std::uniform_int_distribution<int>(low, high)(random);
}

// A material as a workshop stocks it: bars to buy and offcuts on hand, a few part rows, and now
// and then a saw blade, trims and a minimum remnant of its own.
Material SeededMaterial(std::mt19937& random, int index) {
  Material m;
  m.name = "Material " + std::to_string(index);
  const int stock_rows = Uniform(random, 1, 3);
  for (int k = 0; k < stock_rows; ++k) {
    StockRow row{Hundredths(random, 200000, 700000),
                 Money::FromHundredths(Uniform(random, 500, 6000)), std::nullopt, ""};
    if (Uniform(random, 0, 2) == 0) row.on_hand = Uniform(random, 1, 3);
    m.stock.push_back(row);
  }
  const int part_rows = Uniform(random, 2, 7);
  for (int i = 0; i < part_rows; ++i) {
    m.parts.push_back({Hundredths(random, 20000, 190000), Uniform(random, 1, 40), ""});
  }
  if (Uniform(random, 0, 1) == 1) m.own.saw_cut = Hundredths(random, 100, 500);
  if (Uniform(random, 0, 1) == 1) m.own.trim = Trim{Hundredths(random, 0, 2000), Length(10)};
  if (Uniform(random, 0, 1) == 1) m.own.min_offcut = Hundredths(random, 10000, 80000);
  return m;
}

Order SeededOrder(unsigned seed, int materials) {
  std::mt19937 random(seed);
  Order order;
  order.name = "Order " + std::to_string(seed);
  order.saw_cut = Length(3.2);
  order.trim = {Length(10), Length(10)};
  order.min_offcut = Length(500);
  order.version = MaterialsJobVersion;
  for (int m = 1; m <= materials; ++m) order.materials.push_back(SeededMaterial(random, m));
  return order;
}

// The clock only a safety stop, far off, so that a slow build ends where the work limits do.
BatchTime FarTime() { return {std::chrono::seconds(3600), std::chrono::steady_clock::now(), {}}; }

// Each material's plan is the one its job alone gets, a valid plan of that job, and as good as
// the job's own best: where either search proves its plan, the other cannot beat it.
TEST(BatchOrderTest, EachMaterialsPlanIsItsJobsOwn) {
  for (unsigned seed = 1; seed <= 6; ++seed) {
    const Order order = SeededOrder(seed, 2 + static_cast<int>(seed % 3));
    SCOPED_TRACE(order.name);
    ASSERT_EQ(OrderProblems(order), std::vector<std::string>{});
    const BatchOrderSolve solved = SolveOrderForBatch(order, FarTime());
    ASSERT_TRUE(solved.plan) << solved.failure;
    ASSERT_EQ(solved.plan->materials.size(), order.materials.size());
    for (std::size_t m = 0; m < order.materials.size(); ++m) {
      SCOPED_TRACE(order.materials[m].name);
      const Job job = JobOfMaterial(order, m);
      const JobPlan& plan = solved.plan->materials[m];
      EXPECT_EQ(plan, SearchJobForBatch(job, FarTime()));
      EXPECT_EQ(CheckJobSteps(job, plan.steps, plan.status == JobStatus::StockShort), "");
      SearchBudget deep = JobBudget(std::chrono::seconds(60));
      const JobPlan best = OptimiseJob(job, FirstPlan(job), deep);
      if (best.status == JobStatus::Proven) {
        EXPECT_GE(JobPlanHundredths(job, plan), JobPlanHundredths(job, best));
      }
      if (plan.status == JobStatus::Proven) {
        EXPECT_LE(JobPlanHundredths(job, plan), JobPlanHundredths(job, best));
      }
    }
  }
}

// Six materials on as many threads as the machine has: the same plans run after run.
TEST(BatchOrderTest, TheSameOrderGivesTheSamePlans) {
  const Order order = SeededOrder(20270104, 6);
  const BatchOrderSolve first = SolveOrderForBatch(order, FarTime());
  ASSERT_TRUE(first.plan) << first.failure;
  for (int run = 0; run < 3; ++run) {
    const BatchOrderSolve again = SolveOrderForBatch(order, FarTime());
    ASSERT_TRUE(again.plan) << again.failure;
    EXPECT_EQ(*again.plan, *first.plan);
  }
}

// A search that fails fails the order, naming the material; the others still end first. Each
// search knows how many materials' outputs follow it.
TEST(BatchOrderTest, AFailedSearchOfAnyMaterialFailsTheOrder) {
  const Order order = SeededOrder(7, 3);
  std::vector<std::size_t> materials(order.materials.size());
  const auto search = [&](const Job& job, const BatchTime& time) {
    const std::size_t m = *FindMaterial(order, job.name);
    materials[m] = time.materials;
    if (m == 1) throw std::runtime_error("the rack is locked");
    return FirstPlan(job);
  };
  const BatchOrderSolve solved = SolveOrderForBatch(order, FarTime(), search);
  EXPECT_FALSE(solved.plan);
  EXPECT_EQ(solved.failure, "Material 2: the rack is locked");
  EXPECT_EQ(materials, (std::vector<std::size_t>{3, 3, 3}));

  // A plain job's failure is told as it always was.
  const Order plain = OrderOfJob(JobOfMaterial(order, 1));
  const BatchOrderSolve alone =
      SolveOrderForBatch(plain, FarTime(), [](const Job&, const BatchTime&) -> JobPlan {
        throw std::runtime_error("the rack is locked");
      });
  EXPECT_FALSE(alone.plan);
  EXPECT_EQ(alone.failure, "the rack is locked");
}

using testing::ReadFile;
using testing::TempWorkDir;
using testing::WriteFile;

using testing::Batch;
using testing::BatchRun;

// The plan of each material as the run wrote it into its JSON.
OrderPlan PlanOfRun(const std::string& json) {
  const std::string text = ReadFile(json);
  const OrderOutcome read = OrderOfJson(text, json);
  EXPECT_TRUE(read) << read.message;
  const OrderPlanOutcome result = OrderPlanOfResult(text, read.order, json);
  EXPECT_TRUE(result) << result.message;
  return result.plan.value_or(OrderPlan{});
}

// An order file of materials as a user runs it: a section per material, each the plan of its
// job alone, then the totals; the JSON, the cut list and the shopping list cover every material.
TEST(BatchOrderTest, SolvesAnOrderFileMaterialByMaterial) {
  TempWorkDir dir;
  const Order order = SeededOrder(11, 3);
  ASSERT_TRUE(WriteOrderFile("order.json", order));
  const BatchRun run = Batch({"order.json", "--time-limit", "3600", "--json", "out.json",
                              "--cut-list", "cut.csv", "--shopping-list", "buy.csv"});
  ASSERT_EQ(run.status, BatchReportWritten) << run.err;
  EXPECT_EQ(run.err, "");
  const OrderPlan plan = PlanOfRun("out.json");
  ASSERT_EQ(plan.materials.size(), 3u);
  std::size_t at = 0;
  for (std::size_t m = 0; m < 3; ++m) {
    SCOPED_TRACE(m);
    const JobPlan alone = SearchJobForBatch(JobOfMaterial(order, m), FarTime());
    EXPECT_EQ(plan.materials[m].steps, alone.steps);
    EXPECT_EQ(plan.materials[m].status, alone.status);
    const std::string heading = "\nMaterial " + std::to_string(m + 1) + " of 3: Material " +
                                std::to_string(m + 1) + "\nMethod A, ";
    at = run.out.find(heading, at);
    EXPECT_NE(at, std::string::npos) << run.out;
  }
  EXPECT_TRUE(run.out.starts_with("Job: Order 11\nMaterial 1 of 3: ")) << run.out;
  EXPECT_NE(run.out.find("\nTotals of the 3 materials:\nStatus: proven best\nBars to use: ", at),
            std::string::npos)
      << run.out;
  const std::string cut = ReadFile("cut.csv");
  EXPECT_TRUE(cut.starts_with("material,group,")) << cut;
  for (const char* name : {"\nMaterial 1,G1,", "\nMaterial 2,G1,", "\nMaterial 3,G1,"}) {
    EXPECT_NE(cut.find(name), std::string::npos) << name;
  }
  const std::string buy = ReadFile("buy.csv");
  EXPECT_TRUE(buy.starts_with("material,stock,")) << buy;
  EXPECT_TRUE(buy.ends_with(MoneyText(ShoppingListOf(order, plan).total) + "\r\n")) << buy;
}

// The sheet of an order holds its rows and no settings: the same rows as a job file without
// settings print the same figures and write the same cut list and shopping list.
TEST(BatchOrderTest, TheSheetOfAnOrderGivesTheSamePlans) {
  TempWorkDir dir;
  Order order = SeededOrder(12, 3);
  order.name = "order";
  order.saw_cut = Length(0);
  order.trim = {};
  order.min_offcut = Length(0);
  for (Material& m : order.materials) m.own = {};
  ASSERT_TRUE(WriteOrderFile("order.json", order));
  ASSERT_TRUE(WriteOrderSpreadsheet("order.csv", order));
  const BatchRun json = Batch({"order.json", "--time-limit", "3600", "--cut-list", "json-cut.csv",
                               "--shopping-list", "json-buy.csv"});
  const BatchRun sheet = Batch({"order.csv", "--time-limit", "3600", "--cut-list", "csv-cut.csv",
                                "--shopping-list", "csv-buy.csv"});
  EXPECT_EQ(json.status, sheet.status);
  EXPECT_EQ(sheet.err, "");
  EXPECT_EQ(sheet.out, json.out);
  EXPECT_NE(sheet.out.find("Material 3 of 3: Material 3\n"), std::string::npos) << sheet.out;
  EXPECT_EQ(ReadFile("csv-cut.csv"), ReadFile("json-cut.csv"));
  EXPECT_EQ(ReadFile("csv-buy.csv"), ReadFile("json-buy.csv"));
}

// One material in a file of materials is planned as the plain job of its rows and settings.
TEST(BatchOrderTest, OneMaterialOfVersionTwoGivesThePlanOfVersionOne) {
  TempWorkDir dir;
  Order order = SeededOrder(13, 1);
  order.materials[0].own = {};
  const Job job = JobOfMaterial(order, 0);
  ASSERT_TRUE(WriteJobFile("plain.json", job));
  ASSERT_TRUE(WriteOrderFile("order.json", order));
  ASSERT_NE(ReadFile("order.json").find("\"version\": 2"), std::string::npos);
  const BatchRun plain = Batch({"plain.json", "--time-limit", "3600", "--json", "plain-out.json"});
  const BatchRun one = Batch({"order.json", "--time-limit", "3600", "--json", "order-out.json"});
  EXPECT_EQ(one.status, plain.status);
  EXPECT_EQ(PlanOfRun("order-out.json"), PlanOfRun("plain-out.json"));
  // Its section holds the plain job's figures, under the material's heading.
  EXPECT_NE(
      one.out.find("Material 1 of 1: Material 1\n" + plain.out.substr(plain.out.find('\n') + 1)),
      std::string::npos)
      << one.out;
}

// --method and --saw-cut hold for every material, over the materials' own; the JSON holds the
// order as it was solved.
TEST(BatchOrderTest, TheCommandLinesSettingsTakeThePlaceOfEveryMaterialsOwn) {
  TempWorkDir dir;
  Order order = SeededOrder(14, 2);
  order.materials[0].own.method = Method::B;
  order.materials[0].own.saw_cut = Length(4.2);
  order.materials[1].own.saw_cut = Length(0.5);
  ASSERT_TRUE(WriteOrderFile("order.json", order));
  const BatchRun run =
      Batch({"order.json", "--method", "A", "--saw-cut", "1", "--json", "out.json"});
  ASSERT_NE(run.status, BatchFailed) << run.err;
  std::size_t sections = 0;
  for (std::size_t at = run.out.find(" of 2: "); at != std::string::npos;
       at = run.out.find(" of 2: ", at + 1)) {
    const std::size_t line = run.out.find('\n', at) + 1;
    EXPECT_EQ(run.out.substr(line, 16), "Method A, saw cu") << run.out;
    EXPECT_EQ(run.out.substr(line + 16, 7), "t 1, tr") << run.out;
    ++sections;
  }
  EXPECT_EQ(sections, 2u);
  const OrderOutcome solved = ReadOrderFile("out.json");
  ASSERT_TRUE(solved) << solved.message;
  for (std::size_t m = 0; m < 2; ++m) {
    EXPECT_EQ(MethodOf(solved.order, m), Method::A);
    EXPECT_EQ(JobOfMaterial(solved.order, m).saw_cut, Length(1));
  }
}

// One material short of stock makes the order so, and its exit 1, with every output written;
// the order's problems are told each naming its material, and nothing solved.
TEST(BatchOrderTest, ExitStatusesOfAnOrder) {
  TempWorkDir dir;
  const std::string bar = R"({"length": 6000, "price": 30, "name": "Bar"})";
  const std::string rail = R"({"length": 1500, "quantity": 8, "name": "Rail"})";
  const auto order = [](const std::string& materials) {
    return R"({"format": "tresvane-job", "version": 2, "name": "Order 114", "method": "A",
      "materials": [)" +
           materials + "]}";
  };
  const auto material = [](const std::string& name, const std::string& stock,
                           const std::string& parts) {
    return R"({"name": ")" + name + R"(", "stock": [)" + stock + R"(], "parts": [)" + parts + "]}";
  };
  const std::string frame = material("Frame", bar, rail);
  const struct {
    const char* name;
    std::string text;
    int status;
    std::string err;
    const char* result_status;  // of the JSON written, or none
  } cases[] = {
      {"every material cut", order(frame + "," + material("Steel", bar, rail)), BatchReportWritten,
       "", "proven"},
      {"one material short of stock",
       order(frame + "," +
             material("Steel", R"({"length": 2000, "price": 0, "on_hand": 1})", rail)),
       BatchStockShort, "", "stock short"},
      {"problems of two materials",
       order(material("Frame", R"({"length": 6000})", rail) + "," +
             material("Steel", bar, R"({"length": 7000, "quantity": 1})")),
       BatchEntriesRejected,
       "tresvane-batch: order.json: Frame: stock row 1: Method A needs a price\n"
       "tresvane-batch: order.json: Steel: part row 1: 7000 is longer than every usable bar "
       "(longest 6000 after trims)\n",
       nullptr},
      {"a misspelt key of a material",
       order(frame +
             R"(, {"name": "Steel", "stock": [], "parts": [{"length": 10, "quantiy": 2}]})"),
       BatchUsageOrUnreadable,
       "tresvane-batch: order.json: materials[1].parts[0]: unknown key 'quantiy'\n", nullptr},
      {"two materials of one name", order(frame + "," + frame), BatchUsageOrUnreadable,
       "tresvane-batch: order.json: materials[1]: another material is named 'Frame'\n", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove("out.json");
    WriteFile("order.json", c.text);
    const BatchRun run = Batch({"order.json", "--time-limit", "3600", "--json", "out.json"});
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(std::filesystem::exists("out.json"), c.result_status != nullptr);
    if (c.result_status == nullptr) continue;
    const auto document = nlohmann::ordered_json::parse(ReadFile("out.json"));
    EXPECT_EQ(document["result"]["status"], c.result_status);
  }
}

}  // namespace
}  // namespace tresvane

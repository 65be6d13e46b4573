// The spreadsheets of an order: every material's cut list in one file, and what to buy.

#include <gtest/gtest.h>

#include <string>

#include "OrderFixture.h"
#include "report/CutList.h"
#include "report/CutListCsv.h"
#include "report/ShoppingList.h"
#include "report/ShoppingListCsv.h"

namespace tresvane {
namespace {

using testing::SmallJob;
using testing::SmallSteps;
using testing::TwoMaterialOrder;
using testing::TwoMaterialPlan;

// A material's name that a spreadsheet would split at its comma and run as a formula.
Order OrderWithAwkwardName() {
  Order order = TwoMaterialOrder();
  order.materials[1].name = "-Steel, 30x20";
  return order;
}

// Each material's groups are numbered from G1, as its own cut list and labels number them.
TEST(OrderCsvTest, TheCutListOfEveryMaterialLeadsWithItsMaterial) {
  const Order order = OrderWithAwkwardName();
  EXPECT_EQ(OrderCutListCsv(order, TwoMaterialPlan(order)),
            "material,group,stock name,stock length,bars,piece,part name,length,start,end\r\n"
            "Frame 70 white,G1,Bar,1000,1,1,Rail,300,5,305\r\n"
            "Frame 70 white,G1,Bar,1000,1,2,Rail,300,307,607\r\n"
            "Frame 70 white,G1,Bar,1000,1,3,Rail,300,609,909\r\n"
            "Frame 70 white,G1,Bar,1000,1,scrap,,84,911,995\r\n"
            "Frame 70 white,G2,Offcut,600,1,1,Rail,300,5,305\r\n"
            "Frame 70 white,G2,Offcut,600,1,2,Peg,100,307,407\r\n"
            "Frame 70 white,G2,Offcut,600,1,remnant,,186,409,595\r\n"
            "Frame 70 white,G3,Bar,1000,2,1,250,250,5,255\r\n"
            "Frame 70 white,G3,Bar,1000,2,remnant,,738,257,995\r\n"
            "\"'-Steel, 30x20\",G1,3000,3000,2,1,Post,1400,0,1400\r\n"
            "\"'-Steel, 30x20\",G1,3000,3000,2,2,Post,1400,1403,2803\r\n"
            "\"'-Steel, 30x20\",G1,3000,3000,2,scrap,,194,2806,3000\r\n"
            "\"'-Steel, 30x20\",G2,6 m steel,6000,1,1,Post,1400,0,1400\r\n"
            "\"'-Steel, 30x20\",G2,6 m steel,6000,1,scrap,,4597,1403,6000\r\n");

  const Job job = SmallJob();
  const JobPlan plan = PlanOfSteps(job, SmallSteps());
  EXPECT_EQ(OrderCutListCsv(OrderOfJob(job), OrderPlan{{plan}}),
            CutListCsv(job, CutListOf(job, plan)));
}

// The bars on hand are used before any is bought; a row on hand with a price costs nothing to
// buy, and the total is what the bars to buy cost.
TEST(OrderCsvTest, TheShoppingListSaysWhatToBuyOfEachMaterial) {
  const Order order = OrderWithAwkwardName();
  EXPECT_EQ(ShoppingListCsv(order, ShoppingListOf(order, TwoMaterialPlan(order))),
            "material,stock,length,bars used,from bars on hand,bars to buy,price,cost\r\n"
            "Frame 70 white,Bar,1000,3,0,3,10.00,30.00\r\n"
            "Frame 70 white,Offcut,600,1,1,0,0.00,0.00\r\n"
            "\"'-Steel, 30x20\",3000,3000,2,2,0,12.50,0.00\r\n"
            "\"'-Steel, 30x20\",6 m steel,6000,1,0,1,20.00,20.00\r\n"
            "total,,,7,3,4,,50.00\r\n");
}

// A plain job's list has no material column; a row without a price has no price or cost, and
// a list without any price no total to spend. A row the plan cuts no bar of is left out.
TEST(OrderCsvTest, APlainJobsShoppingList) {
  Job job = SmallJob();
  job.stock.push_back({2000, Money(15.0), std::nullopt, "Unused"});
  const JobPlan plan = PlanOfSteps(job, SmallSteps());
  const struct {
    const char* name;
    bool priced;
    std::string csv;
  } cases[] = {
      {"priced", true,
       "stock,length,bars used,from bars on hand,bars to buy,price,cost\r\n"
       "Bar,1000,3,0,3,10.00,30.00\r\n"
       "Offcut,600,1,1,0,0.00,0.00\r\n"
       "total,,4,1,3,,30.00\r\n"},
      {"without prices", false,
       "stock,length,bars used,from bars on hand,bars to buy,price,cost\r\n"
       "Bar,1000,3,0,3,,\r\n"
       "Offcut,600,1,1,0,,\r\n"
       "total,,4,1,3,,\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Job priced = job;
    if (!c.priced) {
      for (StockRow& row : priced.stock) row.price.reset();
    }
    const Order order = OrderOfJob(priced);
    EXPECT_EQ(ShoppingListCsv(order, ShoppingListOf(order, OrderPlan{{plan}})), c.csv);
  }
}

}  // namespace
}  // namespace tresvane

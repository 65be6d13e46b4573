// The sheet of a job of materials: a material column spreads the rows over the materials in the
// order the sheet first names them, and a sheet without one is the plain job it always was.

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "FakePorts.h"
#include "files/JobSpreadsheet.h"
#include "model/OrderChecks.h"

namespace tresvane::testing {
namespace {

namespace fs = std::filesystem;

// An order as a sheet makes it: named after its file, no settings of its own.
Order SheetOrder(std::vector<Material> materials) {
  Order order;
  order.name = "order";
  order.version = MaterialsJobVersion;
  order.materials = std::move(materials);
  return order;
}

Order WindowOrder() {
  return SheetOrder(
      {{"Frame 70 white",
        {},
        {{6500, Money(41.2), std::nullopt, "6.5 m"}, {2400, Money(0), 3, "Rack"}},
        {{1240, 8, "Head W1"}}},
       {"Steel, 30x20", {}, {{6000, Money(12.5), std::nullopt, ""}}, {{1180, 8, ""}}}});
}

struct GoodOrderSheet {
  const char* name;
  std::string text;
  Order order;
};

TEST(OrderSpreadsheetTest, SpreadsTheRowsOverTheMaterialsInTheOrderFirstNamed) {
  const std::vector<GoodOrderSheet> cases = {
      {"the material column first, materials mixed",
       CrLf({"material,kind,name,length,quantity,price", "Frame 70 white,stock,6.5 m,6500,,41.2",
             "\"Steel, 30x20\",part,,1180,8,", "Frame 70 white,part,Head W1,1240,8,",
             "Frame 70 white,stock,Rack,2400,3,0", "\"Steel, 30x20\",stock,,6000,,12.5"}),
       WindowOrder()},
      {"the material column last, in capitals, by semicolons",
       CrLf({"KIND;NAME;LENGTH;QUANTITY;PRICE;MATERIAL", "stock;6.5 m;6500;;41,2;Frame 70 white",
             "part;Head W1;1240;8;;Frame 70 white", "stock;Rack;2400;3;0;Frame 70 white",
             "stock;;6000;;12,5;Steel, 30x20", "part;;1180;8;;Steel, 30x20"}),
       WindowOrder()},
      {"blanks around the material and a missing last field",
       CrLf({"kind,name,length,quantity,price,material", "stock,,6000,,5, Sash ",
             "part,,100,1,,Sash"}),
       SheetOrder({{"Sash", {}, {{6000, Money(5), std::nullopt, ""}}, {{100, 1, ""}}}})},
      {"only the header", "material,kind,name,length,quantity,price\n", SheetOrder({})},
  };
  for (const GoodOrderSheet& row : cases) {
    SCOPED_TRACE(row.name);
    const OrderOutcome read = OrderOfSpreadsheet(row.text, "order.csv", "order");
    ASSERT_TRUE(read) << read.message;
    EXPECT_EQ(read.order, row.order);
    EXPECT_EQ(read.unread, std::vector<UnreadAmounts>(row.order.materials.size()));
  }
}

// Without the column the sheet is the plain job it always was, of version 1.
TEST(OrderSpreadsheetTest, ASheetWithoutTheMaterialColumnIsAPlainJob) {
  const std::string text =
      CrLf({"kind,name,length,quantity,price", "stock,6 m,6000,,30.89", "part,Mullion,1089,14,"});
  const OrderOutcome read = OrderOfSpreadsheet(text, "order.csv", "order");
  ASSERT_TRUE(read) << read.message;
  const JobOutcome job = JobOfSpreadsheet(text, "order.csv", "order");
  ASSERT_TRUE(job) << job.message;
  EXPECT_EQ(read.order, OrderOfJob(job.job));
  EXPECT_EQ(read.order.version, PlainJobVersion);
  EXPECT_EQ(OrderSpreadsheetText(read.order), text);
}

struct BadOrderSheet {
  const char* name;
  std::string text;
  std::string message;
};

TEST(OrderSpreadsheetTest, RefusesARowWithoutItsMaterialNamingTheLine) {
  const std::vector<BadOrderSheet> cases = {
      {"an empty material",
       CrLf({"material,kind,name,length,quantity,price", "Frame,stock,,6000,,5", ",part,,100,1,"}),
       "order.csv: line 3: the material is empty; a sheet with a material column names the "
       "material of every row"},
      {"a material that is not UTF-8",
       CrLf({"material,kind,name,length,quantity,price", "Frame \xFF,stock,,6000,,5"}),
       "order.csv: line 2: the material is not UTF-8 text"},
      {"a row too long for the six columns",
       CrLf({"material,kind,name,length,quantity,price", "Frame,stock,,6000,,5,7"}),
       "order.csv: line 2: 7 fields where the header has 6 (a decimal comma? numbers take a "
       "point)"},
      {"a row short of two fields",
       CrLf({"material,kind,name,length,quantity,price", "stock,,6000,5"}),
       "order.csv: line 2: 4 fields where the header has 6"},
      {"the material column named twice",
       CrLf({"material,kind,name,length,quantity,price,Material"}),
       "order.csv: line 1: the first row must name the columns kind, name, length, quantity and "
       "price, in any order, separated by commas or semicolons ('material' is named twice)"},
      {"a bad row of a material",
       CrLf({"material,kind,name,length,quantity,price", "Frame,stock,,6000,,5",
             "Sash,part,,100,1,3"}),
       "order.csv: line 3: a part row has no price"},
  };
  for (const BadOrderSheet& row : cases) {
    SCOPED_TRACE(row.name);
    const OrderOutcome read = OrderOfSpreadsheet(row.text, "order.csv", "order");
    EXPECT_FALSE(read);
    EXPECT_EQ(read.message, row.message);
    EXPECT_TRUE(read.order.materials.empty());
  }
}

// Unread numbers are kept by each material's own rows.
TEST(OrderSpreadsheetTest, KeepsEachMaterialsNumbersThatAreNoAmountByItsRows) {
  const OrderOutcome read =
      OrderOfSpreadsheet(CrLf({"material,kind,name,length,quantity,price", "Frame,stock,,6000,,5",
                               "Sash,stock,,6000,,0.005", "Frame,part,,1089.005,1,"}),
                         "order.csv", "order");
  ASSERT_TRUE(read) << read.message;
  const std::vector<UnreadAmounts> expected = {{{AmountPlace::PartLength, 0, 1089.005}},
                                               {{AmountPlace::StockPrice, 0, 0.005}}};
  EXPECT_EQ(read.unread, expected);
}

TEST(OrderSpreadsheetTest, AWrittenSheetOfMaterialsReadsBackEqual) {
  TempWorkDir dir;
  ASSERT_TRUE(WriteOrderSpreadsheet("order.csv", WindowOrder()));
  const std::string text =
      CrLf({"material,kind,name,length,quantity,price", "Frame 70 white,stock,6.5 m,6500,,41.20",
            "Frame 70 white,stock,Rack,2400,3,0.00", "Frame 70 white,part,Head W1,1240,8,",
            "\"Steel, 30x20\",stock,,6000,,12.50", "\"Steel, 30x20\",part,,1180,8,"});
  EXPECT_EQ(ReadFile("order.csv"), text);
  EXPECT_EQ(OrderSpreadsheetText(WindowOrder()), text);
  const OrderOutcome read = ReadOrderSpreadsheet("order.csv");
  ASSERT_TRUE(read) << read.message;
  EXPECT_EQ(read.order, WindowOrder());
}

// A material's own settings are not in a sheet (the job's are not either); a material without a
// name or without rows would not read back, so such a sheet is not written.
TEST(OrderSpreadsheetTest, AnOrderTheSheetCannotHoldLeavesTheFileAlone) {
  Order unnamed = WindowOrder();
  unnamed.materials[1].name = "";
  Order empty = WindowOrder();
  empty.materials[0].stock.clear();
  empty.materials[0].parts.clear();
  Order bad_row = WindowOrder();
  bad_row.materials[0].stock[0].name = "\xFF";
  const std::pair<Order, std::string> cases[] = {
      {unnamed, "material 2: a sheet names the material of every row"},
      {empty, "Frame 70 white: a material without rows has no place in a sheet"},
      {bad_row, "Frame 70 white: stock row 1: the name is not UTF-8 text"},
  };
  TempWorkDir dir;
  WriteFile("order.csv", "old");
  for (const auto& [order, reason] : cases) {
    SCOPED_TRACE(reason);
    const FileOutcome written = WriteOrderSpreadsheet("order.csv", order);
    EXPECT_FALSE(written);
    EXPECT_EQ(written.reason, reason);
    EXPECT_EQ(ReadFile("order.csv"), "old");
  }
}

TEST(OrderSpreadsheetTest, AHeaderOfMaterialsIsAJobSheet) {
  EXPECT_TRUE(IsJobSpreadsheetText("material,kind,name,length,quantity,price\n"));
  EXPECT_TRUE(IsJobSpreadsheetText("Material;Kind;Name;Length;Quantity;Price\r\n"));
  const JobOutcome one_job =
      JobOfSpreadsheet("material,kind,name,length,quantity,price\n", "order.csv", "order");
  EXPECT_FALSE(one_job);
  EXPECT_EQ(one_job.message,
            "order.csv: line 1: the material column makes a job of materials, not one job");
}

// The sample order of materials in both forms: the same materials and rows, an order that can be
// solved, and each file is what the writers write.
TEST(OrderSpreadsheetTest, TheSampleOrderIsTheSameInBothForms) {
  const fs::path samples = fs::path(__FILE__).parent_path() / ".." / ".." / "examples" / "jobs";
  if (!fs::is_directory(samples)) GTEST_SKIP() << "no sample jobs beside the sources";
  const OrderOutcome json = ReadOrderFile(samples / "window-order.json");
  ASSERT_TRUE(json) << json.message;
  const OrderOutcome sheet = ReadOrderSpreadsheet(samples / "window-order.csv");
  ASSERT_TRUE(sheet) << sheet.message;
  ASSERT_EQ(sheet.order.materials.size(), 3u);
  ASSERT_EQ(json.order.materials.size(), 3u);
  for (std::size_t m = 0; m < 3; ++m) {
    SCOPED_TRACE(json.order.materials[m].name);
    EXPECT_EQ(sheet.order.materials[m].name, json.order.materials[m].name);
    EXPECT_EQ(sheet.order.materials[m].stock, json.order.materials[m].stock);
    EXPECT_EQ(sheet.order.materials[m].parts, json.order.materials[m].parts);
  }
  EXPECT_EQ(OrderProblems(json.order), std::vector<std::string>{});
  EXPECT_EQ(JobDocumentText(OrderDocument(json.order)), ReadFile(samples / "window-order.json"));
  EXPECT_EQ(OrderSpreadsheetText(sheet.order), ReadFile(samples / "window-order.csv"));
}

}  // namespace
}  // namespace tresvane::testing

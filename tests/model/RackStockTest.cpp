/*
 * Checks how pieces on a rack become stock rows of an order, how a plan's steps are given the ids
 * in those rows, and when the ids change a job's stamp. Piece builds the input; RackRow builds the
 * rows expected as well as rows left by an earlier solve. AddRackStock changes the order in place
 * and returns a count of pieces, so its tests look at both the count and the rows. The last two
 * tests leave it out and put rack rows straight into a Job.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/JobStamp.h"
#include "model/Order.h"
#include "model/RackStock.h"

namespace tresvane {
namespace {

// The shelf text is the same for all pieces and does not show in the expected rows, which are
// named "rack".
RackPiece Piece(RackSerial serial, const std::string& material, Length length, Money price) {
  RackPiece piece;
  piece.serial = serial;
  piece.piece = {material, length, price, "Shelf 1"};
  return piece;
}

// The count is read from ids before the move takes them, so a row given two ids holds 2 pieces.
StockRow RackRow(Length length, Money price, std::vector<std::string> ids) {
  StockRow row{length, price, static_cast<std::int32_t>(ids.size()), "rack"};
  row.rack = std::move(ids);
  return row;
}

TEST(RackStockTest, PiecesBecomeRowsOfTheirMaterialByLengthAndValue) {
  Order order;
  order.name = "Order 7";
  order.materials = {{"Frame", {}, {{Length(6000), Money(30), std::nullopt, "6 m"}}, {}},
                     {"Sash", {}, {}, {}}};
  // Listed out of order, with a material the order does not cut.
  const std::vector<RackPiece> pieces = {
      Piece(9, "Frame", Length(1200), Money(0)),  Piece(3, "Frame", Length(2400), Money(0)),
      Piece(4, "Bead", Length(2400), Money(0)),   Piece(2, "Frame", Length(1200), Money(0)),
      Piece(5, "Frame", Length(1200), Money(2)),  Piece(7, "Sash", Length(800), Money(0)),
      Piece(11, "frame", Length(1200), Money(0)),
  };
  // The count is of pieces, not rows: serials 9, 3, 2 and 5 go to Frame and 7 to Sash, five pieces
  // in four rows. "Bead" is not in the order, and "frame" differs from "Frame" by case.
  EXPECT_EQ(AddRackStock(order, pieces, ""), 5U);
  // The row to buy stays first; rack rows follow, longer before shorter, then cheaper before
  // dearer. Serial 9 is listed before 2, yet the ids within a row rise.
  const std::vector<StockRow> frame = {
      {Length(6000), Money(30), std::nullopt, "6 m"},
      RackRow(Length(2400), Money(0), {"R000003"}),
      RackRow(Length(1200), Money(0), {"R000002", "R000009"}),
      RackRow(Length(1200), Money(2), {"R000005"}),
  };
  EXPECT_EQ(order.materials[0].stock, frame);
  EXPECT_EQ(order.materials[1].stock,
            std::vector<StockRow>{RackRow(Length(800), Money(0), {"R000007"})});
}

TEST(RackStockTest, APlainJobsMaterialIsTheNameGiven) {
  struct Case {
    const char* name;
    std::string given;
    std::size_t added;
  };
  const std::vector<Case> cases = {
      {"its name", "Frame", 1}, {"another name", "Sash", 0}, {"no name", "", 0}};
  // With no name given even the piece without a material stays out, so an empty name does not
  // match an empty one.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Order order = OrderOfJob(Job{});
    EXPECT_EQ(
        AddRackStock(
            order, {Piece(1, "Frame", Length(900), Money(0)), Piece(2, "", Length(900), Money(0))},
            c.given),
        c.added);
    EXPECT_EQ(order.materials[0].stock.size(), c.added);
  }
}

// A job solved from the rack before holds rows of pieces the rack may no longer have: the rack as
// it is now takes their place, and what the file could not read of the other rows stays theirs.
TEST(RackStockTest, TheRackAsItIsNowTakesThePlaceOfItsRowsOfBefore) {
  Order order;
  order.materials = {{"Frame",
                      {},
                      {RackRow(Length(2400), Money(0), {"R000001", "R000002"}),
                       {Length(6000), Money(30), std::nullopt, "6 m"},
                       RackRow(Length(1200), Money(0), {"R000003"}),
                       {Length(0), Money(0), std::nullopt, "odd"}},
                      {}}};
  std::vector<UnreadAmounts> unread = {{{AmountPlace::StockLength, 3, 3000.125},
                                        {AmountPlace::StockPrice, 0, 1.125},
                                        {AmountPlace::PartLength, 3, 10.125}}};
  // R000002 was in the old row too and still counts as added, since the old rack rows are dropped
  // first and not merged.
  EXPECT_EQ(AddRackStock(order, {Piece(2, "Frame", Length(2400), Money(0))}, "", &unread), 1U);
  const std::vector<StockRow> frame = {{Length(6000), Money(30), std::nullopt, "6 m"},
                                       {Length(0), Money(0), std::nullopt, "odd"},
                                       RackRow(Length(2400), Money(0), {"R000002"})};
  EXPECT_EQ(order.materials[0].stock, frame);
  // Rack rows 0 and 2 went, so the unread length of stock row 3 now belongs to row 1, and the
  // unread price of row 0 went with its row. The part's amount keeps its index 3.
  const std::vector<UnreadAmounts> moved = {
      {{AmountPlace::StockLength, 1, 3000.125}, {AmountPlace::PartLength, 3, 10.125}}};
  EXPECT_EQ(unread, moved);
}

TEST(RackStockTest, StepsTakeTheirRowsIdsInPlanOrder) {
  Job job;
  job.stock = {{Length(6000), Money(30), std::nullopt, ""},
               RackRow(Length(2400), Money(0), {"R000001", "R000002", "R000003"}),
               RackRow(Length(1200), Money(0), {"R000007", "R000008"})};
  // A step names its stock row, then its bars. Row 1 gives two ids to the first step and goes on
  // with R000003 at the fourth; row 0 has no ids, so its step gets an empty list.
  const std::vector<JobStep> steps = {
      {1, 2, {}}, {0, 4, {}}, {2, 1, {}}, {1, 1, {}}, {2, 1, {}},
  };
  const std::vector<std::vector<std::string>> expected = {
      {"R000001", "R000002"}, {}, {"R000007"}, {"R000003"}, {"R000008"}};
  EXPECT_EQ(RackIdsOfSteps(job, steps), expected);
}

TEST(RackStockTest, TheRacksPiecesAreInTheStampOnlyWhereARowHasThem) {
  Job job;
  // Count and name stay the same throughout, so a changed stamp can come from the ids alone.
  job.stock = {{Length(2400), Money(0), 2, "rack"}};
  const std::string without = JobStamp(job);
  job.stock[0].rack = {"R000001", "R000002"};
  const std::string with = JobStamp(job);
  EXPECT_NE(with, without);
  job.stock[0].rack = {"R000001", "R000003"};
  EXPECT_NE(JobStamp(job), with);
  job.stock[0].rack.clear();
  EXPECT_EQ(JobStamp(job), without);
}

}  // namespace
}  // namespace tresvane

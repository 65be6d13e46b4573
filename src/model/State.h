#pragma once

// The one problem-and-solution state that every procedure of the computation reads and writes.
// It starts all-zero (numbers 0, flags false, texts empty) and lives from program start to exit.
// Widths are chosen on purpose wherever they change a result: float for lengths, prices and
// rankings, double for the totals, 32-bit integers for quantities and bar counts.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/Plan.h"
#include "model/RowTable.h"

namespace tresvane {

inline constexpr int MaxStandardLengths = 6;
inline constexpr int MaxCuttingLengths = 4;

struct StandardLength {
  float Length = 0;  // 0 marks an empty row
  float Price = 0;   // 0 means no price is known
  float BarsA = 0;   // whole values: bars used so far by the Method A solution
  float BarsB = 0;   // whole values: bars used so far by the Method B solution
  std::int32_t BarsToBuy = 0;
  friend bool operator==(const StandardLength&, const StandardLength&) = default;
};

struct CuttingLength {
  float Length = 0;           // 0 marks an empty row
  std::int32_t Quantity = 0;  // pieces still to cut; never below 0 during a solve
  float SortedLength = 0;     // copies taken right after the sort, the required quantities
  std::int32_t SortedQuantity = 0;
  friend bool operator==(const CuttingLength&, const CuttingLength&) = default;
};

struct WorkStandard {
  float Length = 0;
  float Price = 0;
  friend bool operator==(const WorkStandard&, const WorkStandard&) = default;
};

using SavedStandard = WorkStandard;

// Pieces are 32-bit, not 16-bit: validation admits more than 32767 pieces of one length in a bar.
struct BestPattern {
  RowTable<std::int32_t, MaxCuttingLengths> Pieces;
  std::int32_t Bars = 0;  // 0 when the slot has no usable pattern
};

struct WasteEntry {
  float Waste = 0;
  float Row = 0;  // a standard row number held as a float
};

struct CostEntry {
  float CostRate = 0;
  float Row = 0;
};

struct PatternSelection {
  float Row = 0;    // the standard row whose best pattern is applied
  float Waste = 0;  // offcut of one bar, rounded to two decimals
  std::int32_t Bars = 0;
};

// Every field is rounded to two decimals each time it is updated.
struct SolutionTotals {
  double StepMaterialWaste = 0;
  double MaterialWaste = 0;
  double LengthBought = 0;
  double Cost = 0;
  double BarMoneyWaste = 0;
  double StepMoneyWaste = 0;
  double MoneyWaste = 0;
  double MoneyWastePercent = 0;
  double MaterialWastePercent = 0;
  friend bool operator==(const SolutionTotals&, const SolutionTotals&) = default;
};

// One line of the report as a pass writes it, with the standard row of its step (0 for a line
// that belongs to no step): two rows of equal length print alike, and a cutting line must land
// in its own row's group.
struct ReportEntry {
  std::string Text;
  int Row = 0;
  friend bool operator==(const ReportEntry&, const ReportEntry&) = default;
};

// What one solve pass builds of its report, held in memory; the part files are written from it
// and never read back. Every pass starts from a fresh one.
struct ReportPass {
  bool Open = false;                // "tiny1.sol" could be created
  std::vector<ReportEntry> Lines;   // "tiny1.sol", then "tiny2.sol"
  std::vector<std::string> Head;    // "thead.sol"
  std::vector<ReportEntry> Cuts;    // "tiny3.sol"
  std::vector<std::string> Foot;    // "tfoot.sol"
  std::vector<std::string> Groups;  // "tiny4.sol"
  std::string FailedFile;           // the first file that failed, "" while all were written
  std::string FailureReason;        // why, when that is known
  bool ReportWritten = false;       // the pass wrote a complete "last.sol"
};

struct ProblemState {
  RowTable<StandardLength, MaxStandardLengths> StandardLengths;
  RowTable<CuttingLength, MaxCuttingLengths> CuttingLengths;

  std::int16_t StandardCount = 0;
  std::int16_t PriceCount = 0;
  std::int16_t CuttingCount = 0;

  bool MethodAChosen = false;
  bool MethodBChosen = false;
  bool AnyStandard = false;
  bool AllPriced = false;
  bool UseMethodA = false;
  bool UseMethodB = false;
  bool Advanced = false;
  bool BetterFound = false;
  bool EntryRejected = false;
  bool CutTooLong = false;
  bool ReferenceAsked = false;

  RowTable<WorkStandard, MaxStandardLengths> WorkStandards;

  RowTable<BestPattern, MaxStandardLengths> BestPatterns;
  RowTable<WasteEntry, MaxStandardLengths> WasteRanking;
  RowTable<CostEntry, MaxStandardLengths> CostRanking;
  std::uint8_t PatternRow = 0;
  PatternSelection Selection;

  SolutionTotals TotalsA;
  SolutionTotals TotalsB;

  std::int32_t TotalPieces = 0;
  std::int32_t RemainingPieces = 0;
  float PercentDone = 0;

  // Advanced search. BasicFigure and Saving are double, not float: a saving announced in float
  // is off by cents and turns negative from a basic figure of a million on.
  double BasicFigure = 0;
  double BestCost = 0;
  double BestWaste = 0;
  double Saving = 0;
  RowTable<SavedStandard, MaxStandardLengths> SavedStandards;
  RowTable<std::uint8_t, MaxStandardLengths> SearchOrder;
  std::int16_t OrdersTried = 0;

  // Report.
  std::string ReportLine;
  std::string CopyLine;
  std::string ReferenceText;
  float LineColumns = 0;
  float MaxLineColumns = 0;
  float WastedBars = 0;
  ReportPass Pass;
  std::vector<std::string> JoinedReport;  // the lines of "last.sol" as the last pass wrote them

  // Settings, kept in "tv3.cnf".
  bool WasteSummaryOn = false;
  bool ReferenceOn = false;
  std::int16_t PageWidth = 0;
  float SawCut = 0;  // width of the saw cut in the length unit, two decimals; 0 takes nothing

  // The problem and schedule of the last pass that wrote a complete "last.sol"; what draws,
  // exports or improves the schedule reads this, never the report.
  std::optional<SolvedFind> LastFind;
};

// The one instance. Tests start each case from a fresh one: State = ProblemState{}.
inline ProblemState State;

}  // namespace tresvane

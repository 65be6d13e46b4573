#pragma once

// A report test starts from a fresh state in a fresh working directory, sets up the problem and
// the steps as the solver would leave them, and writes the report the way the solve driver does.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "FakePorts.h"
#include "model/Ports.h"
#include "model/State.h"
#include "model/TextFiles.h"
#include "report/ReportAssembly.h"
#include "report/ReportFiles.h"
#include "report/ReportLayout.h"

namespace tresvane::testing {

// One step as ApplySelection leaves it: the row, its pattern and the step's figures.
struct ReportStep {
  int row = 1;
  std::int32_t bars = 0;
  float waste = 0;
  std::array<std::int32_t, MaxCuttingLengths> pieces{};
  double bar_money_waste = 0;
  double step_money_waste = 0;
};

// The text followed by blanks up to the given width, for expected lines with trailing blanks.
inline std::string Pad(const std::string& text, std::size_t width) {
  return text + std::string(width > text.size() ? width - text.size() : 0, ' ');
}

class ReportTest : public ::testing::Test {
 protected:
  ReportTest() {
    State = ProblemState{};
    ConnectPorts(window, platform);
  }

  void Standard(int k, float length, float price = 0) {
    State.StandardLengths(k).Length = length;
    State.StandardLengths(k).Price = price;
    if (length > 0) State.StandardCount = static_cast<std::int16_t>(k);
  }

  void Cutting(int i, float length, std::int32_t quantity) {
    State.CuttingLengths(i).Length = length;
    State.CuttingLengths(i).Quantity = quantity;
    State.CuttingCount = static_cast<std::int16_t>(i);
  }

  void UseMethodA() {
    State.UseMethodA = true;
    State.UseMethodB = false;
    State.AllPriced = true;
  }

  void UseMethodB(bool all_priced) {
    State.UseMethodA = false;
    State.UseMethodB = true;
    State.AllPriced = all_priced;
  }

  SolutionTotals& Totals() { return State.UseMethodA ? State.TotalsA : State.TotalsB; }

  // The report calls of one solve pass, in the driver's order; the finished totals are the test's.
  void WriteReport(const std::vector<ReportStep>& steps) {
    ClearReportFailure();
    if (!OpenReportFile()) return;
    WriteReportHeader();
    State.MaxLineColumns = 0;
    State.WastedBars = 0;
    for (auto& row : State.StandardLengths) row.BarsToBuy = 0;
    for (const ReportStep& step : steps) {
      State.Selection.Row = static_cast<float>(step.row);
      State.Selection.Bars = step.bars;
      State.Selection.Waste = step.waste;
      for (int i = 1; i <= MaxCuttingLengths; ++i) {
        State.BestPatterns(step.row).Pieces(i) = step.pieces[static_cast<std::size_t>(i - 1)];
      }
      Totals().BarMoneyWaste = step.bar_money_waste;
      Totals().StepMoneyWaste = step.step_money_waste;
      WriteCuttingLine();
      State.StandardLengths(step.row).BarsToBuy += step.bars;
    }
    WriteReportFooter();
    CloseReportFile();
    CompactReportColumns();
    SplitReport();
    GroupCuttingLines();
    JoinReport();
    if (!ReportFailure().empty()) RemovePartFiles();
  }

  // Every file left in the working directory, by name.
  std::vector<std::string> FilesLeft() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  TempWorkDir dir;
  FakeWindow window;
  FakePlatform platform;
};

}  // namespace tresvane::testing

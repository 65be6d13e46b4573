#include "solver/SolutionTotals.h"

#include "model/Conversions.h"
#include "model/State.h"

namespace tresvane {

namespace {

double Round2(double x) { return RoundTo2ByFormat(x); }

void AddToTotalsB(double n, double w, double ls, double ps) {
  SolutionTotals& t = State.TotalsB;
  t.StepMaterialWaste = Round2(n * w);
  t.MaterialWaste = Round2(t.MaterialWaste + t.StepMaterialWaste);
  t.LengthBought = Round2(t.LengthBought + ls * n);
  t.Cost = Round2(t.Cost + ps * n);
  t.BarMoneyWaste = ls > 0 ? Round2(w * ps / ls) : 0;
  t.StepMoneyWaste = Round2(n * t.BarMoneyWaste);
  t.MoneyWaste = Round2(t.MoneyWaste + t.StepMoneyWaste);
  if (t.LengthBought > 0) t.MaterialWastePercent = Round2(t.MaterialWaste * 100 / t.LengthBought);
  if (State.AllPriced && t.Cost > 0) t.MoneyWastePercent = Round2(t.MoneyWaste * 100 / t.Cost);
}

void AddToTotalsA(double n, double w, double ls, double ps) {
  SolutionTotals& t = State.TotalsA;
  t.BarMoneyWaste = ls > 0 ? Round2(w * ps / ls) : 0;
  t.StepMoneyWaste = Round2(n * t.BarMoneyWaste);
  t.MoneyWaste = Round2(t.MoneyWaste + t.StepMoneyWaste);
  t.StepMaterialWaste = Round2(n * w);
  t.MaterialWaste = Round2(t.MaterialWaste + t.StepMaterialWaste);
  t.LengthBought = Round2(t.LengthBought + ls * n);
  t.Cost = Round2(t.Cost + ps * n);
  if (t.Cost > 0) t.MoneyWastePercent = Round2(t.MoneyWaste * 100 / t.Cost);
  if (t.LengthBought > 0) t.MaterialWastePercent = Round2(t.MaterialWaste * 100 / t.LengthBought);
}

}  // namespace

void AddStepToTotals(double n, double w, double ls, double ps) {
  if (State.UseMethodA) {
    AddToTotalsA(n, w, ls, ps);
  } else {
    AddToTotalsB(n, w, ls, ps);
  }
}

}  // namespace tresvane

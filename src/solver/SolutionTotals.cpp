/*
 * Loads the running totals of the method in use from State, lets AddStepToPlanTotals add one step
 * and stores the results back, leaving the other method's totals untouched.
 */
#include "solver/SolutionTotals.h"

#include "model/Plan.h"
#include "model/State.h"

namespace tresvane {

void AddStepToTotals(double n, double w, double ls, double ps) {
  SolutionTotals& t = State.UseMethodA ? State.TotalsA : State.TotalsB;
  // Filled by position, so the order here must match the members of PlanTotals.
  PlanTotals totals{t.Cost,       t.LengthBought,     t.MaterialWaste, t.MaterialWastePercent,
                    t.MoneyWaste, t.MoneyWastePercent};
  // Money figures of Method B mean something only when every standard length has a price.
  const StepWaste step =
      AddStepToPlanTotals(totals, State.UseMethodA || State.AllPriced, n, w, ls, ps);
  // Values from step overwrite the previous step's; those from totals carry the sums into the next
  // call.
  t.StepMaterialWaste = step.step_material;
  t.MaterialWaste = totals.material_waste;
  t.LengthBought = totals.length_bought;
  t.Cost = totals.cost;
  t.BarMoneyWaste = step.bar_money;
  t.StepMoneyWaste = step.step_money;
  t.MoneyWaste = totals.money_waste;
  t.MoneyWastePercent = totals.money_waste_percent;
  t.MaterialWastePercent = totals.material_waste_percent;
}

}  // namespace tresvane

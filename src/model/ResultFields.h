#pragma once

// The result fields of each method on the main window, in one table: the totals display, the
// highlighting of a solve and of the search, the emptying of a new problem and the batch
// solver's figures all take them from here.

#include <array>
#include <vector>

#include "model/Ports.h"
#include "model/State.h"

namespace tresvane {

struct ResultFields {
  Control money;             // money waste
  Control money_percent;     // money waste in percent of the cost
  Control material;          // material waste
  Control material_percent;  // material waste in percent of the length bought
  Control cost;

  // All five, money first.
  std::array<Control, 5> All() const {
    return {money, money_percent, material, material_percent, cost};
  }
};

inline const ResultFields MethodAFields{Text1(1), Text1(2), Text2(1), Text2(2), Text3};
inline const ResultFields MethodBFields{Text4(1), Text4(2), Text5(1), Text5(2), Text6};

// The fields of the method in use.
inline const ResultFields& ResultFieldsInUse() {
  return State.UseMethodA ? MethodAFields : MethodBFields;
}

// The fields a solve of the method in use fills, in the order they are highlighted: under
// Method B the money fields only when every standard length has a price.
inline std::vector<Control> FilledResultFields() {
  const ResultFields& f = ResultFieldsInUse();
  if (State.UseMethodA) return {f.money, f.money_percent, f.material, f.material_percent, f.cost};
  if (State.AllPriced) return {f.material, f.material_percent, f.money, f.money_percent, f.cost};
  return {f.material, f.material_percent};
}

}  // namespace tresvane

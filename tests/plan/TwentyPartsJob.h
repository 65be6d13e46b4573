#pragma once

// A workshop's job of twenty named part rows on two stock rows, with trims, a saw cut and
// remnants kept: what the cut list pages and the labels are looked at and scanned with.

#include <string>

#include "model/Job.h"

namespace tresvane::testing {

inline Job TwentyPartsJob() {
  Job job;
  job.name = "Riverside flats, block C";
  job.saw_cut = 3;
  job.trim = {10, 10};
  job.min_offcut = 400;
  job.stock = {{6000, Money(30.89), std::nullopt, "Alu 6 m"}, {6500, Money(33.46), 6, "Alu 6.5 m"}};
  const char* names[] = {"Mullion W1", "Mullion W2", "Mullion W3",  "Transom T1",  "Transom T2",
                         "Sill S1",    "Sill S2",    "Head H1",     "Head H2",     "Jamb J1",
                         "Jamb J2",    "Bead B1",    "Bead B2",     "Stile D1",    "Stile D2",
                         "Rail R1",    "Rail R2",    "Glazing bar", "Cover strip", "Spacer"};
  for (int i = 0; i < 20; ++i) {
    job.parts.push_back({NearestLength(400.0 + 125.5 * ((i * 7) % 20)), 1 + (i * 3) % 4, names[i]});
  }
  return job;
}

}  // namespace tresvane::testing

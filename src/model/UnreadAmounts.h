#pragma once

// The numbers of a job's file that are no amount (model/Units.h): a third decimal, or beyond
// MostHundredths. The job holds 0 in their place and the reader hands them out beside it, so that
// the job check names each as the file gave it and the cutting list shows it as typed, to be
// mended, instead of the whole file being refused.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tresvane {

enum class AmountPlace : std::uint8_t {
  SawCut,
  TrimStart,
  TrimEnd,
  MinOffcut,
  StockLength,
  StockPrice,
  PartLength
};

struct UnreadAmount {
  AmountPlace place = AmountPlace::SawCut;
  std::size_t row = 0;  // 0-based index of the stock or part row; 0 for a setting
  double number = 0;    // as the file gave it
  friend bool operator==(const UnreadAmount&, const UnreadAmount&) = default;
};

using UnreadAmounts = std::vector<UnreadAmount>;

// The unread number at the place, or null when the job's amount there was read.
inline const UnreadAmount* FindUnread(const UnreadAmounts& unread, AmountPlace place,
                                      std::size_t row = 0) {
  const auto it = std::find_if(unread.begin(), unread.end(), [&](const UnreadAmount& u) {
    return u.place == place && u.row == row;
  });
  return it == unread.end() ? nullptr : &*it;
}

}  // namespace tresvane

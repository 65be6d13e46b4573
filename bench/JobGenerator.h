/*
 * Turns one seeded random engine into a run of small cutting jobs, held as pairs of text instead
 * of numbers. Each call of Next picks one of three materials with equal chance; that material's
 * method draws a rate per metre, prices its stock lengths from it and then has AddCuts append the
 * cuts. The draws share one engine, so a job depends on the seed and on the jobs drawn before it,
 * and adding or moving a draw changes the jobs that follow.
 */
#pragma once

// Seeded jobs of the kinds workshops cut: aluminium profiles of 6000/6500/7000 (mm), steel tubes
// of 6 and 12 (m), timber battens of 2.4 to 4.8 (m); 1 to 4 cutting lengths of 1 to 500 pieces.

#include <algorithm>
#include <cmath>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "model/Conversions.h"

namespace tresvane::bench {

struct TypedJob {
  std::string kind;
  std::vector<std::pair<std::string, std::string>> stock;  // length, price
  std::vector<std::pair<std::string, std::string>> cuts;   // length, quantity
};

class JobGenerator {
 public:
  explicit JobGenerator(unsigned seed) : random_(seed) {}

  TypedJob Next() {
    switch (Uniform(0, 2)) {
      case 0:
        return Aluminium();
      case 1:
        return Steel();
      default:
        return Timber();
    }
  }

 private:
  int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  double Real(double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(random_);
  }
  // Rounds to two decimals before narrowing to float: 12.3456 becomes 1235 hundredths, then 12.35.
  static std::string Text(double value) {
    return NumberToText(static_cast<float>(std::round(value * 100) / 100));
  }

  // Distinct cutting lengths in hundredths between low and high, each with its quantity.
  void AddCuts(TypedJob& job, int low, int high) {
    // The set drops repeated draws, so the loop runs until `count` different lengths are in; the
    // range must hold at least four values or it could not end. Iteration is ascending, so cuts
    // are listed shortest first.
    std::set<int> lengths;
    const int count = Uniform(1, 4);
    while (static_cast<int>(lengths.size()) < count) lengths.insert(Uniform(low, high));
    for (const int length : lengths) {
      job.cuts.emplace_back(Text(length / 100.0), std::to_string(Uniform(1, 500)));
    }
  }

  TypedJob Aluminium() {
    TypedJob job{"aluminium", {}, {}};
    const double rate = Real(4.5, 6.5);  // per metre
    for (const int length : {6000, 6500, 7000}) {
      job.stock.emplace_back(Text(length), Text(length / 1000.0 * rate * Real(0.99, 1.01)));
    }
    AddCuts(job, 150 * 100, 3000 * 100);
    // AddCuts drew hundredths of a millimetre, so a draw of 123456 stands for 1234.56 and becomes
    // 1235 here.
    for (auto& cut : job.cuts) cut.first = Text(std::round(std::stod(cut.first)));  // whole mm
    return job;
  }

  TypedJob Steel() {
    TypedJob job{"steel", {}, {}};
    const double rate = Real(8, 14);
    job.stock.emplace_back("6", Text(6 * rate));
    // The long tube costs up to 5% less per metre: at a rate of 10 the bars cost 60 and between
    // 114 and 120.
    job.stock.emplace_back("12", Text(12 * rate * Real(0.95, 1.0)));
    AddCuts(job, 20, 590);
    return job;
  }

  TypedJob Timber() {
    TypedJob job{"timber", {}, {}};
    const double rate = Real(1.5, 4);
    std::vector<int> lengths = {240, 270, 300, 330, 360, 390, 420, 450, 480};
    // Shuffling and then truncating picks two to five different lengths without redrawing; the
    // sort afterwards restores ascending order.
    std::shuffle(lengths.begin(), lengths.end(), random_);
    lengths.resize(static_cast<std::size_t>(Uniform(2, 5)));
    std::sort(lengths.begin(), lengths.end());
    for (const int length : lengths) {
      job.stock.emplace_back(Text(length / 100.0), Text(length / 100.0 * rate * Real(0.95, 1.05)));
    }
    // The longest cut, 2.40, equals the shortest batten on offer, so each cut fits whichever
    // lengths were picked.
    AddCuts(job, 15, 240);
    return job;
  }

  std::mt19937 random_;
};

}  // namespace tresvane::bench

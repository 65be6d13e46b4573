#pragma once

// Seeded jobs for the benchmarks: workshop jobs of aluminium, steel and timber (in mm, with bars
// to buy beside offcuts on the rack, saw cuts, trims and remnants), and the classic families of
// the cutting-stock literature (one stock length, least length, in their own units; lengths
// beyond 99999.99 scaled down by ten). The same seed gives the same jobs.

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "model/Job.h"

namespace tresvane::bench {

struct FamilyJob {
  std::string family;
  std::string name;
  Job job;
};

enum class Material : std::uint8_t { Aluminium, Steel, Timber };

class JobFamilies {
 public:
  explicit JobFamilies(unsigned seed) : random_(seed) {}

  // A workshop job: `stock_rows` rows, the bars to buy first (at least one, unlimited), the rest
  // offcuts on the rack at price 0 with a few bars each; `part_rows` named part rows.
  Job Workshop(Material material, int part_rows, int stock_rows) {
    Job job;
    job.method = Uniform(0, 3) == 0 ? Method::B : Method::A;
    const Shop shop = ShopOf(material);
    job.name = shop.name;
    job.saw_cut = shop.saw_cut;
    job.trim = shop.trim;
    job.min_offcut = shop.min_offcut;
    const double rate = Real(shop.rate_low, shop.rate_high);  // per metre
    std::vector<int> lengths = shop.bars;
    std::shuffle(lengths.begin(), lengths.end(), random_);
    const int to_buy = std::clamp(Uniform(1, static_cast<int>(lengths.size())), 1, stock_rows);
    lengths.resize(static_cast<std::size_t>(to_buy));
    std::sort(lengths.begin(), lengths.end(), std::greater<>());
    for (const int length : lengths) {
      const double price = std::round(length / 1000.0 * rate * Real(0.97, 1.03) * 100) / 100;
      job.stock.push_back({NearestLength(length), NearestMoney(price), std::nullopt,
                           std::to_string(length) + " bar"});
    }
    for (int k = to_buy; k < stock_rows; ++k) {
      const int length = Uniform(shop.offcut_low, shop.bars.front() - 1);
      job.stock.push_back({NearestLength(length), Money(0), Uniform(1, 4), "offcut"});
    }
    // Every part fits the longest bar to buy past its trims.
    const int longest =
        lengths.front() - static_cast<int>((shop.trim.start + shop.trim.end).hundredths() / 100);
    for (int i = 0; i < part_rows; ++i) {
      const int length = Uniform(shop.part_low, std::min(shop.part_high, longest));
      job.parts.push_back({NearestLength(length), Uniform(1, shop.most_pieces),
                           shop.part_name + " " + std::to_string(i + 1)});
    }
    return job;
  }

  Job Workshop(int part_rows, int stock_rows) {
    return Workshop(static_cast<Material>(Uniform(0, 2)), part_rows, stock_rows);
  }

  // Items of 20 to 100 in bars of 150.
  Job UniformItems(int items) { return Literature(150, Items(items, 20, 100)); }

  // Items longer than 250 and shorter than 500 in bars of 1000, made three at a time to fill a bar
  // exactly: no bar holds four, so the least is one bar per three items and the bound meets it.
  Job Triplets(int triplets) {
    std::vector<double> items;
    for (int t = 0; t < triplets; ++t) {
      const int a = Uniform(380, 495), rest = 1000 - a;
      const int b = Uniform(251, rest / 2);
      items.insert(items.end(), {double(a), double(b), double(rest - b)});
    }
    return Literature(1000, items);
  }

  // Capacities of 100 to 150 and items from `low` to 100.
  Job WideRange(int items, int capacity, int low) {
    return Literature(capacity, Items(items, low, 100));
  }

  // Capacity 100,000 with items of 20,000 to 35,000, in tenths.
  Job WideLarge(int items) {
    std::vector<double> scaled;
    for (const double item : Items(items, 20000, 35000)) scaled.push_back(item / 10);
    return Literature(10000, scaled);
  }

  // Items of 150 to 200 in bars of 1000.
  Job Narrow(int items) { return Literature(1000, Items(items, 150, 200)); }

  // Bars of 1000 and `lengths` distinct item lengths of 20 to 800, one to three items of each:
  // many lengths in small quantities, where the linear bound is more often short of the optimum.
  Job Hard(int lengths) {
    std::set<int> distinct;
    while (static_cast<int>(distinct.size()) < lengths) distinct.insert(Uniform(20, 800));
    std::vector<double> items;
    for (const int length : distinct) {
      for (int n = Uniform(0, 3) == 0 ? Uniform(2, 3) : 1; n > 0; --n) items.push_back(length);
    }
    return Literature(1000, items);
  }

  // A set of each literature family, in sizes its papers use.
  std::vector<FamilyJob> LiteratureSet(int per_size) {
    std::vector<FamilyJob> jobs;
    const auto add = [&](const std::string& family, const std::string& name, Job job) {
      job.name = family + " " + name;
      jobs.push_back({family, name, std::move(job)});
    };
    for (int n = 0; n < per_size; ++n) {
      for (const int items : {120, 250, 500, 1000}) {
        add("uniform", std::to_string(items), UniformItems(items));
      }
      for (const int triplets : {20, 40, 83, 167}) {
        add("triplets", std::to_string(3 * triplets), Triplets(triplets));
      }
      for (const int capacity : {100, 120, 150}) {
        for (const int low : {1, 20, 30}) {
          for (const int items : {50, 100, 200, 500}) {
            add("wide",
                std::to_string(capacity) + "/" + std::to_string(low) + "/" + std::to_string(items),
                WideRange(items, capacity, low));
          }
        }
      }
      add("wide large", "200", WideLarge(200));
      for (const int items : {50, 100, 200, 500}) {
        add("narrow", std::to_string(items), Narrow(items));
      }
      for (int k = 0; k < 4; ++k) {
        const int lengths = Uniform(140, 200);
        add("hard", std::to_string(lengths), Hard(lengths));
      }
    }
    return jobs;
  }

 private:
  struct Shop {
    std::string name, part_name;
    std::vector<int> bars;  // lengths to buy, longest first
    double rate_low, rate_high;
    Length saw_cut, min_offcut;
    Trim trim;
    int offcut_low, part_low, part_high, most_pieces;
  };

  static Shop ShopOf(Material material) {
    switch (material) {
      case Material::Aluminium:
        return {"aluminium", "Frame", {7000, 6500, 6000}, 4.5, 6.5, 4, 500, {10, 10}, 800, 150,
                3000,        40};
      case Material::Steel:
        return {"steel", "Tube", {12000, 6000}, 8, 14, 2, 300, {5, 5}, 500, 20, 5900, 100};
      case Material::Timber:
        return {
            "timber", "Batten", {4800, 4200, 3600, 3000, 2400}, 1.5, 4, 4, 600, {25, 25}, 600, 150,
            2400,     30};
    }
    return {};
  }

  int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  double Real(double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(random_);
  }

  std::vector<double> Items(int count, int low, int high) {
    std::vector<double> items;
    for (int n = 0; n < count; ++n) items.push_back(Uniform(low, high));
    return items;
  }

  // One unlimited stock row, least length; items of one length make one part row.
  static Job Literature(double capacity, const std::vector<double>& items) {
    Job job;
    job.method = Method::B;
    job.stock.push_back({NearestLength(capacity), std::nullopt, std::nullopt, ""});
    std::map<double, std::int32_t, std::greater<>> counts;
    for (const double item : items) ++counts[item];
    for (const auto& [length, quantity] : counts) {
      job.parts.push_back({NearestLength(length), quantity, ""});
    }
    return job;
  }

  std::mt19937 random_;
};

}  // namespace tresvane::bench

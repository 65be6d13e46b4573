#include "model/JobStamp.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>

namespace tresvane {

namespace {

// FNV-1a over the values' text: a change by hand is to be found, not an attack withstood.
class Digest {
 public:
  void Add(std::string_view text) {
    for (const char c : text) {
      hash_ ^= static_cast<unsigned char>(c);
      hash_ *= 0x100000001b3ULL;
    }
    hash_ ^= 0xFF;  // ends the field, so "1" "23" and "12" "3" differ
    hash_ *= 0x100000001b3ULL;
  }

  // The shortest text that reads back as the same double: exact, and alike on every machine.
  void Add(double x) {
    std::array<char, 32> text{};
    const auto end = std::to_chars(text.data(), text.data() + text.size(), x).ptr;
    Add(std::string_view(text.data(), static_cast<std::size_t>(end - text.data())));
  }

  void Add(std::int64_t x) { Add(std::string_view(std::to_string(x))); }

  // An amount as the double of its decimals, as stamps were made when a job held doubles: a plan
  // written into a job file then is still taken back.
  template <typename Unit>
  void Add(Amount<Unit> x) {
    Add(x.ToDouble());
  }

  template <typename T>
  void Add(const std::optional<T>& x) {
    if (x) {
      Add(*x);
    } else {
      Add(std::string_view("-"));
    }
  }

  std::string Hex() const {
    std::string text(16, '0');
    for (int i = 15, shift = 0; i >= 0; --i, shift += 4) {
      text[static_cast<std::size_t>(i)] = "0123456789abcdef"[(hash_ >> shift) & 0xF];
    }
    return text;
  }

 private:
  std::uint64_t hash_ = 0xcbf29ce484222325ULL;
};

}  // namespace

std::string JobStamp(const Job& job) {
  Digest digest;
  digest.Add(std::string_view(job.method == Method::A ? "A" : "B"));
  digest.Add(job.saw_cut);
  digest.Add(job.trim.start);
  digest.Add(job.trim.end);
  digest.Add(job.min_offcut);
  digest.Add(static_cast<std::int64_t>(job.stock.size()));
  for (const StockRow& row : job.stock) {
    digest.Add(row.length);
    digest.Add(row.price);
    digest.Add(row.on_hand ? std::optional<std::int64_t>(*row.on_hand) : std::nullopt);
    // Other pieces of the rack make another job; a row of none stamps as it always did.
    if (!row.rack.empty()) {
      digest.Add(std::string_view("rack"));
      for (const std::string& id : row.rack) digest.Add(std::string_view(id));
    }
  }
  digest.Add(static_cast<std::int64_t>(job.parts.size()));
  for (const PartRow& row : job.parts) {
    digest.Add(row.length);
    digest.Add(static_cast<std::int64_t>(row.quantity));
  }
  return digest.Hex();
}

}  // namespace tresvane

#pragma once

// What every fuzz target uses to stop on a broken rule: the message goes to the error stream and
// abort() makes libFuzzer keep the input that broke it.

#include <cstdio>
#include <cstdlib>
#include <string>

namespace tresvane::fuzz {

inline void Require(bool holds, const std::string& rule) {
  if (holds) return;
  std::fprintf(stderr, "broken rule: %s\n", rule.c_str());
  std::abort();
}

}  // namespace tresvane::fuzz

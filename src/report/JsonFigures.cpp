/*
 * Rounds figures for the JSON documents by way of text, so that the printed form decides both the
 * value and whether it is an integer.
 */
#include "report/JsonFigures.h"

#include <cmath>
#include <cstdint>

#include "model/Conversions.h"

namespace tresvane {

std::string JsonNumber(double x) {
  if (!std::isfinite(x)) return "null";
  std::string text = FormatByPattern(x, "######0.00");
  // The point stops the erasing: "100.00" becomes "100." and then "100", while "12.50" becomes
  // "12.5".
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  // A tiny negative such as -0.001 rounds to "-0.00" and would otherwise keep its sign.
  return text == "-0" ? "0" : text;
}

nlohmann::ordered_json JsonFigure(double x) {
  const std::string text = JsonNumber(x);
  if (text == "null") return nullptr;
  // Below 1e15 the value fits std::int64_t; larger whole numbers stay doubles.
  if (text.find('.') == std::string::npos && std::abs(x) < 1e15) {
    return static_cast<std::int64_t>(ReadNumber(text));
  }
  return ReadNumber(text);
}

std::string_view StopReasonName(StopReason reason) {
  switch (reason) {
    case StopReason::Proven:
      return "proven";
    case StopReason::WorkLimit:
      return "work_limit";
    case StopReason::TimeLimit:
      return "time_limit";
    case StopReason::Stopped:
      return "stopped";
  }
  return "stopped";
}

}  // namespace tresvane

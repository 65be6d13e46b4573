// The file name a Save offers: the job's name as far as a file name can hold it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/SuggestedFileName.h"

namespace tresvane::testing {
namespace {

TEST(SuggestedFileNameTest, KeepsWhatAFileNameCanHold) {
  struct Case {
    const char* name;
    std::string job_name;
    std::string file_name;
  };
  // The limit is 255 bytes with the extension, and ü takes two. 248 letters, one ü and .json make
  // exactly 255, so the second ü goes. After 249 letters there is one byte left, and the ü is
  // dropped whole instead of being split. Each refused character becomes a dash of its own, so a
  // newline and an escape give two.
  const std::vector<Case> cases = {
      {"a slash, a dash and an umlaut", "Monday – Müller windows W12/D3",
       "Monday – Müller windows W12-D3.json"},
      {"what other systems refuse", "a\\b:c*d?e\"f<g>h|i", "a-b-c-d-e-f-g-h-i.json"},
      {"control characters", "Order\t114\n\x1b[2J", "Order-114--[2J.json"},
      {"blanks and dots at the ends", "  ..Order 114. ", "Order 114.json"},
      {"no name", "", "job.json"},
      {"only dots", " . .. ", "job.json"},
      {"a name one character too long", std::string(248, 'a') + "üü",
       std::string(248, 'a') + "ü.json"},
      {"a name cut between characters", std::string(249, 'a') + "ü",
       std::string(249, 'a') + ".json"},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(SuggestedJobFileName(row.job_name), row.file_name);
  }
  // 250 letters remain beside the five bytes of .json.
  EXPECT_EQ(SuggestedJobFileName(std::string(300, 'x')).size(), 255u);
}

}  // namespace
}  // namespace tresvane::testing

// The test programs take the locale of their environment, so that one run under a comma-decimal
// locale (LC_ALL=de_DE.UTF-8) proves that no conversion depends on it.
#include <gtest/gtest.h>

#include <clocale>
#include <locale>

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "");
  try {
    std::locale::global(std::locale(""));
  } catch (const std::exception&) {
    // The environment names a locale the machine lacks; keep the classic one.
  }
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

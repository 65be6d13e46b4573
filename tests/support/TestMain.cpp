// The test programs take the locale of their environment, so that one run under a comma-decimal
// locale (LC_ALL=de_DE.UTF-8) proves that no conversion depends on it. That run names the locale
// in TRESVANE_COMMA_LOCALE too, and fails at once when the machine cannot set it: a run that
// silently fell back to the classic locale would prove nothing.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale>

namespace {

bool HasDecimalComma() {
  const std::lconv* conventions = std::localeconv();
  return conventions != nullptr && std::strcmp(conventions->decimal_point, ",") == 0;
}

}  // namespace

int main(int argc, char** argv) {
  const bool set = std::setlocale(LC_ALL, "") != nullptr;
  if (const char* comma = std::getenv("TRESVANE_COMMA_LOCALE"); comma != nullptr) {
    if (!set || !HasDecimalComma()) {
      std::fprintf(stderr,
                   "The comma-decimal locale %s cannot be set on this machine; "
                   "scripts/install-deps.sh makes it.\n",
                   comma);
      return 1;
    }
  }
  try {
    std::locale::global(std::locale(""));
  } catch (const std::exception&) {
    // The environment names a locale the machine lacks; keep the classic one.
  }
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

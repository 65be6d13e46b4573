#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

jobs=$(nproc)

echo "== format check"
git ls-files -- 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' \
  'fuzz/*.cpp' 'fuzz/*.h' \
  | xargs -r clang-format --dry-run -Werror

echo "== full build"
cmake -S . -B build/ci -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRESVANE_WERROR=ON \
  -DCMAKE_CXX_FLAGS="-D_GLIBCXX_ASSERTIONS"
cmake --build build/ci -j "$jobs"
(cd build/ci && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$jobs")

echo "== build without the window layer"
cmake -S . -B build/core -G Ninja -DTRESVANE_UI=OFF -DTRESVANE_BENCH=OFF -DTRESVANE_WERROR=ON
cmake --build build/core -j "$jobs"
(cd build/core && ctest --output-on-failure -j "$jobs")

# Under the sanitizers GCC raises false alarms (maybe-uninitialized inside the standard library);
# the builds above keep the code warning-free, so this one does not turn warnings into errors.
echo "== whole test suite under the address and undefined-behaviour sanitizers"
cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRESVANE_SANITIZE=ON \
  -DTRESVANE_BENCH=OFF -DCMAKE_CXX_FLAGS="-D_GLIBCXX_ASSERTIONS"
cmake --build build/asan -j "$jobs"
# Qt on a real X display loads libraries that keep memory to the end; only those are suppressed.
# The slowest test takes seconds here; one that waits for minutes has hung.
leaks_allowed="$PWD/scripts/lsan-suppressions.txt"
(cd build/asan && QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
  LSAN_OPTIONS="suppressions=$leaks_allowed" \
  UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure --timeout 300 -j "$jobs")

echo "== fuzz targets, 30 s each"
bash scripts/fuzz.sh 30

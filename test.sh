#!/usr/bin/env bash
# Installs what is missing, builds everything (warnings are errors) and runs
# the whole test suite headless. Exits non-zero when anything fails.
#   ./test.sh          the normal build, in build-tests/
#   ./test.sh --asan   the same with AddressSanitizer and UBSan, in build-asan/
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh

dir=build-tests
flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
if [[ ${1:-} == --asan ]]; then
  dir=build-asan
  flags=(-DCMAKE_BUILD_TYPE=Debug -DVORLEN_SANITIZE=ON)
fi
cmake -S . -B "$dir" -G Ninja -DVORLEN_WERROR=ON "${flags[@]}" >/dev/null
cmake --build "$dir"
export QT_QPA_PLATFORM=offscreen
cd "$dir"
ctest --output-on-failure -j "$(nproc)"

# The fuzz targets, built with clang, run over their seed corpora only: a
# few seconds that keep them compiling and passing. Fuzzing for longer is
# described in the README.
cd ..
cmake -S tests/fuzz -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build build-fuzz
for target in document number bigint paste; do
  build-fuzz/fuzz_$target -runs=0 tests/fuzz/corpus/$target
done

# The Debian package, made from the same build, validated and installed
# into a fresh root where it prints a document.
if [[ $dir == build-tests ]]; then
  scripts/test-package.sh "$dir"
fi

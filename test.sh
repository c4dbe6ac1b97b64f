#!/usr/bin/env bash
# Installs what is missing, builds everything (warnings are errors) and runs
# the whole test suite headless. Exits non-zero when anything fails.
#   ./test.sh          the normal build, in build-tests/
#   ./test.sh --asan   the same with AddressSanitizer and UBSan, in build-asan/
#   ./test.sh --aarch64  the Qt-free libraries and their tests cross-built for
#                        ARM and run under qemu (scripts/test-aarch64.sh)
set -euo pipefail
cd "$(dirname "$0")"
if [[ ${1:-} == --aarch64 ]]; then
  exec ./scripts/test-aarch64.sh
fi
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

# The arithmetic and matrix tests again with the wider vector paths switched
# off, so that each path this processor has ran them: the suite above ran the
# widest, these the plain and the AVX2 ones. Each program checks that the
# level asked for is the one in force.
for level in plain avx2; do
  for program in tests/core/arith/arith_tests tests/core/matrix/matrix_tests; do
    echo "VORLEN_VECTOR=$level $program"
    VORLEN_VECTOR=$level "$program" --gtest_brief=1
  done
done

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

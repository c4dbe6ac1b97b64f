#!/usr/bin/env bash
# Cross-builds the Qt-free libraries (core/ up to edit/) and their test
# programs for 64-bit ARM with Debian's cross compiler, and runs the tests
# under qemu-user: the portable paths of the arithmetic and of the modular
# row update, and the file reader on the golden documents, on a processor
# with no x86 vector units and char unsigned. Installs what is missing first.
# Exits non-zero when anything fails. Build in build-aarch64/.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh --aarch64

dir=build-aarch64
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B "$dir" -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake \
  -DVORLEN_GUI=OFF -DVORLEN_WERROR=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" >/dev/null
cmake --build "$dir"
cd "$dir"
ctest --output-on-failure -j "$(nproc)"

#!/usr/bin/env bash
# Builds Vorlen (Release, in build/) and makes its Debian package there:
#   ./scripts/package.sh        ->  build/vorlen_<version>_<arch>.deb
# Install it with `sudo apt install ./build/vorlen_*.deb`.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DVORLEN_BUILD_TESTS=OFF >/dev/null
cmake --build build --target package
ls build/vorlen_*.deb

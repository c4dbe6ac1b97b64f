#!/usr/bin/env bash
# Installs what is missing, builds Vorlen (Release, in build/) and starts it.
# Arguments are passed on to the program: ./run.sh [FILE.vln]
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DVORLEN_BUILD_TESTS=OFF >/dev/null
cmake --build build --target vorlen
exec ./build/app/vorlen "$@"

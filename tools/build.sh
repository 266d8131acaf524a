#!/usr/bin/env bash
# Configures and builds the whole project into build/ (installing missing packages first).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
generator=()
command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
[ -f build/CMakeCache.txt ] && generator=()
cmake -S . -B build "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
cmake --build build --parallel "$(nproc)"

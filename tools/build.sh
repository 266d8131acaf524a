#!/usr/bin/env bash
# Configures and builds the whole project into build/ (installing missing packages first).
# ZARKOL_BUILD_DIR names another folder; arguments go to CMake's configure step.
set -euo pipefail
cd "$(dirname "$0")/.."
dir="${ZARKOL_BUILD_DIR:-build}"
bash tools/install-deps.sh
generator=()
command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
[ -f "$dir/CMakeCache.txt" ] && generator=()
cmake -S . -B "$dir" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
cmake --build "$dir" --parallel "$(nproc)"

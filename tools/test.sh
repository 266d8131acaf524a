#!/usr/bin/env bash
# Builds everything and runs every test: the packet fuzzer for a bounded time, then the
# unit and match tests under CTest (inside a virtual display, for the tests that draw).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/build.sh
bash tools/fuzz.sh
display=()
if [ -z "${DISPLAY:-}" ]; then
  display=(xvfb-run -a -s "-screen 0 1280x720x24")
fi
"${display[@]}" ctest --test-dir build --output-on-failure --parallel "$(nproc)" --timeout 900

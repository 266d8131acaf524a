#!/usr/bin/env bash
# Builds everything and runs every test: the unit and match tests under CTest (inside a
# virtual display, for the tests that draw), then the packet fuzzer for a bounded time.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/build.sh
jobs=$(nproc)
display=()
if [ -z "${DISPLAY:-}" ]; then
  display=(xvfb-run -a -s "-screen 0 1280x720x24")
fi
"${display[@]}" ctest --test-dir build --output-on-failure --parallel "$jobs" --timeout 900
if [ -x tools/fuzz.sh ]; then
  bash tools/fuzz.sh
fi

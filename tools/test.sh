#!/usr/bin/env bash
# Builds everything and runs every test: the packet fuzzer for a bounded time, the tests and
# short headless battles under the sanitizers (tools/sanitize.sh), then the unit and match
# tests under CTest (inside a virtual display, for the tests that draw), whose summary closes
# the run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/build.sh
bash tools/fuzz.sh
bash tools/sanitize.sh
bash tools/with-display.sh ctest --test-dir build --output-on-failure --parallel "$(nproc)" --timeout 900

#!/usr/bin/env bash
# Builds the game and its tests with AddressSanitizer and UndefinedBehaviorSanitizer into
# build-asan/, then runs the tests and two short headless sandbox battles there. Any
# finding fails the run: a memory error, undefined behaviour, or a leak that
# tools/sanitizers/lsan.supp does not list. Lightly optimised and without the benchmarks,
# so it costs about what the normal build does.
set -euo pipefail
cd "$(dirname "$0")/.."
flags="-O1 -fno-omit-frame-pointer -fsanitize=address,undefined -fno-sanitize-recover=all"
ZARKOL_BUILD_DIR=build-asan bash tools/build.sh -DCMAKE_BUILD_TYPE=Debug -DZARKOL_BENCHMARKS=OFF \
  "-DCMAKE_C_FLAGS=$flags" "-DCMAKE_CXX_FLAGS=$flags" "-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address,undefined"

export ASAN_OPTIONS="detect_leaks=1:check_initialization_order=1:strict_init_order=1"
export UBSAN_OPTIONS="print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$PWD/tools/sanitizers/lsan.supp:print_suppressions=0"
run_tests=(bash tools/with-display.sh ctest --test-dir build-asan --output-on-failure --parallel "$(nproc)" --timeout 1800)
"${run_tests[@]}" --label-exclude '^game_tests$'
# The windowed program's tests load the system's OpenGL driver, which leaves a few blocks
# behind when it is unloaded at exit: their stacks end in the unloaded driver, so no
# suppression can name them. These tests are still checked for every memory error and
# undefined behaviour, only not for leaks.
ASAN_OPTIONS="$ASAN_OPTIONS:detect_leaks=0" "${run_tests[@]}" --label-regex '^game_tests$'

# Shells landing on tanks, wrecks and craters: seed 12 once freed a shell a wheel stood on.
for seed in 12 7; do
  build-asan/game/zarkol --headless --sandbox --seed="$seed" --frames=2400
done

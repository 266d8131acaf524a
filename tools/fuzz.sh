#!/usr/bin/env bash
# Fuzzes packet decoding, then a running game server fed by several clients, each for a
# bounded time: builds the fuzzer with clang and the
# sanitizers into build-fuzz/, writes a seed corpus of one valid packet of every kind and
# runs libFuzzer on it (ZARKOL_FUZZ_SECONDS, 60 by default). Exits non-zero on a finding;
# the input that caused it is left in build-fuzz/fuzz/findings/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${ZARKOL_FUZZ_SECONDS:-60}"
generator=()
command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
[ -f build-fuzz/CMakeCache.txt ] && generator=()
CC=clang CXX=clang++ cmake -S . -B build-fuzz "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DZARKOL_FUZZ=ON -DZARKOL_PRESENTATION=OFF -DZARKOL_TESTS=OFF -DZARKOL_BENCHMARKS=OFF
cmake --build build-fuzz --target packet_fuzzer packet_corpus game_server_fuzzer --parallel "$(nproc)"

out=build-fuzz/fuzz
rm -rf "$out/seeds"
"$out/packet_corpus" "$out/seeds"
mkdir -p "$out/corpus" "$out/findings"
# Inputs may be longer than the largest packet, to exercise that rejection too.
"$out/packet_fuzzer" -max_total_time="$seconds" -max_len=10240 -print_final_stats=1 \
  -artifact_prefix="$out/findings/" "$out/corpus" "$out/seeds"
# Requests from several clients to a running game server, from an empty corpus.
mkdir -p "$out/server-corpus"
"$out/game_server_fuzzer" -max_total_time="$seconds" -max_len=4096 -print_final_stats=1 \
  -artifact_prefix="$out/findings/" "$out/server-corpus"

#!/usr/bin/env bash
# Builds and briefly runs the libFuzzer target of the proxy handshakes with
# clang (address and undefined-behaviour sanitizers), compiling the one
# source it needs directly (the tree is built with g++). The run starts
# from the target's seeds, written into the corpus first.
#   bash outside/network/fuzz/build.sh [seconds]   (default 30)
set -euo pipefail
top=$(cd "$(dirname "$0")/../../.." && pwd)
out=${FUZZ_DIR:-$top/build-fuzz}
mkdir -p "$out/proxy-corpus"
clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I"$top/outside/network/src" -I"$top/outside/network/include" -I"$top/platform/kernel/include" \
  -I"$top/platform/fuzz/include" \
  "$top/outside/network/src/proxy_handshake.cpp" "$top/outside/network/fuzz/fuzz_proxy_answers.cpp" \
  "$top/platform/fuzz/seed_corpus.cpp" \
  -lcrypto -o "$out/outside_fuzz_proxy_answers"
"$out/outside_fuzz_proxy_answers" -max_total_time="${1:-30}" -max_len=10000 "$out/proxy-corpus"

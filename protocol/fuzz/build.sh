#!/usr/bin/env bash
# Builds and briefly runs the libFuzzer target of the frame cutter and the
# body readers with clang (address and undefined-behaviour sanitizers).
# The tree itself is built with g++ (clang has no GBK execution character
# set), so this compiles the few sources the target needs directly. The
# run starts from the target's seeds, written into the corpus first.
#   bash protocol/fuzz/build.sh [seconds]   (default 30)
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
out=${FUZZ_DIR:-$top/build-fuzz}
mkdir -p "$out/corpus"
sources=(
  "$top"/protocol/src/{packet_stream,frame,packet_queue,log,hex_dump}.cpp
  "$top"/common/settings/{settings,settings_path}.cpp "$top"/common/crypto/aes_cfb_codec.cpp
  "$top"/protocol/src/v10/{ids,bodies,room_dispatcher}.cpp
  "$top"/platform/kernel/src/crt.cpp
  "$top"/protocol/fuzz/fuzz_packets.cpp "$top"/platform/fuzz/seed_corpus.cpp
)
clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I"$top/protocol/include" -I"$top/common/settings/include" -I"$top/common/crypto/include" \
  -I"$top/platform/kernel/include" -I"$top/platform/fuzz/include" \
  "${sources[@]}" -lcrypto -o "$out/protocol_fuzz_packets"
"$out/protocol_fuzz_packets" -max_total_time="${1:-30}" -max_len=40000 "$out/corpus"

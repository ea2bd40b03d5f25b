# Sourced by the fuzz scripts: builds a libFuzzer program with clang (address
# and undefined-behaviour sanitizers) from sources compiled directly (the
# tree is built with g++; clang has no GBK execution character set), keeping
# objects between runs, and runs it from the target's seeds.
#
# The script sets `flags` (compile options), `sources` and `libs` (arrays),
# then calls: fuzz_build_and_run <out folder> <target> <seconds> <corpus> [max_len]
fuzz_build_and_run() {
  local out=$1 target=$2 seconds=$3 corpus=$4 max_len=${5:-65536}
  local fuzz_top
  fuzz_top=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
  mkdir -p "$out/objects" "$corpus"
  local all=("${sources[@]}" "$fuzz_top/platform/fuzz/seed_corpus.cpp") objects=() source object
  : > "$out/compile.txt"
  for source in "${all[@]}"; do
    object="$out/objects/$(echo "$source" | md5sum | cut -c1-16).o"
    objects+=("$object")
    if [ ! -f "$object" ] || [ "$source" -nt "$object" ]; then
      local compiler="clang++ -std=c++20"
      [ "${source##*.}" = c ] && compiler="clang -std=c11"
      echo "$compiler -O1 -g -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -w ${flags[*]} -I$fuzz_top/platform/fuzz/include -c $source -o $object" >> "$out/compile.txt"
    fi
  done
  xargs -P "${FUZZ_JOBS:-3}" -I{} sh -c '{}' < "$out/compile.txt"
  clang++ -fsanitize=fuzzer,address,undefined "${objects[@]}" "${libs[@]}" -o "$out/fuzz_$target"
  # The seeds go into the corpus first (seed_corpus.cpp), then fuzzing
  # starts; findings are written next to the program, and system libraries'
  # own leaks are not findings.
  LSAN_OPTIONS="suppressions=$fuzz_top/cmake/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}" \
    "$out/fuzz_$target" -max_total_time="$seconds" -rss_limit_mb=4096 -max_len="$max_len" \
    -artifact_prefix="$out/" "$corpus"
}

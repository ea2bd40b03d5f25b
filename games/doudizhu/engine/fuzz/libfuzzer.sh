#!/usr/bin/env bash
# Builds one older-engine fuzz target with clang's libFuzzer (address and
# undefined-behaviour sanitizers) and runs it briefly. The tree itself is
# built with g++ (clang has no GBK execution character set), so this compiles
# the library's sources and the core engine, layer and protocol sources they
# link directly; objects are kept between runs.
#   bash games/doudizhu/engine/fuzz/libfuzzer.sh xml [seconds] [corpus folder]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
top=$(cd "$here/../../.." && pwd)
target=${1:?target: xml, ini or frame}
seconds=${2:-60}
out=${FUZZ_DIR:-$top/build-fuzz}/doudizhu_engine
corpus=${3:-$out/corpus-$target}
mkdir -p "$out/objects" "$corpus"
flags=(-std=c++20 -O1 -g -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -w
  -I"$here" -I"$here/include" -I"$top/engine" -I"$top/engine/include" -I"$top/engine/fuzz"
  -I"$top/platform/kernel/include" -I"$top/platform/gdi/include" -I"$top/platform/user/include"
  -I"$top/platform/vendor/bass/include" -I"$top/protocol/include" -I/usr/include/freetype2
  -I/usr/include/minizip -I/usr/include/rapidxml -I/usr/include/lua5.1)
sources=$(ls "$here"/{base,xml,ini,file,frame}/*.cpp \
  "$top"/engine/{base,log,file,pack,config,crypto,bitmap,image,font,pool,sound,resource,animation}/*.cpp \
  "$top"/platform/kernel/src/*.cpp "$top"/platform/user/src/*.cpp "$top"/platform/gdi/src/*.cpp \
  "$top"/protocol/src/*.cpp "$top"/protocol/src/*/*.cpp 2>/dev/null; echo "$here/fuzz/fuzz_$target.cpp")
objects=()
: > "$out/compile.txt"
for source in $sources; do
  object="$out/objects/$(echo "$source" | md5sum | cut -c1-16).o"
  objects+=("$object")
  if [ ! -f "$object" ] || [ "$source" -nt "$object" ]; then
    echo "clang++ ${flags[*]} -c $source -o $object" >> "$out/compile.txt"
  fi
done
xargs -P 3 -I{} sh -c '{}' < "$out/compile.txt"
clang++ -fsanitize=fuzzer,address,undefined "${objects[@]}" -lpng -ljpeg -lz -lminizip -lcrypto -lfreetype \
  -lfontconfig -lpthread -ldl -o "$out/fuzz_$target"
"$out/fuzz_$target" -max_total_time="$seconds" -rss_limit_mb=4096 -max_len=65536 "$corpus"

#!/usr/bin/env bash
# Builds one older-engine fuzz target with clang's libFuzzer and runs it
# briefly from its seeds (platform/fuzz/libfuzzer.sh); the library's sources
# and the core engine, layer and protocol sources they link are compiled
# directly, objects are kept.
#   bash games/doudizhu/engine/fuzz/libfuzzer.sh xml [seconds] [corpus folder]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
top=$(cd "$here/../../.." && pwd)
source "$top/platform/fuzz/libfuzzer.sh"
target=${1:?target: xml, ini or frame}
out=${FUZZ_DIR:-$top/build-fuzz}/doudizhu_engine
flags=(-I"$here" -I"$here/include" -I"$top/engine" -I"$top/engine/include"
  -I"$top/platform/kernel/include" -I"$top/platform/gdi/include" -I"$top/platform/user/include"
  -I"$top/platform/vendor/bass/include" -I"$top/protocol/include" -I"$top/common/settings/include"
  -I"$top/common/crypto/include" -I/usr/include/freetype2
  -I/usr/include/minizip -I/usr/include/rapidxml -I/usr/include/lua5.1)
mapfile -t sources < <(ls "$here"/{base,xml,ini,file,frame}/*.cpp \
  "$top"/engine/{base,log,file,pack,config,crypto,bitmap,image,font,pool,sound,resource,animation}/*.cpp \
  "$top"/platform/kernel/src/*.cpp "$top"/platform/user/src/*.cpp "$top"/platform/gdi/src/*.cpp \
  "$top"/protocol/src/*.cpp "$top"/protocol/src/*/*.cpp "$top"/common/settings/*.cpp "$top"/common/crypto/*.cpp \
  2>/dev/null; echo "$here/fuzz/fuzz_$target.cpp")
libs=(-lpng -ljpeg -lz -lminizip -lcrypto -lfreetype -lfontconfig -lpthread -ldl)
fuzz_build_and_run "$out" "$target" "${2:-60}" "${3:-$out/corpus-$target}"

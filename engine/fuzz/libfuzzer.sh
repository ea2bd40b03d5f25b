#!/usr/bin/env bash
# Builds one engine fuzz target with clang's libFuzzer and runs it briefly
# from its seeds (platform/fuzz/libfuzzer.sh); the engine and the layer
# sources it links are compiled directly, objects are kept.
#   bash engine/fuzz/libfuzzer.sh textures [seconds] [corpus folder]
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
source "$top/platform/fuzz/libfuzzer.sh"
target=${1:?target: textures, pack, xml, ini, resource_index, animation_script or binary_animation}
out=${FUZZ_DIR:-$top/build-fuzz}/engine
flags=(-I"$top/engine" -I"$top/engine/include" -I"$top/common/settings/include" -I"$top/common/crypto/include"
  -I"$top/platform/kernel/include" -I"$top/platform/gdi/include" -I"$top/platform/user/include"
  -I"$top/platform/vendor/bass/include" -I/usr/include/freetype2 -I/usr/include/minizip -I/usr/include/rapidxml)
mapfile -t sources < <(ls "$top"/engine/{base,log,file,pack,config,crypto,bitmap,image,font,pool,sound,resource,animation}/*.cpp \
  "$top"/platform/kernel/src/*.cpp "$top"/platform/user/src/*.cpp "$top"/platform/gdi/src/*.cpp \
  "$top"/common/settings/*.cpp "$top"/common/crypto/*.cpp 2>/dev/null; echo "$top/engine/fuzz/fuzz_$target.cpp")
libs=(-lpng -ljpeg -lz -lminizip -lcrypto -lfreetype -lfontconfig -lpthread -ldl)
fuzz_build_and_run "$out" "$target" "${2:-60}" "${3:-$out/corpus-$target}"

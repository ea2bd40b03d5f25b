#!/usr/bin/env bash
# Builds the page target (fuzz_page.cpp: decoding, the document tree,
# fragments, layout) with clang's libFuzzer and runs it briefly from its
# seeds (platform/fuzz/libfuzzer.sh). The browser control's and the layer's
# sources are compiled directly, with the Duktape copy the configured tree
# made (BUILD_DIR, default build); objects are kept.
#   bash platform/page/fuzz/libfuzzer.sh [seconds] [corpus folder]
set -euo pipefail
top=$(cd "$(dirname "$0")/../../.." && pwd)
source "$top/platform/fuzz/libfuzzer.sh"
duktape=${BUILD_DIR:-$top/build}/platform/page/duktape
if [ ! -f "$duktape/duktape.c" ]; then
  echo "no $duktape/duktape.c: configure the tree first (bash scripts/build)" >&2
  exit 1
fi
out=${FUZZ_DIR:-$top/build-fuzz}/page
flags=(-I"$duktape" -I"$top/platform/page/src" -I"$top/platform/page/include" -I"$top/platform/com/include" -I"$top/platform/kernel/include"
  -I"$top/platform/gdi/include" -I"$top/platform/user/include" -I/usr/include/freetype2 -I/usr/include/litehtml)
mapfile -t sources < <(ls "$top"/platform/page/src/*.cpp "$top"/platform/com/src/*.cpp "$top"/platform/kernel/src/*.cpp \
  "$top"/platform/user/src/*.cpp "$top"/platform/gdi/src/*.cpp; echo "$duktape/duktape.c"; \
  echo "$top/platform/page/fuzz/fuzz_page.cpp")
libs=(-llitehtml -lgumbo -lcurl -lgif -lpng -ljpeg -lz -lfreetype -lfontconfig -lcrypto -lpthread -ldl -lm)
fuzz_build_and_run "$out" page "${1:-60}" "${2:-$out/corpus-page}"

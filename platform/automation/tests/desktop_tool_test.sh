#!/bin/bash
# The desktop tool's verbs against the probe program on a private headless
# desktop: desktop_tool_test.sh PROBE TOOL
set -u
probe=$1
tool=$2
export PLATFORM_DESKTOP=$(mktemp -d /tmp/desktop-tool-XXXXXX)
export PLATFORM_DISPLAY=headless
export PLATFORM_AUTOMATION_REPORTS=$PLATFORM_DESKTOP/reports  # pictures of the failed wait below
pictures=$PLATFORM_DESKTOP/pictures
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; wait 2>/dev/null; rm -rf "$PLATFORM_DESKTOP"' EXIT

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

# Runs the tool; its output in $out, its status in $status.
run() {
  out=$("$tool" "$@" 2>&1)
  status=$?
}

# Repeats a check (up to 10 s) until it holds.
eventually() {
  for _ in $(seq 100); do
    if eval "$1"; then return 0; fi
    sleep 0.1
  done
  return 1
}

"$probe" --plain &
pid=$!

run wait --class AutomationProbe --timeout 15000
[ "$status" = 0 ] || fail "wait: $out"
hwnd=$out
[[ $hwnd =~ ^0x[0-9a-f]{8}$ ]] || fail "wait printed '$hwnd'"

run list
[ "$status" = 0 ] && grep -q "^$hwnd pid $pid 'AutomationProbe' '探针窗口' .* visible$" <<<"$out" || fail "list: $out"

run list --tree
grep -q "^  BUTTON text '确定' 0x[0-9a-f]* \[220,10,300,34\]" <<<"$out" || fail "list --tree: $out"
grep -q "^    static text '标签'" <<<"$out" || fail "list --tree nests the panel's label: $out"

run describe "$hwnd"
[ "$status" = 0 ] && grep -q '"class":"AutomationProbe","text":"探针窗口","hook":false' <<<"$out" || fail "describe: $out"

run type "$hwnd" "游戏ab"
[ "$status" = 0 ] || fail "type: $out"
run key "$hwnd" BACK
[ "$status" = 0 ] || fail "key: $out"
eventually '"$tool" list --tree | grep -q "EDIT text '"'"'游戏a'"'"'"' || fail "the typed text and the key in the edit"

run click "$hwnd" 确定
[ "$status" = 0 ] || fail "click: $out"
eventually '"$tool" list | grep -q "^$hwnd .* '"'"'已点击'"'"'"' || fail "the click retitles the window"

run picture "$pictures" "$hwnd"
[ "$status" = 0 ] || fail "picture: $out"
[ "$(head -c 4 "$out" | od -An -c | tr -d ' ')" = "211PNG" ] || fail "picture is no PNG: $out"

# Failures: exit status 1 and one line of reason; usage errors 2.
run describe 0x7ffffff0
[ "$status" = 1 ] && [ "$out" = "desktop: 0x7ffffff0: no such window (or its process is gone)" ] ||
  fail "bad handle: $status '$out'"
run click nonsense 1 2
[ "$status" = 1 ] && [ "$out" = "desktop: bad window handle 'nonsense'" ] || fail "unreadable handle: $status '$out'"
run key "$hwnd" NOSUCHKEY
[ "$status" = 1 ] && [ "$out" = "desktop: unknown key 'NOSUCHKEY'" ] || fail "bad key: $status '$out'"
run wait --class NeverMade --timeout 200
[ "$status" = 1 ] && [ "$(wc -l <<<"$out")" = 1 ] && grep -q "NeverMade" <<<"$out" || fail "failed wait: $status '$out'"
run frobnicate
[ "$status" = 2 ] || fail "unknown verb: $status"

kill "$pid"
wait "$pid" 2>/dev/null
run describe "$hwnd"
[ "$status" = 1 ] || fail "a window of an ended program: $status '$out'"
pid=
echo "desktop tool: all verbs behaved"

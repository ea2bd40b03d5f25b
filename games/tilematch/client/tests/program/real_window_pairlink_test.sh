#!/usr/bin/env bash
# PairLink on the road in real windows as a person plays it: Xvfb with no
# window manager, `DISPLAY=... bash scripts/run --game PairLink`, then the
# person's steps in X input (xdotool) at the places the desktop tool
# describes: the sign-in, the tile-matching room, a chair; in the game
# window a chat line typed into its input and sent by Enter, a second sent
# by the send button, each shown back in the text view; the start button;
# then the tiles of one pair after another clicked (the next pair the
# board's own link search finds on the shown board, pairlink_play
# --next-pair) until the board is empty and the result panel shows. The
# screen is saved at each step into the pictures folder (look at them).
#
#   real_window_pairlink_test.sh TOP BUILD_DIR [PICTURES]
set -uo pipefail
top=$1 build_dir=$2
pictures=${3:-}
. "$top/modules/room/tests/road/real_window_steps.sh"
play=$build_dir/probes/pairlink_play
[ -x "$play" ] && [ -x "$desktop" ] || { echo "skipped: the demo or pairlink_play is not built"; exit 77; }

(cd "$top" && ROAD_PREBUILT=1 BUILD_DIR="$build_dir" exec bash scripts/run --game PairLink) > "$scratch/run.log" 2>&1 &
run_pid=$!
run=$build_dir/road/run
. "$top/scripts/road_steps.sh"

road_find_login || fail "no login window"
x_sign_in
road_open_room 连连看 连连看房 || fail "the tile-matching room did not open"
shot room.png "the tile-matching room"
road_take_a_seat 连连看 主游戏框架 || fail "no seat or no PairLink window"
for _ in $(seq 1 50); do on_screen "$game" && break; sleep 0.2; done
on_screen "$game" || fail "the PairLink window is not on top"
trap '[ -n "${KEEP:-}" ] && "$desktop" describe "$game" > "$scratch/game.json" 2>/dev/null; finish' EXIT
set -- $("$desktop" list | grep "^$game " | grep -o "\[[-0-9,]*\]" | tr -d '[]' | tr ',' ' ')
ox=$1 oy=$2
[ $(($3 - $1)) = 800 ] && [ $(($4 - $2)) = 570 ] || fail "the window is $(($3 - $1)) x $(($4 - $2)), not 800 x 570"
shown() { "$desktop" describe "$game" 2>/dev/null | grep -q "$1"; }
for _ in $(seq 1 100); do shown '"name":"BtnStart","rect":\[[-0-9,]*\],"visible":true,"enabled":true' && break; sleep 0.1; done
shown '"name":"BtnStart","rect":\[[-0-9,]*\],"visible":true,"enabled":true' || fail "no start button to press"
shot game.png "the game window before the game"

# Two chat lines, by Enter and by the send button; each comes back drawn
# in the text view (its pixels change) and described there.
chat "$game" 聊天输入框 m_lpTextView "hello tiles" chat-before.png "the game window"
for _ in $(seq 1 50); do shown '"text":"hello tiles"' && break; sleep 0.1; done
shown '"text":"hello tiles"' || fail "the chat line did not come back into the text view"
area=$(rect_of "$game" m_lpTextView) || fail "no text view"
screen --save "$scratch/chat-second.png"
X mousemove $(point_of "$game" 聊天输入框) click 1
X type --delay 40 "by the button"
for _ in $(seq 1 50); do shown '"text":"by the button"' && break; sleep 0.1; done
shown '"text":"by the button"' || fail "the typed line did not reach the chat input"
X mousemove $(point_of "$game" BtnSendChat) click 1
for _ in $(seq 1 50); do screen --changed "$scratch/chat-second.png" $area && break; sleep 0.1; done
screen --changed "$scratch/chat-second.png" $area || fail "the second chat line did not show"
"$desktop" list --tree | awk -v w="$game" '/^0x/ { inside = ($1 == w) } inside' | grep -F "'聊天输入框'" |
  grep -q "text ''" || fail "the send button left the chat input's text"
for _ in $(seq 1 50); do [ "$(grep -c '"name":"ChatLine"' "$run/pairlink.jsonl")" = 2 ] && break; sleep 0.1; done
[ "$(grep -c '"name":"ChatLine"' "$run/pairlink.jsonl")" = 2 ] || fail "the peer did not get the two chat lines"
shot chat.png "the two chat lines in the text view"

# Ready: the peer deals both boards.
X mousemove $(point_of "$game" BtnStart) click 1
"$play" --dealt || fail "no boards dealt after the start button"
shot board.png "the dealt board"

# Pair after pair, both tiles clicked; the next pair once this one is gone.
pairs=0
while out=$("$play" --next-pair 2> "$scratch/play.err"); do
  set -- $out
  left=$1
  X mousemove $((ox + $2)) $((oy + $3)) click 1
  X mousemove $((ox + $4)) $((oy + $5)) click 1
  for _ in $(seq 1 200); do
    now=$("$play" --next-pair 2> /dev/null)
    [ "${now%% *}" -lt "$left" ] 2> /dev/null && break
    sleep 0.05
  done
  [ "${now%% *}" -lt "$left" ] 2> /dev/null || fail "the pair at ($2, $3) and ($4, $5) was not taken (tiles left: $left)"
  pairs=$((pairs + 1))
  [ "$pairs" = 1 ] && shot first-pair.png "the first pair linked"
  [ "$pairs" = 45 ] && shot half-cleared.png "the board half cleared"
done
[ "${out%% *}" = 0 ] || fail "the board stuck: $out $(cat "$scratch/play.err")"
[ "$pairs" = 90 ] || fail "$pairs pairs clicked, not 90"
for _ in $(seq 1 100); do shown '"name":"结束面板","rect":\[[-0-9,]*\],"visible":true' && break; sleep 0.1; done
shown '"name":"结束面板","rect":\[[-0-9,]*\],"visible":true' || fail "no result panel after the cleared board"
shot result.png "the result panel"
grep -q '"failure"' "$run/pairlink.jsonl" && fail "the peer found: $(grep '"failure"' "$run/pairlink.jsonl" | head -3)"

# With no game on, the title bar's close ends the client.
X mousemove $(point_of "$game" BtnClose) click 1
for _ in $(seq 1 100); do "$desktop" list | grep -q "^$game " || break; sleep 0.1; done
"$desktop" list | grep -q "^$game " && fail "the client did not end"
echo "road-x: PairLink in real windows is played (pictures in $pictures)"

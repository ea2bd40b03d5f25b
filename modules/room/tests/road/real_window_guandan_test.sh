#!/usr/bin/env bash
# The guandan road in real windows as a person plays it: Xvfb with no window
# manager, `DISPLAY=... bash scripts/run --game TributeCards` (the hand of
# peers/road/guandan_hand.json, which no clock plays), then the person's
# steps in X input (xdotool) at the places the desktop tool describes: the
# account and password typed, the guandan room opened, a chair taken; in
# the table the start, the pair of fives raised by a double click and
# played, 西风's pair passed, the three threes raised and played, the end
# panel, the level dialog with its list opened and closed, its OK, the
# score history shown and folded, and the
# title bar's close with the question's OK. The own seat shows the room's
# nickname, the table's web areas load the web peer's pages (none shows
# the browser's error page), no program reports a missing look, and no
# move is made for the player. The screen is saved at each step into the pictures
# folder (look at them).
#
#   real_window_guandan_test.sh TOP BUILD_DIR [PICTURES]
set -uo pipefail
top=$1 build_dir=$2
pictures=${3:-}
. "$top/modules/room/tests/road/real_window_steps.sh"

(cd "$top" && ROAD_PREBUILT=1 BUILD_DIR="$build_dir" exec bash scripts/run --game TributeCards) > "$scratch/run.log" 2>&1 &
run_pid=$!
run=$build_dir/road/run
. "$top/scripts/road_steps.sh"

road_find_login || fail "no login window"
x_sign_in
shot lobby.png "the lobby signed in"
road_open_room 掼蛋 掼蛋房 || fail "the guandan room did not open"
shot room.png "the guandan room"
road_take_a_seat 掼蛋 GameArea || fail "no seat or no guandan window"
for _ in $(seq 1 50); do on_screen "$game" && break; sleep 0.2; done
on_screen "$game" || fail "the guandan window is not on top"

# --- the table, by the game view's elements ---
record=$run/guandan.jsonl
# A failure keeps the game window's elements as they stood.
trap '[ -n "${KEEP:-}" ] && "$desktop" describe "$game" > "$scratch/game.json" 2>/dev/null; finish' EXIT
# The centre (or with --rect the rectangle) of a shown element of the view
# on the screen: view_element.py's names.
element() {
  local rect origin
  rect=$("$desktop" describe "$game" 2>/dev/null | python3 "$top/modules/room/tests/road/view_element.py" --rect "$@") ||
    return 1
  origin=$("$desktop" list | grep "^$game " | grep -o "\[[-0-9,]*\]" | tr -d '[]' | cut -d, -f1,2 | tr ',' ' ')
  set -- $origin $rect
  if [ "${want_rect:-0}" = 1 ]; then echo $(($1 + $3)) $(($2 + $4)) $(($1 + $5)) $(($2 + $6)); else
    echo $(($1 + ($3 + $5) / 2)) $(($2 + ($4 + $6) / 2)); fi
}
rect() { want_rect=1 element "$@"; }
# Waits until the element shows and stands still (a glide has ended).
settled() {
  local at before=
  for _ in $(seq 1 300); do
    at=$(element "$@" || true)
    if [ -n "$at" ] && [ "$at" = "$before" ]; then echo "$at"; return 0; fi
    before=$at
    sleep 0.2
  done
  return 1
}
click() {  # what, names...
  local what=$1 at; shift
  at=$(settled "$@") || fail "no $what shown"
  X mousemove $at
  sleep 0.2
  X click 1
}
double_click() {  # what, names...
  local what=$1 at; shift
  at=$(settled "$@") || fail "no $what shown"
  X mousemove $at
  sleep 0.2
  X click --repeat 2 --delay 80 1
}
# How many of the client's messages of that name the peer has recorded.
sent() { grep -c "\"name\":\"$1\"" "$record" 2>/dev/null || true; }
wait_sent() {  # name, count, what
  for _ in $(seq 1 300); do [ "$(sent "$1")" -ge "$2" ] && return 0; sleep 0.1; done
  fail "the client sent no $1 after $3"
}
# No web area of the table shows the browser's page of an address that
# did not load.
no_error_page() {
  "$desktop" describe "$game" | grep -q '无法显示此网页' && fail "a web area shows an error page ($1)"
  return 0
}
# Waits until an element's rectangle differs from the one given and stands
# still (a raised card, a panel's glide).
moved_from() {  # rectangle, names...
  local from=$1 at before=; shift
  for _ in $(seq 1 300); do
    at=$(rect "$@" || true)
    if [ -n "$at" ] && [ "$at" != "$from" ] && [ "$at" = "$before" ]; then return 0; fi
    before=$at
    sleep 0.1
  done
  return 1
}
# Nothing played for the player: every play and pass the client sent is
# marked as the player's own.
no_autoplay() {
  if grep '"name":"\(PlayCards\|PassTurn\)"' "$record" | grep -q '\\"automatic\\":1'; then
    fail "the client played for the player ($1)"
  fi
}

settled 开始按钮 > /dev/null || fail "no start button"
shot table.png "the table before the start"
no_error_page "the table"
# The own seat shows the nickname the room gave the signed-in player.
"$desktop" describe "$game" | grep -q '"text":"Demo"' || fail "the own seat does not show the nickname Demo"
"$desktop" describe "$game" | grep -q '"text":"甲"' && fail "a seat shows the script's letter names"
click "start button" 开始按钮
wait_sent Ready 1 "the start"

# The dealt hand: the first five clicked twice raises both fives.
settled 玩家手牌区#1 方块5 > /dev/null || fail "no dealt hand"
shot dealt.png "the dealt hand"
double_click "five of diamonds" 玩家手牌区#1 方块5
for _ in $(seq 1 50); do
  five=$(rect 玩家手牌区#1 梅花5 || true) six=$(rect 玩家手牌区#1 方块6 || true)
  [ -n "$five" ] && [ -n "$six" ] && [ "$(echo $five | cut -d' ' -f2)" -lt "$(echo $six | cut -d' ' -f2)" ] && break
  sleep 0.1
done
shot raised.png "the raised pair of fives"
click "play button" 出牌按钮
wait_sent PlayCards 1 "the pair"
no_autoplay "the pair"

# 西风 beats the fives with nines; the player passes.
settled 不出按钮 > /dev/null || fail "no pass button"
shot nines.png "西风's nines over the fives"
click "pass button" 不出按钮
wait_sent PassTurn 1 "the pass"
no_autoplay "the pass"

# The table jumps to the own lead with three threes.
settled 玩家手牌区#1 黑桃3 > /dev/null || fail "no hand of three threes"
shot threes.png "the own lead with three threes"
three=$(rect 玩家手牌区#1 方块3)
double_click "three of diamonds" 玩家手牌区#1 方块3
moved_from "$three" 玩家手牌区#1 方块3 || fail "the threes were not raised"
shot threes_raised.png "the three threes raised"
click "play button" 出牌按钮
wait_sent PlayCards 2 "the three threes"
no_autoplay "the three threes"

# The hand's end and the level dialog over it.
settled 结束面板 > /dev/null || fail "no end panel"
shot hand_end.png "the end panel"
no_error_page "the end panel"
settled 玩家设置 > /dev/null || fail "no level dialog"
shot level.png "the level dialog over the end panel"
# The level list's field grows by its drop list while it is open.
closed=$(rect 玩家设置 配置)
click "level list's drop button" 玩家设置 下拉按钮
moved_from "$closed" 玩家设置 配置 || fail "the level list did not open"
shot level_list.png "the level list open"
click "level list's drop button" 玩家设置 下拉按钮
click "level dialog's OK" 玩家设置 确认
wait_sent LevelConfigAnswer 1 "the level dialog's OK"
shot level_sent.png "the table after the level dialog"
# The score history slides down under the table's top and back.
folded=$(rect 历史面版)
click "history button" 显示历史
moved_from "$folded" 历史面版 || fail "the history panel did not slide down"
shot history.png "the score history shown"
click "history's fold button" 隐藏历史
shown=$(rect 历史面版)
moved_from "$shown" 历史面版 || fail "the history panel did not fold"
shot history_folded.png "the score history folded away"
grep -q '"failure"' "$record" && fail "the peer found: $(grep '"failure"' "$record" | head -3)"

# No hand runs: the title bar's close asks, its OK ends the client.
X mousemove $(point_of "$game" 关闭) click 1
click "leave question's OK" 退出对话框 确认
for _ in $(seq 1 100); do "$desktop" list | grep -q "^$game " || break; sleep 0.1; done
"$desktop" list | grep -q "^$game " && fail "the client did not end"
# The pages the table asked for came from the web peer.
for page in guandan_bar.html guandan_down.html guandan_player.html guandan_end.html; do
  grep -q "\"path\":\"/$page\"" "$run/web.jsonl" || fail "the table never loaded $page"
done
# Every look the programs asked for was there (their debugger output is
# the run's).
grep -a "missing look" "$scratch/run.log" && fail "looks are missing"
echo "road-x: the guandan hand in real windows is played (pictures in $pictures)"

#!/usr/bin/env bash
# The lobby in real windows as a person meets it (Xvfb with no window
# manager, X input, `bash scripts/run` started as a terminal's job): a wrong
# password is refused, the refusal shows and the login window stays for
# another try; the right one signs in; 切换帐号 and a second sign-in give a
# catalogue whose game rows open with their expander; the room's 找人 box
# comes in a window of its own, drawn whole over the room; 更多 opens its
# menu, drawn on the screen; the first Ctrl+C
# asks once in the lobby's window, the second ends the demo, and no process
# of the demo is left. The screen is saved at each step (look at them).
#
#   real_window_lobby_test.sh TOP BUILD_DIR [PICTURES]
set -uo pipefail
top=$1 build_dir=$2 pictures=${3:-}
[ -x "$build_dir/work/Lobby" ] || { echo "skipped: the demo is not built"; exit 77; }
. "$top/modules/room/tests/road/real_window_steps.sh"
mark="lobby-x.$$.$(date +%s%N)"
# The processes of the demo: they carry this test's mark.
left() { { grep -lxzF "PLATFORM_TEST_MARK=$mark" /proc/[0-9]*/environ 2>/dev/null || true; } | cut -d/ -f3; }
(cd "$top" && PLATFORM_TEST_MARK=$mark ROAD_PREBUILT=1 BUILD_DIR="$build_dir" \
  exec python3 "$top/modules/room/tests/road/as_terminal_job.py" bash scripts/run) > "$scratch/run.log" 2>&1 &
run_pid=$!
run=$build_dir/road/run
. "$top/scripts/road_steps.sh"

# The visible top-level window of the lobby's process titled $1 whose tree
# shows a text that holds $2; nothing when none does.
window_showing() {  # title, text
  "$desktop" list --tree | awk -v t="'$1'" -v text="$2" '
    /^0x/ { window = (index($0, t) && / visible/) ? $1 : "" }
    window && index($0, text) { print window; exit }'
}
# Types the account and a password into the login window and presses Enter.
# The X server may drop the first click on a new window: the account is
# typed again until it shows.
sign_in() {  # password
  local account_box
  road_find_login || fail "no login window"
  for _ in $(seq 1 50); do on_screen "$login" && break; sleep 0.2; done
  account_box=$(point_of "$login" "ItemBackUser") || fail "no account box"
  for _ in 1 2 3; do
    X mousemove $account_box click 1
    sleep 0.3
    X key ctrl+a BackSpace
    X type --delay 40 demo
    sleep 0.5
    "$desktop" list --tree | grep > /dev/null "EDIT text 'demo'" && break
  done
  "$desktop" list --tree | grep > /dev/null "EDIT text 'demo'" || fail "the typed account did not reach the account box"
  X mousemove $(point_of "$login" 登录密码) click 1
  sleep 0.3
  X key ctrl+a BackSpace
  X type --delay 40 "$1"
  sleep 0.3
  X key Return
}
# The screen point of the expander of the catalogue's row $1 at depth $2
# (rows indent 19 pixels a level). The tree view is a child of the
# catalogue's window, a child of the lobby: each rectangle is its parent's.
expander_of() {  # row text, depth
  local depth=$2 lines view row
  lines=$("$desktop" list --tree | awk -v w="$lobby" '/^0x/ { inside = ($1 == w) } inside')
  view=$(echo "$lines" | grep -o "SysTreeView32 text '' 0x[0-9a-f]*" | head -1 | grep -o "0x[0-9a-f]*$")
  [ -n "$view" ] || return 1
  row=$("$desktop" describe "$view" | grep -o "\"rect\":\[[-0-9,]*\][^}]*\"text\":\"$1\"" | head -1 |
    sed -E 's/"rect":\[([-0-9]+),([-0-9]+),([-0-9]+),([-0-9]+)\].*/\1 \2 \3 \4/')
  [ -n "$row" ] || return 1
  set -- $row \
    $("$desktop" list | grep "^$lobby " | grep -o "\[[-0-9,]*\]" | tr -d '[]' | cut -d, -f1,2 | tr ',' ' ') \
    $(echo "$lines" | grep "VeskGuiWindow text 'GameCatalog'" | grep -o "\[[-0-9,]*\]" | tail -1 | tr -d '[]' | cut -d, -f1,2 | tr ',' ' ') \
    $(echo "$lines" | grep " $view " | grep -o "\[[-0-9,]*\]" | tail -1 | tr -d '[]' | cut -d, -f1,2 | tr ',' ' ')
  [ $# = 10 ] || return 1
  echo $(($5 + $7 + $9 + $1 + 10 + 19 * depth)) $(($6 + $8 + ${10} + ($2 + $4) / 2))
}

# 1. A wrong password: the login peer refuses it, the login window shows
# the refusal in its box and stays open; the catalogue does not come.
sign_in wrongpw
refusal=
for _ in $(seq 1 100); do
  refusal=$(window_showing 消息面板 "您输入的密码有误，请检查您的输入是否正确. (#102)")
  [ -n "$refusal" ] && break
  sleep 0.1
done
shot refused.png "the refusal of a wrong password"
[ -n "$refusal" ] || fail "a wrong password showed no refusal"
on_screen "$refusal" || fail "the refusal's box is covered"
"$desktop" list | grep "^$login " | grep > /dev/null " visible" || fail "the login window closed after a refusal"
"$desktop" list --tree | grep > /dev/null "'麻将'" && fail "a wrong password signed in"
X mousemove $(point_of "$refusal" 确定按钮) click 1
for _ in $(seq 1 50); do "$desktop" list | grep "^$refusal " | grep -q " hidden" && break; sleep 0.1; done

# 2. The right password, in the same login window.
sign_in demo123
road_wait_signed_in || fail "the right password after a refusal did not sign in"
shot signed-in.png "the lobby signed in"

# 3. 切换帐号 (the toolbar's last button) and a second sign-in.
relogin=$("$desktop" list --tree | awk -v w="$lobby" '/^0x/ { inside = ($1 == w) } inside' | grep "'工具条按钮'" |
  grep -v " hidden" | tail -1 | grep -o "\[[-0-9,]*\]" | tail -1 | tr -d '[]' | tr ',' ' ')
[ -n "$relogin" ] || fail "no toolbar button"
set -- $("$desktop" list | grep "^$lobby " | grep -o "\[[-0-9,]*\]" | tr -d '[]' | tr ',' ' ') $relogin
X mousemove $(($1 + ($5 + $7) / 2)) $(($2 + ($6 + $8) / 2)) click 1
sign_in demo123
for _ in $(seq 1 100); do "$desktop" list | grep "^$login " | grep -q " hidden" && break; sleep 0.1; done
road_wait_signed_in || fail "the second sign-in did not sign in"
for _ in $(seq 1 50); do "$desktop" list | grep "^$lobby " | grep -vq "disabled" && break; sleep 0.1; done
shot signed-in-again.png "the lobby signed in again"

# 4. The game's expander opens the game: its room's row shows.
point=$(expander_of 麻将 2) || fail "no row of the mahjong game"
X mousemove $point click 1
for _ in $(seq 1 50); do "$desktop" list --tree | grep -q "TreeItem text '新手房'" && break; sleep 0.1; done
shot expanded.png "the mahjong game opened by its expander"
"$desktop" list --tree | grep -q "TreeItem text '新手房'" || fail "the game's expander did not open it after a second sign-in"

# 5. The room; its 找人 tells a non-member in a box of a window of its own,
# drawn whole over the room and its side panel.
point=$(expander_of 新手房 3) || fail "no row of the room"
set -- $point
X mousemove $(($1 + 60)) $2 click --repeat 2 --delay 80 1
for _ in $(seq 1 100); do grep -q '"id":11007,' "$run/room.jsonl" 2>/dev/null && break; sleep 0.1; done
room=
for _ in $(seq 1 100); do room=$(road_room_window); [ -n "$room" ] && point_of "$lobby" 找人 "$room" > /dev/null && break; sleep 0.1; done
[ -n "$room" ] || fail "the room did not open"
sleep 1
X mousemove $(point_of "$lobby" 找人 "$room") click 1
box=
for _ in $(seq 1 50); do box=$(window_showing 消息面板 "会员才能使用该功能！"); [ -n "$box" ] && break; sleep 0.1; done
sleep 0.3
shot member-box.png "the 找人 box over the room"
[ -n "$box" ] || fail "找人 showed no box of its own"
on_screen "$box" || fail "the 找人 box is covered"
X mousemove $(point_of "$box" 确定按钮) click 1
for _ in $(seq 1 50); do "$desktop" list | grep "^$box " | grep -q " hidden" && break; sleep 0.1; done
"$desktop" list | grep "^$box " | grep -q " hidden" || fail "the box's OK left it open"

# 5b. 更多 opens its menu of the toolbar's further commands, drawn on the
# screen (no shadow box over it).
X mousemove $(point_of "$lobby" 更多功能 "$room") click 1
menu=
for _ in $(seq 1 50); do
  menu=$("$desktop" list --tree | awk '/^0x/ { menu = (/QrSkinMenu/ && / visible/) ? $1 : "" } menu && /MenuItem text/ { print menu; exit }')
  [ -n "$menu" ] && break
  sleep 0.1
done
sleep 0.3
shot more-menu.png "the menu of 更多"
[ -n "$menu" ] || fail "更多 opened no menu"
on_screen "$menu" || fail "the menu of 更多 is not drawn on the screen"
"$desktop" list --tree | awk -v w="$menu" '/^0x/ { inside = ($1 == w) } inside' | grep -q "MenuItem text '找人'" ||
  fail "the menu of 更多 lacks 找人"
X key Escape
X mousemove $(point_of "$lobby" "游戏房间" "$room" 2>/dev/null || echo 700 600) click 1

# 6. Ctrl+C in the terminal (SIGINT to the run's process group): the first
# asks once, in the lobby's window; the second ends the demo at once.
kill -INT -- "-$run_pid"
question=
for _ in $(seq 1 50); do question=$(window_showing 消息面板 "还有未退出的游戏房间"); [ -n "$question" ] && break; sleep 0.1; done
sleep 0.3
shot ctrl-c.png "the question of the first Ctrl+C"
[ -n "$question" ] || { "$desktop" list --tree > "$scratch/windows.txt"; fail "the first Ctrl+C asked nothing in the lobby's window (windows.txt)"; }
[ "$("$desktop" list | grep "'消息面板'" | grep -c " visible")" = 1 ] || fail "the first Ctrl+C stacked boxes"
kill -0 "$run_pid" 2>/dev/null || fail "the first Ctrl+C ended the demo"
kill -INT -- "-$run_pid"
for _ in $(seq 1 100); do kill -0 "$run_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$run_pid" 2>/dev/null && fail "the second Ctrl+C did not end the demo"
run_pid=
for _ in $(seq 1 50); do [ -z "$(left)" ] && break; sleep 0.1; done
pids=$(left)
[ -z "$pids" ] || fail "$(echo $pids | wc -w) processes of the demo are left: $(for p in $pids; do tr '\0' ' ' < /proc/$p/cmdline; echo; done)"
echo "lobby-x: refusal, second sign-in, expander, box and Ctrl+C hold (pictures in $pictures)"

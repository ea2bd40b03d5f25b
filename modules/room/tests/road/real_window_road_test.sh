#!/usr/bin/env bash
# The road in real windows as a newcomer meets it: Xvfb with no window
# manager, `DISPLAY=... bash scripts/run`, then a person's steps. The login
# window must show on top of the lobby (the screen shows its picture);
# closed, it leaves the lobby usable and its toolbar's 切换帐号 brings it
# back on top; it takes the typed account and password through X input
# (xdotool) and Enter signs in; the room opens and its chat shows a room
# chat line; a chair is taken, the game's window comes up on top, its chat
# shows the typed line, and the scripted hand is played to its result
# panel, which must come within a second of the win. The screen is saved
# at each step into the pictures folder (look at them).
#
#   real_window_road_test.sh TOP BUILD_DIR [PICTURES]
set -uo pipefail
top=$1 build_dir=$2
scratch=$(mktemp -d "${TMPDIR:-/tmp}/road-x.XXXXXX")
pictures=${3:-$scratch/pictures}
mkdir -p "$pictures" "$scratch/fb" "$scratch/desktop"
rm -f "$pictures/whole_hand_result.png"  # the result watcher reads its time
chmod 700 "$scratch/desktop"
for tool in /usr/bin/Xvfb /usr/bin/xdotool /usr/bin/python3; do
  [ -x "$tool" ] || { echo "skipped: no $tool"; exit 77; }
done
xvfb_pid= run_pid=
# The lobby and the game get a stop signal twice (the second ends a program
# that asks first); scripts/run then stops the peers.
finish() {
  local pids
  if [ -n "$run_pid" ]; then
    pids=$("$desktop" list 2>/dev/null | grep -o " pid [0-9]*" | awk '{ print $2 }' | sort -u)
    for _ in 1 2; do
      for pid in $pids; do kill -TERM "$pid" 2>/dev/null; done
      sleep 0.5
    done
    for _ in $(seq 1 50); do kill -0 "$run_pid" 2>/dev/null || break; sleep 0.1; done
  fi
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  [ -n "${KEEP:-}" ] || rm -rf "$scratch"
}
trap finish EXIT
fail() { echo "FAILED: $*" >&2; echo "pictures in $pictures, run output in $scratch/run.log" >&2; KEEP=1; exit 1; }

# Xvfb on a display of its own choice, dumping its screen into fb/.
. "$top/modules/room/tests/road/real_window_steps.sh"
start_xvfb
export PLATFORM_DESKTOP=$scratch/desktop

# Types a chat line into a chat input as a person does (a click into it,
# the text, Enter) and checks that the input empties and that the chat view
# shows something new: PICTURE is the screen just before.
chat() {  # window, input name, view name, text, picture, what, [child]
  local window=$1 input=$2 view=$3 text=$4 before=$scratch/$5 what=$6 child=${7:-} area
  area=$(rect_of "$window" "$view" "$child") || fail "no chat view in $what"
  screen --save "$before"
  X mousemove $(point_of "$window" "$input" "$child") click 1
  sleep 0.3
  X type --delay 40 "$text"
  sleep 0.3
  X key Return
  for _ in $(seq 1 50); do screen --changed "$before" $area && break; sleep 0.1; done
  screen --changed "$before" $area || fail "the chat line did not show in $what"
  "$desktop" list --tree | awk -v w="$window" '/^0x/ { inside = ($1 == w) } inside' | grep -F "'$input'" |
    grep > /dev/null "text ''" || fail "the chat input of $what kept its text"
}

(cd "$top" && ROAD_PREBUILT=1 BUILD_DIR="$build_dir" exec bash scripts/run) > "$scratch/run.log" 2>&1 &
run_pid=$!
run=$build_dir/road/run
. "$top/scripts/road_steps.sh"

road_find_login || fail "no login window"
# On top: the screen shows the login window's whole picture over the lobby.
for _ in $(seq 1 50); do on_screen "$login" && break; sleep 0.2; done
shot login.png "the login window over the lobby"
on_screen "$login" || fail "the login window is not on top of the lobby"

# Closed with its close button, the login window leaves the lobby to the
# player, whose toolbar's 切换帐号 (log in again) brings it back on top.
X mousemove $(point_of "$login" 关闭按钮) click 1
for _ in $(seq 1 50); do "$desktop" list | grep "^$login " | grep > /dev/null " hidden" && break; sleep 0.1; done
"$desktop" list | grep "^$login " | grep > /dev/null " hidden" || fail "the login window's close button left it open"
"$desktop" list | grep "^$lobby " | grep > /dev/null "disabled" && fail "the lobby stays disabled after the login window closed"
shot login-closed.png "the lobby after the login window closed"
# 切换帐号 is the toolbar's last button (the area's ToolBar.xml).
relogin=$("$desktop" list --tree | awk -v w="$lobby" '/^0x/ { inside = ($1 == w) } inside' | grep "'工具条按钮'" |
  grep -v " hidden" | tail -1 | grep -o "\[[-0-9,]*\]" | tail -1 | tr -d '[]' | tr ',' ' ')
[ -n "$relogin" ] || fail "no toolbar button"
set -- $("$desktop" list | grep "^$lobby " | grep -o "\[[-0-9,]*\]" | tr -d '[]' | tr ',' ' ') $relogin
X mousemove $(($1 + ($5 + $7) / 2)) $(($2 + ($6 + $8) / 2)) click 1
road_find_login || fail "切换帐号 did not bring the login window back"
for _ in $(seq 1 50); do on_screen "$login" && break; sleep 0.2; done
on_screen "$login" || fail "the login window came back below the lobby"

# The account and password typed as a person does: a click into the
# account box, the account, a click into the password box, the password,
# then Enter. The X server may drop the first click on a new window: the
# account is typed again until it shows.
account_box=$(point_of "$login" "ItemBackUser") || fail "no account box"
for attempt in 1 2 3; do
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
X type --delay 40 demo123
sleep 0.3
X key Return
road_wait_signed_in || fail "Enter in the password box did not sign in"
sleep 1
shot lobby.png "the lobby signed in"

road_open_room || fail "the room did not open"
# Room chat is the room's chat command; the room peer sends it back as the
# room's public chat.
room=$(road_room_window)
chat "$lobby" 文本框 聊天框 "CMD:CHAT:ROOM:hello room" room-before.png "the room" "$room"
grep > /dev/null '"name":"Protocol::V10::ChatMsg"' "$run/room.jsonl" || fail "the room sent no chat line"
shot room.png "the mahjong room with its chat line"
road_take_a_seat || fail "no seat or no game window"
for _ in $(seq 1 50); do on_screen "$game" && break; sleep 0.2; done
shot game.png "the game's table window"
on_screen "$game" || fail "the game's window is not on top"
chat "$game" 聊天输入 聊天 "hello table" game-before.png "the game"
shot game-chat.png "the game's chat line"

# The result within a second of the win: from the room peer's record of
# the win (the second action announced) to the result panel shown, watched
# beside the play. The driver clicks the start button as soon as it has
# seen the panel and saved its picture, which hides the panel again, so
# the picture's time counts as the panel seen when this watcher's own look
# came too late.
(
  for _ in $(seq 1 1200); do
    [ "$(grep -c '"name":"ActionAnnounce"' "$run/mahjong.jsonl" 2>/dev/null)" -ge 2 ] && break
    sleep 0.05
  done
  won=$(date +%s%N)
  seen=$pictures/whole_hand_result.png
  for _ in $(seq 1 600); do
    if [ -f "$seen" ]; then
      shown=$(stat -c %.9Y "$seen" | tr -d .)
      [ "$shown" -lt "$won" ] && shown=$won
      echo $(((shown - won) / 1000000)) > "$scratch/result_delay"
      exit 0
    fi
    if "$desktop" describe "$game" 2>/dev/null | grep > /dev/null '"name":"结算面版","rect":\[[-0-9,]*\],"visible":true'; then
      echo $((($(date +%s%N) - won) / 1000000)) > "$scratch/result_delay"
      exit 0
    fi
    sleep 0.05
  done
) &
watcher=$!
road_play_hand || fail "the hand was not played to its result"
wait "$watcher"
delay=$(cat "$scratch/result_delay" 2>/dev/null || echo never)
echo "road-x: the result panel came ${delay} ms after the win"
[ "$delay" != never ] && [ "$delay" -le 1000 ] || fail "the result panel came ${delay} ms after the win, not within a second"
sleep 0.5
shot result.png "the result panel"
on_screen "$game" || fail "the game's window with its result is not on top"
echo "road-x: the road in real windows is played (pictures in $pictures)"

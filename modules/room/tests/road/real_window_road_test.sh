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
pictures=${3:-}
. "$top/modules/room/tests/road/real_window_steps.sh"
rm -f "$pictures/whole_hand_result.png"  # the result watcher reads its time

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

x_sign_in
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

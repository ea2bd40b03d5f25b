#!/usr/bin/env bash
# LandlordTable on the road in real windows as a newcomer meets it: Xvfb
# with no window manager, `DISPLAY=... bash scripts/run --game
# LandlordTable`, then a person's steps through X input: the sign-in, the
# doudizhu room, a chair; the table comes up on top with the players under
# the room's names, a chat line typed into its chat edit comes back into
# its chat view, the hand is bid and played to its end by the whole-hand
# driver, and a stop signal then closes the client as its close button
# does; closing the window during the hand asks first (cancelled here, so
# the hand goes on). The screen is saved at each step into the pictures folder, beside
# the driver's pictures of the table (look at them).
#
#   real_window_doudizhu_test.sh TOP BUILD_DIR [PICTURES]
set -uo pipefail
top=$1 build_dir=$2
pictures=${3:-}
. "$top/modules/room/tests/road/real_window_steps.sh"

(cd "$top" && ROAD_PREBUILT=1 BUILD_DIR="$build_dir" exec bash scripts/run --game LandlordTable) > "$scratch/run.log" 2>&1 &
run_pid=$!
run=$build_dir/road/run
. "$top/scripts/road_steps.sh"

road_find_login || fail "no login window"
for _ in $(seq 1 50); do on_screen "$login" && break; sleep 0.2; done
shot screen-login.png "the login window over the lobby"
x_sign_in
sleep 1
shot screen-lobby.png "the lobby signed in"
road_open_room 斗地主 斗地主房 || fail "the doudizhu room did not open"
shot screen-room.png "the doudizhu room"
road_take_a_seat 斗地主 游戏UI || fail "no seat or no table window"
for _ in $(seq 1 50); do on_screen "$game" && break; sleep 0.2; done
shot screen-table.png "the table"
on_screen "$game" || fail "the table's window is not on top"
# The advertisement window shows the web peer's page that the settings script names.
for _ in $(seq 1 50); do grep -q "doudizhu_ad.png" "$run/web.jsonl" 2>/dev/null && break; sleep 0.1; done
grep -q "doudizhu_ad.png" "$run/web.jsonl" || fail "the advertisement window did not load the web peer's page"

# The players under the room's names: the signed-in Demo between 东风 and 南风.
for name in Demo 东风 南风; do
  for _ in $(seq 1 50); do "$desktop" describe "$game" | grep -q "\"text\":\"$name\"" && break; sleep 0.1; done
  "$desktop" describe "$game" | grep -q "\"text\":\"$name\"" || fail "no player named $name at the table"
done

# A chat line typed into the chat edit and sent by Enter; the peer's echo
# shows it in the chat view under the own name.
chat "$game" 编辑输入框 文本视图 "hello table" screen-chat-before.png "the table"
for _ in $(seq 1 50); do "$desktop" describe "$game" | grep -q "Demo说道:hello table" && break; sleep 0.1; done
"$desktop" describe "$game" | grep -q "Demo说道:hello table" || fail "the chat line did not come back into the chat view"
shot screen-chat.png "the table with its chat line"

# The screen point of the button named $2 of the shown dialog named $1 of
# the table's window; nothing when no such dialog shows.
dialog_button() {
  local origin
  origin=$("$desktop" list | grep "^$game " | grep -o "\[[-0-9,]*\]" | tr -d '[]' | cut -d, -f1,2 | tr ',' ' ')
  "$desktop" describe "$game" 2>/dev/null | python3 -c '
import json, sys
dialog, button, x, y = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
def walk(e):
    for c in e.get("children", []):
        if c["name"] == dialog and c["visible"]:
            for b in c["children"]:
                if b["name"] == button:
                    r = b["rect"]
                    print(x + (r[0] + r[2]) // 2, y + (r[1] + r[3]) // 2)
                    sys.exit(0)
        walk(c)
for e in json.load(sys.stdin)["elements"]:
    walk(e)' "$1" "$2" $origin 2>/dev/null || true
}

# The window's close during the hand asks first; its cancel keeps the table.
X mousemove $(point_of "$game" 关闭按钮) click 1
for _ in $(seq 1 50); do [ -n "$(dialog_button 退出对话框 取消)" ] && break; sleep 0.1; done
cancel=$(dialog_button 退出对话框 取消)
[ -n "$cancel" ] || fail "closing the window during the hand did not ask"
"$desktop" describe "$game" | grep -q "游戏中退出将扣分，确认退出吗？" || fail "the question is not the quit question"
shot screen-quit.png "the quit question during the hand"
X mousemove $cancel click 1
for _ in $(seq 1 50); do [ -z "$(dialog_button 退出对话框 取消)" ] && break; sleep 0.1; done
[ -z "$(dialog_button 退出对话框 取消)" ] || fail "the question's cancel left it open"
"$desktop" list | grep -q "^$game " || fail "the question's cancel closed the table"

# The bid, the plays and the end by the whole-hand driver.
shot screen-bid.png "the own bid"
"$build_dir/probes/doudizhu_play" --record "$run/doudizhu.jsonl" --pictures "$pictures" || fail "the hand was not played"
sleep 0.5
shot screen-end.png "the table after the hand"

# A stop signal closes the client as its close button does: with no hand
# on it leaves the table and ends.
pid=$("$desktop" list | grep "^$game " | grep -o " pid [0-9]*" | awk '{ print $2 }')
[ -n "$pid" ] || fail "no process of the table's window"
left=$(grep -c '"id":11101,' "$run/room.jsonl")
kill -TERM "$pid"
for _ in $(seq 1 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && fail "SIGTERM did not close the client"
[ "$(grep -c '"id":11101,' "$run/room.jsonl")" -gt "$left" ] || fail "the client ended without leaving the table"
"$desktop" list | grep -q "^$game " && fail "the table's window stayed"
shot screen-closed.png "the room after the client closed"
echo "road-x: LandlordTable in real windows is played (pictures in $pictures)"

# The road's steps as a person takes them, through the desktop tool, for
# scripts/run (sourced) and the real-window road test. Needs: desktop (the
# tool), pictures (a folder), run (the peers' run folder), top and
# build_dir; PLATFORM_DESKTOP names the desktop. Each step returns non-zero
# with a line on stderr when what it waits for does not come.

# Run rather than sourced: it only describes itself.
if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  cat <<'USAGE'
usage: . scripts/road_steps.sh   (sourced by scripts/run and the real-window road test)

The road's steps through the desktop tool: road_find_login, road_wait_signed_in,
road_open_room [game row] [room row], road_take_a_seat [title] [view],
road_play_hand, and picture <window> <file> <what>. The sourcing script sets
desktop, pictures, run, top and build_dir, and PLATFORM_DESKTOP.
USAGE
  case "${1:-}" in -h|--help) exit 0 ;; *) exit 2 ;; esac
fi

window_of() { "$desktop" wait --class "$1" --timeout "${2:-20000}" | cut -d' ' -f1; }
picture() {  # window, file name, what it shows
  local saved
  saved=$("$desktop" picture "$pictures" "$1") && mv "$saved" "$pictures/$2" && echo "road: picture of $3 ($2)"
}

# Sets lobby, login and account_edit once the login window takes input:
# the lobby is shown behind it and its account box is enabled.
road_find_login() {
  lobby=$(window_of HALCYONWARE_LOBBY)
  login= account_edit=
  for _ in $(seq 1 200); do
    login=$("$desktop" list | grep " 'DirectUIHWND' " | grep " visible$" | head -1 | cut -d' ' -f1 || true)
    if [ -n "$login" ] && "$desktop" list | grep "^$lobby " | grep > /dev/null " visible"; then
      # The account box's field: the login window's edit control.
      account_edit=$("$desktop" list --tree | awk -v w="$login" '/^0x/ { inside = ($1 == w) } inside' |
        grep -io "EDIT text '[^']*' 0x[0-9a-f]* \[[-0-9,]*\].*" | grep -v "hidden\|disabled" | head -1 |
        grep -o "0x[0-9a-f]*" || true)
      [ -n "$account_edit" ] && return 0
    fi
    sleep 0.1
  done
  echo "run: no login window taking input" >&2
  return 1
}

# Signed in once the catalogue lists the mahjong game.
road_wait_signed_in() {
  for _ in $(seq 1 200); do
    "$desktop" list --tree | grep > /dev/null "麻将" && return 0
    sleep 0.1
  done
  echo "run: the catalogue never listed the mahjong game" >&2
  return 1
}

# A game's room (the mahjong game's 新手房 unless a game's row and its
# room's row are given): the game's row selected and opened (Right) shows
# its room, whose row is double-clicked; the room is open once the room
# peer has answered its entry.
road_open_room() {
  local tree_view game_row=${1:-麻将} room_row=${2:-新手房}
  tree_view=$("$desktop" list --tree | grep -o "SysTreeView32 text '' 0x[0-9a-f]*" | head -1 | grep -o "0x[0-9a-f]*$")
  row() {  # the centre of the first tree row whose text begins with $1
    "$desktop" describe "$tree_view" | grep -o "\"kind\":\"TreeItem\",\"name\":\"[^\"]*\",\"rect\":\[[0-9,-]*\][^}]*\"text\":\"$1[^\"]*\"" |
      head -1 | sed -E 's/.*"rect":\[([-0-9]+),([-0-9]+),([-0-9]+),([-0-9]+)\].*/\1 \2 \3 \4/' |
      awk '{ printf "%d %d", ($1 + $3) / 2, ($2 + $4) / 2 }'
  }
  "$desktop" click "$tree_view" $(row "$game_row") > /dev/null
  "$desktop" key "$tree_view" RIGHT > /dev/null
  sleep 1
  "$desktop" click "$tree_view" $(row "$room_row") --double > /dev/null
  for _ in $(seq 1 100); do
    grep -q '"id":11007,' "$run/room.jsonl" 2>/dev/null && break
    sleep 0.1
  done
  sleep 1.5
}

# The room's window.
road_room_window() {
  "$desktop" list --tree | grep -o "DirectUIHWND text '游戏房间' 0x[0-9a-f]*" | head -1 | grep -o "0x[0-9a-f]*$"
}

# A seat: the first free chair of the room's desks (its name label hidden)
# is clicked; the room starts its game client. Sets game to its window (of
# the title given, 二人麻将 by default) once the table is up (its game view,
# the element named GameArea unless a name is given, shown).
road_take_a_seat() {
  local room chair title=${1:-二人麻将} view=${2:-GameArea}
  room=$(road_room_window)
  [ -n "$room" ] || { echo "run: no room window" >&2; return 1; }
  chair=$("$desktop" describe "$room" |
    grep -o '"name":"\(Chair\|Name\)[0-3]","rect":\[[-0-9,]*\],"visible":[a-z]*' |
    sed -E 's/"name":"([A-Za-z]+)([0-3])","rect":\[([-0-9]+),([-0-9]+),([-0-9]+),([-0-9]+)\],"visible":([a-z]+)/\1 \2 \3 \4 \5 \6 \7/' |
    awk '$1 == "Chair" { chair = $2; x = int(($3 + $5) / 2); y = int(($4 + $6) / 2) }
         $1 == "Name" && $2 == chair && $7 == "false" { print x, y; exit }')
  [ -n "$chair" ] || { echo "run: no free chair in the room" >&2; return 1; }
  "$desktop" click "$room" $chair > /dev/null
  game=$("$desktop" wait --title "$title" --timeout 30000 | cut -d' ' -f1)
  [ -n "$game" ] || { echo "run: no game window" >&2; return 1; }
  # The table is up once the game view is described as shown.
  for _ in $(seq 1 100); do
    "$desktop" describe "$game" 2>/dev/null | grep > /dev/null "\"name\":\"$view\",\"rect\":\[[-0-9,]*\],\"visible\":true" && break
    sleep 0.1
  done
  sleep 1
}

# The scripted hand, played in the game's window as a person plays it.
road_play_hand() {
  "$build_dir/probes/road_play" --hand "$top/peers/road/mahjong_hand.json" --record "$run/mahjong.jsonl" \
    --pictures "$pictures"
}

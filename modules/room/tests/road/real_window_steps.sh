# The real-window road's set-up and steps, sourced by its tests after they
# set top, build_dir and (optionally) pictures: a scratch folder, Xvfb on a
# display of its own with its screen dumped into the scratch folder, the
# exit trap that stops what the test started, and the steps a person takes
# (screen pictures, X input at drawn elements, typing a chat line).
scratch=$(mktemp -d "${TMPDIR:-/tmp}/road-x.XXXXXX")
pictures=${pictures:-$scratch/pictures}
mkdir -p "$pictures" "$scratch/fb" "$scratch/desktop"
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
# The peers' records and logs (`run`, once set) are kept beside the run
# output: the next run of the road empties their folder.
fail() {
  echo "FAILED: $*" >&2
  [ -n "${run:-}" ] && cp -r "$run" "$scratch/peers" 2>/dev/null
  echo "pictures in $pictures, run output in $scratch/run.log, the peers' records in $scratch/peers" >&2
  KEEP=1
  exit 1
}

# Xvfb on a display of its own choice, dumping its screen into fb/.
fifo=$scratch/display
mkfifo "$fifo"
/usr/bin/Xvfb -displayfd 4 -screen 0 1280x800x24 -fbdir "$scratch/fb" -nolisten tcp 4> "$fifo" 2> "$scratch/xvfb.log" &
xvfb_pid=$!
read -r number < "$fifo" || fail "Xvfb did not start"
export DISPLAY=:$number PLATFORM_DESKTOP=$scratch/desktop
desktop="$build_dir/work/Bin/desktop"

# The X screen as a PNG; `on_screen FILE HWND` tells whether the screen at
# the window's place shows the window's own picture (nothing covers it).
screen() { /usr/bin/python3 "$top/modules/room/tests/road/screen_picture.py" "$scratch/fb/Xvfb_screen0" "$@"; }
shot() { screen --save "$pictures/$1" && echo "road-x: screen $1 ($2)"; }
on_screen() {  # window, what it is
  local saved rect
  saved=$("$desktop" picture "$scratch" "$1") || return 1
  rect=$("$desktop" list | grep "^$1 " | grep -o "\[[-0-9,]*\]" | tr -d '[]' | tr ',' ' ')
  screen --matches "$saved" $rect
}
X() { /usr/bin/xdotool "$@"; }
# The screen rectangle (left top right bottom) of an element of a top-level
# window, or of one of its child windows (CHILD, the child's handle).
rect_of() {  # window, element name, [child]
  local window=$1 name=$2 child=${3:-} origin element lines
  origin=$("$desktop" list | grep "^$window " | grep -o "\[[-0-9,]*\]" | tr -d '[]' | cut -d, -f1,2 | tr ',' ' ')
  lines=$("$desktop" list --tree | awk -v w="$window" '/^0x/ { inside = ($1 == w) } inside')
  if [ -n "$child" ]; then
    set -- $origin $(echo "$lines" | grep " $child " | grep -o "\[[-0-9,]*\]" | tail -1 | tr -d '[]' | cut -d, -f1,2 | tr ',' ' ')
    origin="$(($1 + $3)) $(($2 + $4))"
    lines=$(echo "$lines" | awk -v c=" $child " 'index($0, c) { after = 1 } after')
  fi
  element=$(echo "$lines" | grep -v " hidden" | grep -F "'$name'" | head -1 | grep -o "\[[-0-9,]*\]" | tail -1 | tr -d '[]' | tr ',' ' ')
  [ -n "$origin" ] && [ -n "$element" ] || return 1
  set -- $origin $element
  echo $(($1 + $3)) $(($2 + $4)) $(($1 + $5)) $(($2 + $6))
}
# The screen point at the centre of such an element.
point_of() {  # window, element name or text, [child]
  local rect
  rect=$(rect_of "$@") || return 1
  set -- $rect
  echo $((($1 + $3) / 2)) $((($2 + $4) / 2))
}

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

# Signs in at the login window ($login) as a person does.
x_sign_in() {
  local account_box
  # The account and password typed as a person does: a click into the
  # account box, the account, a click into the password box, the password,
  # then Enter. The X server may drop the first click on a new window: the
  # account is typed again until it shows.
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
  X type --delay 40 demo123
  sleep 0.3
  X key Return
  road_wait_signed_in || fail "Enter in the password box did not sign in"
}

# What the real-window tests of the road share, sourced after the caller
# has made scratch (a folder with fb/) and defined fail: Xvfb on a display
# of its own choice (start_xvfb: sets xvfb_pid, DISPLAY and desktop), the
# X screen as pictures, and the screen places of windows and elements.
# Needs: top, build_dir, scratch, pictures.

start_xvfb() {
  local fifo=$scratch/display number
  mkfifo "$fifo"
  /usr/bin/Xvfb -displayfd 4 -screen 0 1280x800x24 -fbdir "$scratch/fb" -nolisten tcp 4> "$fifo" 2> "$scratch/xvfb.log" &
  xvfb_pid=$!
  read -r number < "$fifo" || fail "Xvfb did not start"
  export DISPLAY=:$number
  desktop="$build_dir/work/Bin/desktop"
}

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


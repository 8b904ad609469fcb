# Helpers for end-to-end tests: a private Xvfb server, the real program in a real window, and
# xdotool to drive it as a person would. Sourced by each test script.
#   TESSARY_BIN        the editor's executable
#   TESSARY_SOURCE_DIR the repository root (the editor starts there and finds res/eraser.cur)
#   E2E_ARTIFACTS      where screenshots are kept
set -euo pipefail

E2E_TMP=$(mktemp -d)
E2E_XVFB_PID=""
E2E_APP_PID=""
E2E_SECOND_PID=""
mkdir -p "${E2E_ARTIFACTS:=$E2E_TMP/artifacts}"

e2e_cleanup() {
  [ -n "$E2E_APP_PID" ] && kill "$E2E_APP_PID" 2>/dev/null || true
  [ -n "$E2E_SECOND_PID" ] && kill "$E2E_SECOND_PID" 2>/dev/null || true
  [ -n "$E2E_XVFB_PID" ] && kill "$E2E_XVFB_PID" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$E2E_TMP"
}
trap e2e_cleanup EXIT

e2e_fail() {
  echo "FAIL: $*" >&2
  if [ -s "$E2E_TMP/app.log" ]; then
    echo "--- the editor's output:" >&2
    tail -n 40 "$E2E_TMP/app.log" >&2
  fi
  if [ -s "$E2E_TMP/xvfb.log" ]; then
    echo "--- the X server's output:" >&2
    tail -n 20 "$E2E_TMP/xvfb.log" >&2
  fi
  e2e_shot "failure" || true
  exit 1
}

# e2e_display_answers [TRIES]: whether the X server of DISPLAY answers a client, trying every
# 0.05 s.
e2e_display_answers() {
  local tries=${1:-1}
  for _ in $(seq "$tries"); do
    xdotool getdisplaygeometry >/dev/null 2>&1 && return 0
    sleep 0.05
  done
  return 1
}

# Starts Xvfb on a display number of its own choosing, so tests can run side by side, and waits
# until it answers a client. A server that does not come up on a loaded machine is tried again.
e2e_start_xvfb() {
  local fd_file="$E2E_TMP/display" attempt
  for attempt in 1 2 3; do
    rm -f "$fd_file"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fd_file" 2>"$E2E_TMP/xvfb.log" &
    E2E_XVFB_PID=$!
    for _ in $(seq 400); do
      [ -s "$fd_file" ] && break
      sleep 0.05
    done
    if [ -s "$fd_file" ]; then
      export DISPLAY=":$(head -n1 "$fd_file")"
      e2e_display_answers 400 && break
    fi
    echo "e2e: Xvfb attempt $attempt did not answer: $(tail -n 5 "$E2E_TMP/xvfb.log")" >&2
    kill "$E2E_XVFB_PID" 2>/dev/null || true
    wait "$E2E_XVFB_PID" 2>/dev/null || true
    [ "$attempt" -lt 3 ] || e2e_fail "Xvfb did not start"
  done
  export QT_QPA_PLATFORM=xcb
  mkdir -m 0700 -p "$E2E_TMP/runtime"
  export XDG_RUNTIME_DIR="$E2E_TMP/runtime"
  export XDG_CONFIG_HOME="$E2E_TMP/config"
  export XDG_STATE_HOME="$E2E_TMP/state"
}

# e2e_start_app DIR [ARGS...]: starts the editor with DIR as its current directory.
e2e_start_app() {
  local dir=$1
  shift
  # A server lost on a loaded machine is reported and replaced rather than failing the test.
  if ! e2e_display_answers 100; then
    local state="gone"
    kill -0 "$E2E_XVFB_PID" 2>/dev/null && state="running but not answering"
    echo "e2e: the X server on $DISPLAY is $state: $(tail -n 5 "$E2E_TMP/xvfb.log")" >&2
    kill "$E2E_XVFB_PID" 2>/dev/null || true
    e2e_start_xvfb
  fi
  (cd "$dir" && exec "$TESSARY_BIN" "$@") >"$E2E_TMP/app.log" 2>&1 &
  E2E_APP_PID=$!
}

e2e_app_running() { kill -0 "$E2E_APP_PID" 2>/dev/null; }

# e2e_start_second_app DIR [ARGS...]: a second editor beside the first, as e2e_start_app starts
# it, keeping its unsaved map aside in a state folder of its own; its id in E2E_SECOND_PID.
e2e_start_second_app() {
  local dir=$1
  shift
  (cd "$dir" && XDG_STATE_HOME="$E2E_TMP/state2" exec "$TESSARY_BIN" "$@") \
    >"$E2E_TMP/second.log" 2>&1 &
  E2E_SECOND_PID=$!
}

# e2e_exit_second_by_menu WID: 文件(&F) > 退出(&X) in the second editor, which is to end with
# status 0.
e2e_exit_second_by_menu() {
  e2e_keys "$1" alt+f x
  for _ in $(seq 100); do
    kill -0 "$E2E_SECOND_PID" 2>/dev/null || break
    sleep 0.1
  done
  local status=0
  wait "$E2E_SECOND_PID" || status=$?
  E2E_SECOND_PID=""
  [ "$status" = 0 ] || e2e_fail "the second editor's exit status $status"
}

# e2e_wait_window TITLE [SECONDS]: prints the id of the visible window with exactly that title.
e2e_wait_window() {
  local title=$1 limit=${2:-40} wid=""
  for _ in $(seq $((limit * 10))); do
    wid=$(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null | head -n1 || true)
    [ -n "$wid" ] && { echo "$wid"; return 0; }
    sleep 0.1
  done
  e2e_fail "no window titled '$title' after ${limit}s"
}

# e2e_wait_gone TITLE [SECONDS]: waits until no visible window has that title.
e2e_wait_gone() {
  local title=$1 limit=${2:-10}
  for _ in $(seq $((limit * 10))); do
    xdotool search --onlyvisible --name "^${title}\$" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  e2e_fail "window '$title' still open after ${limit}s"
}

# e2e_expect_no_window TITLE WHY: fails, saying WHY, while a visible window has that title.
e2e_expect_no_window() {
  if xdotool search --onlyvisible --name "^${1}\$" >/dev/null 2>&1; then
    e2e_fail "$2"
  fi
}

# e2e_wait_exit [SECONDS]: waits for the editor to end and sets E2E_EXIT_STATUS. Not to be run
# in a subshell: only this shell can collect its child's status.
E2E_EXIT_STATUS=""
e2e_wait_exit() {
  local limit=${1:-10}
  for _ in $(seq $((limit * 10))); do
    if ! e2e_app_running; then
      E2E_EXIT_STATUS=0
      wait "$E2E_APP_PID" || E2E_EXIT_STATUS=$?
      E2E_APP_PID=""
      return 0
    fi
    sleep 0.1
  done
  e2e_fail "the editor did not end within ${limit}s"
}

# e2e_exit_by_menu WID WHEN: 文件(&F) > 退出(&X) with nothing left to save; the editor is to end
# with status 0 (WHEN says after what, should it not).
e2e_exit_by_menu() {
  e2e_keys "$1" alt+f x
  e2e_wait_exit
  [ "$E2E_EXIT_STATUS" = 0 ] || e2e_fail "exit status $E2E_EXIT_STATUS $2"
}

# Without a window manager the focus falls back to the root window; focus before every key.
e2e_focus() { xdotool windowfocus --sync "$1"; }
e2e_keys() {
  local wid=$1
  shift
  e2e_focus "$wid"
  xdotool key --delay 80 "$@"
  sleep 0.3
}
e2e_type() {
  e2e_focus "$1"
  xdotool type --delay 30 "$2"
  sleep 0.2
}
# e2e_click WID X Y: a left click at window coordinates.
e2e_click() {
  xdotool mousemove --window "$1" "$2" "$3"
  sleep 0.1
  xdotool click 1
  sleep 0.3
}
e2e_shot() { import -window root "$E2E_ARTIFACTS/$1.png"; }

# e2e_pixel WID X Y: the colour at window coordinates, as ImageMagick names it.
e2e_pixel() {
  import -window "$1" -crop "1x1+$2+$3" +repage -depth 8 txt:- |
    sed -n '2s/.* \(#[0-9A-Fa-f]\{6\}\).*/\1/p'
}

#!/usr/bin/env bash
# Japanese typed through a real input method: fcitx5 with mozc and its Qt 6
# frontend, on an Xvfb of its own with a session bus of its own. "nihongo",
# Space, Return go as X key events into FENKO's title and memo boxes and into
# TALO's entry box; the notebook and TALO.DAT must then hold 日本語 in CP932
# with CR LF, once.
#
#   real_input_method.sh FENKO TALO QT_PLUGIN_DIR
#
# mozc's server will not run as root, so as root the session runs as the
# user `nobody` in a folder of its own. Ends with 77 (skipped) where the input
# method cannot run here.
#
# Order: the frontend sends each key to fcitx5 and acts on the answer later,
# so a key the input method passes on (Return, Tab) reaches the program after
# the commits before it, but a mouse click can overtake them. The session
# therefore moves on by keyboard only, and waits for a sign of the program's
# own (a menu shown, a file written) wherever the next step must come after
# the keys typed so far.
set -euo pipefail

readonly skipped=77
readonly limit=100 # seconds for the whole session

say() { echo "real_input_method: $*" >&2; }
skip() {
  say "SKIPPED: $*"
  exit $skipped
}
fail() {
  say "FAILED: $*"
  exit 1
}

# ---- Outside: check what the session needs and start it as an ordinary user.

outside() {
  local fenko=$1 talo=$2 plugins=$3
  local p
  for p in Xvfb xdotool fcitx5 fcitx5-remote dbus-run-session dbus-send setsid iconv od timeout; do
    command -v "$p" >/dev/null || skip "$p is not installed (scripts/setup installs it)"
  done
  [[ -f /usr/share/fcitx5/addon/mozc.conf ]] || skip "fcitx5-mozc is not installed (scripts/setup installs it)"
  [[ -x /usr/lib/mozc/mozc_server ]] || skip "mozc-server is not installed (scripts/setup installs it)"
  [[ -f $plugins/platforminputcontexts/libfcitx5platforminputcontextplugin.so ]] ||
    skip "fcitx5's Qt 6 frontend is not in $plugins (scripts/setup installs fcitx5-frontend-qt6)"

  # Global: the trap runs after this function has returned.
  work=$(mktemp -d "${TMPDIR:-/tmp}/real_input_method.XXXXXX")
  trap 'rm -rf "$work"' EXIT
  local -a as_user=()
  if [[ $(id -u) -eq 0 ]]; then
    command -v setpriv >/dev/null || skip "running as root and setpriv is missing: mozc refuses root"
    id nobody >/dev/null 2>&1 || skip "running as root and there is no user nobody: mozc refuses root"
    as_user=(setpriv --reuid="$(id -u nobody)" --regid="$(id -g nobody)" --clear-groups --)
    chown "$(id -u nobody):$(id -g nobody)" "$work"
    # A build tree the user cannot reach is copied in its layout: the programs
    # in bin/, their libraries in lib/ and the data they read in share/.
    local root
    root=$(dirname "$(dirname "$fenko")")
    if ! "${as_user[@]}" test -x "$fenko" -a -x "$talo" -a -r "$root/share/fenko" -a -r "$root/lib"; then
      mkdir -p "$work/build/bin"
      cp "$fenko" "$talo" "$work/build/bin/"
      cp -r "$root/lib" "$root/share" "$work/build/"
      chown -R "$(id -u nobody):$(id -g nobody)" "$work/build"
      fenko=$work/build/bin/fenko talo=$work/build/bin/talo
    fi
  fi
  # A bus of the session's own that starts no services: fcitx5 is started by
  # the session, never by a call that asks for its name first.
  cat >"$work/bus.conf" <<EOF
<busconfig>
  <type>session</type>
  <listen>unix:dir=$work</listen>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
EOF
  cp "$0" "$work/session.sh"
  # The session starts from a clean environment, but for a sanitizer's options.
  local -a keep=()
  local v
  # The session's user may not reach the suppressions file where it lies (a
  # checkout in a private folder): it reads a copy in the work folder.
  if [[ ${LSAN_OPTIONS:-} =~ suppressions=([^:]+) && -r ${BASH_REMATCH[1]} ]]; then
    cp "${BASH_REMATCH[1]}" "$work/lsan.supp"
    chmod a+r "$work/lsan.supp"
    LSAN_OPTIONS=${LSAN_OPTIONS/suppressions=${BASH_REMATCH[1]}/suppressions=$work/lsan.supp}
  fi
  for v in ASAN_OPTIONS LSAN_OPTIONS UBSAN_OPTIONS; do
    [[ -n ${!v:-} ]] && keep+=("$v=${!v}")
  done
  local rc=0
  "${as_user[@]}" env -i PATH=/usr/local/bin:/usr/bin:/bin LANG=C.UTF-8 HOME="$work" "${keep[@]}" \
    dbus-run-session --config-file="$work/bus.conf" -- bash "$work/session.sh" --session "$work" "$fenko" "$talo" || rc=$?
  if ((rc != 0 && rc != skipped)); then
    local log
    for log in fcitx5 fenko talo; do
      [[ -s $work/$log.log ]] && say "$log.log:" && sed 's/^/  /' "$work/$log.log" | tail -n 20 >&2
    done
  fi
  exit $rc
}

# ---- The session: its own X server, bus and input method.

deadline=$((SECONDS + limit))

# wait_for WHAT COMMAND...: runs COMMAND until it succeeds, failing at the deadline.
wait_for() {
  local what=$1
  shift
  until "$@" >/dev/null 2>&1; do
    ((SECONDS < deadline)) || fail "timed out waiting for $what"
    sleep 0.05
  done
}

remaining() { echo $((deadline > SECONDS ? deadline - SECONDS : 1)); }

# The window of program `pid` named exactly `name`, once it is shown.
window_of() {
  local id
  id=$(timeout "$(remaining)" xdotool search --sync --all --onlyvisible --pid "$1" --name "^$2\$" 2>/dev/null | head -n 1) ||
    true
  [[ -n $id ]] || fail "no window \"$2\" appeared"
  echo "$id"
}

# The shown windows of program `pid` besides `main` (its menus, its dialogs).
others_of() {
  local pid=$1 main=$2 root
  root=$(xdotool search --maxdepth 0 --name '' 2>/dev/null | head -n 1 || true)
  xdotool search --all --onlyvisible --pid "$pid" --name '' 2>/dev/null | grep -vx -e "$main" -e "${root:-none}" || true
}
has_others() { [[ -n $(others_of "$1" "$2") ]]; }
has_no_others() { [[ -z $(others_of "$1" "$2") ]]; }

# The input method is on, with mozc, for the focused text box.
mozc_is_on() { [[ $(fcitx5-remote -n) == mozc && $(fcitx5-remote) == 2 ]]; }

# The input contexts fcitx5 holds for program `name` (one a window, made when
# the window first has the focus), one line each: its id and its capabilities.
contexts_of() {
  dbus-send --session --print-reply --dest=org.fcitx.Fcitx5 /controller org.fcitx.Fcitx.Controller1.DebugInfo |
    sed -n "s/.*IC \[\([0-9a-f]*\)\] program:$1 .*cap:\([0-9a-f]*\).*/\1 \2/p"
}

# new_context_ready NAME KNOWN: a context of NAME not among the ids KNOWN is
# one the frontend holds: it tells a context's capabilities once fcitx5 has
# answered its making, and keys typed before that would reach the window
# without the input method.
new_context_ready() {
  local id cap
  while read -r id cap; do
    [[ $cap != 0 && " $2 " != *" $id "* ]] && return 0
  done < <(contexts_of "$1")
  return 1
}

# typing_goes_to_mozc NAME KNOWN: the new window of NAME takes keys through mozc.
typing_goes_to_mozc() { new_context_ready "$1" "$2" && mozc_is_on; }

# "nihongo", Space (conversion), Return (the commit), as a user types them.
type_nihongo() { xdotool key --delay 20 n i h o n g o space Return; }

# hex_of FILE: the file's bytes as one line of hex pairs.
hex_of() { od -An -v -tx1 "$1" | tr -s ' \n' '  ' | sed 's/^ //;s/ $//'; }
readonly nihongo="93 fa 96 7b 8c ea" # 日本語 in CP932
# Hex of an ASCII text.
hex_text() { printf %s "$1" | od -An -v -tx1 | tr -s ' \n' '  ' | sed 's/^ //;s/ $//'; }

file_matches() { [[ -f $1 && $(hex_of "$1") =~ $2 ]]; }

# expect_file FILE PATTERN WHAT: waits until FILE's hex matches PATTERN.
expect_file() {
  local file=$1 pattern=$2 what=$3
  until file_matches "$file" "$pattern"; do
    if ((SECONDS >= deadline)); then
      if [[ -f $file ]]; then
        say "$file holds: $(hex_of "$file")"
        say "as text: $(iconv -f CP932 -t UTF-8 "$file" 2>&1 | od -c | head -n 8)"
      fi
      fail "$what"
    fi
    sleep 0.05
  done
}

wait_for_exit() {
  local pid=$1 name=$2
  wait_for "$name to end" bash -c "! kill -0 $pid"
  wait "$pid" || fail "$name ended with $?"
}

session() {
  local work=$1 fenko=$2 talo=$3
  export XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data XDG_CACHE_HOME=$work/cache
  export XDG_RUNTIME_DIR=$work/run FENKO_HOME=$work/fenko
  mkdir -p "$XDG_CONFIG_HOME/fcitx5" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$FENKO_HOME"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  # fcitx5 starts mozc's server, which outlives it: fcitx5 leads a process
  # group of its own, and the whole group ends with the session.
  fcitx_group=
  trap 'end_session' EXIT

  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  wait_for "Xvfb to start" test -s "$work/display"
  export DISPLAY=:$(<"$work/display")

  write_fcitx_profile
  setsid fcitx5 --disable=all --enable=xcb,dbus,dbusfrontend,keyboard,mozc,classicui >"$work/fcitx5.log" 2>&1 &
  fcitx_group=$!
  wait_for "fcitx5 on the session bus" bus_has org.fcitx.Fcitx5

  export QT_QPA_PLATFORM=xcb QT_IM_MODULE=fcitx XMODIFIERS=@im=fcitx
  fenko_types "$fenko" "$work/fenko.log"
  talo_types "$talo" "$work/talo.log"
  say "日本語 reached the notebook and TALO.DAT"
}

end_session() {
  [[ -n $fcitx_group ]] && kill -- "-$fcitx_group" 2>/dev/null
  kill $(jobs -p) 2>/dev/null
  wait
}

bus_has() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner "string:$1" | grep -q 'boolean true'
}

# mozc as the active input method of the only group, on in every new text box.
write_fcitx_profile() {
  cat >"$XDG_CONFIG_HOME/fcitx5/profile" <<'EOF'
[Groups/0]
Name=Default
Default Layout=us
DefaultIM=mozc

[Groups/0/Items/0]
Name=keyboard-us
Layout=

[Groups/0/Items/1]
Name=mozc
Layout=

[GroupOrder]
0=Default
EOF
  cat >"$XDG_CONFIG_HOME/fcitx5/config" <<'EOF'
[Behavior]
ActiveByDefault=True
ShareInputState=No
EOF
}

# open_menu PID WINDOW KEY: presses KEY (a menu's Alt key) and waits until
# the menu is shown, which is also a sign that every key before it arrived.
open_menu() {
  xdotool key "$3"
  wait_for "the menu of $3" has_others "$1" "$2"
}

# FENKO: the title typed through mozc and Return (on to the memo box), the
# memo typed, registered with the Edit menu's メモ登録, then the program
# ended with ファイル → Fenkoの終了.
fenko_types() {
  "$1" >"$2" 2>&1 &
  local pid=$!
  local window
  window=$(window_of $pid Fenko)
  xdotool windowfocus --sync "$window"
  # The title box: 4800, 60 twips below the menu bar, 405 twips high.
  xdotool mousemove --window "$window" $((4800 / 15 + 80)) $((23 + (60 + 405 / 2) / 15)) click 1
  wait_for "mozc to be on in the title box" typing_goes_to_mozc fenko ""
  type_nihongo
  xdotool key Return
  # Keys typed before the focus reaches the memo box would be composed
  # for the title: the Edit menu shows once Return has moved it.
  open_menu $pid "$window" alt+e
  xdotool key Escape Escape # the menu, then the menu bar: back to the memo box
  wait_for "the Edit menu to close" has_no_others $pid "$window"
  type_nihongo
  open_menu $pid "$window" alt+e
  xdotool key a
  # [日本語] YY/MM/DD HH:MM, then 日本語, each line ended by CR LF.
  local stamp="( 3[0-9]){2} 2f( 3[0-9]){2} 2f( 3[0-9]){2} 20( 3[0-9]){2} 3a( 3[0-9]){2}"
  expect_file "$FENKO_HOME/FENKO.FKN" "^5b $nihongo 5d 20$stamp 0d 0a $nihongo 0d 0a$" \
    "FENKO.FKN does not hold the memo [日本語] with the text 日本語"
  open_menu $pid "$window" alt+f
  xdotool key x
  wait_for_exit $pid fenko
}

# TALO: today's cell opens the entry dialog; its entry typed through mozc,
# Return on to the notes, Tab on to 登録 and Return presses it; then the
# program is ended with 終.
talo_types() {
  "$1" >"$2" 2>&1 &
  local pid=$!
  local calendar today
  calendar=$(window_of $pid Talo)
  xdotool windowfocus --sync "$calendar"
  # Today's date label is in the left column, in its weekday's row.
  today=$(date +%y/%m/%d)
  local known
  known=$(contexts_of talo | cut -d ' ' -f 1 | tr '\n' ' ')
  xdotool mousemove --window "$calendar" 20 $(((480 + 900 * ($(date +%u) - 1) + 120) / 15)) click 1
  # There is no window manager to give the new dialog the focus.
  xdotool windowfocus --sync "$(window_of $pid スケジュール追加)"
  wait_for "mozc to be on in the entry box" typing_goes_to_mozc talo "$known"
  type_nihongo
  xdotool key --delay 20 Return Tab Return
  local date="3[0-9] 3[0-9] 2f 3[0-9] 3[0-9] 2f 3[0-9] 3[0-9]"
  expect_file "$FENKO_HOME/TALO.DAT" "^$date 20 $nihongo 0d 0a$" "TALO.DAT does not hold the entry 日本語"
  local held
  held=$(hex_of "$FENKO_HOME/TALO.DAT")
  [[ $held == "$(hex_text "$today") 20 $nihongo 0d 0a" ||
    $held == "$(hex_text "$(date +%y/%m/%d)") 20 $nihongo 0d 0a" ]] || fail "the entry is not dated today ($today)"
  wait_for "the entry dialog to close" has_no_others $pid "$calendar"
  xdotool mousemove --window "$calendar" $(((8100 + 240) / 15)) 12 click 1
  wait_for_exit $pid talo
}

if [[ ${1:-} == --session ]]; then
  shift
  session "$@"
else
  [[ $# -eq 3 ]] || {
    echo "usage: real_input_method.sh FENKO TALO QT_PLUGIN_DIR" >&2
    exit 2
  }
  outside "$@"
fi

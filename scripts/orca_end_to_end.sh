#!/bin/bash
# The program as a blind person meets it: started on a display of its own,
# with Orca, the desktop's screen reader, on an accessibility bus of its own,
# and driven by real keys (xdotool). Orca speaks into its debug log only (no
# speech server is started, no sound device is needed); each step waits for
# what it must say there.
#
#   orca_end_to_end.sh <program> <data folder to copy>
#
# Exits 0 when Orca said it all, 1 when it did not (the speech heard is
# printed), 77 when Orca or a tool is missing or Orca cannot start.
set -u
program=$1
fixture=$2

skip() {
    echo "skipped: $*"
    exit 77
}
for tool in orca Xvfb xdotool dbus-run-session dbus-send script; do
    command -v "$tool" >/dev/null || skip "$tool missing: scripts/setup.sh installs it"
done

root=$(mktemp -d)
pids=()
finish() {
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null
    done
    wait 2>/dev/null
    rm -rf "$root"
}
trap finish EXIT

# The program's own home, registry, temporary and runtime folders and a copy
# of the data; Orca's settings live in the same home, so it starts with none
# and asks nothing.
data=$root/home/Documents/Vantorelle/
mkdir -p "$data" "$root/config/Brasselwicket" "$root/xdg/Brasselwicket" "$root/share" \
    "$root/cache" "$root/tmp" "$root/run"
chmod 700 "$root/run"
cp "$fixture"/* "$data"
printf '[General]\ndata_path=%s\ninstall_date=20240101\ninstall_type=Win\n' "$data" \
    >"$root/config/Brasselwicket/Vantorelle.conf"
printf '[General]\ninstall_date=20240101\ninstall_type=Win\n' >"$root/xdg/Brasselwicket/Vantorelle.conf"

# A display of its own: Xvfb writes the number it found free.
exec {displayfd}>"$root/display"
Xvfb -displayfd "$displayfd" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
exec {displayfd}>&-
for _ in $(seq 100); do
    [ -s "$root/display" ] && break
    sleep 0.1
done
[ -s "$root/display" ] || skip "Xvfb did not start"
export DISPLAY=:$(head -1 "$root/display")
export HOME=$root/home XDG_CONFIG_HOME=$root/config XDG_CONFIG_DIRS=$root/xdg \
    XDG_DATA_HOME=$root/share XDG_CACHE_HOME=$root/cache TMPDIR=$root/tmp XDG_RUNTIME_DIR=$root/run
# Orca's speech goes to its log alone: the speech server is never spawned.
export SPEECHD_CMD=/bin/false
export ROOT=$root PROGRAM=$program

# On a session bus of its own, as scripts/accessibility_bus.sh does.
dbus-run-session -- bash -c '
    log=$ROOT/orca.log
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
        org.a11y.Bus.GetAddress >/dev/null || exit 77
    # Orca writes its debug log through a buffer; written to a terminal, it
    # is written line by line, as the steps below read it.
    script -q -f -c "orca --debug-file=/dev/tty" "$log" >/dev/null 2>&1 &
    orca=$!
    program=""
    # Orca takes seconds to shut down on a polite signal; without its
    # terminal it ends at once.
    trap "kill \$program 2>/dev/null; kill -KILL \$orca 2>/dev/null; wait" EXIT

    # Waits (`$2` seconds, 10 unless given) for Orca to say something
    # holding `$1` (an extended regular expression) since line `$from` of
    # its log.
    from=1
    heard() {
        local deadline=$((SECONDS + ${2:-10}))
        while [ $SECONDS -lt $deadline ]; do
            tail -n +$from "$log" | grep -a "SPEECH OUTPUT" | grep -v "table with" \
                | grep -aqE -- "$1" && return 0
            sleep 0.1
        done
        echo "Orca did not say \"$1\"; it said:"
        tail -n +$from "$log" | grep -a "SPEECH OUTPUT" | sed "s/^/    /"
        return 1
    }
    # Presses keys, then waits for what Orca says to them.
    step() {
        from=$(wc -l <"$log")
        xdotool key --delay 150 $1
        heard "$2"
    }

    deadline=$((SECONDS + 15))
    while [ $SECONDS -lt $deadline ]; do
        grep -aq "ORCA: Startup complete" "$log" 2>/dev/null && break
        sleep 0.1
    done
    grep -aq "ORCA: Startup complete" "$log" 2>/dev/null \
        || { echo "skipped: orca did not start"; tail -5 "$log"; exit 77; }

    QT_QPA_PLATFORM=xcb "$PROGRAM" >"$ROOT/program.out" 2>&1 &
    program=$!
    # No window manager gives the window the keyboard: xdotool does.
    window=$(timeout 30 xdotool search --sync --all --onlyvisible --pid $program --name "^Vantorelle Rize\$" | head -1)
    [ -n "$window" ] || { echo "no main window"; cat "$ROOT/program.out"; exit 1; }
    xdotool windowfocus --sync "$window"
    # Orca reads the window and the control with the focus once it has
    # taken in the window, which takes a while.
    heard "Profile combo box" 30 || exit 1

    # The profile selector moved by Down says the person now shown.
    step Down "O.Neil, Bob" || exit 1
    # Add in Weight says the field it puts the focus in.
    step "Tab Tab Tab" "SPEECH OUTPUT: .Personal\." || exit 1
    step "End Up Up Up" "SPEECH OUTPUT: .Weight\." || exit 1
    step alt+a "Weight: text" || exit 1
    # Alt+Down in a date box opens its calendar on the day the box shows,
    # today, read as a whole date ("Saturday, 12 December 2026" in the C locale).
    step Tab "Date:" || exit 1
    step alt+Down "SPEECH OUTPUT: .[A-Za-z]+, .*\\b$(date +%-d)\\b.*$(date +%Y)" || exit 1
    # Escape leaves the day selected in the box (the data shows dates day
    # first); the separator key moves on to the month, which Orca names.
    step "Escape period" "SPEECH OUTPUT: .Month $(date +%m)\\b" || exit 1
' 2>"$root/session.err" || exit $?

#!/bin/sh
# Runs a command as on a desktop where a screen reader runs: on a session bus
# of its own, with the accessibility bus (at-spi2-core) started on it. The bus
# launcher is kept from the X display, so that it leaves no bus address on the
# display the other tests share, and its socket goes to a runtime folder of
# this run's own rather than the user's cache folder.
set -eu
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
display=${DISPLAY-}
status=0
XDG_RUNTIME_DIR=$runtime env -u DISPLAY dbus-run-session -- sh -c '
    display=$1
    shift
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
        org.a11y.Bus.GetAddress >/dev/null || exit 1
    DISPLAY=$display exec "$@"' sh "$display" "$@" || status=$?
exit $status

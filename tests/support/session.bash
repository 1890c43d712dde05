# Helpers for the scripts that drive a program on a private X server or under Wine (the smoke
# test, the Win32 screenshot, the Win32 benchmarks, tools/test-windows). Sourced, not run:
#   . "$(dirname "$0")/../support/session.bash"

# stop PID: ends the process, giving it a moment to go before it is killed. No PID, no-op.
stop() {
    local pid=$1
    [ -n "$pid" ] || return 0
    kill "$pid" 2>/dev/null || return 0
    for _ in $(seq 20); do
        kill -0 "$pid" 2>/dev/null || return 0
        sleep 0.05
    done
    kill -KILL "$pid" 2>/dev/null || true
}

now_ms() { echo $(($(date +%s%N) / 1000000)); }

# until_true SECONDS COMMAND...: runs COMMAND every 50 ms until it succeeds or time runs out.
until_true() {
    local deadline=$(($(now_ms) + $1 * 1000))
    shift
    until "$@"; do
        [ "$(now_ms)" -lt "$deadline" ] || return 1
        sleep 0.05
    done
}

# regex_escape TEXT: TEXT with every character that a regular expression gives a meaning
# escaped, so that a pattern built from it matches TEXT itself (xdotool search --name).
regex_escape() { sed 's/[][\.*^$?+(){}|/]/\\&/g' <<<"$1"; }

# start_xvfb FOLDER: a private X server (${XVFB:-Xvfb}) on a free display, which it writes to
# FOLDER/display when it is ready; its errors go to FOLDER/xvfb.log. Sets xvfb_pid, and
# xvfb_display to ":N" once the server is ready; fails when it is not within 10 seconds.
start_xvfb() {
    "${XVFB:-Xvfb}" -displayfd 3 -screen 0 "${XVFB_SCREEN:-800x600x24}" -nolisten tcp 3>"$1/display" \
        2>"$1/xvfb.log" &
    xvfb_pid=$!
    xvfb_display=
    local number=
    display_ready() { read -r number <"$1/display" && [ -n "$number" ]; }
    until_true 10 display_ready "$1" || return 1
    xvfb_display=":$number"
}

# wine_environment: Wine quiet and alone. Nothing may open a window on the user's desktop or
# wait for input (no display, no Mono or Gecko installer prompt); a 64-bit prefix, where 32-bit
# programs run under WOW64 as on 64-bit Windows; a fixed locale, which gives a fixed ANSI code
# page (1252) inside Wine.
wine_environment() {
    unset DISPLAY WAYLAND_DISPLAY
    export WINEDEBUG=-all
    export WINEDLLOVERRIDES="mscoree,mshtml="
    export WINEARCH=win64
    export LC_ALL=C.UTF-8
}

# make_prefix FOLDER: a Wine prefix there, set up, with its own server kept running.
make_prefix() {
    mkdir -p "$1"
    WINEPREFIX=$1 wineserver -p </dev/null >/dev/null 2>&1
    WINEPREFIX=$1 "${WINE:-wine}" wineboot -i </dev/null >/dev/null 2>&1
}

# make_null_prefix FOLDER: a Wine prefix there on Wine's null display driver, with its own
# server kept running. The set-up's desktop started on the default driver, which finds no display
# here, and a program that joins that desktop can create no window (CreateWindowExW fails with a
# stale error); so the server is restarted once the driver is set, and the next desktop reads it.
make_null_prefix() {
    make_prefix "$1"
    WINEPREFIX=$1 "${WINE:-wine}" reg add 'HKCU\Software\Wine\Drivers' /v Graphics /t REG_SZ \
        /d null /f </dev/null >/dev/null 2>&1
    WINEPREFIX=$1 wineserver -k </dev/null >/dev/null 2>&1 || true
    WINEPREFIX=$1 wineserver -w </dev/null >/dev/null 2>&1 || true
    WINEPREFIX=$1 wineserver -p </dev/null >/dev/null 2>&1
    WINEPREFIX=$1 "${WINE:-wine}" wineboot </dev/null >/dev/null 2>&1
}

# unmanaged_windows FOLDER: the prefix draws Wine's own window frames, not a window manager's:
# with none running, a managed window waits about 2 s for one each time a box closes. Needs
# DISPLAY.
unmanaged_windows() {
    WINEPREFIX=$1 "${WINE:-wine}" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed \
        /t REG_SZ /d N /f </dev/null >/dev/null 2>&1
}

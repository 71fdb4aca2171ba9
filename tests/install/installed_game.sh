#!/usr/bin/env bash
# Installs the build into a fresh prefix and runs the installed game from another folder with
# no --data-dir: it must find its data beside its install prefix. Then checks the desktop files
# and the icons, and that a prefix without data is refused with one line and exit 2.
# Usage: installed_game.sh BUILD_DIR
set -euo pipefail
build="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"

cmake --install "$build" --prefix "$prefix" >/dev/null
program="$prefix/bin/twinpath"
[ -x "$program" ] || { echo "no installed program at $program"; exit 1; }

cd /
env -u TWINPATH_DATA_DIR -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER \
  "$program" --headless --frames 60 --seed 1 --profile-dir "$work/profile" >"$work/out" 2>&1 || {
  echo "the installed game failed:"; cat "$work/out"; exit 1; }
[ -s "$work/profile/Profile.bin" ] || { echo "the installed game saved no profile"; exit 1; }
"$program" --version | grep -qx "twinpath [0-9][0-9.]*" || { echo "bad --version"; exit 1; }

desktop-file-validate "$prefix/share/applications/io.twinpath.Twinpath.desktop"
metainfo="$prefix/share/metainfo/io.twinpath.Twinpath.metainfo.xml"
appstreamcli validate --no-net "$metainfo" >/dev/null
# The store listing: who makes it, where it lives, what it looks like, and that it shows ads
# and records game events.
for needle in '<developer_name>' '<url type="homepage">' '<screenshot type="default">' \
  'id="money-advertising">moderate<' 'id="social-info">moderate<'; do
  grep -qF "$needle" "$metainfo" || { echo "the metainfo lacks $needle"; exit 1; }
done
[ -s "$prefix/share/twinpath/privacy.html" ] || { echo "no privacy page"; exit 1; }
[ -s "$build/packaging/screenshots/home.png" ] && [ -s "$build/packaging/screenshots/level.png" ] ||
  { echo "the build drew no store screenshots"; exit 1; }
[ -s "$prefix/share/man/man6/twinpath.6.gz" ] || { echo "no man page"; exit 1; }

# Each icon is a PNG of its folder's size (the IHDR width and height, big-endian, at 16..23).
for s in 16 24 32 48 64 128 256 512; do
  icon="$prefix/share/icons/hicolor/${s}x${s}/apps/twinpath.png"
  [ -s "$icon" ] || { echo "no icon $icon"; exit 1; }
  read -r w h < <(od -An -tu1 -j16 -N8 "$icon" |
    awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
  [ "$w" = "$s" ] && [ "$h" = "$s" ] || { echo "icon $icon is ${w}x${h}, not ${s}x${s}"; exit 1; }
done

# Without its data the game says so in one line and exits 2.
mv "$prefix/share/twinpath" "$prefix/share/twinpath.away"
set +e
env -u TWINPATH_DATA_DIR "$program" --headless --frames 1 --profile-dir "$work/profile" \
  >"$work/out" 2>"$work/err"
rc=$?
set -e
[ "$rc" = 2 ] || { echo "without data: exit $rc, not 2"; exit 1; }
[ "$(wc -l <"$work/err")" = 1 ] && grep -q "no data folder found" "$work/err" || {
  echo "without data, standard error was:"; cat "$work/err"; exit 1; }
echo "installed game ok"

#!/usr/bin/env bash
# Builds the suite and runs a demo of MBTimer under Wine, inside a Wine desktop window of
# 1280 x 800 where the wallpaper is drawn: on your display when there is one, otherwise on
# a private Xvfb. The demo folder holds sample pictures and a schedule whose first time
# comes within two minutes: the message window, a chime and a new wallpaper; the next
# minute changes the wallpaper again. Screenshots of the desktop before and after the
# first time are saved and their paths printed.
# With a display the demo runs until Ctrl-C (or "終了(&X)" in the tray menu: right-click
# the clock in the Wine desktop's task bar); on a private Xvfb it also shows the tray menu,
# puts the wallpaper back with "元の壁紙に戻す(&R)" and ends.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build"
bash "$root/scripts/install-deps.sh"
source "$root/scripts/wine-env.sh"

mkdir -p "$build"
echo "building (Windows, cross-compiled) ..."
cmake -S "$root" -B "$build/windows" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-i686.cmake" >"$build/run-configure.log" 2>&1
cmake --build "$build/windows" -j"$(nproc)" --target MBTimer MBTimerH >"$build/run-build.log" 2>&1 \
  || { tail -n 30 "$build/run-build.log"; exit 1; }

demo="$build/demo"
rm -rf "$demo"; mkdir -p "$demo/WallPics"
cp "$build/windows/bin/MBTimer.exe" "$build/windows/bin/MBTimerH.exe" "$demo/"
font=$(fc-match -f '%{file}' IPAGothic)
# The user's own wallpaper, filling the desktop; MBTimer's pictures are smaller and centred.
convert -size 1280x800 gradient:'#2b5876'-'#4e4376' -font "$font" -pointsize 40 -fill white \
  -annotate +60+110 'いつもの壁紙（デモ前）' "BMP3:$demo/my-wallpaper.bmp"
convert -size 800x600 plasma:steelblue-khaki -font "$font" -pointsize 48 -fill white -annotate +40+80 'デモ A' "BMP3:$demo/WallPics/a.bmp"
convert -size 1024x768 gradient:navy-orange -font "$font" -pointsize 48 -fill white -annotate +40+80 'デモ B' "$demo/WallPics/b.jpg"
convert -size 640x480 pattern:checkerboard -scale 400% -font "$font" -pointsize 48 -fill red -annotate +40+80 'デモ C' "$demo/WallPics/c.jpeg"
python3 - "$demo/chime.wav" <<'PY'
import math, struct, sys, wave
w = wave.open(sys.argv[1], 'wb'); w.setnchannels(1); w.setsampwidth(2); w.setframerate(22050)
w.writeframes(b''.join(struct.pack('<h', int(8000 * math.sin(2 * math.pi * f * i / 22050)))
                       for f in (660, 880) for i in range(11025)))
w.close()
PY

dos() { printf 'Z:%s' "$1" | tr '/' '\\'; }

state="$build/run-state"
mkdir -p "$state"
own_display=0
if [ -z "${DISPLAY:-}" ]; then own_display=1; fi
wine_env_vars "$state"
if [ "$own_display" = 1 ]; then xvfb_start "$state"; fi
# The chime goes to the real sound card when there is one (else to the null device).
if [ "$own_display" = 0 ] && grep -q '^ *[0-9]' /proc/asound/cards 2>/dev/null; then unset XDG_CONFIG_HOME; fi
trap 'wine_env_stop "$state"' EXIT INT TERM
wine_prefix_prepare
wineserver -p

# The demo's own wallpaper, and nothing kept from an earlier run.
desktop='HKCU\Control Panel\Desktop'
wine reg add "$desktop" /v Wallpaper /d "$(dos "$demo/my-wallpaper.bmp")" /f >/dev/null 2>&1
wine reg add "$desktop" /v TileWallpaper /d 0 /f >/dev/null 2>&1
wine reg add "$desktop" /v WallpaperStyle /d 0 /f >/dev/null 2>&1
wine reg delete 'HKCU\Software\VB and VBA Program Settings\Tovrane' /f >/dev/null 2>&1 || true
wallpaper() { wine reg query "$desktop" /v Wallpaper 2>/dev/null | iconv -f CP932 -t UTF-8 | tr -d '\r' \
                | sed -n 's/.*REG_SZ *//p'; }

# The first entry fires at the next minute (the one after, when that is too close).
now=$(date +%s)
sec=$(( 10#$(date -d "@$now" +%S) ))
offset=1; [ "$sec" -ge 40 ] && offset=2
first_at=$(( now - sec + offset * 60 ))
first=$(date -d "@$first_at" +%H:%M)
second=$(date -d "@$(( first_at + 60 ))" +%H:%M)
{
  printf '[TimeSet]\r\n'
  printf '%s=7,デモ：$Time$ になりました。壁紙を変えて音を鳴らします,%s\r\n' "$first" "$(dos "$demo/chime.wav")"
  printf '%s=1, , \r\n' "$second"
} | iconv -f UTF-8 -t CP932 > "$demo/MBTimer.ini"

shots="$build/screenshots"
mkdir -p "$shots"
rm -f "$shots"/demo-*.png
shot() {  # the Wine desktop window only
  local file="$shots/demo-$1.png"
  if import -window "$desktop_window" "$file" 2>/dev/null; then echo "screenshot ($2): $file"; fi
}

echo "demo folder: $demo"
echo "MBTimer starts in the tray of a Wine desktop; at $first: message, chime and wallpaper; at $second: wallpaper."
(cd "$demo" && exec wine explorer /desktop=MB,1280x800 "$(dos "$demo/MBTimer.exe")") &
desktop_pid=$!
desktop_window=""
for _ in $(seq 1 100); do
  desktop_window=$(xdotool search --name '^MB - Wine' 2>/dev/null | head -n 1 || true)
  [ -n "$desktop_window" ] && break
  sleep 0.2
done
if [ -z "$desktop_window" ]; then echo "the Wine desktop window did not appear" >&2; exit 1; fi

sleep 6
shot before "your own wallpaper, MBTimer in the tray"
sleep $(( first_at + 6 - $(date +%s) > 0 ? first_at + 6 - $(date +%s) : 0 ))
echo "wallpaper now: $(wallpaper)"
shot after "$first has fired: message window, chime, MBTimer's wallpaper"

if [ "$own_display" = 1 ]; then
  # The tray menu: right-click the clock at the task bar's right end; then restore.
  xdotool mousemove --window "$desktop_window" 1262 788 click 3
  sleep 1
  shot menu "the tray menu"
  xdotool key r
  sleep 3
  echo "wallpaper now: $(wallpaper)"
  shot restored "after 元の壁紙に戻す(&R)"
  exit 0
fi
echo "running; Ctrl-C ends it."
wait "$desktop_pid" || true

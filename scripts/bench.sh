#!/usr/bin/env bash
# Measures the shipped (32-bit Release) MBTimer against floors of the same work and
# prints one line per figure: the values, their ratio, the target. Each figure is
# measured against its floor in one run, alternating them; the median is reported.
#   scripts/bench.sh
# BENCH_SECONDS  length of each resident run (60)      BENCH_REPS  repetitions of each resident pair (3)
# BENCH_WALLPAPER_REPS  repetitions of the wallpaper pair (7)
# BENCH_EDITOR_REPS  repetitions of the editor's start pair (15)
# MB_WINE_LOCK   a lock file to hold while Wine runs (for machines shared with others)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build"
state="$build/bench-state"
seconds=${BENCH_SECONDS:-60}
reps=${BENCH_REPS:-3}
wall_reps=${BENCH_WALLPAPER_REPS:-7}
editor_reps=${BENCH_EDITOR_REPS:-15}
jobs=${JOBS:-2}

bash "$root/scripts/install-deps.sh"
if ! command -v valgrind >/dev/null; then
  sudo_cmd=(); [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends valgrind >/dev/null
fi

median() { sort -g | awk '{v[NR] = $1} END {if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", (b > 0 ? a / b : 0)}'; }
verdict() { awk -v r="$1" -v t="$2" 'BEGIN {print (r <= t ? "met" : "MISSED")}'; }

echo "building (native Release for the tick, i686 Release for Wine)"
mkdir -p "$build" "$state"
cmake -S "$root" -B "$build/bench-native" -DCMAKE_BUILD_TYPE=Release >"$state/native-configure.log"
cmake --build "$build/bench-native" -j"$jobs" --target tick_bench month_bench >"$state/native-build.log" 2>&1
cmake -S "$root" -B "$build/bench-windows" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-i686.cmake" >"$state/windows-configure.log"
targets=(MBTimer MBTimerH MBSchEdt mb_floor mb_floor_tray mb_editor_floor mb_editor_floor_cc wallpaper_bench editor_bench)
cmake --build "$build/bench-windows" -j"$jobs" --target "${targets[@]}" >"$state/windows-build.log" 2>&1
bin="$build/bench-windows/bin"
benchbin="$build/bench-windows/bench"

lines=()

# 2. The tick natively: instructions per tick counted by callgrind, over an hour of ticks
# (so 60 of them begin a new minute), against a loop that reads the key and compares.
ticks=3600
ir() {
  valgrind --tool=callgrind --toggle-collect=mb_bench_ticks --callgrind-out-file="$state/callgrind.$1" \
    "$build/bench-native/benchmarks/tick_bench" "$1" "$ticks" >/dev/null 2>&1
  awk '/^totals:/ {print $2}' "$state/callgrind.$1"
}
tick_ir=$(( $(ir tick) / ticks )); floor_ir=$(( $(ir floor) / ticks ))
r=$(ratio "$tick_ir" "$floor_ir")
lines+=("2. tick, native, 170 entries: $tick_ir against $floor_ir instructions per tick, ratio $r (target <= 1.50, $(verdict "$r" 1.50))")

# 4, natively: the editor's month change laid out, in microseconds (median of many).
read -r month_us month_spread < <("$build/bench-native/benchmarks/month_bench" 12000 |
  awk -F'[= ]' '{print $2, $4 "-" $6}')

# 5. The executables: size and the DLLs they import.
exe5=()
for e in MBTimer MBTimerH MBSchEdt mb_floor mb_floor_tray mb_editor_floor; do
  case $e in mb_*) f="$benchbin/$e.exe" ;; *) f="$bin/$e.exe" ;; esac
  if [ -f "$f" ]; then
    dlls=$(i686-w64-mingw32-objdump -p "$f" | awk '/DLL Name:/ {print toupper($3)}' | sort | paste -sd' ')
    exe5+=("$e.exe $(( $(stat -c %s "$f") / 1024 )) KB [$dlls]")
  else
    exe5+=("$e.exe not built")
  fi
done

# --- Wine from here on ---
if [ -n "${MB_WINE_LOCK:-}" ]; then
  exec 9>"$MB_WINE_LOCK"
  echo "waiting for $MB_WINE_LOCK"
  flock 9
fi
source "$root/scripts/wine-env.sh"
trap 'wine_env_stop "$state"' EXIT
wine_env_start "$state" >/dev/null

# The Wine server of this prefix: started by wine_env_start, found by its environment.
wineserver_pid() {
  local p
  for p in /proc/[0-9]*; do
    [[ "$(readlink "$p/exe" 2>/dev/null)" == *wineserver* ]] || continue
    tr '\0' '\n' <"$p/environ" 2>/dev/null | grep -qxF "WINEPREFIX=$WINEPREFIX" && { echo "${p#/proc/}"; return; }
  done
}
server=$(wineserver_pid)
[ -n "$server" ] || { echo "no wineserver found for $WINEPREFIX" >&2; exit 1; }

# Nanoseconds on the CPU of all threads of a process (its live threads).
cpu_ns() {
  local f a sum=0
  for f in /proc/"$1"/task/*/schedstat; do read -r a _ <"$f" 2>/dev/null && sum=$((sum + a)); done
  echo "$sum"
}

# 1. Resident cost: a folder with the programs, a 170-entry schedule of which nothing
# falls due while the bench runs, a full month of day notes, and one picture so that
# MBTimer is enabled.
run="$state/resident"
rm -rf "$run"; mkdir -p "$run/WallPics"
cp "$bin/MBTimer.exe" "$benchbin/mb_floor.exe" "$benchbin/mb_floor_tray.exe" "$run/"
convert -size 64x48 xc:navy "BMP3:$run/WallPics/one.bmp"
now=$(( 10#$(date +%H) * 60 + 10#$(date +%M) ))
span=$(( (reps * 4 * (seconds + 15) + 120) / 60 + 5 ))
{
  printf '[TimeSet]\r\n'
  n=0
  for ((m = 0; m < 1440 && n < 170; m += 6)); do
    (( (m - now + 1440 + 5) % 1440 < span + 5 )) && continue
    printf '%02d:%02d=2,entry %d, \r\n' $((m / 60)) $((m % 60)) "$n"
    n=$((n + 1))
  done
  printf '[PrevInstance]\r\nClose=False\r\n'
} >"$run/MBTimer.ini"
# A full month file beside it (31 days of 20 notes, some timed but none due while the
# bench runs), as MBSchEdt writes it: MBTimer looks at it once a minute.
{
  for ((d = 1; d <= 31; d++)); do
    printf '[%02d]\r\n' "$d"
    for ((k = 1; k <= 20; k++)); do
      if ((k % 4 == 0)); then
        m=$(( (now + 720 + k * 7) % 1440 ))
        printf 'Mes(%d)=%02d:%02d note %d of day %d\r\n' "$k" $((m / 60)) $((m % 60)) "$k" "$d"
      else
        printf 'Mes(%d)=note %d of day %d, without a time\r\n' "$k" "$k" "$d"
      fi
    done
  done
} >"$run/MB$(date +%Y%m).mes"
[ "$(grep -c '=2,entry' "$run/MBTimer.ini")" -eq 170 ] || { echo "could not place 170 entries" >&2; exit 1; }

set_close() {  # as a second copy asks: a whole new file, so no reader sees half of it
  sed "s/^Close=.*\r$/Close=$1\r/" "$run/MBTimer.ini" >"$run/MBTimer.ini.new"
  mv "$run/MBTimer.ini.new" "$run/MBTimer.ini"
}

# One resident run: prints "<CPU ms of program and server> <CPU ms of the program> <peak KB>".
resident() {
  set_close False
  # Wine trusts its copy of a settings file only once the file is more than 2.1 s old;
  # before that every read parses the file again. Both programs start with it settled.
  sleep 2.5
  local s0 pid cpu s1 hwm
  s0=$(cpu_ns "$server")
  wine "$run/$1" "${@:2}" >/dev/null 2>&1 &
  pid=$!
  sleep "$seconds"
  cpu=$(cpu_ns "$pid"); s1=$(cpu_ns "$server")
  hwm=$(awk '/^VmHWM:/ {print $2}' "/proc/$pid/status")
  tr '\0' ' ' <"/proc/$pid/cmdline" | grep -qF "$1" || { echo "pid $pid is not $1" >&2; exit 1; }
  set_close True
  for _ in $(seq 1 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill "$pid" 2>/dev/null && echo "$1 did not end when asked" >&2
  wait "$pid" 2>/dev/null || true
  echo "$1 ${*:2}: program $(( cpu / 1000000 )) ms, server $(( (s1 - s0) / 1000000 )) ms, peak $hwm kB" >>"$state/bench-raw.log"
  echo "$(( (cpu + s1 - s0) / 1000000 )) $(( cpu / 1000000 )) $hwm"
}

echo "figure 1: $reps x 4 runs of $seconds s, after a short run of each (each run: $state/bench-raw.log)"
: >"$state/bench-raw.log"
full=$seconds; seconds=3
echo "warm-up runs of $seconds s:" >>"$state/bench-raw.log"
for p in "MBTimer.exe /H" mb_floor.exe MBTimer.exe mb_floor_tray.exe; do resident $p >/dev/null; done
seconds=$full
echo "runs of $seconds s, each program beside its floor:" >>"$state/bench-raw.log"
declare -A cpu own mem
for ((i = 1; i <= reps; i++)); do
  # Each program beside its floor, which goes first every other time.
  if ((i % 2)); then order=("mbh:MBTimer.exe /H" "floor:mb_floor.exe" "mbt:MBTimer.exe" "floort:mb_floor_tray.exe")
  else order=("floor:mb_floor.exe" "mbh:MBTimer.exe /H" "floort:mb_floor_tray.exe" "mbt:MBTimer.exe"); fi
  for pair in "${order[@]}"; do
    key=${pair%%:*}; read -r c o m < <(resident ${pair#*:})
    cpu[$key]+="$c "; own[$key]+="$o "; mem[$key]+="$m "
  done
done
med() { tr ' ' '\n' <<<"$1" | grep . | median; }
spread() { tr ' ' '\n' <<<"$1" | grep . | sort -g | sed -n '1p;$p' | paste -sd'-'; }
mib() { awk -v k="$1" 'BEGIN {printf "%.1f", k / 1024}'; }
# The ratio of each repetition (a program against the floor run beside it), their median:
# the load of a shared machine drifts less between neighbours than over the whole run.
paired() { paste -d' ' <(tr ' ' '\n' <<<"$1" | grep .) <(tr ' ' '\n' <<<"$2" | grep .) | awk '{print $1 / $2}' | median; }
for pair in "mbh:floor:MBTimer /H:floor" "mbt:floort:MBTimer in the tray:floor with a tray icon"; do
  IFS=: read -r a b an bn <<<"$pair"
  ca=$(med "${cpu[$a]}"); cb=$(med "${cpu[$b]}"); ma=$(med "${mem[$a]}"); mb=$(med "${mem[$b]}")
  rc=$(awk -v r="$(paired "${cpu[$a]}" "${cpu[$b]}")" 'BEGIN {printf "%.2f", r}')
  rm_=$(awk -v r="$(paired "${mem[$a]}" "${mem[$b]}")" 'BEGIN {printf "%.2f", r}')
  lines+=("1. resident, $an against $bn, ${seconds} s, 170 entries: CPU of program and Wine server $ca against $cb ms (medians), ratio $rc (median of the repetitions) (target <= 1.05, $(verdict "$rc" 1.05)) [runs $(spread "${cpu[$a]}") against $(spread "${cpu[$b]}") ms; the programs alone $(med "${own[$a]}") against $(med "${own[$b]}") ms]; peak memory $(mib "$ma") against $(mib "$mb") MB, ratio $rm_ (target <= 1.15, $(verdict "$rm_" 1.15))")
done

# 1, counted exactly: the Wine server requests of each program's own threads, from a
# server started with -d1 that prints every request with the thread that made it. The
# threads are told by their Unix thread ids (init_first_thread / init_thread name them).
# Timing cannot see a 5 % change on a shared machine; this count does.
count_start=${BENCH_COUNT_START:-5}; count_after=${BENCH_COUNT_SECONDS:-60}  # a minute: one look at the notes
own_requests() {  # <trace> <unix pid>: the requests of that process's threads so far
  local tids
  tids=$(ls "/proc/$2/task" 2>/dev/null | paste -sd'|')
  [ -n "$tids" ] || { echo 0; return; }
  awk -v tids="^($tids)\$" '
    / init_(first_)?thread\( / && match($0, /unix_tid=[0-9]+/) {
      t = substr($0, RSTART + 9, RLENGTH - 9); if (t ~ tids) mine[substr($1, 1, 4)] = 1; next }
    /^[0-9a-f]+: [a-z_0-9]+\( / { n[substr($1, 1, 4)]++ }
    END { s = 0; for (k in mine) s += n[k]; print s }' "$1"
}
request_run() {  # <program> [args]: prints "<requests at the start> <requests per second after it>"
  local trace="$state/requests.trace" pid a b
  set_close False
  sleep 2.5
  wineserver -k 2>/dev/null || true; wineserver -w 2>/dev/null || true
  wineserver -f -d1 -p 2>"$trace" &
  wine cmd /c exit </dev/null >/dev/null 2>&1 || true  # the services, before the program
  wine "$run/$1" "${@:2}" >/dev/null 2>&1 &
  pid=$!
  sleep "$count_start"; a=$(own_requests "$trace" "$pid")
  sleep "$count_after"; b=$(own_requests "$trace" "$pid")
  set_close True
  for _ in $(seq 1 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true
  wineserver -k 2>/dev/null || true; wineserver -w 2>/dev/null || true
  rm -f "$trace"
  echo "$1 ${*:2}: $a requests in the first $count_start s, $((b - a)) in the $count_after s after" >>"$state/bench-raw.log"
  echo "$a $(awk -v d="$((b - a))" -v s="$count_after" 'BEGIN {printf "%.1f", d / s}')"
}
echo "figure 1, counted: Wine server requests of each program ($count_start s start, $count_after s after)"
declare -A req_start req_rate
for pair in "mbh:MBTimer.exe /H" "floor:mb_floor.exe" "mbt:MBTimer.exe" "floort:mb_floor_tray.exe"; do
  read -r a b < <(request_run ${pair#*:}); req_start[${pair%%:*}]=$a; req_rate[${pair%%:*}]=$b
done
wineserver -p; wine cmd /c exit </dev/null >/dev/null 2>&1 || true
server=$(wineserver_pid)
for pair in "mbh:floor:MBTimer /H:floor" "mbt:floort:MBTimer in the tray:floor with a tray icon"; do
  IFS=: read -r a b an bn <<<"$pair"
  lines+=("1. resident, counted, $an against $bn, Wine server requests of the program's own threads: the first $count_start s ${req_start[$a]} against ${req_start[$b]} ($(ratio "${req_start[$a]}" "${req_start[$b]}")), then ${req_rate[$a]} against ${req_rate[$b]} a second ($(ratio "${req_rate[$a]}" "${req_rate[$b]}"))")
done

# 3. Wallpaper change with a 6000 x 4000 JPEG: MBTimer's change (stand-alone) against the
# imaging component decoding it and writing the same 24-bit bitmap.
# The picture is made once and kept: both sides of the figure decode the same file.
big="$state/big6000x4000.jpg"
[ -f "$big" ] || convert -size 1500x1000 plasma:fractal -resize '6000x4000!' -attenuate 0.3 +noise Gaussian \
  -quality 90 "$big"
wall="$state/wallpaper"
rm -rf "$wall"; mkdir -p "$wall/WallPics"
cp "$big" "$wall/WallPics/big.jpg"
# One run prints "ms=.. cpu_ms=.. peak_kb=.."; the first pair only warms the prefix up.
wallpaper_run() {
  wine "$benchbin/wallpaper_bench.exe" "$@" 2>/dev/null | tr -d '\r' | sed 's/[a-z_]*=//g'
}
wallpaper_run change "$wall" >/dev/null; wallpaper_run wic "$big" >/dev/null
declare -a cw cc ck ww wc wk
for ((i = 1; i <= wall_reps; i++)); do
  read -r a b c < <(wallpaper_run change "$wall"); cw+=("$a"); cc+=("$b"); ck+=("$c")
  echo "wallpaper change: wall $a ms, CPU $b ms, peak +$c kB" >>"$state/bench-raw.log"
  read -r a b c < <(wallpaper_run wic "$big"); ww+=("$a"); wc+=("$b"); wk+=("$c")
  echo "imaging component alone: wall $a ms, CPU $b ms, peak +$c kB" >>"$state/bench-raw.log"
done
m() { printf '%s\n' "$@" | median; }
cwm=$(m "${cw[@]}"); ccm=$(m "${cc[@]}"); ckm=$(m "${ck[@]}"); wwm=$(m "${ww[@]}"); wcm=$(m "${wc[@]}"); wkm=$(m "${wk[@]}")
decoded_kb=$(( 6000 * 4000 * 3 / 1024 ))
rt=$(ratio "$ccm" "$wcm"); rk=$(ratio "$ckm" "$decoded_kb")
lines+=("3. wallpaper change, 6000x4000 JPEG, against decoding it and writing the same bitmap with the imaging component alone: CPU $ccm against $wcm ms, ratio $rt (target <= 1.15, $(verdict "$rt" 1.15)) [wall $cwm against $wwm ms]; peak memory +$(mib "$ckm") MB against the decoded image's $(mib "$decoded_kb") MB, ratio $rk (target <= 2.50, $(verdict "$rk" 2.50)) [the imaging component alone: +$(mib "$wkm") MB]")

# 4. The editor: start to the first painted month against a window of the same size
# with a picture box that paints nothing, each started by editor_bench, which waits
# until the program first waits for input with nothing left to paint; then the month
# change under Wine, GDI drawing and painting included.
ed="$state/editor"
rm -rf "$ed"; mkdir -p "$ed"
cp "$bin/MBSchEdt.exe" "$benchbin/mb_editor_floor.exe" "$benchbin/mb_editor_floor_cc.exe" "$ed/"
{  # the host's marks for the twelve months shown, so start-up asks and writes nothing
  printf '[Holyday]\r\n'
  for ((i = 0; i < 12; i++)); do
    printf '%s=%s\r\n' "$(date -d "$(date +%Y-%m-01) +$i month" +%Y%m)" 0000000000000000000000000000000
  done
} >"$ed/Murabell.ini"
edw="Z:$(tr / '\\' <<<"$ed")"
# Output through a file: a window system process started meanwhile would hold a pipe open.
editor_run() {
  wine "$benchbin/editor_bench.exe" "$@" >"$state/editor-out" 2>&1 </dev/null || { cat "$state/editor-out" >&2; exit 1; }
  tr -d '\r' <"$state/editor-out" | sed 's/[a-z_]*=//g'
}
# Beside the floor, for the profile: the same floor with the common controls (version 6,
# by the programs' manifest) loaded, which the editor's controls need.
for p in MBSchEdt.exe mb_editor_floor.exe mb_editor_floor_cc.exe; do editor_run start "$edw\\$p" "$edw" >/dev/null; done
es=""; ef=""; ec=""
for ((i = 1; i <= editor_reps; i++)); do
  case $((i % 3)) in
    1) order=(MBSchEdt.exe mb_editor_floor.exe mb_editor_floor_cc.exe) ;;
    2) order=(mb_editor_floor.exe mb_editor_floor_cc.exe MBSchEdt.exe) ;;
    0) order=(mb_editor_floor_cc.exe MBSchEdt.exe mb_editor_floor.exe) ;;
  esac
  for p in "${order[@]}"; do
    t=$(editor_run start "$edw\\$p" "$edw")
    echo "editor start, $p: $t ms" >>"$state/bench-raw.log"
    case $p in
      MBSchEdt.exe) es+="$t " ;;
      mb_editor_floor.exe) ef+="$t " ;;
      *) ec+="$t " ;;
    esac
  done
done
read -r wine_month_ms wine_month_min wine_month_max < <(editor_run month 240)
re=$(awk -v r="$(paired "$es" "$ef")" 'BEGIN {printf "%.2f", r}')
rc=$(awk -v r="$(paired "$es" "$ec")" 'BEGIN {printf "%.2f", r}')
rn=$(awk -v a="$month_us" 'BEGIN {printf "%.4f", a / 1000}')
lines+=("4. editor, start to the first painted month against a window of the same size with a picture box that paints nothing: $(med "$es") against $(med "$ef") ms (medians), ratio $re (median of the pairs) (target <= 1.30, $(verdict "$re" 1.30)) [runs $(spread "$es") against $(spread "$ef") ms; the floor with the common controls loaded $(med "$ec") ms, ratio $rc]; month change: laid out natively $month_us us median [$month_spread us] (target < 2 ms, $(verdict "$rn" 2)), the whole change under Wine (GDI drawing into the picture's bitmap and painting) $wine_month_ms ms median [$wine_month_min-$wine_month_max ms]")
lines+=("5. executables: $(printf '%s; ' "${exe5[@]}")")

echo
echo "machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | sed 's/.*: //'), $(wine --version)"
printf '%s\n' "${lines[@]}" | sort -n

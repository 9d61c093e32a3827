# Sourced by test.sh and fuzz-long.sh: the libFuzzer targets of fuzz/, built with clang in
# build/fuzz, each run from its starting inputs (fuzz/corpus/<name>) and what earlier runs found
# (build/fuzz/corpus/<name>, where new inputs go; the committed inputs stay as they are).
# A finding is kept in build/fuzz/artifacts/ and named in the run's log.

fuzz_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
fuzz_dir="$fuzz_root/build/fuzz"

fuzz_targets() {  # the names, one a line
  local f
  for f in "$fuzz_root"/fuzz/*_fuzz.cpp; do basename "$f" _fuzz.cpp; done
}

fuzz_build() {  # fuzz_build <jobs>: configures and builds every target; its output in build/fuzz-build.log
  mkdir -p "$fuzz_dir"
  { CC=clang CXX=clang++ cmake -S "$fuzz_root" -B "$fuzz_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMB_FUZZ=ON \
      && cmake --build "$fuzz_dir" -j"$1" --target mb_fuzz; } >"$fuzz_root/build/fuzz-build.log" 2>&1
}

# fuzz_run <name> <seconds>: runs one target; true when it found nothing. Prints one line:
# the name, the seconds, the executions and the finding, if any.
fuzz_run() {
  local name="$1" seconds="$2"
  local log="$fuzz_dir/logs/$name.log" dict="$fuzz_root/fuzz/$name.dict"
  [ -f "$dict" ] || dict="$fuzz_root/fuzz/ini.dict"
  mkdir -p "$fuzz_dir/corpus/$name" "$fuzz_dir/artifacts" "$fuzz_dir/logs"
  # The file-based targets write a file or more per input: in memory where there is room.
  local tmp="${TMPDIR:-/tmp}"
  [ -d /dev/shm ] && [ -w /dev/shm ] && tmp=/dev/shm
  # No input may take ten seconds, nor the process more than 1 GB (sanitizers included).
  TMPDIR="$tmp" "$fuzz_dir/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=1024 -max_len=8192 \
      -dict="$dict" -artifact_prefix="$fuzz_dir/artifacts/$name-" -print_final_stats=1 \
      "$fuzz_dir/corpus/$name" "$fuzz_root/fuzz/corpus/$name" >"$log" 2>&1
  local rc=$?
  local runs; runs=$(sed -nE 's/^stat::number_of_executed_units: *([0-9]+).*/\1/p' "$log" | tail -1)
  if [ "$rc" -eq 0 ]; then
    echo "fuzz $name: ${seconds} s, ${runs:-?} executions, no finding"
    return 0
  fi
  local artifact; artifact=$(sed -nE 's/.*Test unit written to (.*)$/\1/p' "$log" | tail -1)
  echo "fuzz $name: FAILED after ${runs:-?} executions (exit $rc), input ${artifact:-none}; log $log"
  grep -m1 -E 'ERROR: |check failed|runtime error' "$log" | sed 's/^/  /'
  return 1
}

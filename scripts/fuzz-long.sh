#!/usr/bin/env bash
# Runs each fuzz target for a long while, one after the other:
#   scripts/fuzz-long.sh [SECONDS per target, default 3600] [TARGET...]
# One line per target (seconds, executions, finding) and "N passed, M failed" at the end.
# What a run finds is kept in build/fuzz/artifacts/; what it learnt stays in build/fuzz/corpus/.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-3600}
shift $(( $# > 0 ? 1 : 0 ))

bash "$root/scripts/install-deps.sh" || { echo "0 passed, 1 failed"; exit 1; }
source "$root/scripts/fuzz-env.sh"
if ! fuzz_build "${JOBS:-2}"; then
  tail -n 20 "$root/build/fuzz-build.log"
  echo "0 passed, 1 failed"
  exit 1
fi

names=("$@")
[ ${#names[@]} -gt 0 ] || mapfile -t names < <(fuzz_targets)
passed=0; failed=0
for name in "${names[@]}"; do
  if fuzz_run "$name" "$seconds"; then passed=$((passed + 1)); else failed=$((failed + 1)); fi
done
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]

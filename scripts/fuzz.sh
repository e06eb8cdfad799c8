#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs them all at once, each for the given number of
# seconds (default 30).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
bash scripts/install-deps.sh
cmake --workflow --preset fuzz
shopt -s nullglob
targets=(build/fuzz/fuzz/fuzz_*)
if [ ${#targets[@]} -eq 0 ]; then
  echo "no fuzz targets yet"
  exit 0
fi
# Every target at once, each for the given time; each one's last lines follow when all are done.
logs=build/fuzz/logs
mkdir -p "$logs"
names=()
pids=()
for target in "${targets[@]}"; do
  [ -x "$target" ] || continue
  name=$(basename "$target")
  corpus=build/fuzz/corpus/$name
  mkdir -p "$corpus"
  seeds=()
  [ -d "fuzz/corpus/${name#fuzz_}" ] && seeds=("fuzz/corpus/${name#fuzz_}")
  # A target's own libFuzzer flags (for instance a larger -max_len), one line in fuzz/<name>.options.
  flags=()
  [ -f "fuzz/${name#fuzz_}.options" ] && read -r -a flags < "fuzz/${name#fuzz_}.options"
  echo "== $name for ${seconds}s ${flags[*]}"
  "$target" -max_total_time="$seconds" -print_final_stats=0 "${flags[@]}" "$corpus" "${seeds[@]}" >"$logs/$name.log" 2>&1 &
  names+=("$name")
  pids+=($!)
done
failed=()
for i in "${!pids[@]}"; do
  status=0
  wait "${pids[$i]}" || status=$?
  echo "== ${names[$i]} (status $status)"
  tail -n 5 "$logs/${names[$i]}.log"
  [ "$status" -eq 0 ] || failed+=("${names[$i]}")
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz targets that failed: ${failed[*]}" >&2
  exit 1
fi

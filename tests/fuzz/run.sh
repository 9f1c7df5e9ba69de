#!/usr/bin/env bash
# Builds the libFuzzer targets in their own clang build folder (with
# AddressSanitizer and UndefinedBehaviorSanitizer) and runs each for a while,
# seeded with its corpus and kept findings, as many at once as there are cores.
#   tests/fuzz/run.sh [SECONDS_PER_TARGET] [TARGET...]      (default 30 s, all)
#   tests/fuzz/run.sh --configure        only configure the build folder
# Environment: TERVALO_FUZZ_BUILD (default <root>/build-fuzz), TERVALO_FUZZ_TIMEOUT
# (seconds one input may take, default 30: a shared, busy machine is slow).
# New crashes land in $build/artifacts/<target>/; copy the ones worth keeping
# to tests/fuzz/findings/<target>/ so that the replay tests run them.
# Exit status non-zero when any target crashed, leaked or timed out.
set -uo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${TERVALO_FUZZ_BUILD:-$root/build-fuzz}"

if [ ! -f "$build/CMakeCache.txt" ]; then
  generator=()
  if command -v ninja >/dev/null 2>&1; then generator=(-G Ninja); fi
  # -O1 with line tables: quick to build, fast enough to fuzz, readable stacks;
  # assertions stay on.
  CC=clang-14 CXX=clang++-14 cmake -S "$root" -B "$build" "${generator[@]}" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only" \
    -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only" \
    -DTERVALO_SANITIZE=ON -DTERVALO_FUZZ=ON -DTERVALO_BENCH=OFF \
    -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link" >/dev/null || exit 1
fi
if [ "${1:-}" = "--configure" ]; then exit 0; fi

seconds="${1:-30}"
shift || true
targets=("$@")
if [ "${#targets[@]}" -eq 0 ]; then targets=(input project markup paste sheet); fi
names=()
for t in "${targets[@]}"; do names+=("fuzz_$t"); done
cmake --build "$build" --parallel "$(nproc)" --target "${names[@]}" || exit 1

export QT_QPA_PLATFORM=offscreen
export LSAN_OPTIONS="suppressions=$root/tests/reliability/lsan.supp"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"

fuzz_one() { # target; writes $build/artifacts/<target>.status
  local t="$1" work="$build/campaign/$1" artifacts="$build/artifacts/$1"
  local log="$build/artifacts/$1.log"
  mkdir -p "$work" "$artifacts"
  local args=(-max_total_time="$seconds" -timeout="${TERVALO_FUZZ_TIMEOUT:-30}" -report_slow_units=1000000
              -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$artifacts/")
  case "$t" in
    project) args+=(-max_len=8192 -dict="$root/tests/fuzz/dict_project.txt") ;;
    markup) args+=(-max_len=2048) ;;
    sheet) args+=(-max_len=65536) ;;
  esac
  local before after status
  before=$(find "$artifacts" -type f | wc -l)
  # Seeds, and the kept findings when the target has any.
  local inputs=("$root/tests/fuzz/corpus/$t")
  if [ -d "$root/tests/fuzz/findings/$t" ]; then inputs+=("$root/tests/fuzz/findings/$t"); fi
  TMPDIR=/dev/shm "$build/tests/fuzz/fuzz_$t" "${args[@]}" "$work" "${inputs[@]}" >"$log" 2>&1
  status=$?
  after=$(find "$artifacts" -type f | wc -l)
  if [ "$status" -eq 0 ] && [ "$after" -ne "$before" ]; then status=99; fi
  echo "$status" >"$build/artifacts/$t.status"
}

# Run the targets in batches of one per core.
jobs="$(nproc)"
running=0
for t in "${targets[@]}"; do
  fuzz_one "$t" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then wait -n; running=$((running - 1)); fi
done
wait

passed=0
failed=0
for t in "${targets[@]}"; do
  log="$build/artifacts/$t.log"
  status=$(cat "$build/artifacts/$t.status" 2>/dev/null || echo 98)
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' | tail -1)
  if [ "$status" -eq 0 ]; then
    passed=$((passed + 1))
    echo "fuzz_$t: ok, ${runs:-0} executions in ${seconds} s"
  else
    failed=$((failed + 1))
    echo "fuzz_$t: FAILED (status $status), ${runs:-0} executions; see $log and $build/artifacts/$t"
    grep -m3 -E 'fuzz check failed|ERROR:|runtime error|what\(\)' "$log" | sed 's/^/  /'
  fi
done
echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]

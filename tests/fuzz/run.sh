#!/usr/bin/env bash
# Builds the libFuzzer targets in their own clang build folder and runs each
# for a while, seeded with its corpus and kept findings.
#   tests/fuzz/run.sh [SECONDS_PER_TARGET] [TARGET...]      (default 30 s, all)
# Environment: TERVALO_FUZZ_BUILD (default <root>/build-fuzz), TERVALO_FUZZ_TIMEOUT
# (seconds one input may take, default 30: a shared, busy machine is slow).
# New crashes land in $build/artifacts/<target>/; copy the ones worth keeping
# to tests/fuzz/findings/<target>/ so that the replay tests run them.
# Exit status non-zero when any target crashed, leaked or timed out.
set -uo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${TERVALO_FUZZ_BUILD:-$root/build-fuzz}"
seconds="${1:-30}"
shift || true
targets=("$@")
if [ "${#targets[@]}" -eq 0 ]; then targets=(input project markup paste); fi

generator=()
if command -v ninja >/dev/null 2>&1; then generator=(-G Ninja); fi
if [ ! -f "$build/CMakeCache.txt" ]; then
  CC=clang-14 CXX=clang++-14 cmake -S "$root" -B "$build" "${generator[@]}" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTERVALO_SANITIZE=ON -DTERVALO_FUZZ=ON \
    -DTERVALO_BENCH=OFF -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link" >/dev/null || exit 1
fi
names=()
for t in "${targets[@]}"; do names+=("fuzz_$t"); done
cmake --build "$build" --parallel "$(nproc)" --target "${names[@]}" || exit 1

export QT_QPA_PLATFORM=offscreen
export LSAN_OPTIONS="suppressions=$root/tests/reliability/lsan.supp"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
passed=0
failed=0
for t in "${targets[@]}"; do
  work="$build/campaign/$t"
  artifacts="$build/artifacts/$t"
  mkdir -p "$work" "$artifacts"
  args=(-max_total_time="$seconds" -timeout="${TERVALO_FUZZ_TIMEOUT:-30}" -report_slow_units=1000000 -rss_limit_mb=2048 -print_final_stats=1
        -artifact_prefix="$artifacts/")
  case "$t" in
    project) args+=(-max_len=8192 -dict="$root/tests/fuzz/dict_project.txt") ;;
    markup) args+=(-max_len=2048) ;;
  esac
  log="$build/artifacts/$t.log"
  before=$(find "$artifacts" -type f | wc -l)
  TMPDIR=/dev/shm "$build/tests/fuzz/fuzz_$t" "${args[@]}" "$work" \
    "$root/tests/fuzz/corpus/$t" "$root/tests/fuzz/findings/$t" >"$log" 2>&1
  status=$?
  after=$(find "$artifacts" -type f | wc -l)
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' | tail -1)
  if [ "$status" -eq 0 ] && [ "$after" -eq "$before" ]; then
    passed=$((passed + 1))
    echo "fuzz_$t: ok, ${runs:-0} executions in ${seconds} s"
  else
    failed=$((failed + 1))
    echo "fuzz_$t: FAILED (status $status), ${runs:-0} executions; see $log and $artifacts"
    grep -m3 -E 'fuzz check failed|ERROR:|runtime error|what\(\)' "$log" | sed 's/^/  /'
  fi
done
echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]

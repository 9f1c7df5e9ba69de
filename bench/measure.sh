# Shared by the whole-process benchmarks (sourced): measure LABEL RUNS
# COMMAND... runs COMMAND RUNS times under /usr/bin/time -v with a fresh
# "$work/out" folder and prints one table row: median wall seconds, median
# CPU seconds, largest peak resident memory (MB). It sets last_median.
# MEASURE_LABEL_WIDTH (default 34) and MEASURE_DECIMALS (default 2) shape
# the row.
measure() {
  local label="$1" n="$2"
  shift 2
  local times=() cpus=() peak=0
  for _ in $(seq "$n"); do
    rm -rf "$work/out"
    mkdir -p "$work/out"
    if ! /usr/bin/time -v -o "$work/time.txt" "$@" >/dev/null 2>"$work/stderr.txt"; then
      echo "failed: $*" >&2
      cat "$work/stderr.txt" >&2
      exit 1
    fi
    local wall rss cpu
    wall="$(awk -F': ' '/Elapsed \(wall clock\)/ {
      n = split($2, p, ":"); s = 0; for (i = 1; i <= n; ++i) s = s * 60 + p[i]; print s }' "$work/time.txt")"
    rss="$(awk -F': ' '/Maximum resident set size/ { print $2 }' "$work/time.txt")"
    cpu="$(awk -F': ' '/User time|System time/ { s += $2 } END { print s }' "$work/time.txt")"
    times+=("$wall")
    cpus+=("$cpu")
    [ "$rss" -gt "$peak" ] && peak="$rss"
  done
  local median median_cpu
  median="$(printf '%s\n' "${times[@]}" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }')"
  median_cpu="$(printf '%s\n' "${cpus[@]}" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }')"
  local w="${MEASURE_LABEL_WIDTH:-34}" d="${MEASURE_DECIMALS:-2}"
  printf "%-${w}s %10.${d}f %10.${d}f %10.0f\n" "$label" "$median" "$median_cpu" "$((peak / 1024))"
  last_median="$median"
}

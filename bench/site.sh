#!/usr/bin/env bash
# Whole-process time and peak memory of `tervalo analyze` on a site of
# several boreholes, measured with /usr/bin/time -v: a generated site of 20
# boreholes of 40 SPT tests each (summary, --json and --csv), the program's
# start-up alone for reference, and the report of one borehole of the site;
# prints a table.
#
#   bench/site.sh [BUILD_DIR] [RUNS] [BOREHOLES] [TESTS]
#
# BUILD_DIR: an optimised build (default build-rel) with the targets tervalo
# and site_project_file built. RUNS (default 5): the median wall time and the
# largest peak resident memory of that many runs are shown. BOREHOLES
# (default 20) and TESTS (default 40) size the site.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build-rel}"
runs="${2:-5}"
holes="${3:-20}"
tests="${4:-40}"
tervalo="$build/tervalo/app/tervalo"
generate="$build/bench/reliability/site_project_file"
for exe in "$tervalo" "$generate"; do
  if [ ! -x "$exe" ]; then
    echo "missing $exe: cmake --build $build --target tervalo site_project_file" >&2
    exit 2
  fi
done
[ -x /usr/bin/time ] || { echo "/usr/bin/time is needed (Debian package time)" >&2; exit 2; }

work="$(mktemp -d "${TMPDIR:-/tmp}/tervalo_site_bench_XXXXXX")"
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen

"$generate" "$holes" "$tests" "$work/site.json"
# measure LABEL RUNS COMMAND...: one table row (median seconds, cpu, peak MB).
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
  printf '%-40s %10.3f %10.3f %10.0f\n' "$label" "$median" "$median_cpu" "$((peak / 1024))"
}

echo "cores: $(nproc)   load: $(cut -d' ' -f1 /proc/loadavg)   runs: $runs (median times, largest peak)"
echo "site: $holes boreholes x $tests SPT tests ($(wc -c < "$work/site.json") bytes)"
printf '%-40s %10s %10s %10s\n' "case" "wall s" "cpu s" "peak MB"
measure "--version (start-up alone)" "$runs" "$tervalo" --version
measure "analyze site (summary)" "$runs" "$tervalo" analyze "$work/site.json"
measure "analyze site --json" "$runs" "$tervalo" analyze "$work/site.json" --json
measure "analyze site --csv" "$runs" "$tervalo" analyze "$work/site.json" --csv
measure "report --docx one borehole of the site" "$(( runs < 3 ? runs : 3 ))" \
  "$tervalo" report "$work/site.json" --borehole BH-01 --docx --out "$work/out"

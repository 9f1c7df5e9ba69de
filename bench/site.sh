#!/usr/bin/env bash
# Whole-process time and peak memory of `tervalo analyze` on a site of
# several boreholes, measured with /usr/bin/time -v: a generated site of 20
# boreholes of 40 SPT tests each (summary, --json and --csv), the program's
# start-up alone for reference, the report of the whole site and that of one
# borehole of it; prints a table.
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
# shellcheck source=bench/measure.sh
source "$root/bench/measure.sh"
MEASURE_LABEL_WIDTH=40
MEASURE_DECIMALS=3

echo "cores: $(nproc)   load: $(cut -d' ' -f1 /proc/loadavg)   runs: $runs (median times, largest peak)"
echo "site: $holes boreholes x $tests SPT tests ($(wc -c < "$work/site.json") bytes)"
printf '%-40s %10s %10s %10s\n' "case" "wall s" "cpu s" "peak MB"
measure "--version (start-up alone)" "$runs" "$tervalo" --version
measure "analyze site (summary)" "$runs" "$tervalo" analyze "$work/site.json"
measure "analyze site --json" "$runs" "$tervalo" analyze "$work/site.json" --json
measure "analyze site --csv" "$runs" "$tervalo" analyze "$work/site.json" --csv
measure "report --docx the whole site" "$(( runs < 3 ? runs : 3 ))" \
  "$tervalo" report "$work/site.json" --docx --out "$work/out"
measure "report --docx one borehole of the site" "$(( runs < 3 ? runs : 3 ))" \
  "$tervalo" report "$work/site.json" --borehole BH-01 --docx --out "$work/out"

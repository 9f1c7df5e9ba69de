#!/usr/bin/env bash
# Whole-process time and peak memory of `tervalo report`, measured with
# /usr/bin/time -v on the sample project and on generated projects of 200
# and 5,000 SPT rows, then a batch of twenty sample projects; prints a table.
#
#   bench/whole_process.sh [BUILD_DIR] [RUNS] [--pdf]
#
# BUILD_DIR: an optimised build (default build-rel) with the targets tervalo
# and stress_project_file built. RUNS (default 5): the median wall time and
# the largest peak resident memory of that many runs are shown. --pdf adds
# the batch of twenty with their PDFs (LibreOffice) and one sample with PDF.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build-rel}"
runs="${2:-5}"
pdf="${3:-}"
tervalo="$build/tervalo/app/tervalo"
generate="$build/bench/reliability/stress_project_file"
for exe in "$tervalo" "$generate"; do
  if [ ! -x "$exe" ]; then
    echo "missing $exe: cmake --build $build --target tervalo stress_project_file" >&2
    exit 2
  fi
done
[ -x /usr/bin/time ] || { echo "/usr/bin/time is needed (Debian package time)" >&2; exit 2; }

work="$(mktemp -d "${TMPDIR:-/tmp}/tervalo_bench_XXXXXX")"
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen

cp "$root/tervalo/sample_project.json" "$work/sample.json"
"$generate" 200 "$work/tests_200.json"
"$generate" 5000 "$work/tests_5000.json"
mkdir -p "$work/batch"
for i in $(seq -w 1 20); do cp "$work/sample.json" "$work/batch/project_$i.json"; done

# shellcheck source=bench/measure.sh
source "$root/bench/measure.sh"

echo "cores: $(nproc)   load: $(cut -d' ' -f1 /proc/loadavg)   runs: $runs (median times, largest peak)"
printf '%-34s %10s %10s %10s\n' "case" "wall s" "cpu s" "peak MB"
measure "report --docx sample (15 tests)" "$runs" "$tervalo" report "$work/sample.json" --docx --out "$work/out"
measure "report --docx 200 tests" "$runs" "$tervalo" report "$work/tests_200.json" --docx --out "$work/out"
measure "report --docx 5,000 tests" "$(( runs < 3 ? runs : 3 ))" \
  "$tervalo" report "$work/tests_5000.json" --docx --out "$work/out"
measure "batch --docx 20 samples" "$(( runs < 3 ? runs : 3 ))" \
  "$tervalo" report "$work"/batch/*.json --docx --out "$work/out"
if [ "$pdf" = "--pdf" ]; then
  measure "report --pdf sample" 1 "$tervalo" report "$work/sample.json" --pdf --out "$work/out"
  one="$last_median"
  measure "batch --pdf 20 samples" 1 "$tervalo" report "$work"/batch/*.json --pdf --out "$work/out"
  awk -v b="$last_median" -v o="$one" 'BEGIN { printf "batch of 20 with PDF / one with PDF: %.2f (target under 3)\n", b / o }'
fi

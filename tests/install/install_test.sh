#!/usr/bin/env bash
# install_test.sh BUILD_DIR
set -euo pipefail
build="$1"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
passed=0
failed=0
check() { # check DESCRIPTION COMMAND...
  local what="$1"; shift
  if "$@"; then passed=$((passed + 1)); else echo "FAIL: $what" >&2; failed=$((failed + 1)); fi
}

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
(cd "$build" && cpack -G DEB -B "$scratch/pkg" >/dev/null)
deb="$(ls "$scratch"/pkg/tervalo_*.deb)"
echo "package: $deb"
dpkg-deb -x "$deb" "$scratch/root"
usr="$scratch/root/usr"

depends="$(dpkg-deb -f "$deb" Depends)"
echo "Depends: $depends"
for lib in libqt6widgets6 libqcustomplot2.1-qt6 libpugixml1v5 libzip4 libspng0 qt6-qpa-plugins qt6-translations-l10n libqt6svg6; do
  check "depends on $lib" grep -q "$lib" <<<"$depends"
done
check "recommends LibreOffice Writer" grep -q libreoffice-writer <<<"$(dpkg-deb -f "$deb" Recommends)"

check "program installed" test -x "$usr/bin/tervalo"
check "sample project installed" test -s "$usr/share/tervalo/sample_project.json"
for f in logo_128.png logo_512.png logo.ico Vazirmatn-Regular.ttf Vazirmatn-Bold.ttf OFL.txt; do
  check "asset $f installed" test -s "$usr/share/tervalo/assets/$f"
done
for f in "$root"/tervalo/assets/icons/*.svg; do
  check "icon $(basename "$f") installed" cmp -s "$f" "$usr/share/tervalo/assets/icons/$(basename "$f")"
done
check "user guide installed" cmp -s "$root/tervalo/assets/guide/guide_fa.html" "$usr/share/tervalo/assets/guide/guide_fa.html"
check "no emoji font needed" bash -c '! grep -q emoji <<<"$1"' _ "$(dpkg-deb -f "$deb" Depends Recommends)"
check "desktop entry installed" test -s "$usr/share/applications/tervalo.desktop"
check "desktop entry passes the file" grep -qx 'Exec=tervalo %f' "$usr/share/applications/tervalo.desktop"
check "desktop entry names the project type" \
  grep -qx 'MimeType=application/x-tervalo-project;' "$usr/share/applications/tervalo.desktop"
mime="$usr/share/mime/packages/tervalo.xml"
check "project type installed" grep -q 'glob pattern="\*\.tervalo\.json"' "$mime"
if command -v xmllint >/dev/null; then
  check "project type is well-formed XML" xmllint --noout "$mime"
fi
if command -v update-mime-database >/dev/null; then
  mkdir -p "$scratch/mime/packages" && cp "$mime" "$scratch/mime/packages/"
  update-mime-database "$scratch/mime" 2>/dev/null
  check "project type known to the MIME database" \
    grep -q '^60:application/x-tervalo-project:\*\.tervalo\.json' "$scratch/mime/globs2"
fi
check "icon 128 installed" test -s "$usr/share/icons/hicolor/128x128/apps/tervalo.png"
check "icon 512 installed" test -s "$usr/share/icons/hicolor/512x512/apps/tervalo.png"
if command -v desktop-file-validate >/dev/null; then
  check "desktop entry valid" desktop-file-validate "$usr/share/applications/tervalo.desktop"
fi

# Run the installed program from a folder outside the source tree.
mkdir -p "$scratch/work"
cd "$scratch/work"
export QT_QPA_PLATFORM=offscreen
check "--version" grep -q '1\.0' <<<"$("$usr/bin/tervalo" --version)"
check "analyze the installed sample" "$usr/bin/tervalo" analyze "$usr/share/tervalo/sample_project.json" >analyze.txt
check "analyze printed a summary" test -s analyze.txt
check "report from the installed sample" "$usr/bin/tervalo" report "$usr/share/tervalo/sample_project.json" --docx --out "$scratch/work/out"
check "report written" test -s "$scratch/work/out/Liquefaction_Report.docx"

# A release build ignores the developer self-test switch and starts the window.
set +e
timeout 8 "$usr/bin/tervalo" --selftest "$scratch/work/st" >/dev/null 2>&1
rc=$?
set -e
check "release build starts the window for --selftest (still running after 8 s)" test "$rc" -eq 124
check "release build wrote no self-test files" test ! -e "$scratch/work/st/selftest.txt"

echo "$passed passed, $failed failed"
test "$failed" -eq 0

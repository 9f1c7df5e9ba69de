#!/usr/bin/env bash
# Renders the logo images from logo.svg. Run by hand after editing the
# artwork and commit the results; the build only reads the rendered files.
# Needs rsvg-convert (Debian package librsvg2-bin) and python3.
set -euo pipefail
cd "$(dirname "$0")"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

rsvg-convert -w 512 -h 512 logo.svg -o logo_512.png
rsvg-convert -w 128 -h 128 logo.svg -o logo_128.png
sizes=(16 24 32 48 64 128 256)
for s in "${sizes[@]}"; do
  rsvg-convert -w "$s" -h "$s" logo.svg -o "$tmp/$s.png"
done

# A Windows icon file holding every size as a PNG image.
python3 - "$tmp" "${sizes[@]}" <<'PY'
import struct, sys, pathlib
folder, sizes = pathlib.Path(sys.argv[1]), [int(s) for s in sys.argv[2:]]
images = [(s, (folder / f"{s}.png").read_bytes()) for s in sizes]
header = struct.pack("<HHH", 0, 1, len(images))
offset = len(header) + 16 * len(images)
entries, payload = b"", b""
for size, data in images:
    dim = 0 if size >= 256 else size
    entries += struct.pack("<BBBBHHII", dim, dim, 0, 0, 1, 32, len(data), offset)
    offset += len(data)
    payload += data
pathlib.Path("logo.ico").write_bytes(header + entries + payload)
PY

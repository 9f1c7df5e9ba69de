#!/usr/bin/env python3
"""Lists the DLLs that a program or plug-in in the package needs and that
neither the package nor Windows itself provides; exits 1 when there are any.
    dll_check.py BIN_DIR
"""
import pathlib
import re
import subprocess
import sys

# Part of every 64-bit Windows since 8.1 (lower case).
SYSTEM = {
    "advapi32.dll", "bcrypt.dll", "comctl32.dll", "comdlg32.dll", "crypt32.dll",
    "d2d1.dll", "d3d11.dll", "d3d12.dll", "d3d9.dll", "dwmapi.dll", "dwrite.dll",
    "dxgi.dll", "gdi32.dll", "imm32.dll", "kernel32.dll", "mpr.dll", "msvcrt.dll",
    "netapi32.dll", "ntdll.dll", "ole32.dll", "oleaut32.dll", "rpcrt4.dll",
    "setupapi.dll", "shcore.dll", "shell32.dll", "shlwapi.dll", "user32.dll",
    "userenv.dll", "uxtheme.dll", "version.dll", "winmm.dll", "winspool.drv",
    "ws2_32.dll", "wtsapi32.dll", "authz.dll", "secur32.dll", "iphlpapi.dll",
    "dnsapi.dll", "opengl32.dll", "dbghelp.dll", "psapi.dll",
}


def imports(binary: pathlib.Path) -> list[str]:
    out = subprocess.run(["x86_64-w64-mingw32-objdump", "-p", str(binary)],
                         capture_output=True, text=True, check=True).stdout
    return re.findall(r"DLL Name: (\S+)", out)


def main() -> int:
    bin_dir = pathlib.Path(sys.argv[1])
    files = [p for p in bin_dir.rglob("*") if p.suffix.lower() in (".exe", ".dll", ".com")]
    shipped = {p.name.lower() for p in bin_dir.glob("*.dll")}
    missing = set()
    for f in files:
        for name in imports(f):
            low = name.lower()
            if low in shipped or low in SYSTEM or low.startswith("api-ms-win-"):
                continue
            missing.add(f"{name} (needed by {f.relative_to(bin_dir)})")
    if missing:
        print(", ".join(sorted(missing)))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""The Windows edition, checked under Wine: installs the installer silently
into a new Wine prefix and runs the installed program against the Linux
build of the same tree. Prints one line a check and ends with
'N passed, N failed'; exits 1 when a check failed.
    wine_test.py --root REPO --out build-windows --version 1.0
"""
import argparse
import json
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile
import time
import zipfile

PERSIAN_DIR = "پروژه‌ها"
PERSIAN_FILE = "گمانه ۱.tervalo.json"
REL_TOL = 1e-9

results = []


def check(name, ok, detail=""):
    results.append(ok)
    print(("PASS " if ok else "FAIL ") + name + ("" if ok or not detail else ": " + detail), flush=True)
    return ok


def same_json(a, b, path="$"):
    """None when a and b agree (numbers within REL_TOL), else where they differ."""
    if isinstance(a, bool) or isinstance(b, bool) or a is None or b is None or isinstance(a, str):
        return None if a == b and type(a) is type(b) else f"{path}: {a!r} != {b!r}"
    if isinstance(a, (int, float)) and isinstance(b, (int, float)):
        if a == b or abs(a - b) <= REL_TOL * max(abs(a), abs(b)):
            return None
        return f"{path}: {a!r} != {b!r}"
    if isinstance(a, list) and isinstance(b, list):
        if len(a) != len(b):
            return f"{path}: {len(a)} items != {len(b)}"
        for i, (x, y) in enumerate(zip(a, b)):
            if (d := same_json(x, y, f"{path}[{i}]")):
                return d
        return None
    if isinstance(a, dict) and isinstance(b, dict):
        if list(a) != list(b):
            return f"{path}: members {list(a)} != {list(b)}"
        for k in a:
            if (d := same_json(a[k], b[k], f"{path}.{k}")):
                return d
        return None
    return f"{path}: {type(a).__name__} != {type(b).__name__}"


class Wine:
    def __init__(self, prefix: pathlib.Path):
        self.prefix = prefix
        self.env = dict(os.environ, WINEPREFIX=str(prefix), WINEARCH="win64", WINEDEBUG="-all",
                        WINEDLLOVERRIDES="mscoree,mshtml=", LANG="C.UTF-8", LC_ALL="C.UTF-8")
        self.env.pop("DISPLAY", None)

    def run(self, args, timeout=300, display=None, **kw):
        env = dict(self.env)
        if display:
            env["DISPLAY"] = display
        return subprocess.run(["wine", *args], env=env, capture_output=True, timeout=timeout, **kw)

    def wait(self):
        subprocess.run(["wineserver", "-w"], env=self.env, timeout=600)

    def unix(self, windows_path: str) -> pathlib.Path:
        rel = windows_path.replace("\\", "/")
        assert rel[1:3] == ":/"
        return self.prefix / ("drive_" + rel[0].lower()) / rel[3:]


def linux_program(root: pathlib.Path) -> pathlib.Path:
    """The Linux edition of the same tree: TERVALO_LINUX_EXE, else ./run's build."""
    if os.environ.get("TERVALO_LINUX_EXE"):
        return pathlib.Path(os.environ["TERVALO_LINUX_EXE"])
    build = root / "build"
    if not (build / "CMakeCache.txt").exists():
        subprocess.run(["cmake", "-S", str(root), "-B", str(build), "-G", "Ninja"], check=True,
                       stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", str(build), "--target", "tervalo", "--parallel", str(os.cpu_count())],
                   check=True, stdout=subprocess.DEVNULL)
    return build / "tervalo" / "app" / "tervalo"


def projects(root: pathlib.Path):
    found = [root / "tervalo" / "sample_project.json"]
    for p in sorted((root / "tests").rglob("*.json")):
        if any(part in ("corpus", "findings") for part in p.parts):
            continue
        try:
            doc = json.loads(p.read_text(encoding="utf-8"))
        except (ValueError, UnicodeDecodeError):
            continue
        if isinstance(doc, dict) and ("spt" in doc or "layers" in doc):
            found.append(p)
    return found


def document_xml(docx: pathlib.Path) -> bytes:
    with zipfile.ZipFile(docx) as z:
        return z.read("word/document.xml")


def main() -> int:
    ap = argparse.ArgumentParser()
    ap.add_argument("--root", required=True)
    ap.add_argument("--out", required=True)
    ap.add_argument("--version", required=True)
    args = ap.parse_args()
    root, out = pathlib.Path(args.root), pathlib.Path(args.out)
    setup = out / f"tervalo-{args.version}-setup.exe"

    linux = linux_program(root)
    work = pathlib.Path(tempfile.mkdtemp(prefix="tervalo-wine-"))
    wine = Wine(work / "prefix")
    try:
        print(f"wine: {subprocess.run(['wine', '--version'], capture_output=True, text=True).stdout.strip()}",
              flush=True)
        wine.run(["wineboot", "--init"], timeout=600)
        wine.wait()

        # The silent install.
        r = wine.run([str(setup), "/S"], timeout=600)
        wine.wait()
        install = "C:\\Program Files\\Tervalo"
        exe = install + "\\bin\\tervalo.exe"
        com = install + "\\bin\\tervalo.com"
        check("silent install into Program Files", r.returncode == 0 and wine.unix(exe).is_file(),
              f"exit {r.returncode}")
        q = wine.run(["reg", "query", "HKLM\\Software\\Classes\\Tervalo.Project\\shell\\open\\command"])
        check("project file type opens in the program", b"tervalo.exe" in q.stdout, q.stdout.decode(errors="replace"))
        menu = wine.unix("C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs")
        check("Start-menu entry named in Persian", (menu / "کاسپیلا.lnk").is_file(),
              ", ".join(p.name for p in menu.glob("*")) if menu.is_dir() else "no menu folder")

        for program in (exe, com):
            v = wine.run([program, "--version"])
            check(f"{pathlib.PureWindowsPath(program).name} --version",
                  v.returncode == 0 and v.stdout.decode().strip() == f"Tervalo {args.version}",
                  f"exit {v.returncode}, {v.stdout!r} {v.stderr[-300:]!r}")

        u = wine.run([com, "--no-such-option"])
        check("an unknown option exits 2", u.returncode == 2, f"exit {u.returncode}")

        # The same analysis as the Linux edition, on every project at hand.
        user_dir = "C:\\users\\" + os.environ.get("USER", "root") + "\\" + PERSIAN_DIR
        udir = wine.unix(user_dir)
        udir.mkdir(parents=True, exist_ok=True)
        for i, project in enumerate(projects(root)):
            name = f"p{i}.tervalo.json"
            shutil.copy(project, udir / name)
            ref = subprocess.run([str(linux), "analyze", str(project), "--json"], capture_output=True)
            got = wine.run([com, "analyze", user_dir + "\\" + name, "--json"])
            label = f"analyze --json {project.relative_to(root)}"
            if ref.returncode != got.returncode:
                check(label, False, f"exit {got.returncode}, Linux {ref.returncode}: {got.stderr[-300:]!r}")
                continue
            if ref.returncode != 0:
                check(label + " (refused alike)", True)
                continue
            try:
                diff = same_json(json.loads(ref.stdout), json.loads(got.stdout))
            except ValueError as e:
                diff = f"unreadable output: {e}"
            check(label, diff is None, diff or "")

        # A Persian-named folder and file: analysis, report, identical text.
        persian = udir / PERSIAN_FILE
        shutil.copy(root / "tervalo" / "sample_project.json", persian)
        wpath = user_dir + "\\" + PERSIAN_FILE
        a = wine.run([com, "analyze", wpath])
        check("analyze a Persian-named file in a Persian-named folder", a.returncode == 0,
              a.stderr.decode(errors="replace")[-300:])
        ref_dir = work / "linux-report"
        ref_dir.mkdir()
        shutil.copy(persian, ref_dir / PERSIAN_FILE)  # the report names its project file
        subprocess.run([str(linux), "report", str(ref_dir / PERSIAN_FILE), "--docx",
                        "--out", str(ref_dir), "--name", "گزارش"], check=True, capture_output=True)
        rep = wine.run([exe, "report", wpath, "--docx", "--out", user_dir, "--name", "گزارش"], timeout=600)
        docx = udir / "گزارش.docx"
        if check("report --docx into a Persian-named folder", rep.returncode == 0 and docx.is_file(),
                 f"exit {rep.returncode}: {rep.stderr.decode(errors='replace')[-400:]}"):
            same = document_xml(docx) == document_xml(ref_dir / "گزارش.docx")
            if not same:  # kept for a look
                (out / "wine-document.xml").write_bytes(document_xml(docx))
                (out / "linux-document.xml").write_bytes(document_xml(ref_dir / "گزارش.docx"))
            check("the report's text (word/document.xml) is the Linux edition's", same,
                  f"compare {out}/wine-document.xml with linux-document.xml")
            validator = pathlib.Path(os.environ.get("TERVALO_SHARED_DIR", root.parent / "shared")) / "tools" / "docx-validate" / "docx-validate"
            if validator.is_file():
                v = subprocess.run([str(validator), str(docx)], capture_output=True, text=True)
                check("the report passes the schema check", v.returncode == 0, v.stdout[-400:] + v.stderr[-400:])
            else:
                print("SKIP schema check: no docx-validate beside the repository", flush=True)

        # PDF without any office: the .docx is kept, exit 1, each route named.
        docx.unlink(missing_ok=True)
        p = wine.run([com, "report", wpath, "--out", user_dir, "--name", "گزارش"], timeout=600)
        err = p.stderr.decode(errors="replace")
        check("report --pdf without an office keeps the .docx and exits 1",
              p.returncode == 1 and docx.is_file() and not (udir / "گزارش.pdf").exists(),
              f"exit {p.returncode}: {err[-300:]}")
        check("the failure names the Word route", "\nWord: " in "\n" + err, err[-600:])

        # The portable zip, unpacked into a folder of the user's own.
        portable = udir / "برنامه"
        with zipfile.ZipFile(out / f"tervalo-{args.version}-win64.zip") as z:
            z.extractall(portable)
        pcom = user_dir + "\\برنامه\\" + f"tervalo-{args.version}" + "\\bin\\tervalo.com"
        z_ref = subprocess.run([str(linux), "analyze", str(root / "tervalo" / "sample_project.json"), "--json"],
                               capture_output=True)
        z_got = wine.run([pcom, "analyze", wpath, "--json"])
        check("the portable zip runs from any folder",
              z_got.returncode == 0 and same_json(json.loads(z_ref.stdout), json.loads(z_got.stdout or b"null")) is None,
              f"exit {z_got.returncode}: {z_got.stderr[-300:]!r}")

        # The window, with the Persian-named project, under Xvfb.
        window_check(wine, exe, wpath, out)

        # The uninstaller removes the program and leaves the user's files.
        wine.run([install + "\\uninstall.exe", "/S"], timeout=300)
        wine.wait()
        time.sleep(2)
        wine.wait()
        check("the uninstaller removes the program and keeps the user's projects",
              not wine.unix(exe).exists() and persian.is_file() and docx.is_file())
    finally:
        subprocess.run(["wineserver", "-k"], env=wine.env, capture_output=True)
        shutil.rmtree(work, ignore_errors=True)

    passed = sum(results)
    failed = len(results) - passed
    print(f"{passed} passed, {failed} failed")
    return 0 if failed == 0 else 1


def window_check(wine: Wine, exe: str, project: str, out: pathlib.Path):
    display = ":%d" % (90 + os.getpid() % 100)
    xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", "1366x768x24", "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    shot = out / "wine-window.png"
    try:
        time.sleep(2)
        env = dict(wine.env, DISPLAY=display)
        proc = subprocess.Popen(["wine", exe, project], env=env, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL)
        title = ""
        for _ in range(60):
            time.sleep(1)
            tree = subprocess.run(["xwininfo", "-root", "-tree", "-display", display],
                                  capture_output=True, text=True, errors="replace").stdout
            title = next((line for line in tree.splitlines() if "Tervalo" in line), "")
            if "گمانه" in title or proc.poll() is not None:
                break
        time.sleep(3)
        shot.unlink(missing_ok=True)
        subprocess.run(["import", "-display", display, "-window", "root", str(shot)], capture_output=True)
        check("the window starts and shows the project named on the command line",
              proc.poll() is None and "گمانه" in title and shot.is_file(),
              f"title {title.strip()!r}, running {proc.poll() is None}")
        print(f"screenshot: {shot}", flush=True)
        proc.kill()
    finally:
        subprocess.run(["wineserver", "-k"], env=wine.env, capture_output=True)
        xvfb.terminate()
        xvfb.wait()


if __name__ == "__main__":
    sys.exit(main())

"""scripts/plot-trace draws every recorded trace (tests/traces/NAME.jsonl, one for each script in
tests/scripts/) as a PNG and as an SVG, and refuses what is not a trace with one line and status 2.

usage: plot_trace_test.py SOURCE_DIR WORKDIR
"""
import shutil
import subprocess
import sys
import xml.etree.ElementTree as ElementTree
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

from PIL import Image

SOURCE, WORK = Path(sys.argv[1]), Path(sys.argv[2])
PLOT = SOURCE / "scripts" / "plot-trace"
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL:", what)


def plot(*arguments):
    return subprocess.run([str(PLOT), *map(str, arguments)], capture_output=True, text=True)


shutil.rmtree(WORK, ignore_errors=True)
WORK.mkdir(parents=True)
scripts = sorted(p.stem for p in (SOURCE / "tests" / "scripts").glob("*.txt"))
check(len(scripts) > 0, "no recorded scripts")
jobs = [(name, kind) for name in scripts for kind in ("png", "svg")]
with ThreadPoolExecutor(max_workers=4) as pool:
    results = list(pool.map(lambda job: plot(SOURCE / "tests" / "traces" / f"{job[0]}.jsonl",
                                             WORK / f"{job[0]}.{job[1]}"), jobs))
for (name, kind), result in zip(jobs, results):
    picture = WORK / f"{name}.{kind}"
    check(result.returncode == 0, f"{name}.{kind}: status {result.returncode}: {result.stderr.strip()}")
    if not picture.exists():
        continue
    if kind == "png":
        with Image.open(picture) as image:
            check(image.format == "PNG" and image.width >= 800 and image.height >= 600, f"{name}.png is {image.size}")
            check(len(image.convert("RGB").getcolors(1 << 16) or range(1 << 16)) > 8, f"{name}.png is nearly blank")
    else:
        root = ElementTree.parse(picture).getroot()
        check(root.tag.endswith("svg"), f"{name}.svg is not an SVG")
        check(sum(1 for e in root.iter() if e.tag.endswith("path")) > 20, f"{name}.svg has almost nothing drawn")
    check(oct(picture.stat().st_mode & 0o777) != oct(0o600), f"{name}.{kind} has mkstemp's mode")
    check(not list(WORK.glob(".plot-*")), "a temporary file was left")

# Not a trace: one line on standard error, status 2, no picture.
(WORK / "empty.jsonl").write_text("")
(WORK / "script.jsonl").write_text("30\n40 right\n")
(WORK / "other.jsonl").write_text('{"frame":1,"hero":{"X":1}}\n')
(WORK / "cut.jsonl").write_text((SOURCE / "tests" / "traces" / f"{scripts[0]}.jsonl").read_text()[:3000])
for bad in ("empty", "script", "other", "cut", "missing"):
    result = plot(WORK / f"{bad}.jsonl", WORK / f"{bad}.png")
    check(result.returncode == 2, f"{bad}: status {result.returncode}")
    check(len(result.stderr.splitlines()) == 1 and result.stderr.startswith("plot-trace: "),
          f"{bad}: said {result.stderr!r}")
    check(not (WORK / f"{bad}.png").exists(), f"{bad}: a picture was written")
for arguments in ([], [WORK / "x.jsonl"], [SOURCE / "tests" / "traces" / f"{scripts[0]}.jsonl", WORK / "x.gif"]):
    result = plot(*arguments)
    check(result.returncode == 2 and len(result.stderr.splitlines()) == 1, f"usage {arguments}: {result.stderr!r}")

if failures:
    sys.exit(1)
shutil.rmtree(WORK)
print(f"ok: {len(scripts)} traces drawn")

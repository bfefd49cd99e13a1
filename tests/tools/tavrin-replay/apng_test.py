"""The runner's animated PNG of a recorded script, read by Pillow (a decoder that is not the
project's): the first frame whole, then only changed rectangles, a repeated frame as a longer
delay in whole 60ths of a second, palette colour; every frame of the run, expanded by its delay,
is the run's PNG frame pixel for pixel, whole-pixel blocks when scaled, and the part of the run
asked for. The second script, at --scale 2, has to stay small enough to attach to an issue.

usage: apng_test.py RUNNER DATA SCRIPT SMALL_SCRIPT WORKDIR
"""
import shutil
import struct
import subprocess
import sys
import zlib
from pathlib import Path

from PIL import Image

RUNNER, DATA, SCRIPT, SMALL_SCRIPT, WORK = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4], Path(sys.argv[5])
# What an issue tracker takes with room to spare: the whole of SMALL_SCRIPT at --scale 2.
MOST_BYTES = 400_000
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL:", what)


def run(*arguments, script=SCRIPT):
    subprocess.run([RUNNER, "--data", DATA, *arguments, script], check=True)


def chunks(path):
    data = path.read_bytes()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "no PNG signature"
    at = 8
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        crc, = struct.unpack(">I", data[at + 8 + length:at + 12 + length])
        check(zlib.crc32(kind + body) == crc, f"the CRC of a {kind} chunk")
        yield kind, body
        at += 12 + length


def pixels(image):
    return image.convert("RGB").tobytes()


def check_chunks(path, frames, size):
    """The chunks: palette colour, the frame count, endless looping, delays that add up to the
    run in 60ths, rectangles inside the picture (the first one whole), numbers in order."""
    found = list(chunks(path))
    kinds = [kind for kind, _ in found]
    check(kinds[:4] == [b"IHDR", b"acTL", b"PLTE", b"fcTL"] and kinds[-1] == b"IEND", f"chunk order {kinds[:4]} ... {kinds[-1]}")
    width, height, depth, colour = struct.unpack(">IIBB", found[0][1][:10])
    check((width, height, depth, colour) == (*size, 8, 3), f"IHDR {width}x{height}, depth {depth}, colour type {colour}")
    count, plays = struct.unpack(">II", found[1][1])
    controls = [struct.unpack(">IIIIIHHBB", body) for kind, body in found if kind == b"fcTL"]
    check(count == len(controls), f"acTL says {count} frames, there are {len(controls)} frame controls")
    check(plays == 0, f"acTL plays {plays} times, not for ever")
    check(all(c[6] == 60 and c[5] >= 1 for c in controls), "a delay that is not a whole number of 60ths")
    check(sum(c[5] for c in controls) == frames, f"the delays add up to {sum(c[5] for c in controls)} of {frames} frames")
    check(controls[0][1:5] == (*size, 0, 0), f"the first frame is {controls[0][1:5]}, not the whole picture")
    check(all(c[3] + c[1] <= width and c[4] + c[2] <= height for c in controls), "a rectangle past the picture's edge")
    check(all(c[7:] == (0, 0) for c in controls), "a frame whose dispose or blend is not 'none, source'")
    check(len(controls) < frames, f"{len(controls)} frames for {frames}: no repeated frame was joined to the one before")
    sequence = [struct.unpack(">I", body[:4])[0] for kind, body in found if kind in (b"fcTL", b"fdAT")]
    check(sequence == list(range(len(sequence))), "the sequence numbers are not 0, 1, 2, ...")


def shown(path):
    """Each frame of the run as Pillow shows the animation: a frame once per 60th of its delay."""
    animation = Image.open(path)
    check(animation.info.get("loop") == 0, "Pillow does not read endless looping")
    for k in range(animation.n_frames):
        animation.seek(k)
        for _ in range(round(animation.info["duration"] * 60 / 1000)):
            yield animation


def check_frames(path, pngs, scale=1, label=""):
    count = 0
    for k, frame in enumerate(shown(path)):
        count += 1
        if k >= len(pngs):
            continue
        expected = Image.open(pngs[k]).convert("RGB")
        if scale > 1:
            expected = expected.resize((expected.width * scale, expected.height * scale), Image.NEAREST)
        if pixels(frame) != pixels(expected):
            check(False, f"{label}frame {k + 1} differs from {pngs[k].name}")
    check(count == len(pngs), f"{label}Pillow shows {count} frames of {len(pngs)}")


shutil.rmtree(WORK, ignore_errors=True)
WORK.mkdir(parents=True)
run("--trace", str(WORK / "trace.jsonl"), "--png", str(WORK / "frames"), "--apng", str(WORK / "run.png"))
frames = len((WORK / "trace.jsonl").read_text().splitlines())
pngs = sorted((WORK / "frames").glob("frame-*.png"))
check(frames > 1 and len(pngs) == frames, f"{len(pngs)} PNG frames for {frames} trace lines")
check(all(Image.open(png).mode == "P" for png in pngs), "a --png frame without a palette")
check_chunks(WORK / "run.png", frames, (256, 224))
check_frames(WORK / "run.png", pngs)

# Scaled by 3: 768 x 672, each pixel of the run a uniform 3 x 3 block.
run("--trace", str(WORK / "t3.jsonl"), "--apng", str(WORK / "run3.png"), "--scale", "3")
check_chunks(WORK / "run3.png", frames, (768, 672))
check_frames(WORK / "run3.png", pngs, 3, "scaled by 3: ")

# A part of the run: frames 10 to 20.
run("--trace", str(WORK / "t-part.jsonl"), "--apng", str(WORK / "part.png"), "--from", "10", "--to", "20")
check_frames(WORK / "part.png", pngs[9:20], 1, "--from 10 --to 20: ")

# The longer run at twice the size: the same pixels, and small.
run("--trace", str(WORK / "small.jsonl"), "--png", str(WORK / "small-frames"), "--apng", str(WORK / "small.png"),
    "--scale", "2", script=SMALL_SCRIPT)
small_pngs = sorted((WORK / "small-frames").glob("frame-*.png"))
check_frames(WORK / "small.png", small_pngs, 2, f"{Path(SMALL_SCRIPT).name} at --scale 2: ")
size = (WORK / "small.png").stat().st_size
check(size <= MOST_BYTES, f"{Path(SMALL_SCRIPT).name} at --scale 2 is {size:,} bytes, more than {MOST_BYTES:,}")

if failures:
    sys.exit(1)
shutil.rmtree(WORK)
print(f"ok: {frames} frames; {len(small_pngs)} frames at --scale 2 in {size:,} bytes")

"""The runner's animated PNG of a recorded script, read by Pillow (a decoder that is not the
project's): one frame per frame of the run, each shown 1/60 s, the same pixels as the run's PNG
frames, whole-pixel blocks when scaled, and the part of the run asked for.

usage: apng_test.py RUNNER DATA SCRIPT WORKDIR
"""
import shutil
import struct
import subprocess
import sys
import zlib
from pathlib import Path

from PIL import Image

RUNNER, DATA, SCRIPT, WORK = sys.argv[1], sys.argv[2], sys.argv[3], Path(sys.argv[4])
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL:", what)


def run(*arguments):
    subprocess.run([RUNNER, "--data", DATA, *arguments, SCRIPT], check=True)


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


shutil.rmtree(WORK, ignore_errors=True)
WORK.mkdir(parents=True)
run("--trace", str(WORK / "trace.jsonl"), "--png", str(WORK / "frames"), "--apng", str(WORK / "run.png"))
frames = len((WORK / "trace.jsonl").read_text().splitlines())
pngs = sorted((WORK / "frames").glob("frame-*.png"))
check(frames > 1 and len(pngs) == frames, f"{len(pngs)} PNG frames for {frames} trace lines")

# The chunks: the frame count, endless looping, every delay 1/60, frame control numbers in order.
found = list(chunks(WORK / "run.png"))
kinds = [kind for kind, _ in found]
check(kinds[0] == b"IHDR" and kinds[1] == b"acTL" and kinds[-1] == b"IEND", f"chunk order {kinds[:3]} ... {kinds[-1]}")
count, plays = struct.unpack(">II", found[1][1])
check(count == frames, f"acTL says {count} frames, the run had {frames}")
check(plays == 0, f"acTL plays {plays} times, not for ever")
controls = [struct.unpack(">IIIIIHHBB", body) for kind, body in found if kind == b"fcTL"]
check(len(controls) == frames, f"{len(controls)} frame controls for {frames} frames")
check(all((c[5], c[6]) == (1, 60) for c in controls), "a frame delay that is not 1/60")
check(all(c[1:5] == (256, 224, 0, 0) for c in controls), "a frame that does not cover the picture")
sequence = [struct.unpack(">I", body[:4])[0] for kind, body in found if kind in (b"fcTL", b"fdAT")]
check(sequence == list(range(len(sequence))), "the sequence numbers are not 0, 1, 2, ...")

# Frame k as Pillow decodes it is the run's frame k.
animation = Image.open(WORK / "run.png")
check(animation.n_frames == frames, f"Pillow reads {animation.n_frames} frames of {frames}")
check(animation.info.get("loop") == 0, "Pillow does not read endless looping")
for k, png in enumerate(pngs):
    animation.seek(k)
    check(animation.size == (256, 224), f"frame {k + 1} is {animation.size}")
    check(round(animation.info["duration"], 3) == round(1000 / 60, 3), f"frame {k + 1} lasts {animation.info['duration']} ms")
    if pixels(animation) != pixels(Image.open(png)):
        check(False, f"frame {k + 1} differs from {png.name}")

# Scaled by 3: 768 x 672, each pixel of the run a uniform 3 x 3 block.
run("--trace", str(WORK / "t3.jsonl"), "--apng", str(WORK / "run3.png"), "--scale", "3")
scaled = Image.open(WORK / "run3.png")
check(scaled.size == (768, 672), f"scaled by 3 the frames are {scaled.size}")
check(scaled.n_frames == frames, f"scaled by 3 there are {scaled.n_frames} frames")
for k, png in enumerate(pngs):
    scaled.seek(k)
    blocks = Image.open(png).convert("RGB").resize((768, 672), Image.NEAREST)
    if pixels(scaled) != pixels(blocks):
        check(False, f"scaled frame {k + 1} is not made of 3 x 3 blocks of frame {k + 1}")

# A part of the run: frames 10 to 20.
run("--trace", str(WORK / "t-part.jsonl"), "--apng", str(WORK / "part.png"), "--from", "10", "--to", "20")
part = Image.open(WORK / "part.png")
check(part.n_frames == 11, f"--from 10 --to 20 gives {part.n_frames} frames")
for k in range(part.n_frames):
    part.seek(k)
    if pixels(part) != pixels(Image.open(pngs[9 + k])):
        check(False, f"frame {k + 1} of the part is not frame {10 + k} of the run")

if failures:
    sys.exit(1)
shutil.rmtree(WORK)
print(f"ok: {frames} frames")

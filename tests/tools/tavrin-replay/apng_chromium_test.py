"""The runner's animated PNG as a second decoder shows it: Chromium's own (the page's
ImageDecoder, which composes each frame over the ones before as a browser plays it), drawn on a
canvas in headless Chromium. Every frame it shows, once per 60th of its duration, is the run's
PNG frame of that number pixel for pixel (compared by SHA-256 of the RGBA pixels).

usage: apng_chromium_test.py RUNNER DATA SCRIPT WORKDIR
"""
import hashlib
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

from PIL import Image

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "platform" / "backends" / "web"))
from browser import Site, chromium  # noqa: E402

RUNNER, DATA, SCRIPT, WORK = sys.argv[1], sys.argv[2], sys.argv[3], Path(sys.argv[4])

# Each frame as Chromium decodes it: its duration in microseconds and the SHA-256 of its RGBA.
DECODE = """
const done = arguments[arguments.length - 1];
(async () => {
  const bytes = await (await fetch('run.png')).arrayBuffer();
  const decoder = new ImageDecoder({ data: bytes, type: 'image/png' });
  await decoder.tracks.ready;
  const count = decoder.tracks.selectedTrack.frameCount;
  const canvas = new OffscreenCanvas(1, 1);
  const context = canvas.getContext('2d', { willReadFrequently: true });
  const frames = [];
  for (let index = 0; index < count; ++index) {
    const { image } = await decoder.decode({ frameIndex: index });
    canvas.width = image.displayWidth;
    canvas.height = image.displayHeight;
    context.drawImage(image, 0, 0);
    const pixels = context.getImageData(0, 0, canvas.width, canvas.height).data;
    const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', pixels));
    frames.push([image.duration, Array.from(digest, b => b.toString(16).padStart(2, '0')).join('')]);
    image.close();
  }
  return frames;
})().then(done, error => done('error: ' + error));
"""

shutil.rmtree(WORK, ignore_errors=True)
WORK.mkdir(parents=True)
subprocess.run([RUNNER, "--data", DATA, "--trace", str(WORK / "trace.jsonl"), "--png", str(WORK / "frames"),
                "--apng", str(WORK / "run.png"), SCRIPT], check=True)
(WORK / "index.html").write_text("<!doctype html><title>animation</title>")
expected = [hashlib.sha256(Image.open(png).convert("RGBA").tobytes()).hexdigest()
            for png in sorted((WORK / "frames").glob("frame-*.png"))]

site = Site(str(WORK))
with tempfile.TemporaryDirectory() as profile:
    browser = chromium(profile)
    try:
        browser.set_script_timeout(60)
        browser.get(site.url + "index.html")
        decoded = browser.execute_async_script(DECODE)
    finally:
        browser.quit()
        site.stop()
if isinstance(decoded, str):
    sys.exit(f"FAIL: Chromium could not decode the animation: {decoded}")

shown = [digest for duration, digest in decoded for _ in range(round(duration * 60 / 1_000_000))]
wrong = [k + 1 for k, (got, want) in enumerate(zip(shown, expected)) if got != want]
if len(shown) != len(expected) or wrong:
    sys.exit(f"FAIL: Chromium shows {len(shown)} frames of {len(expected)}; frames that differ: {wrong[:10]}")
shutil.rmtree(WORK)
print(f"ok: Chromium shows the {len(expected)} frames ({len(decoded)} stored) as the run drew them")

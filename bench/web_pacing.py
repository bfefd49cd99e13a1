#!/usr/bin/python3
"""Frame pacing of the web page in headless Chromium: every animation frame's time stamp and every
present (the canvas's putImageData), noted from outside the game by a script the browser runs
before the page's own, for a number of seconds while the hero stands.

    /usr/bin/python3 bench/web_pacing.py BUILD_WEB [SECONDS]

Reports presents per second, the intervals between presents, and the animation frames that
presented nothing (skipped). It also replays the game's frame rule on the recorded time stamps
with the plain animation-frame time as the clock, to show what the page's tick clock avoids.
"""
import os
import shutil
import statistics
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'tests', 'platform', 'backends', 'web'))
from browser import Site, chromium  # noqa: E402

NOTE_FRAMES = '''
window.tavrinPacing = { frames: [], presents: [] };
const request = window.requestAnimationFrame.bind(window);
window.requestAnimationFrame = (callback) => request((time) => {
  window.tavrinPacing.frames.push(time);
  callback(time);
});
const put = CanvasRenderingContext2D.prototype.putImageData;
CanvasRenderingContext2D.prototype.putImageData = function (...args) {
  window.tavrinPacing.presents.push([performance.now(), window.tavrinPacing.frames.length]);
  return put.apply(this, args);
};
'''

# The game's rule (game/FramePacing.h): a frame is due 0.01666666667 s after the last one.
FRAME_PERIOD_MS = 16.66666667


def percentile(values, fraction):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(fraction * len(ordered)))]


def main():
    build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else 'build-web')
    seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 30
    work = tempfile.mkdtemp(prefix='tavrin-pacing-')
    site = Site(os.path.join(build, 'www'))
    driver = chromium(os.path.join(work, 'profile'))
    try:
        driver.execute_cdp_cmd('Page.addScriptToEvaluateOnNewDocument', {'source': NOTE_FRAMES})
        driver.get(site.url)
        time.sleep(seconds + 1)
        pacing = driver.execute_script('return window.tavrinPacing;')
    finally:
        driver.quit()
        site.stop()
        shutil.rmtree(work, ignore_errors=True)

    frames = pacing['frames']
    presents = pacing['presents']
    # From the first present on, leaving the last second's frames out of the count.
    first = presents[0][1]
    presented = {frame for _, frame in presents}
    counted = range(first, len(frames) - 60)
    skipped = sum(1 for frame in counted if frame not in presented)
    times = [at for at, _ in presents]
    intervals = [b - a for a, b in zip(times, times[1:])]
    frame_intervals = [b - a for a, b in zip(frames, frames[1:])]

    # The same rule with the animation frames' own time as the clock.
    last = float('-inf')
    plain_skipped = 0
    for stamp in frames[first:len(frames) - 60]:
        if stamp - last >= FRAME_PERIOD_MS:
            last = stamp
        else:
            plain_skipped += 1

    span = (times[-1] - times[0]) / 1000
    print('animation frames: %d, %.2f ms apart on average (min %.2f, max %.2f)'
          % (len(frames), statistics.mean(frame_intervals), min(frame_intervals), max(frame_intervals)))
    print('presents per second: %.2f' % ((len(times) - 1) / span))
    print('present interval: mean %.2f ms, p50 %.2f ms, p99 %.2f ms, max %.2f ms, %d intervals'
          % (statistics.mean(intervals), percentile(intervals, 0.5), percentile(intervals, 0.99),
             max(intervals), len(intervals)))
    print('animation frames without a present: %d of %d' % (skipped, len(counted)))
    print('with the animation frames\' own time as the clock the rule would leave out: %d of %d'
          % (plain_skipped, len(counted)))


if __name__ == '__main__':
    main()

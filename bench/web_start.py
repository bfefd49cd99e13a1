#!/usr/bin/python3
"""What a visit to the web page costs, beside a bare Emscripten canvas loop (bench/web_loop.cpp,
built here with the same emcc -O3) in the same run: the bytes a cold visit (a new origin: nothing
in the browser's caches, no service worker) and a warm one (the same origin again) download, and
the time from the start of the navigation to the first picture put into the canvas, median of
ROUNDS cold visits each (the two in turn), in headless Chromium; and when the page's steps to
its first picture come, median of its cold visits.

    /usr/bin/python3 bench/web_start.py BUILD_WEB [ROUNDS]
"""
import gzip
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, '..', 'tests', 'platform', 'backends', 'web'))
from browser import Site, chromium  # noqa: E402

# The time of the first picture, noted by a script the browser runs before the page's own.
NOTE_FIRST_PICTURE = '''
const put = CanvasRenderingContext2D.prototype.putImageData;
CanvasRenderingContext2D.prototype.putImageData = function (...args) {
  if (window.tavrinFirstPicture === undefined) window.tavrinFirstPicture = performance.now();
  return put.apply(this, args);
};
'''

# Where the page's time goes, noted the same way: when boot.js gives the loader its Module, when
# the program is instantiated, when main starts and when it first waits for an animation frame.
NOTE_STEPS = '''
window.tavrinSteps = {};
const note = (step) => { if (!(step in window.tavrinSteps)) window.tavrinSteps[step] = performance.now(); };
let module;
Object.defineProperty(window, 'Module', { configurable: true, get: () => module, set: (given) => {
  module = given;
  if (given.instantiateWasm && !given.tavrinNoted) {
    given.tavrinNoted = true;
    note('boot.js runs');
    const instantiate = given.instantiateWasm;
    given.instantiateWasm = (imports, receive) => instantiate(imports, (instance) => { note('instantiated'); return receive(instance); });
    const initialized = given.onRuntimeInitialized;
    given.onRuntimeInitialized = () => {
      const callMain = module.callMain;
      module.callMain = (args) => { note('main starts'); const status = callMain(args); note('main waits'); return status; };
      return initialized();
    };
  }
} });
'''
STEPS = ('page files in', 'boot.js runs', 'instantiated', 'picture files in', 'main starts', 'main waits', 'first picture')

LOOP_PAGE = '''<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>loop</title></head>
<body><canvas id="screen" width="256" height="224"></canvas><script src="loop.js"></script></body></html>
'''


def build_loop(folder):
    os.makedirs(folder)
    with open(os.path.join(folder, 'index.html'), 'w') as out:
        out.write(LOOP_PAGE)
    environment = dict(os.environ, NODE_PATH='/usr/share/nodejs')
    subprocess.run(['em++', '-O3', '-sENVIRONMENT=web', os.path.join(HERE, 'web_loop.cpp'), '-o', os.path.join(folder, 'loop.js')],
                   check=True, env=environment)


def visit(driver, site, wait_for_worker):
    """One visit: the time to the first picture and the bytes the server sent for it."""
    site.server.sent.clear()
    driver.get(site.url)
    deadline = time.monotonic() + 30
    while driver.execute_script('return window.tavrinFirstPicture === undefined;'):
        if time.monotonic() > deadline:
            raise RuntimeError('no picture from ' + site.url)
        time.sleep(0.02)
    if wait_for_worker:
        # Until the worker has taken the page and kept its files: a warm visit after it is served by it.
        while not driver.execute_script("return navigator.serviceWorker.controller !== null;"):
            time.sleep(0.05)
    time.sleep(1)
    steps = driver.execute_script('''
      const done = (pattern) => Math.max(...performance.getEntriesByType('resource').filter((e) => pattern.test(e.name)).map((e) => e.responseEnd));
      return Object.assign({ 'page files in': done(/(tavrin[.](js|wasm|css)|page[.]js)$/), 'picture files in': done(/[.]dxg$/),
                             'first picture': window.tavrinFirstPicture }, window.tavrinSteps);''')
    return driver.execute_script('return window.tavrinFirstPicture;'), sum(site.server.sent.values()), steps


def main():
    build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else 'build-web')
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 6
    work = tempfile.mkdtemp(prefix='tavrin-start-')
    loop = os.path.join(work, 'loop')
    build_loop(loop)
    driver = chromium(os.path.join(work, 'profile'))
    driver.execute_cdp_cmd('Page.addScriptToEvaluateOnNewDocument', {'source': NOTE_FIRST_PICTURE + NOTE_STEPS})
    pages = (('web page', os.path.join(build, 'www'), True), ('bare loop', loop, False))
    measured = {name: ([], [], []) for name, _, _ in pages}
    steps = {step: [] for step in STEPS}
    loads = []
    try:
        # The two in turn, round by round, so that a change in the machine's load falls on both.
        for _ in range(rounds):
            loads.append(os.getloadavg()[0])
            for name, folder, worker in pages:
                firsts, cold, warm = measured[name]
                site = Site(folder)
                try:
                    first, sent, noted = visit(driver, site, worker)
                    if name == 'web page':
                        for step in STEPS:
                            steps[step].append(noted[step])
                    firsts.append(first)
                    cold.append(sent)
                    warm.append(visit(driver, site, False)[1])
                finally:
                    driver.get('about:blank')
                    site.stop()
    finally:
        driver.quit()
    results = {name: (statistics.median(firsts), min(firsts), max(firsts), statistics.median(cold), statistics.median(warm))
               for name, (firsts, cold, warm) in measured.items()}
    sizes = {}
    for name, wasm in (('web page', os.path.join(build, 'www', 'tavrin.wasm')), ('bare loop', os.path.join(loop, 'loop.wasm'))):
        with open(wasm, 'rb') as data:
            body = data.read()
        sizes[name] = (len(body), len(gzip.compress(body, 9)))
    shutil.rmtree(work, ignore_errors=True)

    print('load average (1 min) during the rounds: %.1f to %.1f' % (min(loads), max(loads)))
    print('| figure | web page | bare loop | page / loop |')
    print('|---|---|---|---|')
    page, bare = results['web page'], results['bare loop']
    print('| first picture, median of %d cold visits | %.0f ms (%.0f to %.0f) | %.0f ms (%.0f to %.0f) | %.2f |'
          % (rounds, page[0], page[1], page[2], bare[0], bare[1], bare[2], page[0] / bare[0]))
    print('| bytes sent, cold visit | %d | %d | %.1f |' % (page[3], bare[3], page[3] / bare[3]))
    print('| bytes sent, warm visit | %d | %d | - |' % (page[4], bare[4]))
    print('| wasm size (gzip -9) | %d (%d) | %d (%d) | %.1f |'
          % (sizes['web page'][0], sizes['web page'][1], sizes['bare loop'][0], sizes['bare loop'][1],
             sizes['web page'][0] / sizes['bare loop'][0]))
    print()
    print('| the web page, cold visit | median (min to max) |')
    print('|---|---|')
    for step in STEPS:
        print('| %s | %.0f ms (%.0f to %.0f) |' % (step, statistics.median(steps[step]), min(steps[step]), max(steps[step])))


if __name__ == '__main__':
    main()

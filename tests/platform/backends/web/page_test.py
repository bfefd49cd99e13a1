#!/usr/bin/python3
"""The web page in headless Chromium: served by a static server on 127.0.0.1, it draws what the
replay runner draws, its menu works, the keyboard walks the hero, and a missing or corrupt picture
file shows its message until the files are back. The page says what it is, fits the scene at whole
factors (full screen too), is played by touch on a phone, records and watches runs as the desktop
program does, and starts again without the network.

    /usr/bin/python3 tests/platform/backends/web/page_test.py BUILD_WEB

BUILD_WEB is the web build (scripts/build-web): its www/ is served from a copy, and its
tavrin-replay.js draws the expected frames.
"""
import base64
import glob
import html.parser
import io
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest
import re
import urllib.request

from PIL import Image
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import Select

from browser import Site, chromium

BUILD = os.path.abspath(sys.argv.pop(1) if len(sys.argv) > 1 else 'build-web')
SOURCE = os.path.abspath(os.path.join(os.path.dirname(__file__), '..', '..', '..', '..'))
TIMEOUT = 20
# A phone held upright: what the touch tests emulate.
PHONE = {'deviceMetrics': {'width': 390, 'height': 844, 'pixelRatio': 3.0, 'touch': True}}

# A gamepad in the browser's standard mapping, put in place of the browser's own before the page
# runs: its axes and buttons are what the test sets.
FAKE_GAMEPAD = """
window.testPad = {
  id: 'Test pad (STANDARD GAMEPAD)', index: 0, connected: true, mapping: 'standard', timestamp: 0,
  axes: [0, 0, 0, 0],
  buttons: Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 })),
};
Object.defineProperty(navigator, 'getGamepads', { value: () => [window.testPad], configurable: true });
"""


def runner_frames(work, name, script, client='256x224'):
    """Every frame the replay runner draws for the script, as RGB bytes, first frame first."""
    folder = os.path.join(work, name)
    script_path = folder + '.txt'
    with open(script_path, 'w') as out:
        out.write(script)
    subprocess.run(['node', 'tavrin-replay.js', '--png', folder, '--client', client, '--trace', os.devnull, script_path],
                   cwd=BUILD, check=True)
    frames = []
    for picture in sorted(os.listdir(folder)):
        with Image.open(os.path.join(folder, picture)) as image:
            frames.append(image.convert('RGB').tobytes())
    return frames


def runner_trace(work, name, script):
    """The replay runner's trace of the script, as its lines."""
    script_path = os.path.join(work, name + '.txt')
    if script_path != script:
        shutil.copyfile(script, script_path)
    trace = os.path.join(work, name + '.jsonl')
    subprocess.run(['node', 'tavrin-replay.js', '--trace', trace, script_path], cwd=BUILD, check=True)
    with open(trace) as lines:
        return lines.read().splitlines()


def frames_of(trace_lines):
    return [json.loads(line) for line in trace_lines]


class PageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.mkdtemp(prefix='tavrin-web-')
        cls.site = os.path.join(cls.work, 'www')
        shutil.copytree(os.path.join(BUILD, 'www'), cls.site)
        cls.server = Site(cls.site)
        cls.url = cls.server.url
        cls.driver = chromium(os.path.join(cls.work, 'profile'))

        # The hero falls, lands and stands; then he walks right into the first block.
        cls.standing = runner_frames(cls.work, 'standing', '60\n')
        cls.walking = runner_frames(cls.work, 'walking', '60\n120 right\n')
        cls.double = runner_frames(cls.work, 'double', '60\n', '512x448')
        cls.dragged = runner_frames(cls.work, 'dragged', '60\n', '300x224')

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        cls.server.stop()
        shutil.rmtree(cls.work, ignore_errors=True)

    def wait(self, condition, what):
        deadline = time.monotonic() + TIMEOUT
        while time.monotonic() < deadline:
            value = condition()
            if value:
                return value
            time.sleep(0.05)
        self.fail('timed out waiting for ' + what)

    def element(self, css):
        return self.driver.find_element(By.CSS_SELECTOR, css)

    def scene(self):
        """What the canvas shows now, as RGB bytes, with its size."""
        data = self.driver.execute_script("return document.getElementById('screen').toDataURL('image/png');")
        with Image.open(io.BytesIO(base64.b64decode(data.split(',', 1)[1]))) as image:
            return image.size, image.convert('RGB').tobytes()

    def wait_for_frame_among(self, frames, size, what):
        """Waits until the canvas shows one of the runner's frames; returns its index."""
        def matching():
            shown_size, pixels = self.scene()
            if shown_size != size:
                return None
            for index, frame in enumerate(frames):
                if frame == pixels:
                    return index + 1
            return None
        return self.wait(matching, what)

    def open_page(self, driver=None, url=None):
        driver = driver or self.driver
        driver.get(url or self.url)
        self.wait(lambda: driver.execute_script("return document.getElementById('caption-text').textContent === 'Form1' && "
                                                "document.querySelector('#menu-N2') !== null;"),
                  'the game to set up its window')

    def click_menu(self, menu, item):
        self.element('#menu-%s > button' % menu).click()
        self.assertTrue(self.element('#menu-%s' % item).is_displayed())
        self.element('#menu-%s' % item).click()

    def test_stage_is_drawn_as_the_runner_draws_it(self):
        self.open_page()
        # The stage and the standing hero, pixel for pixel, once he has landed.
        frame = self.wait_for_frame_among(self.standing[30:], (256, 224), 'the standing hero')
        self.assertGreater(frame, 0)
        # Outside the hero's cells the scene is the runner's very first frame.
        _, pixels = self.scene()
        first = self.standing[0]
        differing_rows = {i // (256 * 3) for i in range(0, len(pixels), 3) if pixels[i:i + 3] != first[i:i + 3]}
        self.assertTrue(differing_rows, 'the hero has moved since the first frame')
        self.assertTrue(all(150 <= row < 225 for row in differing_rows), sorted(differing_rows)[:5])

    def test_held_right_arrow_walks_the_hero(self):
        self.open_page()
        self.wait_for_frame_among(self.standing[30:], (256, 224), 'the standing hero')
        self.element('#screen').click()
        actions = ActionChains(self.driver)
        actions.key_down(Keys.ARROW_RIGHT).perform()
        try:
            # Frames of the walk after its first steps: the hero is well to the right of his start.
            self.wait_for_frame_among(self.walking[75:], (256, 224), 'the hero walking right')
        finally:
            ActionChains(self.driver).key_up(Keys.ARROW_RIGHT).perform()
        self.assertEqual(self.driver.execute_script('return window.scrollY;'), 0)

    def overlay(self):
        """The program's text over the scene: '' while it is hidden."""
        return self.driver.execute_script(
            "const o = document.getElementById('overlay'); return o.hidden ? '' : o.textContent;")

    def press(self, key):
        ActionChains(self.driver).key_down(key).key_up(key).perform()

    def test_p_pause_and_start_pause_and_go_on_and_the_controllers_back_rewinds(self):
        script = self.driver.execute_cdp_cmd('Page.addScriptToEvaluateOnNewDocument', {'source': FAKE_GAMEPAD})
        start = lambda pressed: self.driver.execute_script('window.testPad.buttons[9].pressed = arguments[0];', pressed)
        try:
            self.open_page()
            self.wait_for_frame_among(self.standing[30:], (256, 224), 'the standing hero')
            self.element('#screen').click()
            self.press('p')
            self.wait(lambda: '一時停止' in self.overlay(), 'the pause shown over the scene')
            ActionChains(self.driver).key_down(Keys.ARROW_RIGHT).perform()
            # Held right, nothing of the game runs: the picture stays, under the text (not in it).
            before = self.scene()
            time.sleep(1)
            self.assertEqual(self.scene(), before)
            self.assertIn(before[1], self.standing[30:])
            start(True)
            self.wait(lambda: self.overlay() == '', 'Start to end the pause')
            start(False)
            self.wait_for_frame_among(self.walking[75:], (256, 224), 'the hero walking right after the pause')
            self.press(Keys.PAUSE)
            self.wait(lambda: '一時停止' in self.overlay(), 'Pause to pause')
            self.press('P')
            self.wait(lambda: self.overlay() == '', 'P to end the pause')
            # The toolbar's button, for a player without the keys: the same pause.
            self.element('#pause').click()
            self.wait(lambda: '一時停止' in self.overlay(), 'the pause button to pause')
            self.element('#pause').click()
            self.wait(lambda: self.overlay() == '', 'the pause button to go on')
            self.assertTrue(self.driver.execute_script("return document.activeElement.id === 'screen';"), 'the keys back to the scene')
            # The controller's Back held rewinds, right held or not, back to where he stood.
            self.driver.execute_script('window.testPad.buttons[8].pressed = true;')
            self.wait_for_frame_among(self.standing[30:], (256, 224), 'the hero rewound to where he stood')
        finally:
            self.driver.execute_script('if (window.testPad) window.testPad.buttons[8].pressed = false;')
            ActionChains(self.driver).key_up(Keys.ARROW_RIGHT).perform()
            self.driver.execute_cdp_cmd('Page.removeScriptToEvaluateOnNewDocument', script)

    def test_f3_f5_f9_are_the_games_and_not_the_browsers(self):
        # What the browser would have done with each key: the page's own listener, after the game's.
        self.open_page()
        self.driver.execute_script(
            "window.stayed = true; window.keptFromBrowser = {};"
            "document.addEventListener('keydown', (e) => { window.keptFromBrowser[e.key] = e.defaultPrevented; });")
        self.wait_for_frame_among(self.standing[30:], (256, 224), 'the standing hero')
        self.element('#screen').click()
        # F9 before any save: a line says the slot is empty, nothing else happens.
        self.press(Keys.F9)
        self.wait(lambda: self.overlay() != '', 'the line about the empty slot')
        self.assertIn(self.scene()[1], self.standing[30:])
        self.press(Keys.F3)
        self.wait(lambda: 'frame ' in self.overlay() and 'slot 1' in self.overlay(), 'the input display')
        saved = self.scene()
        self.press(Keys.F5)
        ActionChains(self.driver).key_down(Keys.ARROW_RIGHT).perform()
        try:
            self.wait_for_frame_among(self.walking[75:], (256, 224), 'the hero walking right')
            self.wait(lambda: self.overlay().startswith('. . > . . .\n'), 'right lit in the input display')
        finally:
            ActionChains(self.driver).key_up(Keys.ARROW_RIGHT).perform()
        self.press(Keys.F9)
        self.wait(lambda: self.scene() == saved, 'the saved frame back after F9')
        self.assertTrue(self.driver.execute_script('return window.stayed === true;'), 'a key reloaded the page')
        kept = self.driver.execute_script('return window.keptFromBrowser;')
        self.assertEqual({key: kept[key] for key in ('F3', 'F5', 'F9')}, {'F3': True, 'F5': True, 'F9': True})
        # F3's choice is kept: the next visit starts with the input display.
        self.assertIn('input_display = yes', self.driver.execute_script("return localStorage.getItem('tavrin-settings-ini');"))
        try:
            self.open_page()
            self.wait(lambda: 'frame ' in self.overlay(), 'the input display at the start of the next visit')
            self.element('#screen').click()
            self.press(Keys.F3)
            self.wait(lambda: 'frame ' not in self.overlay(), 'the input display to go')
            self.assertIn('input_display = no', self.driver.execute_script("return localStorage.getItem('tavrin-settings-ini');"))
        finally:
            self.driver.execute_script("localStorage.removeItem('tavrin-settings-ini');")

    def choose_speed(self, percent):
        self.element('#settings-button').click()
        Select(self.element('#game-speed')).select_by_value(str(percent))
        self.element('#settings-close').click()

    def test_the_game_pauses_without_the_keyboard_only_when_asked(self):
        self.open_page()
        self.wait_for_frame_among(self.standing[30:], (256, 224), 'the standing hero')
        pause = lambda: self.element('#pause-unfocused')
        self.element('#settings-button').click()
        self.assertFalse(pause().is_selected(), 'by default the game runs on without the keyboard')
        self.element('#settings-close').click()
        self.element('#lead').click()
        time.sleep(0.3)
        self.assertEqual(self.overlay(), '')
        try:
            self.element('#settings-button').click()
            pause().click()
            self.element('#settings-close').click()
            self.wait(lambda: self.overlay() == '', 'the scene to have the keyboard back')
            self.element('#lead').click()
            self.wait(lambda: '一時停止' in self.overlay(), 'the pause once the scene lost the keyboard')
            self.element('#screen').click()
            self.wait(lambda: self.overlay() == '', 'the game to go on with the keyboard back')
        finally:
            self.element('#settings-button').click()
            if pause().is_selected():
                pause().click()
            self.element('#settings-close').click()

    def frames_per_tick(self):
        """The game's frames presented over a second of animation frames, against the 60 Hz ticks
        of those frames' own time stamps, the clock the game's frames are paced by."""
        return self.driver.execute_async_script("""
            const done = arguments[arguments.length - 1];
            let presented = 0;
            const present = TavrinPage.present;
            TavrinPage.present = (...args) => { presented += 1; return present(...args); };
            requestAnimationFrame((first) => {
              presented = 0;
              const step = (now) => {
                if (now - first < 1000) { requestAnimationFrame(step); return; }
                TavrinPage.present = present;
                done([presented, (now - first) / (1000 / 60)]);
              };
              requestAnimationFrame(step);
            });""")

    def test_speed_in_the_settings_slows_the_frames_to_half(self):
        self.open_page()
        self.wait_for_frame_among(self.standing[30:], (256, 224), 'the standing hero')
        self.assertEqual(Select(self.element('#game-speed')).first_selected_option.get_attribute('value'), '100')
        try:
            self.choose_speed(50)
            self.wait(lambda: '速度 50%' in self.overlay(), 'the speed said over the scene')
            frames, ticks = self.frames_per_tick()
            self.assertAlmostEqual(frames, ticks / 2, delta=3)
            self.choose_speed(100)
            self.wait(lambda: self.overlay() == '', 'the speed line to go at 100')
            frames, ticks = self.frames_per_tick()
            self.assertAlmostEqual(frames, ticks, delta=3)
        finally:
            self.choose_speed(100)

    def test_sound_starts_at_the_first_input_sounds_a_jump_and_stays_muted_on_reload(self):
        # Every audio context the page makes is counted, whoever makes it.
        script = self.driver.execute_cdp_cmd('Page.addScriptToEvaluateOnNewDocument', {'source': """
            window.audioContexts = 0;
            const Made = window.AudioContext;
            window.AudioContext = class extends Made {
              constructor(...args) { super(...args); window.audioContexts += 1; }
            };"""})
        counts = lambda: self.driver.execute_script('return TavrinSound.counts();')
        made = lambda: self.driver.execute_script('return window.audioContexts;')
        try:
            self.open_page()
            self.driver.execute_script("localStorage.removeItem('tavrin-sound');")
            self.wait_for_frame_among(self.standing[30:], (256, 224), 'the standing hero')
            self.assertEqual(made(), 0, 'an audio context before any input')
            # The first input: the context is made and takes what the game sounds.
            self.element('#screen').click()
            self.wait(lambda: counts()['buffers'] > 5, 'the audio context to pull samples')
            self.assertEqual(made(), 1)
            # The landing heard late (it came before the context) dies away; then only the jump.
            def settled():
                before = counts()['sounding']
                time.sleep(0.5)
                return counts()['sounding'] == before
            self.wait(settled, 'silence after the landing')
            before = counts()['sounding']
            ActionChains(self.driver).key_down('x').pause(0.2).key_up('x').perform()
            self.wait(lambda: counts()['sounding'] > before, 'the jump to sound')

            self.element('#sound-mute').click()
            self.assertEqual(self.element('#sound-mute').get_attribute('aria-pressed'), 'true')
            self.open_page()
            self.assertEqual(self.element('#sound-mute').get_attribute('aria-pressed'), 'true')
            self.wait_for_frame_among(self.standing[30:], (256, 224), 'the standing hero')
            self.element('#screen').click()
            ActionChains(self.driver).key_down('x').pause(0.2).key_up('x').perform()
            time.sleep(0.5)
            self.assertEqual(made(), 0, 'muted, the page made an audio context')
            # M turns it on again, as the button does.
            ActionChains(self.driver).send_keys('m').perform()
            self.assertEqual(self.element('#sound-mute').get_attribute('aria-pressed'), 'false')
            self.wait(lambda: counts()['buffers'] > 5, 'the sound on again after M')
        finally:
            self.driver.execute_cdp_cmd('Page.removeScriptToEvaluateOnNewDocument', script)
            self.driver.execute_script("localStorage.removeItem('tavrin-sound');")

    def test_gamepad_walks_the_hero_outside_its_dead_zone(self):
        script = self.driver.execute_cdp_cmd('Page.addScriptToEvaluateOnNewDocument', {'source': FAKE_GAMEPAD})
        try:
            self.open_page()
            self.wait_for_frame_among(self.standing[30:], (256, 224), 'the standing hero')
            # A quarter of the way right is inside the 30 % dead zone: he stays.
            self.driver.execute_script('window.testPad.axes[0] = 0.25;')
            time.sleep(0.5)
            self.assertIn(self.scene()[1], self.standing[30:])
            self.driver.execute_script('window.testPad.axes[0] = 0.4;')
            self.wait_for_frame_among(self.walking[75:], (256, 224), 'the hero walking right')
        finally:
            self.driver.execute_cdp_cmd('Page.removeScriptToEvaluateOnNewDocument', script)

    def test_footer_shows_the_version_and_links_the_licence_served_with_the_page(self):
        with open(os.path.join(BUILD, 'CMakeCache.txt')) as cache:
            version = next(line.split('=', 1)[1].strip() for line in cache
                           if line.startswith('CMAKE_PROJECT_VERSION:'))
        self.open_page()
        self.assertEqual(self.element('#footer-version').text, 'Tavrin ' + version)
        # The page asks for the picture files before the program runs, with the program's limit.
        page_limit, program_limit = self.driver.execute_script('return [TavrinBuild.fileLimit, Module._tavrin_web_file_limit()];')
        self.assertEqual(page_limit, program_limit)
        for link, file, says in (('#footer-licence', 'LICENSE.txt', 'MIT License'),
                                 ('#footer-credits a', 'THIRD-PARTY-NOTICES.txt', 'fmt')):
            with self.subTest(link):
                self.assertEqual(self.element(link).get_attribute('href'), self.url + file)
                with urllib.request.urlopen(self.url + file) as served:
                    self.assertIn(says, served.read().decode())
        # Without a source address the build links none.
        self.assertEqual(self.driver.find_elements(By.CSS_SELECTOR, '#footer-source'), [])

    def test_screen_menu_sizes_and_drag(self):
        self.open_page()
        self.click_menu('Show1', 'N2')
        # The client area the game sees, whatever factor the page shows it at.
        self.assertEqual(self.driver.execute_script("const f = document.getElementById('frame'); "
                                                    "return [f.offsetWidth, f.offsetHeight];"), [512, 448])
        self.wait_for_frame_among(self.double[30:], (512, 448), 'the scene at double size')
        self.click_menu('Show1', 'N1')
        self.wait_for_frame_among(self.standing[30:], (256, 224), 'the scene at standard size')
        # Dragging the frame's corner resizes it; the game stretches the scene over the new size.
        self.driver.execute_script("document.getElementById('frame').style.width = '300px';")
        self.wait_for_frame_among(self.dragged[30:], (300, 224), 'the scene dragged to 300 x 224')

    def test_exit_ends_the_game_and_it_starts_again(self):
        self.open_page()
        self.wait_for_frame_among(self.standing[30:], (256, 224), 'the standing hero')
        self.click_menu('File1', 'Exit1')
        self.assertTrue(self.element('#ended').is_displayed())
        self.assertFalse(self.element('#frame').is_displayed())
        self.element('#restart').click()
        self.wait_for_frame_among(self.standing[30:], (256, 224), 'the game started again')
        self.assertFalse(self.element('#ended').is_displayed())

    def test_missing_and_corrupt_picture_files_show_until_they_are_back(self):
        image = os.path.join(self.site, 'image')
        kept = os.path.join(self.work, 'image-kept')
        shutil.move(image, kept)
        try:
            self.driver.get(self.url)
            message = self.element('#message-text')
            self.wait(lambda: message.is_displayed(), 'the message for the missing file')
            self.assertIn('normal.dxg', message.text)
            # A file over the limit: the page does not take it, and says so before the game's message.
            # Its size is read before its body, by the page and by the service worker that keeps
            # files for a visit without the network: only a small part of it is ever sent.
            os.makedirs(os.path.join(image, 'tavrin'))
            with open(os.path.join(image, 'tavrin', 'normal.dxg'), 'wb') as out:
                out.truncate((64 << 20) + 1)
            self.server.server.sent.clear()
            self.element('#message-ok').click()
            self.wait(lambda: message.is_displayed() and 'MiB' in message.text, 'the message for the file over the limit')
            self.assertIn('image/tavrin/normal.dxg はサーバー上で 64 MiB を超える', message.text)
            self.assertFalse(self.driver.execute_script("return Module.FS.analyzePath('/image/tavrin/normal.dxg').exists;"))
            sent = self.server.server.sent.get('/image/tavrin/normal.dxg', 0)
            self.assertLess(sent, 16 << 20, 'the file over the limit was downloaded: %d bytes sent' % sent)
            # A corrupt file: the message again, naming it.
            with open(os.path.join(image, 'tavrin', 'normal.dxg'), 'wb') as out:
                out.write(b'not a picture list')
            self.element('#message-ok').click()
            self.wait(lambda: message.is_displayed() and 'MiB' not in message.text, 'the message for the corrupt file')
            self.assertIn('normal.dxg', message.text)
        finally:
            shutil.rmtree(image, ignore_errors=True)
            shutil.move(kept, image)
        self.element('#message-ok').click()
        self.wait_for_frame_among(self.standing[30:], (256, 224), 'the game once the files are back')
        self.assertFalse(self.element('#message').is_displayed())

    def test_browser_without_webassembly_is_told_so(self):
        script = self.driver.execute_cdp_cmd('Page.addScriptToEvaluateOnNewDocument',
                                             {'source': 'delete window.WebAssembly;'})
        try:
            self.driver.get(self.url)
            notice = self.element('#notice')
            self.wait(lambda: notice.is_displayed(), 'the notice')
            self.assertIn('WebAssembly', notice.text)
            self.assertFalse(self.element('#frame').is_displayed())
        finally:
            self.driver.execute_cdp_cmd('Page.removeScriptToEvaluateOnNewDocument', script)

    def test_page_opened_from_a_file_says_it_needs_a_server(self):
        self.driver.get('file://' + os.path.join(self.site, 'index.html'))
        notice = self.element('#notice')
        self.wait(lambda: notice.is_displayed(), 'the notice')
        self.assertIn('Web サーバー', notice.text)

    # --- what the page is ---

    def test_page_says_what_it_is(self):
        self.open_page()
        self.assertEqual(self.driver.title, 'Tavrin')
        self.assertEqual(self.element('#caption-text').text, 'Form1')
        self.assertIn('アクションゲーム', self.element('#lead').text)
        keys = self.element('#keys').text
        for key in ('←', '→', 'Z', 'X', 'F11', 'ゲームパッド', 'Pause', 'Backspace', 'F3', 'F5', 'F9'):
            self.assertIn(key, keys)
        meta = self.driver.execute_script(
            "const m = (s) => document.querySelector(s) && document.querySelector(s).getAttribute('content');"
            "return [m('meta[name=description]'), m('meta[property=\"og:image\"]'), m('meta[property=\"og:title\"]')];")
        self.assertTrue(meta[0])
        self.assertEqual(meta[1:], ['preview.png', 'Tavrin'])
        # What the head links to is served, and the manifest names the page's icons.
        links = self.driver.execute_script(
            "return Array.from(document.querySelectorAll('link[rel=icon], link[rel=apple-touch-icon], link[rel=manifest]'))"
            ".map((l) => l.getAttribute('href'));")
        for path in links + ['preview.png']:
            with urllib.request.urlopen(self.url + path) as response:
                self.assertEqual(response.status, 200, path)
        with urllib.request.urlopen(self.url + 'tavrin.webmanifest') as response:
            manifest = json.load(response)
        self.assertEqual((manifest['name'], manifest['display']), ('Tavrin', 'standalone'))
        for icon in manifest['icons']:
            with urllib.request.urlopen(self.url + icon['src']) as response, Image.open(io.BytesIO(response.read())) as image:
                self.assertEqual('%dx%d' % image.size, icon['sizes'])
        # The browser finds the page installable: a manifest it reads without a fault, its icons.
        self.assertEqual(self.driver.execute_cdp_cmd('Page.getAppManifest', {})['errors'], [])
        self.assertEqual(self.driver.execute_cdp_cmd('Page.getInstallabilityErrors', {})['installabilityErrors'], [])
        # The preview is the runner's own picture: the last frame of the preview's script at double size.
        with open(os.path.join(SOURCE, 'platform', 'backends', 'web', 'page', 'preview-script.txt')) as text:
            drawn = runner_frames(self.work, 'preview', text.read(), '512x448')[-1]
        with Image.open(os.path.join(self.site, 'preview.png')) as preview:
            self.assertEqual(preview.size, (512, 448))
            self.assertEqual(preview.convert('RGB').tobytes(), drawn)

    def test_shared_links_name_the_preview_by_the_pages_address(self):
        folder = os.path.join(SOURCE, 'platform', 'backends', 'web')
        cases = [
            # the address the build is given, the preview's address and the page's in its metadata
            ('', 'preview.png', None),
            ('https://example.org/games/tavrin/', 'https://example.org/games/tavrin/preview.png', 'https://example.org/games/tavrin/'),
            ('https://example.org/tavrin', 'https://example.org/tavrin/preview.png', 'https://example.org/tavrin/'),
            ('http://127.0.0.1:8000', 'http://127.0.0.1:8000/preview.png', 'http://127.0.0.1:8000/'),
            ('https://example.org/a&lt/', 'https://example.org/a&lt/preview.png', 'https://example.org/a&lt/'),
            # refused: not a web address, or not a folder's
            ('example.org/tavrin/', None, None),
            ('https://example.org/?page=1', None, None),
            ('https://example.org/"onload="x', None, None),
        ]
        for address, preview, page in cases:
            with self.subTest(address):
                output = os.path.join(self.work, 'index-written.html')
                run = subprocess.run(['cmake', '-DTEMPLATE=' + os.path.join(folder, 'page', 'index.html'), '-DOUTPUT=' + output,
                                      '-DADDRESS=' + address, '-P', os.path.join(folder, 'page_index.cmake')],
                                     capture_output=True, text=True)
                if preview is None:
                    self.assertNotEqual(run.returncode, 0)
                    self.assertIn('TAVRIN_WEB_ADDRESS', run.stderr)
                    continue
                self.assertEqual(run.returncode, 0, run.stderr)
                meta = {}
                class Metadata(html.parser.HTMLParser):
                    def handle_starttag(self, tag, attributes):
                        attributes = dict(attributes)
                        if tag == 'meta' and 'property' in attributes:
                            meta[attributes['property']] = attributes['content']
                with open(output) as text:
                    Metadata().feed(text.read())
                self.assertEqual((meta['og:image'], meta.get('og:url')), (preview, page))

    # --- the visitor's language ---

    JAPANESE = '[\u3000-\u30ff\u4e00-\u9fff\uff00-\uffef]'

    def shown_texts(self, driver):
        """What the page shows outside the game's own window (its caption, menu bar and message
        box), with the titles and labels of its elements."""
        return driver.execute_script(
            "const game = ['caption-text', 'menubar', 'message', 'overlay'].map((id) => document.getElementById(id));"
            "const texts = [document.title];"
            "const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);"
            "for (let node = walker.nextNode(); node; node = walker.nextNode()) {"
            " const parent = node.parentElement;"
            " if (game.some((g) => g.contains(parent)) || parent.closest('script, noscript')) continue;"
            " if (parent.closest('option') ? parent.closest('select').checkVisibility() : parent.checkVisibility()) texts.push(node.data);"
            "}"
            "for (const e of document.querySelectorAll('[title], [aria-label]'))"
            " if (!game.some((g) => g.contains(e))) texts.push(e.title || '', e.getAttribute('aria-label') || '');"
            "return texts.join('\\n');")

    def test_page_speaks_the_visitors_language_and_keeps_the_one_chosen(self):
        driver = chromium(os.path.join(self.work, 'english-profile'), language='en-US')
        try:
            self.open_page(driver)
            self.assertEqual(driver.execute_script('return document.documentElement.lang;'), 'en')
            texts = self.shown_texts(driver)
            self.assertIn('Record', texts)
            self.assertIsNone(re.search(self.JAPANESE, texts), re.findall('.*' + self.JAPANESE + '.*', texts))
            self.assertEqual(driver.execute_script("return document.querySelector('link[rel=manifest]').href.split('/').pop();"),
                             'tavrin.webmanifest')

            # The switch changes every text, and the choice is kept.
            Select(driver.find_element(By.CSS_SELECTOR, '#language')).select_by_value('ja')
            for visit in ('switched', 'reloaded'):
                with self.subTest(visit):
                    if visit == 'reloaded':
                        self.open_page(driver)
                    self.assertEqual(driver.execute_script('return document.documentElement.lang;'), 'ja')
                    english = [t for t in self.shown_texts(driver).split('\n')
                               if re.search('[A-Za-z]{4,}', t) and not re.search(self.JAPANESE, t)
                               and not re.fullmatch(r'[\sA-Za-z0-9 .·,_+()/-]*(Tavrin|F11|Alt|Enter|Esc|Pause|Backspace|fmt|stb_image|Emscripten)[\sA-Za-z0-9 .·,_+()/-]*', t)]
                    self.assertEqual(english, [])
                    self.assertEqual(driver.find_element(By.CSS_SELECTOR, '#record').text, '● 録画')

            # Stored settings that are not the page's are ignored: the browser's language again.
            for stored in ('{not json', '{"version": 99, "language": "ja"}', '{"version": 1, "language": "xx"}'):
                with self.subTest(stored=stored):
                    driver.execute_script("localStorage.setItem('tavrin-page', arguments[0]);", stored)
                    self.open_page(driver)
                    self.assertEqual(driver.execute_script('return document.documentElement.lang;'), 'en')
                    self.assertEqual(self.element_text(driver, '#record'), '● Record')
        finally:
            driver.quit()

    def element_text(self, driver, css):
        return driver.find_element(By.CSS_SELECTOR, css).text

    def test_japanese_visitor_gets_the_japanese_page(self):
        self.open_page()
        self.assertEqual(self.driver.execute_script('return document.documentElement.lang;'), 'ja')
        self.assertEqual(self.element('#lead').text[:4], 'はしごと')
        self.assertEqual(self.element('#keys h2').text, '操作')
        self.assertEqual(self.driver.execute_script("return document.querySelector('link[rel=manifest]').href.split('/').pop();"),
                         'tavrin-ja.webmanifest')

    # --- fitting the scene ---

    def canvas_rect(self, driver=None):
        return (driver or self.driver).execute_script(
            "const r = document.getElementById('screen').getBoundingClientRect();"
            "return [r.left, r.top, r.width, r.height, document.documentElement.clientWidth];")

    def assert_whole_blocks(self, rect, factor):
        """The page's picture of the scene is the canvas, each pixel a factor x factor block (but
        under the frame's sizing grip in its bottom-right corner)."""
        grip = 16
        before = self.scene()[1]
        shot = Image.open(io.BytesIO(self.driver.get_screenshot_as_png())).convert('RGB')
        after = self.scene()[1]
        left, top = round(rect[0]), round(rect[1])
        cut = shot.crop((left, top, left + 256 * factor, top + 224 * factor)).tobytes()
        row = 256 * factor * 3
        mismatches = 0
        for y in range(224):
            for x in range(256):
                if x >= 256 - grip and y >= 224 - grip:
                    continue
                block = {cut[(y * factor + dy) * row + (x * factor + dx) * 3:][:3]
                         for dy in range(factor) for dx in range(factor)}
                self.assertEqual(len(block), 1, 'the block of pixel (%d, %d) is not one colour' % (x, y))
                i = (y * 256 + x) * 3
                if before[i:i + 3] == after[i:i + 3] and block.pop() != before[i:i + 3]:
                    mismatches += 1
        self.assertEqual(mismatches, 0)

    def test_scene_fits_at_whole_factors_centred(self):
        # Large enough for the window at double size twice over: the scene at 2 x.
        self.driver.execute_cdp_cmd('Emulation.setDeviceMetricsOverride',
                                    {'width': 1600, 'height': 1100, 'deviceScaleFactor': 1, 'mobile': False})
        try:
            self.open_page()
            self.wait_for_frame_among(self.standing[30:], (256, 224), 'the standing hero')
            left, top, width, height, page_width = self.canvas_rect()
            self.assertEqual(width, 512)
            self.assertEqual(height, 448)
            stage, window = self.driver.execute_script(
                "const centre = (id) => { const r = document.getElementById(id).getBoundingClientRect();"
                " return r.left + r.width / 2; };"
                "return [centre('stage'), centre('game')];")
            self.assertLessEqual(abs(window - stage), 1)
            self.assert_whole_blocks((left, top), 2)
            self.assertEqual(self.driver.execute_script("const f = document.getElementById('frame'); "
                                                        "return [f.offsetWidth, f.offsetHeight];"), [256, 224])

            # A smaller viewport fits it again, at the factor that fits there.
            self.driver.execute_cdp_cmd('Emulation.setDeviceMetricsOverride',
                                        {'width': 640, 'height': 480, 'deviceScaleFactor': 1, 'mobile': False})
            self.wait(lambda: self.canvas_rect()[2] == 256, 'the scene at 1 x')
            self.driver.execute_cdp_cmd('Emulation.setDeviceMetricsOverride',
                                        {'width': 1600, 'height': 1100, 'deviceScaleFactor': 1, 'mobile': False})
            self.wait(lambda: self.canvas_rect()[2] == width, 'the scene at 2 x again')

            # The full screen, from its button and from F11 or Alt+Enter on the scene: whole factors, centred on black.
            for how in ('button', 'F11', 'Alt+Enter'):
                with self.subTest(how):
                    if how == 'button':
                        self.element('#fullscreen').click()
                    elif how == 'F11':
                        self.element('#screen').click()
                        ActionChains(self.driver).send_keys(Keys.F11).perform()
                    else:
                        self.element('#screen').click()
                        ActionChains(self.driver).key_down(Keys.ALT).send_keys(Keys.ENTER).key_up(Keys.ALT).perform()
                    self.wait(lambda: self.driver.execute_script("return document.fullscreenElement === document.getElementById('play');"),
                              'the full screen')
                    self.wait(lambda: self.driver.execute_script("return getComputedStyle(document.getElementById('caption')).display === 'none';"),
                              'the caption to go')
                    # Fitted once the full screen's layout is done.
                    centred = lambda: (lambda r: abs(r[0] + r[2] / 2 - r[4] / 2) <= 1)(self.canvas_rect())
                    self.wait(centred, 'the scene centred in the full screen')
                    left, top, width, height, page_width = self.canvas_rect()
                    self.assertEqual(width / 256, int(width / 256))
                    self.assertEqual(height, 224 * width / 256)
                    self.assertEqual(self.driver.execute_script("return getComputedStyle(document.getElementById('play')).backgroundColor;"),
                                     'rgb(0, 0, 0)')
                    self.driver.execute_script('document.exitFullscreen();')
                    self.wait(lambda: self.driver.execute_script('return document.fullscreenElement === null;'), 'the page again')
        finally:
            self.driver.execute_cdp_cmd('Emulation.clearDeviceMetricsOverride', {})

    def saved_settings(self):
        return self.driver.execute_script("return localStorage.getItem('tavrin-settings-ini');") or ''

    def press(self, *keys):
        ActionChains(self.driver).send_keys(*keys).perform()

    def keys_dialog_row(self, action):
        """The keys and buttons the dialog shows for an action, by their chips' texts."""
        return self.driver.execute_script(
            "const row = document.querySelectorAll('#keys-actions tr')[arguments[0]];"
            "return Array.from(row.querySelectorAll('button')).map((b) => b.textContent);", action)

    def tab_to(self, focus):
        """Tabs through the keys dialog until the control of that name has the focus."""
        for _ in range(40):
            if self.driver.execute_script('return document.activeElement.dataset.focus;') == focus:
                return
            self.press(Keys.TAB)
        self.fail('no control ' + focus + ' in the keys dialog')

    def open_keys_dialog(self, by_f1=True):
        """Opens the keys dialog by keys: F1 over the scene, or the toolbar's button focused and pressed."""
        self.driver.execute_script("document.getElementById(arguments[0]).focus();", 'screen' if by_f1 else 'keys-button')
        self.press(Keys.F1 if by_f1 else Keys.ENTER)
        self.wait(lambda: self.element('#keys-dialog').is_displayed(), 'the keys dialog')

    def test_keys_dialog_moves_fire_to_c_by_keys_saves_it_at_once_and_escape_and_the_defaults_undo(self):
        fire, jump = 4, 5
        pad = self.driver.execute_cdp_cmd('Page.addScriptToEvaluateOnNewDocument', {'source': FAKE_GAMEPAD})
        self.driver.get(self.url)
        self.driver.execute_script("localStorage.removeItem('tavrin-settings-ini');")
        try:
            self.open_page()
            self.assertEqual(self.element('#menu-File1 li button').get_attribute('textContent'), 'キー設定...')
            self.wait_for_frame_among(self.standing[30:], (256, 224), 'the standing hero')
            self.open_keys_dialog()
            # The game stands still under it, as under an open menu.
            shown = self.scene()
            self.assertEqual(self.keys_dialog_row(fire), ['Z ×', '＋キー', 'ボタン 1（下） ×', '＋ボタン'])
            # C added to fire, then Z taken from it; a key another action has is refused, in words.
            self.tab_to('add-key-%d' % fire)
            self.press(Keys.ENTER)
            self.assertEqual(self.driver.execute_script('return document.activeElement.textContent;'), 'キーを押してください…')
            self.press('c')
            self.assertEqual(self.keys_dialog_row(fire)[:2], ['Z ×', 'C ×'])
            self.assertIn('fire = Z, C', self.saved_settings(), 'saved at once')
            self.press(Keys.ENTER, 'x')
            self.assertEqual(self.element('#keys-problem').text, 'X はすでに「ジャンプ」のキーです。')
            self.tab_to('key-%d-0' % fire)
            self.press(Keys.ENTER)
            self.assertEqual(self.keys_dialog_row(fire)[:2], ['C ×', '＋キー'])
            time.sleep(0.3)
            self.assertEqual(self.scene(), shown)
            self.press(Keys.F1)
            self.wait(lambda: not self.element('#keys-dialog').is_displayed(), 'the dialog to close')
            self.assertIn('fire = C\n', self.saved_settings())
            self.assertEqual(self.element('#touch-fire').get_attribute('data-code'), 'KeyC')
            self.assertEqual([self.element('#keys td[data-%s="fire"]' % cell).text for cell in ('keys', 'first')], ['C', 'C'])

            # At once in the running game: its input display (F3) lights fire for C, not for Z.
            overlay = lambda: self.driver.execute_script("return document.getElementById('overlay').textContent;")
            self.press(Keys.F3)
            self.wait(lambda: overlay().startswith('. . . . . .'), 'the input display')
            for key, lit in (('c', '. . . . Z .'), ('z', '. . . . . .')):
                ActionChains(self.driver).key_down(key).perform()
                try:
                    time.sleep(0.2)
                    self.assertTrue(overlay().startswith(lit), (key, overlay()))
                finally:
                    ActionChains(self.driver).key_up(key).perform()
            self.press(Keys.F3)

            # C fires and Z does nothing, in a recorded run (a new run of the program reads the file).
            self.keep_trace()
            self.element('#record').click()
            self.wait(lambda: '録画中' in self.element('#run-status').text, 'the recording to start')
            self.element('#screen').click()
            ActionChains(self.driver).key_down(Keys.ARROW_RIGHT).key_down('z').pause(0.4).key_up('z').key_up(Keys.ARROW_RIGHT) \
                .pause(0.2).key_down('c').pause(0.4).key_up('c').perform()
            self.element('#stop').click()
            self.wait(lambda: self.driver.execute_script("return document.getElementById('download-trace') !== null;"), 'the trace')
            frames = frames_of(self.page_trace())
            walking = [f for f in frames if f['input']['AxisX'] == 1]
            self.assertTrue(walking, 'the right arrow was read')
            self.assertEqual([f['frame'] for f in walking if f['input']['Btn0'] != 0], [], 'Z no longer fires')
            self.assertTrue(any(f['input']['Btn0'] == 1 for f in frames), 'C fires')

            # The next visit has it; Escape gives back what there was when the dialog opened.
            self.open_page()
            self.open_keys_dialog(by_f1=False)
            self.assertEqual(self.keys_dialog_row(fire)[0], 'C ×')
            self.tab_to('add-key-%d' % jump)
            self.press(Keys.ENTER, 'v')
            self.assertIn('jump = X, V', self.saved_settings())
            # The controller's west button (the game's button 2) pressed for jump.
            self.tab_to('add-button-%d' % jump)
            self.press(Keys.ENTER)
            # A button held from before is not taken: the dialog first sees them all let go.
            self.driver.execute_async_script(
                "const done = arguments[arguments.length - 1]; requestAnimationFrame(() => requestAnimationFrame(done));")
            self.driver.execute_script('window.testPad.buttons[2].pressed = true;')
            self.wait(lambda: 'ボタン 3（左） ×' in self.keys_dialog_row(jump), 'the button to be added')
            self.driver.execute_script('window.testPad.buttons[2].pressed = false;')
            self.assertIn('jump = 1, 2', self.saved_settings())
            self.tab_to('quieter')
            self.press(Keys.ENTER)
            self.assertEqual(self.element('#keys-volume').text, '60 %')
            self.assertIn('volume = 60', self.saved_settings())
            self.assertEqual(self.element('#keys td[data-buttons="jump"]').text, 'ボタン 2（右） / ボタン 3（左）')
            self.press(Keys.ESCAPE)
            self.wait(lambda: not self.element('#keys-dialog').is_displayed(), 'Escape to close the dialog')
            self.assertIn('jump = X\n', self.saved_settings())
            self.assertIn('jump = 1\n', self.saved_settings())
            self.assertIn('volume = 70', self.saved_settings())
            self.assertEqual(self.driver.execute_script('return document.activeElement.id;'), 'screen', 'the game has the keys again')

            # Back to the defaults.
            self.open_keys_dialog()
            self.tab_to('defaults')
            self.press(Keys.ENTER)
            self.assertEqual(self.keys_dialog_row(fire)[0], 'Z ×')
            self.press(Keys.F1)
            self.assertIn('fire = Z\n', self.saved_settings())
            self.assertEqual(self.element('#touch-fire').get_attribute('data-code'), 'KeyZ')
        finally:
            self.driver.execute_script("localStorage.removeItem('tavrin-settings-ini');")
            self.driver.execute_cdp_cmd('Page.removeScriptToEvaluateOnNewDocument', pad)

    def test_menu_sizes_differ_on_screen_and_the_controls_are_seen_at_1280x800(self):
        self.driver.execute_cdp_cmd('Emulation.setDeviceMetricsOverride',
                                    {'width': 1280, 'height': 800, 'deviceScaleFactor': 1, 'mobile': False})
        try:
            self.open_page()
            shown = {}
            for item, client in (('N2', 512), ('N1', 256)):
                self.click_menu('Show1', item)
                self.wait(lambda: self.driver.execute_script("return document.getElementById('frame').offsetWidth;") == client,
                          'the client area %d wide' % client)
                shown[item] = self.canvas_rect()[2]
            self.assertEqual(shown['N1'] * 2, shown['N2'])
            keys, toolbar, viewport = self.driver.execute_script(
                "return [document.getElementById('keys').getBoundingClientRect().top,"
                " document.getElementById('toolbar').getBoundingClientRect().bottom, innerHeight];")
            self.assertLess(keys, viewport)
            self.assertLessEqual(toolbar, viewport)
            self.assertEqual(self.driver.execute_script('return window.scrollY;'), 0)
            # What is for developers only is out of the way, closed.
            self.assertIsNone(self.element('#developers').get_attribute('open'))
            self.assertFalse(self.driver.execute_script("return document.getElementById('keep-trace').checkVisibility();"))
        finally:
            self.driver.execute_cdp_cmd('Emulation.clearDeviceMetricsOverride', {})

    # --- runs recorded and watched ---

    def keep_trace(self, driver=None):
        """Ticks 'save the trace too' in the developers' section, opening it."""
        driver = driver or self.driver
        developers = driver.find_element(By.CSS_SELECTOR, '#developers')
        if developers.get_attribute('open') is None:
            driver.find_element(By.CSS_SELECTOR, '#developers summary').click()
        driver.find_element(By.CSS_SELECTOR, '#keep-trace').click()
        driver.execute_script('window.scrollTo(0, 0);')

    def downloads_to(self, folder):
        os.makedirs(folder, exist_ok=True)
        self.driver.execute_cdp_cmd('Browser.setDownloadBehavior', {'behavior': 'allow', 'downloadPath': folder})

    def downloaded(self, folder, pattern):
        def done():
            files = [f for f in glob.glob(os.path.join(folder, pattern)) if not f.endswith('.crdownload')]
            return files[0] if files else None
        return self.wait(done, 'the download of ' + pattern)

    def offered(self, link, driver=None):
        """The text of the file the page offers for download by the link of that id."""
        return (driver or self.driver).execute_async_script(
            "const done = arguments[arguments.length - 1];"
            "fetch(document.getElementById(arguments[0]).href).then((r) => r.text()).then(done);", link)

    def page_trace(self, driver=None):
        """The trace the page offers for download, as its lines."""
        return self.offered('download-trace', driver).splitlines()

    def test_recorded_run_replays_to_the_pages_trace(self):
        folder = os.path.join(self.work, 'downloads')
        self.downloads_to(folder)
        self.open_page()
        self.keep_trace()
        self.element('#record').click()
        status = self.element('#run-status')
        self.wait(lambda: '録画中' in status.text, 'the recording to start')
        self.element('#screen').click()
        time.sleep(0.6)
        ActionChains(self.driver).key_down(Keys.ARROW_RIGHT).perform()
        time.sleep(0.8)
        ActionChains(self.driver).key_down('x').perform()
        time.sleep(0.3)
        ActionChains(self.driver).key_up('x').key_up(Keys.ARROW_RIGHT).perform()
        self.wait(lambda: float(status.text.split()[1]) >= 3.0, 'three seconds of recording')
        self.element('#stop').click()
        script = self.downloaded(folder, 'tavrin-*.txt')
        self.element('#download-trace').click()
        trace = self.downloaded(folder, 'tavrin-*.jsonl')
        with open(trace) as lines:
            page = lines.read().splitlines()
        self.assertEqual(page, self.page_trace())
        with open(script) as text:
            self.assertTrue(text.readline().startswith('# recorded by tavrin '))
        self.assertGreaterEqual(len(page), 180)
        frames = frames_of(page)
        self.assertTrue(any(f['input']['AxisX'] == 1 for f in frames), 'the right arrow was recorded')
        self.assertTrue(any(f['input']['Btn1'] == 1 for f in frames), 'the jump was recorded')
        self.assertEqual(runner_trace(self.work, 'recorded', script), page)
        # The game goes on in a plain run, with nothing recorded.
        self.wait(lambda: self.element('#record').is_displayed() and not self.element('#stop').is_displayed(), 'the plain run')

    def test_watched_script_gives_the_runners_trace_then_the_game_is_the_players(self):
        script = os.path.join(SOURCE, 'tests', 'scripts', 'pad-controller.txt')
        expected = runner_trace(self.work, 'watched', script)
        self.open_page()
        self.keep_trace()
        self.element('#watch-file').send_keys(script)
        status = self.element('#run-status')
        # The replay's own keys: Space stops the script where it is, and again goes on.
        self.wait(lambda: '再生中' in status.text, 'the script to play')
        self.element('#screen').click()
        self.press(' ')
        time.sleep(0.3)
        stopped = status.text
        time.sleep(0.5)
        self.assertEqual(status.text, stopped, 'Space did not pause the script')
        self.press(' ')
        self.wait(lambda: '再生が終わりました' in status.text, 'the script to end')
        # The player has the keys again.
        self.element('#screen').click()
        ActionChains(self.driver).key_down(Keys.ARROW_LEFT).perform()
        time.sleep(0.5)
        ActionChains(self.driver).key_up(Keys.ARROW_LEFT).perform()
        self.element('#stop').click()
        self.wait(lambda: self.driver.execute_script("return document.getElementById('download-trace') !== null;"), 'the trace')
        page = self.page_trace()
        self.assertEqual(page[:len(expected)], expected)
        self.assertTrue(any(f['input']['AxisX'] == -1 for f in frames_of(page[len(expected):])), 'the player walked after it')

    def test_what_is_not_a_script_is_refused_and_the_game_goes_on(self):
        self.open_page()
        self.wait_for_frame_among(self.standing[30:], (256, 224), 'the standing hero')
        menu = self.element('#menu-File1')
        cases = [
            # name, file's bytes (None: a file just over the limit), what the page says after the file's name
            ('binary', bytes(range(256)) * 4, ':1: byte 0x'),
            ('too large', None, ': ファイルが大きすぎます'),
            ('empty', b'', ': ファイルが空です'),
            ('control byte', b'30\n10 left\x07\n', ':2: byte 0x07 at line 2'),
            ('unknown token', b'30\n10 jump\n', ':2: unknown token'),
        ]
        status = self.element('#run-status')
        for name, content, said in cases:
            for given in ('picked', 'dropped'):
                with self.subTest(name=name, given=given):
                    file_name = '%s %s.txt' % (name, given)
                    if given == 'picked':
                        path = os.path.join(self.work, file_name)
                        with open(path, 'wb') as out:
                            if content is None:
                                out.truncate((64 << 20) + 1)
                            else:
                                out.write(content)
                        self.element('#watch-file').send_keys(path)
                    else:
                        self.driver.execute_script(
                            "const bytes = arguments[1] === null ? new Uint8Array((64 << 20) + 1) : new Uint8Array(arguments[1]);"
                            "const data = new DataTransfer();"
                            "data.items.add(new File([bytes], arguments[0]));"
                            "document.body.dispatchEvent(new DragEvent('drop', { dataTransfer: data, bubbles: true, cancelable: true }));",
                            file_name, None if content is None else list(content))
                    self.wait(lambda: file_name + said in status.text, 'the refusal of ' + file_name)
                    self.assertIn('再生できません', status.text)
        # The same run goes on: its menu bar was never built again, and it still draws the stage.
        self.assertTrue(self.driver.execute_script('return document.contains(arguments[0]);', menu))
        self.wait_for_frame_among(self.standing[30:], (256, 224), 'the standing hero')

    def test_a_refusal_stays_until_dismissed_and_quotes_names_short_and_safe(self):
        # A long script plays, so that its "playing" line would come every frame.
        script = os.path.join(self.work, 'long.txt')
        with open(script, 'w') as out:
            out.write('100000\n')
        self.open_page()
        self.element('#watch-file').send_keys(script)
        status = self.element('#run-status')
        self.wait(lambda: '再生中' in status.text, 'the long script to play')
        drop = ("const data = new DataTransfer();"
                "data.items.add(new File([arguments[1]], arguments[0]));"
                "document.body.dispatchEvent(new DragEvent('drop', { dataTransfer: data, bubbles: true, cancelable: true }));")
        # A name with a right-to-left override shows it escaped.
        self.driver.execute_script(drop, 'gpj\u202etxt.exe', '30\n10 jump\n')
        self.wait(lambda: 'gpjU+202Etxt.exe:2: unknown token' in status.text, 'the refusal with the name escaped')
        self.driver.execute_script("window.tavrinFrames = 0;"
                                   "(function count() { window.tavrinFrames += 1; requestAnimationFrame(count); })();")
        self.wait(lambda: self.driver.execute_script('return window.tavrinFrames;') > 30, 'frames to go by')
        self.assertIn('gpjU+202Etxt.exe:2: unknown token', status.text, 'the playing line replaced the refusal')
        status.click()
        self.wait(lambda: '再生中' in status.text, 'the refusal to be dismissed')
        # A token of 60 MB: a short line, and the page goes on drawing.
        self.driver.execute_script(
            "const token = new Uint8Array(60000002).fill(122); token[0] = 49; token[1] = 32;"
            "const data = new DataTransfer(); data.items.add(new File([token], 'huge.txt'));"
            "window.tavrinFrames = 0;"
            "document.body.dispatchEvent(new DragEvent('drop', { dataTransfer: data, bubbles: true, cancelable: true }));")
        self.wait(lambda: 'huge.txt:1: unknown token' in status.text, 'the refusal of the huge token')
        self.assertLess(len(status.text.encode()), 200)
        self.assertIn('\u2026', status.text)
        self.wait(lambda: self.driver.execute_script('return window.tavrinFrames;') > 10, 'the page to draw after the drop')

    # --- a phone ---

    def test_phone_plays_by_touch(self):
        driver = chromium(os.path.join(self.work, 'phone-profile'), PHONE)
        try:
            self.open_page(driver)
            rects = driver.execute_script(
                "const r = (id) => { const b = document.getElementById(id).getBoundingClientRect();"
                " return [b.left, b.top, b.width, b.height]; };"
                "return Object.fromEntries(['screen', 'touch-left', 'touch-right', 'touch-up', 'touch-down',"
                " 'touch-fire', 'touch-jump', 'touch-rewind'].map((id) => [id, r(id)]));")
            screen = rects.pop('screen')
            for name, (left, top, width, height) in rects.items():
                with self.subTest(name):
                    self.assertGreaterEqual(min(width, height), 48)
                    # Inside the screen, below the scene.
                    self.assertGreaterEqual(left, 0)
                    self.assertLessEqual(left + width, 390)
                    self.assertLessEqual(top + height, 844)
                    self.assertGreaterEqual(top, screen[1] + screen[3])

            def centre(name):
                left, top, width, height = rects[name]
                return {'x': left + width / 2, 'y': top + height / 2}

            def touch(kind, points):
                driver.execute_cdp_cmd('Input.dispatchTouchEvent', {
                    'type': kind, 'touchPoints': [dict(centre(name), id=number) for number, name in points]})

            def misplaced(width, height):
                """The controls not whole on a width x height screen or smaller than a fingertip,
                and whether the page is wider than the screen (a phone then shows it smaller)."""
                return driver.execute_script(
                    "const [width, height] = arguments;"
                    "return [['touch-left', 'touch-right', 'touch-up', 'touch-down', 'touch-fire', 'touch-jump', 'touch-rewind'].filter((id) => {"
                    " const r = document.getElementById(id).getBoundingClientRect();"
                    " return r.left < 0 || r.top < 0 || r.right > width || r.bottom > height"
                    " || r.width < 48 || r.height < 48; }),"
                    " document.documentElement.scrollWidth > width];", width, height)

            def turn(width, height):
                driver.execute_cdp_cmd('Emulation.setDeviceMetricsOverride',
                                       {'width': width, 'height': height, 'deviceScaleFactor': 3, 'mobile': True})
                self.wait(lambda: driver.execute_script('return screen.width === arguments[0] && screen.height === arguments[1];',
                                                        width, height), 'the screen at %d x %d' % (width, height))

            try:
                # Turned on its side: the controls at both sides of the scene.
                for width, height in ((844, 390), (568, 320)):
                    with self.subTest(screen='%dx%d' % (width, height)):
                        turn(width, height)
                        sides = lambda: driver.execute_script(
                            "const r = (id) => document.getElementById(id).getBoundingClientRect();"
                            "return r('touch-left').right <= r('screen').left && r('touch-jump').left >= r('screen').right"
                            " && r('touch-jump').right <= innerWidth && r('screen').bottom <= innerHeight;")
                        self.wait(sides, 'the controls at the sides')
                        self.assertEqual(misplaced(width, height), [[], False])
                        # The scene alone takes the height, in whole blocks of the screen's pixels.
                        shown = driver.execute_script("return document.getElementById('screen').getBoundingClientRect().height;")
                        self.assertAlmostEqual(shown * 3 / 224, round(shown * 3 / 224), places=2)
                        if width == 844:
                            self.assertGreaterEqual(shown, 300)
                            self.assertFalse(driver.find_element(By.CSS_SELECTOR, '#header').is_displayed())
                # Smaller phones held upright: both sets of controls still fit side by side.
                for width, height in ((360, 640), (320, 568)):
                    with self.subTest(screen='%dx%d' % (width, height)):
                        turn(width, height)
                        self.wait(lambda: driver.execute_script(
                            "return document.getElementById('touch-left').getBoundingClientRect().top >="
                            " document.getElementById('screen').getBoundingClientRect().bottom;"), 'the controls below')
                        self.assertEqual(misplaced(width, height), [[], False])
            finally:
                turn(390, 844)
            self.wait(lambda: driver.execute_script(
                "return document.getElementById('touch-left').getBoundingClientRect().top >="
                " document.getElementById('screen').getBoundingClientRect().bottom;"), 'the controls below again')

            # The keys dialog by the fingers alone: whole across the screen, an unused action's key
            # taken away, the defaults back, closed.
            def tap(css):
                # Where the element stays over two frames and is the one found there: the page fits
                # itself to the turned screen in its resize observers, a frame or more later.
                steady = ("const [css, done] = arguments; const e = document.querySelector(css);"
                          " e.scrollIntoView({ block: 'center' });"
                          " const at = () => { const r = e.getBoundingClientRect(); return [r.left + r.width / 2, r.top + r.height / 2]; };"
                          " const before = at();"
                          " requestAnimationFrame(() => requestAnimationFrame(() => {"
                          "  const now = at(); const found = document.elementFromPoint(now[0], now[1]);"
                          "  done(now[0] === before[0] && now[1] === before[1] && found !== null && e.contains(found) ? now : null); }));")
                x, y = self.wait(lambda: driver.execute_async_script(steady, css), 'a steady place for ' + css)
                for kind in ('touchStart', 'touchEnd'):
                    driver.execute_cdp_cmd('Input.dispatchTouchEvent', {
                        'type': kind, 'touchPoints': [] if kind == 'touchEnd' else [{'x': x, 'y': y, 'id': 9}]})
            chips = lambda: driver.execute_script(
                "return Array.from(document.querySelectorAll('#keys-actions tr')[6].querySelectorAll('button')).map((b) => b.textContent);")
            tap('#keys-button')
            self.wait(lambda: driver.find_element(By.CSS_SELECTOR, '#keys-dialog').is_displayed(), 'the keys dialog')
            self.assertLessEqual(driver.execute_script(
                "return document.getElementById('keys-dialog').getBoundingClientRect().right;"), 390)
            tap('[data-focus="key-6-0"]')
            self.wait(lambda: chips() == ['＋キー'], 'A taken from button 2')
            tap('#keys-defaults')
            self.wait(lambda: chips() == ['A ×', '＋キー'], 'the defaults')
            tap('#keys-done')
            self.wait(lambda: not driver.find_element(By.CSS_SELECTOR, '#keys-dialog').is_displayed(), 'the dialog to close')
            driver.execute_script('window.scrollTo(0, 0);')

            self.keep_trace(driver)
            driver.find_element(By.CSS_SELECTOR, '#record').click()
            time.sleep(0.8)
            # Right up to the block, sliding on to left without lifting the finger, then left with a jump.
            touch('touchStart', [(1, 'touch-right')])
            time.sleep(0.4)
            touch('touchMove', [(1, 'touch-left')])
            time.sleep(0.5)
            touch('touchStart', [(1, 'touch-left'), (2, 'touch-jump')])
            time.sleep(0.3)
            touch('touchEnd', [])
            time.sleep(0.1)
            driver.find_element(By.CSS_SELECTOR, '#stop').click()
            self.wait(lambda: driver.execute_script("return document.getElementById('download-trace') !== null;"), 'the trace')
            page = self.page_trace(driver)
            script = os.path.join(self.work, 'touched.txt')
            with open(script, 'w') as out:
                out.write(self.offered('download-script', driver))
            self.assertEqual(driver.execute_script('return [window.scrollX, window.scrollY];'), [0, 0])
        finally:
            driver.quit()
        # What the fingers held was recorded as keys are: the runner plays it to the page's trace.
        self.assertEqual(runner_trace(self.work, 'touched', script), page)
        frames = frames_of(page)
        left = [f for f in frames if f['input']['AxisX'] == -1]
        self.assertTrue(left, 'the left arrow was held')
        walked = [f for f in left if f['input']['Btn1'] == 0]
        self.assertGreaterEqual(walked[0]['hero']['X'] - walked[-1]['hero']['X'], 20)
        jumping = [f for f in left if f['input']['Btn1'] == 1]
        self.assertTrue(jumping, 'left and jump were held together')
        self.assertTrue(any(f['hero']['VY'] < 0 and not f['hero']['OnGround'] for f in jumping), 'he jumped')
        self.assertLess(jumping[-1]['hero']['X'], jumping[0]['hero']['X'])
        # The slide: the frame before the first left one held right.
        self.assertEqual(frames[frames.index(left[0]) - 1]['input']['AxisX'], 1)

    def test_touch_controls_take_the_players_settings_and_step_aside_for_keys(self):
        driver = chromium(os.path.join(self.work, 'touch-settings-profile'), PHONE)
        try:
            self.open_page(driver)
            size = lambda: driver.execute_script("return document.getElementById('touch-left').getBoundingClientRect().width;")
            side = lambda: driver.execute_script(
                "const r = (id) => document.getElementById(id).getBoundingClientRect();"
                "return r('touch-fire').left < r('touch-left').left ? 'left' : 'right';")
            medium = size()
            self.assertEqual(side(), 'right')
            driver.find_element(By.CSS_SELECTOR, '#settings-button').click()
            self.assertTrue(driver.find_element(By.CSS_SELECTOR, '#settings').is_displayed())
            Select(driver.find_element(By.CSS_SELECTOR, '#touch-size')).select_by_value('large')
            Select(driver.find_element(By.CSS_SELECTOR, '#touch-hand')).select_by_value('left')
            Select(driver.find_element(By.CSS_SELECTOR, '#touch-opacity')).select_by_value('50')
            large = size()
            self.assertGreater(large, medium)
            self.assertEqual(side(), 'left')
            driver.find_element(By.CSS_SELECTOR, '#settings-close').click()
            self.assertFalse(driver.find_element(By.CSS_SELECTOR, '#settings').is_displayed())

            self.open_page(driver)
            self.assertEqual(size(), large)
            self.assertEqual(side(), 'left')
            self.assertEqual(driver.execute_script("return getComputedStyle(document.getElementById('touch-pad')).opacity;"), '0.5')
            self.assertEqual(Select(driver.find_element(By.CSS_SELECTOR, '#touch-size')).first_selected_option.get_attribute('value'),
                             'large')

            shown = lambda: driver.execute_script("return getComputedStyle(document.getElementById('touch-fire')).visibility === 'visible';")
            self.assertTrue(shown())
            driver.find_element(By.CSS_SELECTOR, '#screen').click()
            ActionChains(driver).send_keys(Keys.ARROW_RIGHT).perform()
            self.wait(lambda: not shown(), 'the touch controls to step aside')
            centre = driver.execute_script("const b = document.getElementById('screen').getBoundingClientRect();"
                                           "return {x: b.left + b.width / 2, y: b.top + b.height / 2};")
            driver.execute_cdp_cmd('Input.dispatchTouchEvent', {'type': 'touchStart', 'touchPoints': [centre]})
            driver.execute_cdp_cmd('Input.dispatchTouchEvent', {'type': 'touchEnd', 'touchPoints': []})
            self.wait(shown, 'the touch controls back')
        finally:
            driver.quit()

    def test_phone_page_neither_scrolls_nor_zooms_under_the_fingers(self):
        driver = chromium(os.path.join(self.work, 'gesture-profile'), PHONE)
        try:
            self.open_page(driver)

            def centre(name):
                return driver.execute_script("const b = document.getElementById(arguments[0]).getBoundingClientRect();"
                                             "return [b.left + b.width / 2, b.top + b.height / 2];", name)

            def gesture(name, fingers):
                """Fingers (x offsets from the element's centre) put down on it and each moved
                200 px, the first up and any other away from it; what the page's view is after."""
                driver.execute_script('window.scrollTo(0, 0);')
                x, y = centre(name)
                def points(step):
                    moved = [(x + dx, y - 20 * step) if number == 0 else (x + dx + 20 * step * (1 if dx > 0 else -1), y)
                             for number, dx in enumerate(fingers)]
                    return [{'x': px, 'y': py, 'id': number + 1} for number, (px, py) in enumerate(moved)]
                driver.execute_cdp_cmd('Input.dispatchTouchEvent', {'type': 'touchStart', 'touchPoints': points(0)})
                for step in range(1, 11):
                    driver.execute_cdp_cmd('Input.dispatchTouchEvent', {'type': 'touchMove', 'touchPoints': points(step)})
                    time.sleep(0.02)
                driver.execute_cdp_cmd('Input.dispatchTouchEvent', {'type': 'touchEnd', 'touchPoints': []})
                time.sleep(0.3)
                return driver.execute_script('return [window.scrollX, window.scrollY, window.visualViewport.scale];')

            # The page is longer than the phone's screen: a finger on its header scrolls it.
            self.assertGreater(gesture('header', [0])[1], 0)
            for name in ('screen', 'touch-left', 'touch-right', 'touch-up', 'touch-down', 'touch-fire', 'touch-jump', 'touch-rewind'):
                for how, fingers in (('slide', [0]), ('pinch', [-5, 5])):
                    with self.subTest(name=name, gesture=how):
                        self.assertEqual(gesture(name, fingers), [0, 0, 1])
        finally:
            driver.quit()

    # --- without the network ---

    def wait_for_worker(self):
        self.wait(lambda: self.driver.execute_script(
            "return navigator.serviceWorker.controller !== null && navigator.serviceWorker.controller.state === 'activated';"),
            'the worker to be active and take the page')

    def visit_without_the_server(self, site):
        """The next visit, with the site's server gone: the worker alone gives the page its files."""
        site.stop()
        self.open_page(url=site.url)
        self.wait_for_frame_among(self.standing[30:], (256, 224), 'the stage drawn without the server')

    def cache_names(self):
        return self.driver.execute_async_script("caches.keys().then(arguments[arguments.length - 1]);")

    def test_cold_visit_asks_for_each_file_once_and_the_next_plays_without_the_network(self):
        try:
            with Site(self.site) as site:
                self.open_page(url=site.url)
                self.wait_for_frame_among(self.standing[30:], (256, 224), 'the standing hero')
                self.wait_for_worker()
                kept = lambda: self.driver.execute_async_script(
                    "const done = arguments[arguments.length - 1];"
                    "caches.keys().then((names) => caches.open(names[0])).then((c) => c.keys())"
                    ".then((keys) => done(keys.map((k) => new URL(k.url).pathname)));")
                self.wait(lambda: '/tavrin.wasm' in kept(), 'the worker to keep the program')
                time.sleep(0.5)
                asked = dict(site.server.requests)
                for path in ('/', '/tavrin.js', '/tavrin.wasm', '/page.js', '/image/tavrin/normal.dxg', '/service-worker.js'):
                    self.assertIn(path, asked)
                self.assertEqual({path: count for path, count in asked.items() if count != 1}, {})
                # What the page fetched is kept for the next visit; the program has all it needs.
                self.assertLessEqual({'/', '/tavrin.js', '/tavrin.wasm', '/image/tavrin/normal.dxg', '/image/etc/block.dxg'},
                                     set(kept()))
                self.visit_without_the_server(site)
        finally:
            self.driver.get('about:blank')

    def test_second_visit_starts_without_the_network(self):
        # A server of its own: another origin, whose worker the other tests never see.
        try:
            with Site(self.site) as site:
                # A cache an older build left, made before the worker is there.
                self.driver.get(site.url + 'tavrin.webmanifest')
                self.driver.execute_async_script(
                    "const done = arguments[arguments.length - 1];"
                    "caches.open('tavrin-0.0.1-old').then((c) => c.put('old.txt', new Response('old'))).then(done);")
                self.open_page(url=site.url)
                self.wait_for_worker()
                names = self.cache_names()
                self.assertEqual(len(names), 1)
                self.assertTrue(names[0].startswith('tavrin-'), names)
                self.assertNotIn('tavrin-0.0.1-old', names)
                self.visit_without_the_server(site)
        finally:
            self.driver.get('about:blank')

    def test_new_build_replaces_the_old_ones_files(self):
        # The served folder's own copy, made a day ago as a build that has stayed on a server is:
        # the browser may then keep its files in its own cache for hours unless it asks again.
        folder = os.path.join(self.work, 'www-rebuilt')
        shutil.copytree(self.site, folder)
        day_ago = time.time() - 86400
        for root, _, names in os.walk(folder):
            for name in names:
                os.utime(os.path.join(root, name), (day_ago, day_ago))
        try:
            with Site(folder) as site:
                self.open_page(url=site.url)
                self.wait_for_worker()
                old_cache = self.cache_names()
                footer = self.element('#footer-version').text

                # The next build: another version in its build file, so another digest in its worker.
                def rewrite(name, old, new):
                    path = os.path.join(folder, name)
                    with open(path) as text:
                        content = text.read()
                    self.assertIn(old, content)
                    with open(path, 'w') as out:
                        out.write(content.replace(old, new))
                version = footer.split()[1]
                rewrite('tavrin-build.js', "version: '%s'" % version, "version: '%s-next'" % version)
                rewrite('service-worker.js', "const CACHE = '%s'" % old_cache[0], "const CACHE = '%s-next'" % old_cache[0])

                # The next visit has the new files at once, and its worker keeps them and nothing older;
                # of the files that did not change, no byte comes again.
                site.server.sent.clear()
                self.open_page(url=site.url)
                self.assertEqual(self.element('#footer-version').text, footer + '-next')
                self.wait(lambda: self.cache_names() == [old_cache[0] + '-next'], 'the new cache alone')
                # (The browser fetches the manifest of the page's language itself, past the page and its
                # worker, at will.)
                manifests = {'/tavrin.webmanifest', '/tavrin-ja.webmanifest'}
                self.assertEqual(set(site.server.sent) - manifests, {'/tavrin-build.js', '/service-worker.js'})
                self.visit_without_the_server(site)
                self.assertEqual(self.element('#footer-version').text, footer + '-next')
        finally:
            self.driver.get('about:blank')

    def test_first_visit_without_the_network_says_so(self):
        # A first visit (an origin with no worker yet) where the page came but one file of it
        # cannot: the page says which, in place of the scene, and starts nothing without it.
        cases = [
            # the file that does not come, whether the browser knows it is offline, what the page says
            ('tavrin.js', False, 'ネットワークにつながっていないため、ゲームのプログラム（tavrin.js）'),
            ('tavrin.wasm', False, 'ネットワークにつながっていないため、ゲームのプログラム（tavrin.wasm）'),
            ('tavrin.wasm', True, 'ゲームのプログラム（tavrin.wasm）を読み込めません。サーバーにつながっているか'),
            ('image/etc/block.dxg', False, 'ネットワークにつながっていないため、ゲームのファイル（image/etc/block.dxg）'),
            # Without the page's scripts, its texts did not come either: both languages.
            ('tavrin-build.js', False, 'ページのファイル（tavrin-build.js）を読み込めません'),
            ('page.js', False, 'The page cannot load its file page.js.'),
            ('page.js', True, 'ページのファイル（page.js）を読み込めません'),
        ]
        self.driver.execute_cdp_cmd('Network.enable', {})
        try:
            for blocked, online, said in cases:
                with self.subTest(blocked=blocked, online=online):
                    site = Site(self.site)
                    self.driver.execute_cdp_cmd('Network.setBlockedURLs', {'urls': ['*/' + blocked]})
                    offline = None if online else self.driver.execute_cdp_cmd('Page.addScriptToEvaluateOnNewDocument', {
                        'source': "Object.defineProperty(navigator, 'onLine', { get: () => false });"})
                    try:
                        self.driver.get(site.url)
                        notice = self.element('#notice')
                        self.wait(lambda: notice.is_displayed(), 'the notice')
                        self.assertIn(said, notice.text)
                        self.assertFalse(self.element('#play').is_displayed())
                        self.assertFalse(self.element('#toolbar').is_displayed())
                    finally:
                        if offline:
                            self.driver.execute_cdp_cmd('Page.removeScriptToEvaluateOnNewDocument', offline)
                        self.driver.execute_cdp_cmd('Network.setBlockedURLs', {'urls': []})
                        self.driver.get('about:blank')
                        site.stop()
        finally:
            self.driver.execute_cdp_cmd('Network.disable', {})

if __name__ == '__main__':
    unittest.main(verbosity=2)

#!/usr/bin/python3
"""The web page in headless Chromium: served by a static server on 127.0.0.1, it draws what the
replay runner draws, its menu works, the keyboard walks the hero, and a missing or corrupt picture
file shows its message until the files are back.

    /usr/bin/python3 tests/platform/backends/web/page_test.py BUILD_WEB

BUILD_WEB is the web build (scripts/build-web): its www/ is served from a copy, and its
tavrin-replay.js draws the expected frames.
"""
import base64
import io
import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

from PIL import Image
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

from browser import Site, chromium

BUILD = os.path.abspath(sys.argv.pop(1) if len(sys.argv) > 1 else 'build-web')
TIMEOUT = 20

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

    def open_page(self):
        self.driver.get(self.url)
        self.wait(lambda: self.driver.execute_script("return document.title === 'Form1' && "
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

    def test_footer_shows_the_version(self):
        with open(os.path.join(BUILD, 'CMakeCache.txt')) as cache:
            version = next(line.split('=', 1)[1].strip() for line in cache
                           if line.startswith('CMAKE_PROJECT_VERSION:'))
        self.open_page()
        self.assertEqual(self.element('#footer').text, 'Tavrin ' + version)

    def test_screen_menu_sizes_and_drag(self):
        self.open_page()
        self.click_menu('Show1', 'N2')
        frame = self.element('#frame')
        self.assertEqual((frame.size['width'], frame.size['height']), (512, 448))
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
            # A corrupt file: the message again, naming it.
            os.makedirs(os.path.join(image, 'tavrin'))
            with open(os.path.join(image, 'tavrin', 'normal.dxg'), 'wb') as out:
                out.write(b'not a picture list')
            self.element('#message-ok').click()
            self.wait(lambda: message.is_displayed(), 'the message for the corrupt file')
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


if __name__ == '__main__':
    unittest.main(verbosity=2)

"""Headless Chromium on a page served from a folder by a static server on 127.0.0.1, for the page
test and the pacing probe. Runs under Debian's Python (/usr/bin/python3), which has selenium."""
import functools
import http.server
import os
import sys
import threading

from selenium import webdriver
from selenium.webdriver.chrome.service import Service


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def send_head(self):
        # How often each path was asked for, for the tests of what a visit downloads.
        path = self.path.split('?')[0]
        self.server.requests[path] = self.server.requests.get(path, 0) + 1
        return super().send_head()

    def copyfile(self, source, outputfile):
        # What each path's bodies handed to the connection, for the tests of files the page must
        # not download whole.
        path = self.path.split('?')[0]
        while chunk := source.read(64 * 1024):
            outputfile.write(chunk)
            self.server.sent[path] = self.server.sent.get(path, 0) + len(chunk)


class QuietServer(http.server.ThreadingHTTPServer):
    def __init__(self, *args):
        super().__init__(*args)
        self.sent = {}  # bytes of bodies sent, by path
        self.requests = {}  # requests answered, by path

    def handle_error(self, request, client_address):
        # A client that stops reading (the page refusing a file over its limit) is no error here.
        if not isinstance(sys.exc_info()[1], ConnectionError):
            super().handle_error(request, client_address)


class Site:
    """Serves the folder at http://127.0.0.1:PORT/ until stopped."""

    def __init__(self, folder):
        handler = functools.partial(QuietHandler, directory=folder)
        self.server = QuietServer(('127.0.0.1', 0), handler)
        threading.Thread(target=self.server.serve_forever, daemon=True).start()
        self.url = 'http://127.0.0.1:%d/' % self.server.server_address[1]
        self.stopped = False

    def stop(self):
        """Stops serving; once stopped, it stays so."""
        if self.stopped:
            return
        self.server.shutdown()
        self.server.server_close()
        self.stopped = True

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.stop()


def chromium(profile, mobile=None, language='ja'):
    """Debian's Chromium, headless, with a fresh profile in the given folder and nothing of its own
    going to the network, asking pages for the given language first; with mobile, Chromium's
    mobileEmulation option (a phone's screen and touch)."""
    options = webdriver.ChromeOptions()
    if mobile:
        options.add_experimental_option('mobileEmulation', mobile)
    # Both are needed for navigator.languages to follow.
    options.add_argument('--lang=' + language)
    options.add_experimental_option('prefs', {'intl.accept_languages': language})
    options.binary_location = '/usr/bin/chromium'
    for flag in ('--headless=new', '--disable-gpu', '--disable-quic', '--no-first-run',
                 '--disable-background-networking', '--disable-component-update', '--disable-sync',
                 '--user-data-dir=' + profile, '--window-size=800,700'):
        options.add_argument(flag)
    # Its sandbox cannot start as root.
    if os.geteuid() == 0:
        options.add_argument('--no-sandbox')
    return webdriver.Chrome(service=Service('/usr/bin/chromedriver'), options=options)

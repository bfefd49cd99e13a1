// The game's own settings on the page: the settings.ini the program reads and writes
// (docs/settings.md: the keys set in the game, the speed, the sound, the window's size), kept in
// the browser between visits (localStorage 'tavrin-settings-ini'). It is put in the program's
// settings folder before the game starts, and kept again whenever the game may have written it:
// after each change in the keys dialog or the settings panel, after a program key the game took
// (F3 keeps its input display), when a run ends, and when the page is left. A browser
// that keeps nothing (storage refused) still has the settings for the visit.
'use strict';

const TavrinGameSettings = (() => {
  const storage = 'tavrin-settings-ini';
  const folder = '/settings';
  const path = folder + '/settings.ini';

  function stored() {
    try {
      return localStorage.getItem(storage);
    } catch (error) {
      return null;
    }
  }

  function keep() {
    const FS = typeof Module === 'object' ? Module.FS : null;
    if (!FS || !FS.analyzePath(path).exists) return;
    const text = FS.readFile(path, { encoding: 'utf8' });
    try {
      if (stored() !== text) localStorage.setItem(storage, text);
    } catch (error) {
      // Kept for this visit only.
    }
  }

  window.addEventListener('pagehide', keep);
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden') keep();
  });

  return {
    // Before the program starts: the file as the last visit left it.
    restore() {
      const text = stored();
      if (text === null) return;
      Module.FS.mkdirTree(folder);
      Module.FS.writeFile(path, text);
    },
    keep,
  };
})();

// The page's own settings, kept in the browser (localStorage 'tavrin-page') between visits: the
// language and how the touch controls look. What is stored there that is not this page's (another
// version's, anything unreadable, a value out of range) is taken as not set and replaced at the
// next change; a browser that keeps nothing (storage refused) still has them for the visit.
'use strict';

const TavrinSettings = (() => {
  const key = 'tavrin-page';
  const version = 1;
  // Each setting's values; the first is the default. Language has none: the browser's says it.
  const allowed = {
    language: [null, 'en', 'ja'],
    touchSize: ['medium', 'small', 'large'],
    touchOpacity: [100, 75, 50, 25],
    hand: ['right', 'left'],
    vibrate: [true, false],
  };
  let current = read();

  function read() {
    let stored = null;
    try {
      stored = JSON.parse(localStorage.getItem(key));
    } catch (error) {
      stored = null;
    }
    const valid = stored !== null && typeof stored === 'object' && stored.version === version;
    const settings = {};
    for (const [name, values] of Object.entries(allowed)) {
      settings[name] = valid && values.includes(stored[name]) ? stored[name] : values[0];
    }
    return settings;
  }

  return {
    allowed,
    get() {
      return { ...current };
    },
    set(changes) {
      for (const [name, value] of Object.entries(changes)) {
        if (allowed[name] && allowed[name].includes(value)) current[name] = value;
      }
      try {
        localStorage.setItem(key, JSON.stringify({ version, ...current }));
      } catch (error) {
        // Kept for this visit only.
      }
      document.dispatchEvent(new Event('tavrin-settings'));
    },
  };
})();

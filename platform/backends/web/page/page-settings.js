// The page's settings as the visitor sees them: the language switch in the header and the touch
// controls' panel behind the toolbar's gear. Each choice is kept (settings.js) and drawn at once.
'use strict';

(() => {
  const language = document.getElementById('language');
  const panel = document.getElementById('settings');
  const gear = document.getElementById('settings-button');
  const screen = document.getElementById('screen');
  const choices = {
    touchSize: document.getElementById('touch-size'),
    touchOpacity: document.getElementById('touch-opacity'),
    hand: document.getElementById('touch-hand'),
  };
  const vibrate = document.getElementById('touch-vibrate');

  function shown() {
    const settings = TavrinSettings.get();
    language.value = TavrinText.language();
    for (const [name, select] of Object.entries(choices)) select.value = String(settings[name]);
    vibrate.checked = settings.vibrate;
    gear.setAttribute('aria-expanded', String(!panel.hidden));
  }

  language.addEventListener('change', () => TavrinText.choose(language.value));
  for (const [name, select] of Object.entries(choices)) {
    select.addEventListener('change', () => {
      const value = typeof TavrinSettings.allowed[name][0] === 'number' ? Number(select.value) : select.value;
      TavrinSettings.set({ [name]: value });
    });
  }
  vibrate.addEventListener('change', () => TavrinSettings.set({ vibrate: vibrate.checked }));

  function close() {
    panel.hidden = true;
    shown();
    screen.focus();
  }
  gear.addEventListener('click', () => {
    if (!panel.hidden) {
      close();
      return;
    }
    panel.hidden = false;
    shown();
    choices.touchSize.focus();
  });
  document.getElementById('settings-close').addEventListener('click', close);
  panel.addEventListener('keydown', (event) => {
    if (event.key === 'Escape') close();
  });
  document.addEventListener('tavrin-settings', shown);
  document.addEventListener('tavrin-language', shown);
  shown();
})();

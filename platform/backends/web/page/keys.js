// The keys dialog on the page (platform/backends/web/web_keys_dialog.cpp, keys_text.cpp): the
// game's program opens it (F1, ファイル > キー設定..., the toolbar's keys button) and decides
// every change; the page shows what the program says, in the visitor's language, and tells it
// what the player pressed: a key by its place (KeyboardEvent.code), a controller's button as the
// game numbers it. Each change is applied and saved at once; Escape gives back what there was
// when it opened. The page's touch controls and keys table show the keys as they are.
'use strict';

const TavrinKeys = (() => {
  const dialog = document.getElementById('keys-dialog');
  const rows = document.getElementById('keys-actions');
  const speed = document.getElementById('keys-speed');
  const volume = document.getElementById('keys-volume');
  const problem = document.getElementById('keys-problem');
  const screen = document.getElementById('screen');
  const arrows = { Left: '←', Right: '→', Up: '↑', Down: '↓' };
  let state = null;     // the program's KeysText while the dialog shows
  let waiting = null;   // { action, kind: 'key' | 'button', released }
  let local = null;     // the page's own word on the last key (one no game key may have)
  let bound = null;     // the keys as the program last told them

  const say = (key, values) => TavrinText.say(key, values);
  const call = (name, ...args) => TavrinPage.callProgram(name, ...args);
  const actionText = (name) => say('keys-action-' + name);
  const keyText = (key) => arrows[key.name] || key.name;
  const buttonText = (button) => (button.place
    ? say('keys-pad-button-at', { number: button.number + 1, place: say('pad-place-' + button.place) })
    : say('keys-pad-button', { number: button.number + 1 }));

  function refusalText(refusal) {
    if (refusal === null) return '';
    return say('keys-refused-' + refusal.why, {
      key: refusal.key, button: say('keys-pad-button', { number: refusal.button + 1 }), action: actionText(refusal.action),
    });
  }

  function control(text, label, focusName, onClick) {
    const button = document.createElement('button');
    button.type = 'button';
    button.textContent = text;
    if (label) button.setAttribute('aria-label', label);
    button.dataset.focus = focusName;
    button.addEventListener('click', onClick);
    return button;
  }

  function chips(cell, names, action, kind, remove) {
    names.forEach((name, index) => {
      cell.append(control(name + ' ×', say('keys-remove', { key: name }), kind + '-' + action + '-' + index, () => {
        local = null;
        waiting = null;
        call(remove, action, index);
        changed(kind + '-' + action + '-' + index, 'add-' + kind + '-' + action);
      }));
    });
    const asking = waiting !== null && waiting.action === action && waiting.kind === kind;
    const add = control(say(asking ? 'keys-press-' + kind : 'keys-add-' + kind), say('keys-add-' + kind + '-to', { action: actionText(state.actions[action].name) }),
      'add-' + kind + '-' + action, () => ask(action, kind));
    add.classList.toggle('asking', asking);
    cell.append(add);
  }

  function draw() {
    rows.replaceChildren();
    state.actions.forEach((action, index) => {
      const row = document.createElement('tr');
      const name = document.createElement('th');
      name.scope = 'row';
      name.textContent = actionText(action.name);
      const keys = document.createElement('td');
      chips(keys, action.keys.map((key) => key.name), index, 'key', 'tavrin_web_keys_remove_key');
      const buttons = document.createElement('td');
      if (action.hasButtons) chips(buttons, action.buttons.map(buttonText), index, 'button', 'tavrin_web_keys_remove_button');
      row.append(name, keys, buttons);
      rows.append(row);
    });
    speed.textContent = say('keys-percent', { value: state.speed });
    volume.textContent = say('keys-percent', { value: state.volume });
    problem.textContent = local !== null ? local : refusalText(state.refusal);
  }

  // Draws the dialog anew after a change, the focus kept where it was (or, where that control has
  // gone, on the one named next).
  function changed(focusName, otherwise) {
    state = JSON.parse(Module.UTF8ToString(call('tavrin_web_keys_state')));
    if (state === null) return;
    TavrinGameSettings.keep();
    draw();
    const target = dialog.querySelector('[data-focus="' + focusName + '"]') || dialog.querySelector('[data-focus="' + otherwise + '"]');
    if (target) target.focus();
  }

  function ask(action, kind) {
    local = null;
    const again = waiting !== null && waiting.action === action && waiting.kind === kind;
    waiting = again ? null : { action, kind, released: false };
    changed('add-' + kind + '-' + action);
    if (waiting && kind === 'button') requestAnimationFrame(watchPad);
  }

  // A controller's button, once every button has been let go (the one that chose "add" too).
  function watchPad() {
    if (!waiting || waiting.kind !== 'button' || !dialog.open) return;
    const button = Module._tavrin_web_pad_button();
    if (button < 0) {
      waiting.released = true;
    } else if (waiting.released) {
      const { action } = waiting;
      waiting = null;
      call('tavrin_web_keys_add_button', action, button);
      changed('add-button-' + action);
      return;
    }
    requestAnimationFrame(watchPad);
  }

  function stopWaiting() {
    const was = waiting;
    waiting = null;
    if (was) changed('add-' + was.kind + '-' + was.action);
  }

  // The dialog ends: kept as it is, or cancelled back to what there was.
  function close(cancelled) {
    waiting = null;
    local = null;
    state = null;
    if (dialog.open) dialog.close();
    call('tavrin_web_keys_close', cancelled ? 1 : 0);
    TavrinGameSettings.keep();
    screen.focus();
  }

  dialog.addEventListener('keydown', (event) => {
    if (waiting !== null && waiting.kind === 'key' && event.key !== 'Escape' && event.code !== 'Tab') {
      event.preventDefault();
      event.stopPropagation();
      if (event.repeat) return;
      const { action } = waiting;
      waiting = null;
      const known = call('tavrin_web_keys_add_key', action, event.code) !== 0;
      changed('add-key-' + action);
      if (!known) {
        local = say('keys-not-for-the-game', { key: event.key.length === 1 ? event.key.toUpperCase() : event.code });
        problem.textContent = local;
      }
      return;
    }
    // F1 closes it as F1 opened it (held down, the key that opened it repeats: not that).
    if (event.code === 'F1') {
      event.preventDefault();
      if (!event.repeat) close(false);
    }
  }, true);
  // Escape (or the browser's own close request): the key asked for no longer, else the dialog
  // cancelled. Where the browser closes the dialog all the same, it is cancelled too.
  dialog.addEventListener('cancel', (event) => {
    event.preventDefault();
    if (waiting !== null) stopWaiting();
    else close(true);
  });
  dialog.addEventListener('close', () => {
    if (state !== null) close(true);
  });
  document.getElementById('keys-slower').addEventListener('click', () => {
    call('tavrin_web_keys_speed', -1);
    changed('slower');
  });
  document.getElementById('keys-faster').addEventListener('click', () => {
    call('tavrin_web_keys_speed', 1);
    changed('faster');
  });
  document.getElementById('keys-quieter').addEventListener('click', () => {
    call('tavrin_web_keys_volume', -1);
    changed('quieter');
  });
  document.getElementById('keys-louder').addEventListener('click', () => {
    call('tavrin_web_keys_volume', 1);
    changed('louder');
  });
  document.getElementById('keys-defaults').addEventListener('click', () => {
    waiting = null;
    local = null;
    call('tavrin_web_keys_defaults');
    changed('defaults');
  });
  document.getElementById('keys-done').addEventListener('click', () => close(false));
  document.getElementById('keys-cancel').addEventListener('click', () => close(true));
  // The toolbar's button is the game's own menu item, for players with no F1 (a touch screen).
  document.getElementById('keys-button').addEventListener('click', () => {
    const item = document.getElementById('menu-KeySettings1');
    if (TavrinRuns.running() && item) item.click();
  });
  document.addEventListener('tavrin-language', () => {
    if (state !== null) draw();
    if (bound !== null) showBindings();
  });

  // The touch controls hold the first key of their action; the keys table names them all, and the
  // controller's buttons.
  function showBindings() {
    const actionOf = (name) => bound.actions.find((action) => action.name === name);
    const keysOf = (name) => actionOf(name).keys;
    const lead = (cell) => (cell.dataset.lead ? say(cell.dataset.lead) : '');
    for (const cell of document.querySelectorAll('[data-buttons]')) {
      cell.textContent = lead(cell) + actionOf(cell.dataset.buttons).buttons.map(buttonText).join(' / ');
    }
    for (const cell of document.querySelectorAll('[data-first]')) cell.textContent = lead(cell) + keyText(keysOf(cell.dataset.first)[0]);
    for (const touch of document.querySelectorAll('.touch-key[data-action]')) {
      const [first] = keysOf(touch.dataset.action);
      if (!first || !first.code) continue;
      touch.dataset.code = first.code;
      const label = touch.querySelector('.touch-label');
      if (label) label.textContent = first.name;
    }
    for (const cell of document.querySelectorAll('[data-keys]')) {
      const parts = cell.dataset.keys.split(' ').map((name) => keysOf(name).map((key) => {
        const kbd = document.createElement('kbd');
        kbd.textContent = keyText(key);
        return kbd;
      }));
      const joined = [];
      parts.forEach((kbds, index) => {
        if (index > 0) joined.push(cell.dataset.join || ' ');
        kbds.forEach((kbd, k) => joined.push(...(k > 0 ? [' / ', kbd] : [kbd])));
      });
      cell.replaceChildren(...joined);
    }
  }

  return {
    // The program shows the dialog (KeysDialog opened).
    open() {
      waiting = null;
      local = null;
      if (!dialog.open) dialog.showModal();
      changed('add-key-0');
    },
    // The program takes it away (its run ends).
    hide() {
      waiting = null;
      state = null;
      if (dialog.open) dialog.close();
    },
    bindings(keys) {
      bound = keys;
      showBindings();
    },
  };
})();

// The on-screen controls of a touch screen: a direction pad and the fire and jump buttons. Each
// finger holds the control it is over now, so a finger slides from one direction to the next and
// several fingers hold several controls. They hold the very keys the keyboard has (the game reads
// them as it reads the keyboard), by their KeyboardEvent.code names. They are drawn as the
// player set them (size, opacity, which side fire and jump are on), step aside while a keyboard
// or a controller is used, and come back at the next touch.
'use strict';

const TavrinTouch = (() => {
  const keys = Array.from(document.querySelectorAll('.touch-key'));
  const fingers = new Map();  // touch identifier -> the control under it, or null
  let held = new Set();  // the codes held now

  function send(code, down) {
    if (TavrinRuns.running()) TavrinPage.callProgram('tavrin_web_touch_key', code, down ? 1 : 0);
  }

  function controlAt(x, y) {
    const element = document.elementFromPoint(x, y);
    return element ? element.closest('.touch-key') : null;
  }

  function follow(event) {
    event.preventDefault();
    const lifted = event.type === 'touchend' || event.type === 'touchcancel';
    for (const touch of event.changedTouches) {
      if (lifted) fingers.delete(touch.identifier);
      else fingers.set(touch.identifier, controlAt(touch.clientX, touch.clientY));
    }
    const now = new Set();
    for (const control of fingers.values()) if (control) now.add(control.dataset.code);
    const pressed = Array.from(now).some((code) => !held.has(code));
    for (const code of now) if (!held.has(code)) send(code, true);
    for (const code of held) if (!now.has(code)) send(code, false);
    held = now;
    for (const key of keys) key.classList.toggle('held', held.has(key.dataset.code));
    if (pressed && TavrinSettings.get().vibrate && navigator.vibrate) navigator.vibrate(12);
  }

  function show() {
    document.body.classList.remove('keys-used');
    if (document.body.classList.contains('touch')) return;
    document.body.classList.add('touch');
    TavrinFit.fit();
  }

  // The controls as the player set them.
  function drawn() {
    const settings = TavrinSettings.get();
    document.body.dataset.touchSize = settings.touchSize;
    document.body.dataset.hand = settings.hand;
    document.body.style.setProperty('--touch-opacity', settings.touchOpacity / 100);
    TavrinFit.fit();
  }

  // A keyboard or a controller in use: the controls step aside (keeping their place, so the scene
  // does not move) until the next touch.
  function stepAside() {
    document.body.classList.add('keys-used');
  }

  function padUsed() {
    const pads = navigator.getGamepads ? Array.from(navigator.getGamepads()) : [];
    return pads.some((pad) => pad && (pad.buttons.some((button) => button.pressed) || pad.axes.some((axis) => Math.abs(axis) > 0.5)));
  }

  function watchPads() {
    if (document.body.classList.contains('touch') && !document.body.classList.contains('keys-used') && padUsed()) stepAside();
    requestAnimationFrame(watchPads);
  }

  if (navigator.maxTouchPoints > 0 || window.matchMedia('(pointer: coarse)').matches) show();
  // A screen that says nothing of touch until it is touched.
  window.addEventListener('touchstart', show, { passive: true });
  window.addEventListener('keydown', stepAside);
  for (const controls of document.querySelectorAll('.touch-controls')) {
    for (const type of ['touchstart', 'touchmove', 'touchend', 'touchcancel']) {
      controls.addEventListener(type, follow, { passive: false });
    }
  }
  document.addEventListener('tavrin-settings', drawn);
  drawn();
  requestAnimationFrame(watchPads);

  return {
    // A new run starts with no key held: what the fingers hold now is held in it too.
    resend() {
      for (const code of held) send(code, true);
    },
  };
})();

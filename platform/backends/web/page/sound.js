// The game's sound on the page (platform/backends/web/web_audio.cpp): the audio context is made
// at the player's first key, click or touch, as browsers require, and pulls the game's samples
// while a game runs. The mute button and M silence it; the choice stays (localStorage
// 'tavrin-sound').
'use strict';

const TavrinSound = (() => {
  const storage = 'tavrin-sound';
  const button = document.getElementById('sound-mute');
  let muted = false;
  try {
    muted = JSON.parse(localStorage.getItem(storage) || '{}').muted === true;
  } catch (error) {
    muted = false;
  }
  let rate = 48000;
  let pull = null;       // the game's samples, while a game runs
  let context = null;
  let touched = false;   // the player has given an input: the browser lets the page sound
  const counts = { buffers: 0, sounding: 0 };

  function show() {
    if (!button) return;
    button.setAttribute('aria-pressed', muted ? 'true' : 'false');
    button.classList.toggle('muted', muted);
  }

  function start() {
    if (!touched || muted || !pull) return;
    if (context) {
      if (context.state === 'suspended') context.resume();
      return;
    }
    context = new AudioContext({ sampleRate: rate });
    const node = context.createScriptProcessor(1024, 0, 1);
    node.onaudioprocess = (event) => {
      const out = event.outputBuffer.getChannelData(0);
      if (!pull) {
        out.fill(0);
        return;
      }
      pull(out);
      if (muted) out.fill(0);
      counts.buffers += 1;
      if (out.some((sample) => sample !== 0)) counts.sounding += 1;
    };
    node.connect(context.destination);
  }

  function setMuted(on) {
    muted = on;
    try {
      localStorage.setItem(storage, JSON.stringify({ muted }));
    } catch (error) {
      // A page without storage forgets the choice at the next visit.
    }
    show();
    if (muted && context) context.suspend();
    start();
  }

  for (const type of ['keydown', 'mousedown', 'touchstart', 'pointerdown']) {
    document.addEventListener(type, () => {
      touched = true;
      start();
    }, { capture: true, passive: true });
  }
  document.addEventListener('keydown', (event) => {
    if (event.code !== 'KeyM' || event.repeat || event.ctrlKey || event.altKey || event.metaKey) return;
    if (event.target instanceof HTMLInputElement || event.target instanceof HTMLTextAreaElement) return;
    setMuted(!muted);
  });
  if (button) button.addEventListener('click', () => setMuted(!muted));
  show();

  return {
    // A game starts sounding: pull(floats) writes its next samples.
    open(sampleRate, samples) {
      rate = sampleRate;
      pull = samples;
      start();
    },
    close() {
      pull = null;
    },
    muted: () => muted,
    // For a look from outside: whether the context is there, and how many of its buffers the game
    // filled and how many of those sounded.
    context: () => context,
    counts: () => ({ ...counts }),
  };
})();

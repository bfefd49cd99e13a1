// Shows the game's window at a whole factor of the screen's own pixels, so that every pixel of
// the scene is an equal square of them, centred in the play area. On the page the factor is the
// largest at which the window at double size fits, so that the menu's 標準 and ２倍 differ on
// screen as they do on the desktop; in full screen, and on a touch screen held sideways (where
// the window is shown without its caption and menu bar), it is the largest at which the window
// as it is fits. Fitted again whenever the viewport, the window or the full screen changes. The
// game keeps its own client area; only what the screen shows is scaled.
'use strict';

const TavrinFit = (() => {
  const play = document.getElementById('play');
  const stage = document.getElementById('stage');
  const scaler = document.getElementById('scaler');
  const game = document.getElementById('game');
  const frame = document.getElementById('frame');
  const toolbar = document.getElementById('toolbar');
  const screen = document.getElementById('screen');
  const sideways = window.matchMedia('(orientation: landscape)');
  // The client area at double size: the menu's ２倍.
  const doubleSize = [512, 448];

  // Whether the scene is shown alone, as large as it fits.
  function alone() {
    return document.fullscreenElement === play || (document.body.classList.contains('touch') && sideways.matches);
  }

  function fit() {
    const largest = alone();
    document.body.classList.toggle('scene-alone', largest && document.fullscreenElement !== play);
    if (document.fullscreenElement !== play) {
      // The play area takes what the viewport leaves below the header and above the toolbar; a
      // phone held sideways gives it all of its height, the toolbar below.
      const below = largest ? 0 : toolbar.offsetHeight;
      play.style.height = Math.max(160, window.innerHeight - (largest ? 0 : play.offsetTop) - below) + 'px';
    }
    const ratio = window.devicePixelRatio || 1;
    const width = game.offsetWidth;
    const height = game.offsetHeight;
    if (width === 0 || height === 0) return;
    const fits = (w, h) => Math.floor(Math.min(stage.clientWidth * ratio / w, stage.clientHeight * ratio / h));
    let factor = fits(width, height);
    if (!largest) {
      // The window's caption, menu bar and border around a client area at double size.
      const framed = [doubleSize[0] + width - frame.offsetWidth, doubleSize[1] + height - frame.offsetHeight];
      factor = Math.min(factor, fits(framed[0], framed[1]));
    }
    factor = Math.max(1, factor);
    const left = Math.max(0, Math.round((stage.clientWidth * ratio - width * factor) / 2)) / ratio;
    const top = Math.max(0, Math.round((stage.clientHeight * ratio - height * factor) / 2)) / ratio;
    scaler.style.transform = 'translate(' + left + 'px, ' + top + 'px) scale(' + factor / ratio + ')';
  }

  function toggleFullscreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen();
    } else if (play.requestFullscreen) {
      play.requestFullscreen({ navigationUI: 'hide' }).catch(() => {});
    }
    screen.focus();
  }

  window.addEventListener('resize', fit);
  window.addEventListener('orientationchange', fit);
  sideways.addEventListener('change', fit);
  document.addEventListener('fullscreenchange', fit);
  // The window, the room it has, and what takes the viewport's height beside it (the header and
  // the toolbar, whose texts come in the visitor's language).
  for (const element of [game, stage, document.getElementById('header'), toolbar]) new ResizeObserver(fit).observe(element);
  const button = document.getElementById('fullscreen');
  // A browser without the full screen for a page's element (a phone's, often) shows no button.
  button.hidden = !document.fullscreenEnabled;
  button.addEventListener('click', toggleFullscreen);
  // F11 and Alt+Enter while the scene has the keyboard: the scene's full screen, not the browser's.
  screen.addEventListener('keydown', (event) => {
    if (event.code === 'F11' || (event.altKey && (event.code === 'Enter' || event.code === 'NumpadEnter'))) {
      event.preventDefault();
      if (!event.repeat) toggleFullscreen();
    }
  });
  fit();

  return { fit };
})();

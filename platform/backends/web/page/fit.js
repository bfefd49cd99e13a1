// Shows the game's window at the largest whole factor that fits the play area: every pixel of
// the scene an equal square of the screen's own pixels, centred. Fitted again whenever the
// viewport, the window or the full screen changes. The game keeps its own client area; only what
// the screen shows is scaled.
'use strict';

const TavrinFit = (() => {
  const play = document.getElementById('play');
  const stage = document.getElementById('stage');
  const scaler = document.getElementById('scaler');
  const game = document.getElementById('game');
  const toolbar = document.getElementById('toolbar');
  const screen = document.getElementById('screen');

  function fit() {
    if (document.fullscreenElement !== play) {
      // The play area takes what the viewport leaves below the header and above the toolbar.
      play.style.height = Math.max(160, window.innerHeight - play.offsetTop - toolbar.offsetHeight) + 'px';
    }
    const ratio = window.devicePixelRatio || 1;
    const width = game.offsetWidth;
    const height = game.offsetHeight;
    if (width === 0 || height === 0) return;
    // The factor counts the screen's pixels, so that blocks are whole on a high-density screen too.
    const factor = Math.max(1, Math.floor(Math.min(stage.clientWidth * ratio / width, stage.clientHeight * ratio / height)));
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
  document.addEventListener('fullscreenchange', fit);
  new ResizeObserver(fit).observe(game);
  new ResizeObserver(fit).observe(stage);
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

// How the game plays, in the page's settings panel: its speed, and whether it pauses while the
// scene does not have the keyboard or the page is not seen. The program plays by the choice as
// by the keys dialog's (program/keys_editor.h), keeps it with its other settings, and says how
// it plays, which the controls then show.
'use strict';

const TavrinGameChoice = (() => {
  const speed = document.getElementById('game-speed');
  const pause = document.getElementById('pause-unfocused');

  function choose() {
    if (!TavrinRuns.running()) return;
    TavrinPage.callProgram('tavrin_web_choose', Number(speed.value), pause.checked ? 1 : 0);
    TavrinGameSettings.keep();
  }
  speed.addEventListener('change', choose);
  pause.addEventListener('change', choose);

  return {
    // The speed in percent and the pause without the focus the game plays by
    // (platform/backends/web/web_window.cpp).
    show(percent, pauseWhenUnfocused) {
      speed.value = String(percent);
      pause.checked = pauseWhenUnfocused;
    },
  };
})();

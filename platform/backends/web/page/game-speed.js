// The game's speed on the page, in the settings panel: the program plays at the speed chosen
// there as at the keys dialog's (program/keys_editor.h), keeps it with its other settings, and
// says the speed it plays at, which the choice then shows.
'use strict';

const TavrinGameSpeed = (() => {
  const choice = document.getElementById('game-speed');
  choice.addEventListener('change', () => {
    if (!TavrinRuns.running()) return;
    TavrinPage.callProgram('tavrin_web_choose_speed', Number(choice.value));
    TavrinGameSettings.keep();
  });

  return {
    // The speed in percent the game plays at (platform/backends/web/web_window.cpp).
    show(percent) {
      choice.value = String(percent);
    },
  };
})();

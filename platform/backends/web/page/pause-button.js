// The toolbar's pause button, for a player without P (a phone): the program's own pause key, as
// P is, and the keyboard back to the scene.
'use strict';

(() => {
  document.getElementById('pause').addEventListener('click', () => {
    if (TavrinRuns.running()) TavrinPage.callProgram('tavrin_web_program_key', 'Pause');
    document.getElementById('screen').focus();
  });
})();

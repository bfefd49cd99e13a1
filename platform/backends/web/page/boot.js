// Starts the page: its texts in the visitor's language, the game's program once its picture
// files are in place, and then the service worker that keeps the page for a visit without the
// network.
'use strict';

(() => {
  TavrinText.apply();
  // A page file that did not come has been said already; nothing is started without it.
  if (TavrinStart.stopped) return;
  if (location.protocol === 'file:') {
    TavrinStart.cannot(TavrinText.say('from-file'));
    return;
  }
  if (typeof WebAssembly !== 'object') {
    TavrinStart.cannot(TavrinText.say('no-webassembly'));
    return;
  }
  const program = 'tavrin.wasm';
  // Fetched and compiled since the page's head (index.html), by the page rather than by the
  // loader, which leaves a fetch that fails (no network) unanswered and the page blank.
  const { fetched, compiled } = TavrinProgram;
  TavrinFiles.start();

  window.Module = {
    preRun: [() => {
      TavrinGameSettings.restore();
      Module.addRunDependency('picture files');
      TavrinFiles.mirror().then((reached) => {
        if (reached) Module.removeRunDependency('picture files');
      });
    }],
    instantiateWasm: (imports, receive) => {
      fetched.then(
        (response) => {
          if (!response.ok) {
            TavrinStart.fileMissing('game-program', program);
            return;
          }
          compiled.then((module) => WebAssembly.instantiate(module, imports)).then((instance) => receive(instance),
            (error) => TavrinStart.cannot(TavrinText.say('cannot-run', { file: program, reason: error.message })));
        },
        () => TavrinStart.fileMissing('game-program', program));
      return {};
    },
    onRuntimeInitialized: () => {
      TavrinRuns.begin();
      // Only now, with every file of the page fetched: the worker keeps them from the browser's
      // cache instead of downloading them again.
      if ('serviceWorker' in navigator) {
        navigator.serviceWorker.register('service-worker.js').catch((error) => console.error('service worker: ' + error));
      }
    },
    printErr: (text) => console.error(text),
    onAbort: (what) => TavrinStart.cannot(TavrinText.say('cannot-go-on', { reason: what })),
  };

  const script = document.createElement('script');
  script.src = 'tavrin.js';
  script.onerror = () => TavrinStart.fileMissing('game-program', 'tavrin.js');
  document.body.append(script);
})();

// Starts the page: the game's program, once its picture files are in place, and the service
// worker that keeps the page for a visit without the network.
'use strict';

var Module = {
  preRun: [() => {
    Module.addRunDependency('picture files');
    TavrinFiles.mirror(TavrinPage.fail).then((reached) => {
      if (reached) Module.removeRunDependency('picture files');
    });
  }],
  onRuntimeInitialized: () => TavrinRuns.begin(),
  printErr: (text) => console.error(text),
  onAbort: (what) => TavrinPage.fail(navigator.onLine === false
    ? 'ネットワークにつながっていないため、ゲームを読み込めません。つながってから、もう一度開いてください。'
    : 'ゲームを続けられません: ' + what),
};

(() => {
  if (location.protocol === 'file:') {
    TavrinPage.fail('このページはファイルから直接は開けません。Web サーバーから開いてください（例: python3 -m http.server）。');
    return;
  }
  if (typeof WebAssembly !== 'object') {
    TavrinPage.fail('このブラウザーは WebAssembly に対応していないため、ゲームを動かせません。');
    return;
  }
  const script = document.createElement('script');
  script.src = 'tavrin.js';
  script.onerror = () => TavrinPage.fail(navigator.onLine === false
    ? 'ネットワークにつながっていないため、ゲームのプログラム（tavrin.js）を読み込めません。つながってから、もう一度開いてください。'
    : 'ゲームのプログラム（tavrin.js）を読み込めません。');
  document.body.append(script);
  if ('serviceWorker' in navigator) {
    navigator.serviceWorker.register('service-worker.js').catch((error) => console.error('service worker: ' + error));
  }
})();

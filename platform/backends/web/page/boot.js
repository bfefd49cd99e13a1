// Starts the page: the game's program, once its picture files are in place, and the service
// worker that keeps the page for a visit without the network.
'use strict';

var Module = {
  preRun: [() => {
    Module.addRunDependency('picture files');
    TavrinFiles.mirror().then((reached) => {
      if (reached) Module.removeRunDependency('picture files');
    });
  }],
  // The program's .wasm is fetched here rather than by the program's loader, which leaves a
  // fetch that fails (no network) unanswered and the page blank.
  instantiateWasm: (imports, receive) => {
    const file = 'tavrin.wasm';
    fetch(file, { credentials: 'same-origin' }).then(
      (response) => {
        if (!response.ok) {
          TavrinStart.fileMissing('ゲームのプログラム', file);
          return;
        }
        response.arrayBuffer()
          .then((bytes) => WebAssembly.instantiate(bytes, imports))
          .then((result) => receive(result.instance),
            (error) => TavrinStart.cannot('ゲームのプログラム（' + file + '）を動かせません: ' + error.message));
      },
      () => TavrinStart.fileMissing('ゲームのプログラム', file));
    return {};
  },
  onRuntimeInitialized: () => TavrinRuns.begin(),
  printErr: (text) => console.error(text),
  onAbort: (what) => TavrinStart.cannot('ゲームを続けられません: ' + what),
};

(() => {
  // A page file that did not come has been said already; nothing is started without it.
  if (TavrinStart.stopped) return;
  if (location.protocol === 'file:') {
    TavrinStart.cannot('このページはファイルから直接は開けません。Web サーバーから開いてください（例: python3 -m http.server）。');
    return;
  }
  if (typeof WebAssembly !== 'object') {
    TavrinStart.cannot('このブラウザーは WebAssembly に対応していないため、ゲームを動かせません。');
    return;
  }
  const script = document.createElement('script');
  script.src = 'tavrin.js';
  script.onerror = () => TavrinStart.fileMissing('ゲームのプログラム', 'tavrin.js');
  document.body.append(script);
  if ('serviceWorker' in navigator) {
    navigator.serviceWorker.register('service-worker.js').catch((error) => console.error('service worker: ' + error));
  }
})();

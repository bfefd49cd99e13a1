// The picture files: each one the server has is put into the game's file system, and the ones it
// no longer has are taken away, so that the game finds exactly the served folder. TavrinBuild
// (tavrin-build.js) names them. A file over the program's limit is never downloaded whole: its
// announced size refuses it at once, and a body that runs past the limit is cut off there.
'use strict';

const TavrinFiles = (() => {
  let refused = [];  // what the last mirroring left out, for the game's message about it

  // The body, or null once it has been found to be over limit bytes.
  async function boundedBody(response, limit) {
    if (Number(response.headers.get('Content-Length')) > limit) {
      await response.body.cancel();
      return null;
    }
    const reader = response.body.getReader();
    const chunks = [];
    let total = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      total += value.length;
      if (total > limit) {
        await reader.cancel();
        return null;
      }
      chunks.push(value);
    }
    const body = new Uint8Array(total);
    let at = 0;
    for (const chunk of chunks) {
      body.set(chunk, at);
      at += chunk.length;
    }
    return body;
  }

  const limit = TavrinBuild.fileLimit;
  // All asked for at once, taken in their order. Asked of the server every time, so that the
  // game finds what it has now; at the start the browser keeps the answer, for the service
  // worker to take. The limit goes with the request for the service worker, which keeps no file
  // over it.
  function fetchAll(again) {
    const fetched = TavrinBuild.files.map(async (path) => {
      const response = await fetch(path, { cache: again ? 'no-store' : 'no-cache', headers: { 'Tavrin-File-Limit': String(limit) } });
      return { response, body: response.ok ? await boundedBody(response, limit) : null };
    });
    // Those after one that cannot come are not waited for.
    for (const file of fetched) file.catch(() => {});
    return fetched;
  }
  let started = null;  // asked for as the page started, for the first mirroring

  // Resolves false, once the page says why, when the server cannot be reached at all. Looked at
  // again (after the game has said a file is missing or cannot be read), every file comes whole
  // from the server: a file put back may be older than the one the browser kept, and a server
  // that compares dates only would answer that the kept one is still good.
  async function mirror(again = false) {
    const FS = Module.FS;
    const fetched = !again && started !== null ? started : fetchAll(again);
    started = null;
    refused = [];
    for (const [index, path] of TavrinBuild.files.entries()) {
      let file;
      try {
        file = await fetched[index];
      } catch (error) {
        TavrinStart.fileMissing('game-file', path);
        return false;
      }
      const target = '/' + path;
      if (FS.analyzePath(target).exists) FS.unlink(target);
      if (file.response.ok && file.body === null) refused.push(TavrinText.say('file-over-limit', { file: path, limit: limit / 1048576 }));
      if (file.body === null) continue;
      FS.mkdirTree(target.substring(0, target.lastIndexOf('/')));
      FS.writeFile(target, file.body);
    }
    return true;
  }

  return {
    // Asks for the files now, beside the program, for the first mirror() to take.
    start() {
      started = fetchAll(false);
    },
    mirror,
    // Lines that say which files the page left out, and why.
    refusals() {
      return refused;
    },
  };
})();

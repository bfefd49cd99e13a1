// The picture files: each one the server has is put into the game's file system, and the ones it
// no longer has are taken away, so that the game finds exactly the served folder. TavrinBuild
// (tavrin-build.js) names them.
'use strict';

const TavrinFiles = (() => {
  // Resolves false, once fail has been told why, when the server cannot be reached at all.
  async function mirror(fail) {
    const FS = Module.FS;
    for (const path of TavrinBuild.files) {
      let response;
      try {
        response = await fetch(path, { cache: 'no-store' });
      } catch (error) {
        fail(navigator.onLine === false
          ? 'ネットワークにつながっていないため、ゲームのファイル（' + path + '）を読み込めません。つながってから、もう一度開いてください。'
          : 'ゲームのファイルを読み込めません（' + path + '）。このページは Web サーバーから開いてください。');
        return false;
      }
      const target = '/' + path;
      if (FS.analyzePath(target).exists) FS.unlink(target);
      if (!response.ok) continue;
      FS.mkdirTree(target.substring(0, target.lastIndexOf('/')));
      FS.writeFile(target, new Uint8Array(await response.arrayBuffer()));
    }
    return true;
  }

  return { mirror };
})();

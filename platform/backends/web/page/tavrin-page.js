// The page around the game: it mirrors the served picture files into the game's file system,
// loads the game, and holds what the game's backend asks of the page (title, menu bar, scene
// frame, messages, the canvas). TavrinBuild (tavrin-build.js) names the files and the version.
'use strict';

const TavrinPage = (() => {
  const menubar = document.getElementById('menubar');
  const frame = document.getElementById('frame');
  const screen = document.getElementById('screen');
  const message = document.getElementById('message');
  const notice = document.getElementById('notice');
  const context = screen.getContext('2d', { alpha: false });
  let openMenu = null;
  let reportedSize = null;
  let running = false;

  document.getElementById('footer').textContent = 'Tavrin ' + TavrinBuild.version;

  // A failure that keeps the game from starting at all: said on the page instead of the scene.
  function fail(text) {
    notice.textContent = text;
    notice.hidden = false;
    frame.hidden = true;
    menubar.hidden = true;
  }

  // Puts each picture file the server has into the game's file system, and takes away the ones
  // it no longer has, so that the game finds exactly the served folder. Resolves false when the
  // server cannot be reached at all.
  async function mirrorFiles() {
    const FS = Module.FS;
    for (const path of TavrinBuild.files) {
      let response;
      try {
        response = await fetch(path, { cache: 'no-store' });
      } catch (error) {
        fail('ゲームのファイルを読み込めません（' + path + '）。このページは Web サーバーから開いてください。');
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

  function closeMenu() {
    if (openMenu) openMenu.classList.remove('open');
    openMenu = null;
  }

  document.addEventListener('mousedown', (event) => {
    if (openMenu && !openMenu.contains(event.target)) closeMenu();
  });
  document.addEventListener('keydown', (event) => {
    if (event.key === 'Escape') closeMenu();
  });
  screen.addEventListener('mousedown', () => screen.focus());

  // The frame dragged to a new size: the game takes it as the client area's size.
  new ResizeObserver(() => {
    const width = frame.clientWidth;
    const height = frame.clientHeight;
    if (reportedSize && reportedSize[0] === width && reportedSize[1] === height) return;
    reportedSize = [width, height];
    if (running) Module._tavrin_web_frame_resized(width, height);
  }).observe(frame);

  document.getElementById('message-ok').addEventListener('click', async () => {
    message.hidden = true;
    // The game sets itself up again once the files are looked at anew.
    if (await mirrorFiles()) Module._tavrin_web_message_closed();
    screen.focus();
  });
  document.getElementById('restart').addEventListener('click', () => location.reload());

  const page = {
    mirrorFiles,
    started() {
      running = true;
      // The game has the keyboard from the start, as a window just opened has.
      screen.focus();
    },
    fail,
    setTitle(title) {
      document.title = title;
    },
    addMenu(caption, name) {
      const menu = document.createElement('div');
      menu.className = 'menu';
      menu.id = 'menu-' + name;
      const button = document.createElement('button');
      button.type = 'button';
      button.textContent = caption;
      button.setAttribute('role', 'menuitem');
      button.addEventListener('click', () => {
        const wasOpen = openMenu === menu;
        closeMenu();
        if (!wasOpen) {
          menu.classList.add('open');
          openMenu = menu;
        }
      });
      menu.append(button, document.createElement('ul'));
      menubar.append(menu);
      return menubar.children.length - 1;
    },
    addMenuItem(menuIndex, caption, name, id) {
      const item = document.createElement('li');
      const button = document.createElement('button');
      button.type = 'button';
      button.id = 'menu-' + name;
      button.textContent = caption;
      button.setAttribute('role', 'menuitem');
      button.addEventListener('click', () => {
        closeMenu();
        Module._tavrin_web_menu_click(id);
        screen.focus();
      });
      item.append(button);
      menubar.children[menuIndex].querySelector('ul').append(item);
    },
    menuOpen() {
      return openMenu !== null;
    },
    setClientSize(width, height) {
      frame.style.width = width + 'px';
      frame.style.height = height + 'px';
      reportedSize = [width, height];
    },
    setCursorHidden(hidden) {
      screen.classList.toggle('no-cursor', hidden);
    },
    showMessage(text) {
      document.getElementById('message-text').textContent = text;
      message.hidden = false;
      document.getElementById('message-ok').focus();
    },
    showEnded() {
      closeMenu();
      document.getElementById('game').hidden = false;
      frame.hidden = true;
      menubar.hidden = true;
      document.getElementById('ended').hidden = false;
      document.getElementById('restart').focus();
    },
    canDraw() {
      return context !== null && !frame.hidden;
    },
    present(image, left, top) {
      if (screen.width !== image.width) screen.width = image.width;
      if (screen.height !== image.height) screen.height = image.height;
      context.putImageData(image, left, top);
    },
  };

  return page;
})();

var Module = {
  preRun: [() => {
    Module.addRunDependency('picture files');
    TavrinPage.mirrorFiles().then((reached) => {
      if (reached) Module.removeRunDependency('picture files');
    });
  }],
  onRuntimeInitialized: () => TavrinPage.started(),
  printErr: (text) => console.error(text),
  onAbort: (what) => TavrinPage.fail('ゲームを続けられません: ' + what),
};

(() => {
  if (location.protocol === 'file:') {
    TavrinPage.fail('このページはファイルから直接は開けません。Web サーバーから開いてください（例: python3 -m http.server）。');
  } else if (typeof WebAssembly !== 'object') {
    TavrinPage.fail('このブラウザーは WebAssembly に対応していないため、ゲームを動かせません。');
  } else {
    const script = document.createElement('script');
    script.src = 'tavrin.js';
    script.onerror = () => TavrinPage.fail('ゲームのプログラム（tavrin.js）を読み込めません。');
    document.body.append(script);
  }
})();

// What the game's backend asks of the page (platform/backends/web/web_page.cpp): the drawn
// window's caption, menu bar, scene frame, messages and canvas, and the ends of a run.
'use strict';

const TavrinPage = (() => {
  const captionText = document.getElementById('caption-text');
  const menubar = document.getElementById('menubar');
  const frame = document.getElementById('frame');
  const screen = document.getElementById('screen');
  const message = document.getElementById('message');
  const ended = document.getElementById('ended');
  const context = screen.getContext('2d', { alpha: false });
  // The preview a shared link shows, in the scene's place until the program draws it.
  const poster = document.getElementById('poster');
  // The program's text over the scene (the pause, the input display): drawn over the picture,
  // never into it, and as text, never as markup.
  const overlay = document.getElementById('overlay');
  let openMenu = null;
  let reportedSize = null;

  // The libraries the page's program contains (their notices: THIRD-PARTY-NOTICES.txt).
  const libraries = 'stb_image, fmt, Emscripten';
  document.getElementById('footer-version').textContent = 'Tavrin ' + TavrinBuild.version;
  const credits = document.getElementById('footer-credits');
  const credited = () => {
    const link = document.createElement('a');
    link.href = 'THIRD-PARTY-NOTICES.txt';
    link.textContent = libraries;
    const [before, after] = TavrinText.say('footer-credits').split('{libraries}');
    credits.replaceChildren(before, link, after);
  };
  document.addEventListener('tavrin-language', credited);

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
    if (TavrinRuns.running()) Module._tavrin_web_frame_resized(width, height);
  }).observe(frame);

  const retry = document.getElementById('message-ok');
  const quit = document.getElementById('message-quit');
  retry.addEventListener('click', async () => {
    message.hidden = true;
    // The game sets itself up again once the files are looked at anew.
    if (await TavrinFiles.mirror(true)) Module._tavrin_web_message_closed();
    screen.focus();
  });
  document.getElementById('window-close').addEventListener('click', () => {
    if (TavrinRuns.running()) Module._tavrin_web_close();
  });
  quit.addEventListener('click', () => {
    message.hidden = true;
    Module._tavrin_web_message_quit();
  });
  // Return is the focused 再試行's own; Escape chooses 終了 where it is offered.
  message.addEventListener('keydown', (event) => {
    if (event.key !== 'Escape' || quit.hidden) return;
    event.preventDefault();
    quit.click();
  });

  return {
    // Calls the program's exported function name, text arguments put on its stack. Not ccall:
    // while main waits for an animation frame, ccall takes every call for one that went
    // asynchronous and never gives its stack back.
    callProgram(name, ...args) {
      const stack = Module.stackSave();
      try {
        return Module['_' + name](...args.map((arg) => (typeof arg === 'string' ? Module.allocateUTF8OnStack(arg) : arg)));
      } finally {
        Module.stackRestore(stack);
      }
    },
    // A run is about to start: the window as a new one is, its menu bar still empty.
    runStarting() {
      closeMenu();
      menubar.replaceChildren();
      menubar.hidden = false;
      overlay.hidden = true;
      frame.hidden = false;
      ended.hidden = true;
    },
    // The game has the keyboard from the start, as a window just opened has.
    runStarted() {
      screen.focus();
    },
    setCaption(caption) {
      captionText.textContent = caption;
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
    // The game sets its menus anew (the program's items put first in them).
    clearMenu() {
      closeMenu();
      menubar.replaceChildren();
    },
    setClientSize(width, height) {
      frame.style.width = width + 'px';
      frame.style.height = height + 'px';
      reportedSize = [width, height];
    },
    setOverlay(text) {
      overlay.textContent = text;
      overlay.hidden = text === '';
    },
    setCursorHidden(hidden) {
      screen.classList.toggle('no-cursor', hidden);
    },
    showMessage(text, canQuit) {
      document.getElementById('message-text').textContent = TavrinFiles.refusals().concat([text]).join('\n');
      retry.textContent = canQuit ? '再試行' : 'OK';
      quit.hidden = !canQuit;
      message.hidden = false;
      retry.focus();
    },
    windowClosed() {
      closeMenu();
      if (TavrinRuns.ending()) return;
      frame.hidden = true;
      menubar.hidden = true;
      ended.hidden = false;
      document.getElementById('restart').focus();
    },
    runEnded() {
      // The game writes its settings as its window closes.
      TavrinGameSettings.keep();
      TavrinRuns.ended();
    },
    canDraw() {
      return context !== null && !frame.hidden;
    },
    present(image, left, top) {
      if (screen.width !== image.width) screen.width = image.width;
      if (screen.height !== image.height) screen.height = image.height;
      context.putImageData(image, left, top);
      poster.hidden = true;
      TavrinRuns.framePresented();
    },
  };
})();

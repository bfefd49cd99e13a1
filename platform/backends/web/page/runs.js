// The runs of the game on the page. The program is started by the page, with the command line the
// desktop's would have: plain, recording its input (--record), or watching a script (--replay),
// each with its trace when asked (--trace). To record or watch, the running game is closed as its
// window's close command closes it, and started anew once its main has returned.
'use strict';

const TavrinRuns = (() => {
  const folder = '/runs';
  const paths = { record: folder + '/recording.txt', trace: folder + '/trace.jsonl', watch: folder + '/watched.txt' };
  const recordButton = document.getElementById('record');
  const stopButton = document.getElementById('stop');
  const watchInput = document.getElementById('watch-file');
  const keepTrace = document.getElementById('keep-trace');
  const status = document.getElementById('run-status');
  const downloads = document.getElementById('downloads');
  let ready = false;
  let current = null;  // { kind: 'play' | 'record' | 'watch', trace, frames, name, shown }
  let next = null;  // the run to start once the current one has ended
  let closing = false;
  let links = [];
  let refusal = null;  // why the last script was refused, shown until dismissed or another run starts

  function say(text, refused) {
    status.textContent = text;
    status.classList.toggle('refused', refused === true);
    status.title = refused === true ? TavrinText.say('dismiss-refusal') : '';
  }

  // A name from the player as the program quotes names (toolbox::QuotedText): cut short, and
  // nothing in it that steers or hides the text around it. Only its ends reach the program's stack.
  function quoted(text) {
    const ends = text.length > 1000 ? text.slice(0, 500) + text.slice(-500) : text;
    return Module.UTF8ToString(TavrinPage.callProgram('tavrin_web_quoted', ends));
  }

  function showRun() {
    const run = current;
    if (refusal !== null) return;
    recordButton.hidden = run !== null && run.kind === 'record';
    stopButton.hidden = run === null || (run.kind !== 'record' && !run.trace);
    if (run === null || run.kind === 'play') {
      say('');
    } else if (run.kind === 'record') {
      say(TavrinText.say('recording', { seconds: (run.shown / 60).toFixed(1) }));
    } else if (run.shown < run.frames) {
      say(TavrinText.say('watching', { name: run.name, shown: run.shown, frames: run.frames }));
    } else {
      say(TavrinText.say('watched', { name: run.name }));
    }
  }

  // A script that cannot be watched: the page's lead in the visitor's language, then the
  // reader's own reason with the file's name and line (a text), or the page's own (a function
  // that says it in the language of the moment).
  function refuse(reason) {
    refusal = reason;
    say(TavrinText.say('cannot-watch', { reason: typeof reason === 'function' ? reason() : reason }), true);
  }

  function dismiss() {
    refusal = null;
    showRun();
  }
  status.addEventListener('click', () => {
    if (refusal !== null) dismiss();
  });

  // The texts a run shows, again in the language just chosen.
  document.addEventListener('tavrin-language', () => {
    if (refusal !== null) refuse(refusal);
    else showRun();
    for (const link of links) link.textContent = TavrinText.say(link.dataset.key, { file: link.dataset.file });
  });

  function removeFile(path) {
    if (Module.FS.analyzePath(path).exists) Module.FS.unlink(path);
  }

  function start(run) {
    Module.FS.mkdirTree(folder);
    removeFile(paths.record);
    removeFile(paths.trace);
    run.shown = 0;
    current = run;
    TavrinPage.runStarting();
    showRun();
    const args = [];
    if (run.kind === 'record') args.push('--record', paths.record);
    if (run.kind === 'watch') args.push('--replay', paths.watch);
    if (run.trace) args.push('--trace', paths.trace);
    Module.callMain(args);
    // A main that returned before its loop ran has shown why; nothing else is running.
    if (!Module._tavrin_web_running()) {
      ended();
      return;
    }
    TavrinPage.runStarted();
    TavrinTouch.resend();
  }

  // Ends the running game, as its close command does, and starts run in its place.
  function replace(run) {
    if (!ready) return;
    refusal = null;
    if (current === null) {
      start(run);
      return;
    }
    next = run;
    closing = true;
    Module._tavrin_web_close();
  }

  function stamp() {
    const now = new Date();
    const two = (n) => String(n).padStart(2, '0');
    return now.getFullYear() + two(now.getMonth() + 1) + two(now.getDate()) + '-' + two(now.getHours())
      + two(now.getMinutes()) + two(now.getSeconds());
  }

  // The files the run wrote, offered as downloads; the recording is saved at once.
  function offer(run) {
    for (const link of links) URL.revokeObjectURL(link.href);
    links = [];
    const name = 'tavrin-' + stamp();
    const add = (id, path, file, key, type) => {
      if (!Module.FS.analyzePath(path).exists) return;
      const link = document.createElement('a');
      link.id = id;
      link.href = URL.createObjectURL(new Blob([Module.FS.readFile(path)], { type }));
      link.download = file;
      link.dataset.file = file;
      link.dataset.key = key;
      link.textContent = TavrinText.say(key, { file });
      links.push(link);
      removeFile(path);
    };
    if (run.kind === 'record') add('download-script', paths.record, name + '.txt', 'save-recording', 'text/plain');
    if (run.trace) add('download-trace', paths.trace, name + '.jsonl', 'save-trace', 'application/x-ndjson');
    downloads.replaceChildren(...links);
    if (run.kind === 'record' && links.length > 0) links[0].click();
  }

  function ended() {
    const run = current;
    current = null;
    closing = false;
    if (run !== null && (run.kind === 'record' || run.trace)) offer(run);
    const following = next;
    next = null;
    if (following !== null) start(following);
    else showRun();
  }

  // A script the player gave to watch: checked by the program's own script reader before the
  // running game is given up for it.
  async function watch(file) {
    if (!ready) return;
    // Refused by its size before it is read, as the program's reader refuses it.
    const limit = Module._tavrin_web_file_limit();
    const name = quoted(file.name);
    if (file.size > limit) {
      refuse(() => TavrinText.say('file-too-large', { file: name, limit: limit / 1048576 }));
      return;
    }
    if (file.size === 0) {
      refuse(() => TavrinText.say('file-empty', { file: name }));
      return;
    }
    // A frame first: reading a large file holds the page for a moment.
    await new Promise((drawn) => requestAnimationFrame(() => setTimeout(drawn)));
    try {
      Module.FS.mkdirTree(folder);
      removeFile(paths.watch);
      Module.FS.writeFile(paths.watch, new Uint8Array(await file.arrayBuffer()));
    } catch (error) {
      refuse(name + ': ' + quoted(error.message));
      return;
    }
    const frames = TavrinPage.callProgram('tavrin_web_check_script', paths.watch, file.name, file.size);
    if (frames > 0) replace({ kind: 'watch', frames, name, trace: keepTrace.checked });
  }

  recordButton.addEventListener('click', () => replace({ kind: 'record', trace: keepTrace.checked }));
  stopButton.addEventListener('click', () => replace({ kind: 'play', trace: false }));
  document.getElementById('restart').addEventListener('click', () => replace({ kind: 'play', trace: false }));
  watchInput.addEventListener('change', () => {
    const file = watchInput.files[0];
    watchInput.value = '';
    if (file) watch(file);
  });

  // A script dropped anywhere on the page is watched as a picked one is.
  const carriesFiles = (event) => event.dataTransfer && Array.from(event.dataTransfer.types).includes('Files');
  document.addEventListener('dragover', (event) => {
    if (!carriesFiles(event)) return;
    event.preventDefault();
    document.body.classList.add('dropping');
  });
  document.addEventListener('dragleave', (event) => {
    if (event.relatedTarget === null) document.body.classList.remove('dropping');
  });
  document.addEventListener('drop', (event) => {
    document.body.classList.remove('dropping');
    if (!carriesFiles(event)) return;
    event.preventDefault();
    if (event.dataTransfer.files.length > 0) watch(event.dataTransfer.files[0]);
  });

  return {
    // The program is loaded: the first run, a plain one.
    begin() {
      ready = true;
      start({ kind: 'play', trace: false });
    },
    running() {
      return current !== null;
    },
    // Whether the page is closing the game to start it anew.
    ending() {
      return closing;
    },
    ended,
    framePresented() {
      if (current === null) return;
      current.shown += 1;
      if (current.kind === 'record' ? current.shown % 6 === 0 : current.kind === 'watch' && current.shown <= current.frames) {
        showRun();
      }
    },
    refuse,
  };
})();

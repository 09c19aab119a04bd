// The page: a menu of the programs, the monitor (a canvas in graphics mode,
// the 80 x 25 text console otherwise), the folder's files, and what tests and
// automation read (window.vek2). One program runs per page load; the URL
// names it and its arguments. A game's own page (game.html, made by
// vek2_add_game) names its game in the body's data instead, and has neither
// menu, arguments nor files: it starts on a click, with the touch controls
// and the gamepad of game_controls.js.
//
//   ?program=tiledit&args=LEVEL1+PIC.PAL      the program and its command line
//   &seed=7                                   VEK2_SEED
//   &script=idle%2010%0Araw%20F.RAW           VEK2_SCRIPT, the script's text
//   &mouse=capture                            pointer lock on click
//   &record=SHOW.GIF                          VEK2_RECORD, a file of the folder
import { Terminal } from './xterm.mjs';
import { speaker } from './page_sound.js';
import { kPrograms } from './page_programs.js';
import { makePainter } from './page_painter.js';

// The adapter's sixteen text colours, in the terminal's (ANSI) order.
const kTextColours = {
  black: '#000000', red: '#aa0000', green: '#00aa00', yellow: '#aa5500',
  blue: '#0000aa', magenta: '#aa00aa', cyan: '#00aaaa', white: '#aaaaaa',
  brightBlack: '#555555', brightRed: '#ff5555', brightGreen: '#55ff55', brightYellow: '#ffff55',
  brightBlue: '#5555ff', brightMagenta: '#ff55ff', brightCyan: '#55ffff', brightWhite: '#ffffff',
  background: '#000000', foreground: '#aaaaaa', cursor: '#aaaaaa',
};

const kMaxLine = 255;
// The program whose module opens the folder on the menu page.
const kFolderProgram = 'imgconv';

const url = new URL(window.location.href);
const params = url.searchParams;
const game = document.body.dataset.program
  ? { name: document.body.dataset.program, title: document.body.dataset.title, args: '', game: true,
    keys: (document.body.dataset.keys ?? '').split(/\s+/).filter((k) => k.length > 0) }
  : null;
const program = game ?? kPrograms.find((p) => p.name === params.get('program'));

const monitor = document.getElementById('monitor');
const canvas = document.getElementById('screen');
const status = document.getElementById('status');
// A game's page has no such box: the capture is the program's own choice.
const capture = document.getElementById('capture') ?? { checked: false, addEventListener() {} };

const started = performance.now();

// What tests and automation read.
const vek2 = {
  state: game ? 'ready' : 'loading',
  exitStatus: undefined,
  firstFrameMs: undefined,
  // The last frame shown: 64000 bytes of display memory, then 768 DAC bytes.
  screen: () => {
    const at = Module._vek2_shown_screen();
    return at ? Module.HEAPU8.slice(at, at + 64768) : null;
  },
  stats: () => ({
    presented: Module._vek2_frames_presented(),
    changed: Module._vek2_frames_changed(),
    dropped: Module._vek2_frames_dropped(),
    busyMs: Module._vek2_busy_millis(),
    painted: Module._vek2_frames_painted(),
    paintMs: Module._vek2_paint_millis(),
    seconds: (performance.now() - started) / 1000,
  }),
  readFile: (path) => pageSide.files.readAny(path),
  flush: () => pageSide.files.flush(),
  text: () => terminalText(),
  // What the page has scheduled of the machine's sound.
  sound: () => ({ frames: speaker.scheduled, loudest: speaker.loudest, runs: speaker.runs.slice() }),
};
window.vek2 = vek2;

// ---- The menu and the command line -----------------------------------------

function buildMenu() {
  const menu = document.getElementById('menu');
  for (const p of kPrograms) {
    const link = document.createElement('a');
    const target = new URL(url.pathname, url.origin);
    target.searchParams.set('program', p.name);
    if (p.args) target.searchParams.set('args', p.args);
    link.href = target.pathname + target.search;
    link.textContent = p.title;
    if (p === program) link.setAttribute('aria-current', 'page');
    menu.append(link);
  }
  const args = document.getElementById('arguments');
  args.value = params.get('args') ?? '';
  document.getElementById('program-name').textContent = program ? program.title : 'Program';
  capture.checked = params.get('mouse') === 'capture';
  document.getElementById('command').addEventListener('submit', (event) => {
    event.preventDefault();
    const target = new URL(url);
    if (!program) target.searchParams.set('program', kPrograms[0].name);
    target.searchParams.set('args', args.value.trim());
    if (capture.checked) target.searchParams.set('mouse', 'capture');
    else target.searchParams.delete('mouse');
    window.location.href = target.href;
  });
  document.getElementById('fullscreen').addEventListener('click', toggleFullscreen);
}

// ---- The monitor ------------------------------------------------------------

const terminal = new Terminal({
  cols: 80,
  rows: 25,
  convertEol: true,
  cursorBlink: true,
  disableStdin: true,
  fontFamily: 'monospace',
  fontSize: 16,
  scrollback: 0,
  theme: kTextColours,
});

function terminalText() {
  const lines = [];
  const buffer = terminal.buffer.active;
  for (let row = 0; row < terminal.rows; ++row) {
    lines.push(buffer.getLine(buffer.viewportY + row)?.translateToString(false) ?? '');
  }
  return lines.join('\n');
}

// The picture keeps 4:3 and fills as much of the monitor as it can; the
// text screen's 80 x 25 characters fill it too.
function fitPicture() {
  const width = monitor.clientWidth;
  const height = monitor.clientHeight;
  const w = Math.min(width, (height * 4) / 3);
  canvas.style.width = `${Math.floor(w)}px`;
  canvas.style.height = `${Math.floor((w * 3) / 4)}px`;
  // A monospace cell is about 0.6 of the font size wide: a little more here,
  // so that 80 columns fit a phone's width too.
  const size = Math.max(4, Math.floor(Math.min(width / 80 / 0.62, height / 25 / 1.2)));
  if (terminal.options.fontSize !== size) terminal.options.fontSize = size;
}

function toggleFullscreen() {
  if (document.fullscreenElement) {
    document.exitFullscreen();
  } else {
    monitor.requestFullscreen().catch(() => {});
  }
}

// Chosen as a program loads: the menu page starts no worker.
let painter = null;
// From the start of the page's navigation.
function firstPainted() {
  if (vek2.firstFrameMs === undefined) vek2.firstFrameMs = performance.now();
}

function setMode(graphics) {
  monitor.classList.toggle('graphics', graphics);
  monitor.classList.toggle('text', !graphics);
  canvas.hidden = !graphics;
  lineInput.active = !graphics;
  terminal.options.disableStdin = graphics;
  if (graphics) {
    terminal.blur();
    fitPicture();
  } else {
    terminal.focus();
  }
}

// ---- The line being typed in the console -------------------------------------

// As a terminal does: what is typed in text mode shows at once and is kept
// line by line until the program reads it.
const lineInput = {
  active: false,
  typed: '',
  lines: [],      // complete lines, each with its line end
  delivering: null,
  at: 0,
  type(data) {
    if (!this.active) return;
    for (const c of data) {
      if (c === '\r' || c === '\n') {
        terminal.write('\r\n');
        this.lines.push(this.typed + '\n');
        this.typed = '';
        continue;
      }
      if (c === '\x7f' || c === '\b') {
        if (this.typed.length > 0) {
          this.typed = this.typed.slice(0, -1);
          terminal.write('\b \b');
        }
      } else if (c >= ' ' && c < '\x7f' && this.typed.length < kMaxLine) {
        this.typed += c;
        terminal.write(c);
      }
    }
  },
  // One line per read, so that a line typed ahead waits for its question.
  next() {
    if (this.delivering === null) {
      if (this.lines.length === 0) return null;
      this.delivering = this.lines.shift();
      this.at = 0;
    }
    if (this.at < this.delivering.length) return this.delivering.charCodeAt(this.at++);
    this.delivering = null;
    return null;
  },
};
terminal.onData((data) => lineInput.type(data));

// ---- The program's side (web/machine.js and the backend call these) ----------

let errorLine = '';
// The program's title ends in " *" while it holds changes not saved.
let unsaved = false;
const pageSide = {
  options: {},
  files: null,
  graphics: (on) => setMode(on),
  frame() {
    painter ??= makePainter(canvas, { warn: (line) => pageSide.warn(line), painted: firstPainted });
    painter.frame();
  },
  toggleFullscreen,
  captureOnClick(on) {
    capture.checked = on;
  },
  title(text) {
    if (!game) document.title = text ? `${text} - VEK2` : 'VEK2';
    unsaved = text.endsWith(' *');
  },
  sound: (seconds, frames, count) => speaker.sound(seconds, frames, count),
  lineReady: () => lineInput.lines.length > 0,
  readingLine(on) {
    if (on) terminal.focus();
  },
  mouseCaptured: () => document.pointerLockElement === canvas,
  pictureBox: () => canvas.getBoundingClientRect(),
  typingElsewhere() {
    const field = document.activeElement;
    return field?.tagName === 'TEXTAREA' || (field?.tagName === 'INPUT' && field.type === 'text');
  },
  inputChar: () => lineInput.next(),
  output: (c) => terminal.write(new Uint8Array([c])),
  errorOutput(c) {
    terminal.write(new Uint8Array([c]));
    if (c === 10) {
      console.warn(errorLine);
      errorLine = '';
    } else {
      errorLine += String.fromCharCode(c);
    }
  },
  folderChanged: () => showFiles(),
  warn(text) {
    status.textContent = text;
    console.warn(text);
  },
};

// ---- The folder -------------------------------------------------------------

function showFiles() {
  const body = document.querySelector('#files tbody');
  if (!body) return;
  body.replaceChildren();
  if (!pageSide.files) return;
  for (const file of pageSide.files.list()) {
    const row = body.insertRow();
    row.insertCell().textContent = file.name;
    row.insertCell().textContent = `${file.size} bytes`;
    const actions = row.insertCell();
    const download = document.createElement('button');
    download.textContent = 'Download';
    download.addEventListener('click', () => {
      const blob = new Blob([pageSide.files.read(file.name)], { type: 'application/octet-stream' });
      const link = document.createElement('a');
      link.href = URL.createObjectURL(blob);
      link.download = file.name;
      link.click();
      setTimeout(() => URL.revokeObjectURL(link.href), 1000);
    });
    const remove = document.createElement('button');
    remove.textContent = 'Delete';
    remove.addEventListener('click', () => {
      pageSide.files.remove(file.name);
      showFiles();
    });
    actions.append(download, ' ', remove);
  }
}

document.getElementById('upload')?.addEventListener('change', async (event) => {
  for (const file of event.target.files) {
    pageSide.files.write(file.name, new Uint8Array(await file.arrayBuffer()));
  }
  event.target.value = '';
  await pageSide.files.flush();
  showFiles();
});

// ---- Start ------------------------------------------------------------------

function start() {
  if (game) document.getElementById('fullscreen').addEventListener('click', toggleFullscreen);
  else buildMenu();
  terminal.open(document.getElementById('console'));
  fitPicture();
  window.addEventListener('resize', fitPicture);
  document.addEventListener('fullscreenchange', fitPicture);
  canvas.addEventListener('contextmenu', (event) => event.preventDefault());
  // A click on the screen gives the keys back to the program.
  canvas.addEventListener('mousedown', () => document.activeElement?.blur());
  canvas.addEventListener('click', () => {
    if (capture.checked && document.pointerLockElement !== canvas) canvas.requestPointerLock();
  });
  capture.addEventListener('change', () => {
    if (!capture.checked && document.pointerLockElement === canvas) document.exitPointerLock();
  });
  // Browsers let a page make sound only after a click or a key.
  for (const gesture of ['pointerdown', 'keydown']) window.addEventListener(gesture, () => speaker.start(), true);
  terminal.onBell(() => speaker.beep());
  if (!program) {
    loadFolderOnly();
    return;
  }
  window.addEventListener('beforeunload', (event) => {
    if (!unsaved || vek2.state !== 'running') return;
    event.preventDefault();
    event.returnValue = '';
  });
  if (program.help) showHelp(program.help);
  if (!game) {
    loadProgram();
    return;
  }
  import('./game_controls.js').then((controls) => controls.startControls(game.keys));
  const play = document.getElementById('play');
  // Again after a game: no need to ask twice.
  if (params.has('play')) {
    play.hidden = true;
    loadProgram();
    return;
  }
  // Sound wants a click first; so does the full screen.
  play.addEventListener('click', () => {
    play.hidden = true;
    speaker.start();
    loadProgram();
  });
}

function loadProgram() {
  vek2.state = 'loading';
  // The painter's worker starts while the program loads.
  painter ??= makePainter(canvas, { warn: (line) => pageSide.warn(line), painted: firstPainted });
  setMode(false);
  const args = (params.get('args') ?? '').split(/\s+/).filter((a) => a.length > 0);
  pageSide.options = { program: program.name };
  if (params.has('seed')) pageSide.options.seed = params.get('seed');
  if (params.has('script')) pageSide.options.script = params.get('script');
  if (params.has('mouse')) pageSide.options.mouse = params.get('mouse');
  if (params.has('record')) pageSide.options.record = params.get('record');
  status.textContent = `${program.title} is loading`;
  window.Module = {
    vek2Page: pageSide,
    arguments: args,
    thisProgram: program.name,
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    onRuntimeInitialized() {
      vek2.state = 'running';
      status.textContent = game ? '' : `${program.title} is running`;
      showFiles();
    },
    onExit(code) {
      vek2.exitStatus = code;
      pageSide.files.flush().then(() => {
        vek2.state = 'ended';
        status.textContent = `${program.title} ended with status ${code}`;
        showFiles();
        if (program.game) offerPlayAgain();
      });
    },
    onAbort(what) {
      // A WebAssembly the server didn't give: say so, with its answer.
      const wasm = `${program.name}.wasm`;
      fetch(wasm, { method: 'HEAD', cache: 'no-store' })
        .then((answer) => (answer.ok ? String(what) : unloadable(wasm, answer)))
        .catch(() => String(what))
        .then(failed);
    },
  };
  loadScript(`${program.name}.js`);
}

function failed(why) {
  vek2.state = 'failed';
  // The menu page's module opens the folder.
  const what = program ? program.title : 'The folder';
  status.textContent = `${what} failed: ${why}`;
  console.error(`${what} failed: ${why}`);
}

// A program's loader that can't be fetched is said, with the server's answer.
function loadScript(src) {
  const script = document.createElement('script');
  script.src = src;
  script.addEventListener('error', () => {
    fetch(src, { method: 'HEAD', cache: 'no-store' })
      .then((answer) => unloadable(src, answer))
      .catch(() => `${src} could not be loaded (no answer from the server)`)
      .then(failed);
  });
  document.body.append(script);
}

function unloadable(file, answer) {
  return `${file} could not be loaded (the server answered ${answer.status} ${answer.statusText})`.replace(' )', ')');
}

function offerPlayAgain() {
  const again = document.createElement('button');
  again.type = 'button';
  again.id = 'again';
  again.textContent = 'Play again';
  again.addEventListener('click', () => {
    const target = new URL(url);
    target.searchParams.set('play', '1');
    window.location.href = target.href;
  });
  (game ? monitor : status.parentElement).append(again);
  again.focus();
}

// The keys of a program, listed under the screen.
function showHelp(rows) {
  const section = document.createElement('section');
  section.id = 'help';
  section.setAttribute('aria-label', `${program.title}'s keys`);
  const heading = document.createElement('h2');
  heading.textContent = 'Keys';
  const table = document.createElement('table');
  for (const [key, does] of rows) {
    const row = table.insertRow();
    row.insertCell().textContent = key;
    row.insertCell().textContent = does;
  }
  section.append(heading, table);
  monitor.after(section);
}

// Without a program the folder is still there to look at, upload to and
// download from: a program's module brings the file system, and isn't run.
function loadFolderOnly() {
  monitor.classList.remove('text', 'graphics');
  pageSide.options = { program: kFolderProgram };
  window.Module = {
    vek2Page: pageSide,
    noInitialRun: true,
    thisProgram: kFolderProgram,
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    onRuntimeInitialized() {
      vek2.state = 'menu';
      showFiles();
    },
    onAbort: (what) => pageSide.warn(`The folder could not be opened: ${what}`),
  };
  loadScript(`${kFolderProgram}.js`);
}

start();

// The machine's side of the page, run inside the program's module before it
// starts: the folder kept in IndexedDB, the program's environment (seed,
// input script and recording), and its standard input and output, which the page's console
// shows and types. The page (page.js) sets Module.vek2Page first.

const kFolder = '/vek2';   // the programs' current directory, kept in the browser
const kScriptPath = '/tmp/vek2.script';

Module.preRun = Module.preRun || [];
Module.preRun.push(() => {
  const page = Module.vek2Page;
  const options = page.options;

  // The program lives in /bin, with what it ships beside it (ARROW.VKI);
  // /proc/self/exe tells it so.
  FS.symlink('/bin/' + options.program, '/proc/self/exe');

  FS.mkdir(kFolder);
  FS.mount(IDBFS, {}, kFolder);
  addRunDependency('vek2-folder');
  FS.syncfs(true, (error) => {
    if (error) page.warn('The folder could not be read from the browser: ' + error);
    removeUnfinished();
    FS.chdir(kFolder);
    removeRunDependency('vek2-folder');
  });
  page.files = makeFolder();

  if (options.seed !== undefined) ENV.VEK2_SEED = String(options.seed);
  if (options.mouse !== undefined) ENV.VEK2_MOUSE = options.mouse;
  if (options.record !== undefined) ENV.VEK2_RECORD = options.record;
  if (options.script !== undefined) {
    FS.writeFile(kScriptPath, options.script);
    ENV.VEK2_SCRIPT = kScriptPath;
  }

  FS.init(() => page.inputChar(), (c) => page.output(c), (c) => page.errorOutput(c));
});

// A program's writers keep what they write in a temporary file of the folder
// (platform/files/temporaries.cpp names them) until it is complete, and the
// folder is kept in the browser whenever it changes: a page left while a
// writer was at work (a recording, a save) kept its half-written file. No
// program of this page is running yet, so none of them is anyone's: they go,
// as a program's own end would have removed them.
const kTemporaryName = /^~vek2-[A-Za-z0-9]{6}\.tmp$/;

function removeUnfinished() {
  for (const name of FS.readdir(kFolder)) {
    const path = kFolder + '/' + name;
    if (kTemporaryName.test(name) && FS.isFile(FS.stat(path).mode)) FS.unlink(path);
  }
}

// The folder as the page's buttons use it. Every change the program makes is
// written to IndexedDB soon after, so that a reload finds it.
function makeFolder() {
  let syncing = false;
  let again = false;
  let waiters = [];
  function sync() {
    if (syncing) {
      again = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, (error) => {
      syncing = false;
      if (error) Module.vek2Page.warn('The folder could not be kept in the browser: ' + error);
      if (again) {
        again = false;
        sync();
        return;
      }
      const done = waiters;
      waiters = [];
      done.forEach((resolve) => resolve());
      Module.vek2Page.folderChanged();
    });
  }
  let timer = null;
  function soon() {
    if (timer === null) timer = setTimeout(() => { timer = null; sync(); }, 20);
  }
  const isOurs = (path) => {
    const absolute = path.startsWith('/') ? path : FS.cwd() + '/' + path;
    return absolute === kFolder || absolute.startsWith(kFolder + '/');
  };
  for (const name of ['close', 'rename', 'unlink']) {
    const original = FS[name];
    FS[name] = function (...args) {
      const result = original.apply(this, args);
      const path = name === 'close' ? args[0].path : args[0];
      if (path && isOurs(path)) soon();
      return result;
    };
  }
  return {
    list() {
      return FS.readdir(kFolder)
        .filter((name) => name !== '.' && name !== '..')
        .filter((name) => FS.isFile(FS.stat(kFolder + '/' + name).mode))
        .sort()
        .map((name) => ({ name, size: FS.stat(kFolder + '/' + name).size }));
    },
    read(name) { return FS.readFile(kFolder + '/' + name); },
    write(name, bytes) { FS.writeFile(kFolder + '/' + name, bytes); soon(); },
    remove(name) { FS.unlink(kFolder + '/' + name); },
    // Resolves once everything written so far is in IndexedDB.
    flush() {
      return new Promise((resolve) => { waiters.push(resolve); sync(); });
    },
    readAny(path) { return FS.readFile(path); },
  };
}

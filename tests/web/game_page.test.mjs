// A game's own page, as a game maker gets it: the kit installed from the
// wasm build, GEM MAZE and the minimal game built out of the tree with
// vek2_add_game under emcmake, their zips unpacked under a sub-path of
// `python3 -m http.server`. The page waits for a click, fits the 4:3 screen
// to the window, and the hero walks on a held key, on the touch d-pad and on
// a gamepad.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync, spawn } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import {
  assertNoErrors, heroAt, heroColours, kTop, kWebFolder, openContext, openPage, shownScreen, useBrowser,
  waitForExit, waitForGraphics,
} from './support.mjs';

useBrowser();

const kZipLimit = 350000;  // bytes, GEM MAZE's page for a game site
const kSubPath = 'games/';
const work = mkdtempSync(join(tmpdir(), 'vek2-game-page-'));
const site = join(work, 'site');
let server;
let origin;
const zips = {};

// Emscripten's writable cache, the one the wasm build made (scripts/web).
const kEnvironment = { ...process.env, EM_CACHE: join(kTop, 'build/emcache') };

function run(command, args) {
  execFileSync(command, args, { stdio: ['ignore', 'pipe', 'pipe'], env: kEnvironment });
}

async function serve(folder) {
  // A free port: the server says which once it listens.
  const child = spawn('python3', ['-u', '-m', 'http.server', '0', '--bind', '127.0.0.1', '--directory', folder],
    { stdio: ['ignore', 'pipe', 'pipe'] });
  const port = await new Promise((resolve, reject) => {
    let said = '';
    child.stdout.on('data', (chunk) => {
      said += chunk;
      const found = said.match(/port (\d+)/);
      if (found) resolve(Number(found[1]));
    });
    child.on('exit', (code) => reject(new Error(`http.server ended with ${code}`)));
  });
  return { child, origin: `http://127.0.0.1:${port}` };
}

before(async () => {
  const kit = join(work, 'kit');
  run('cmake', ['--install', dirname(kWebFolder), '--prefix', kit, '--component', 'vek2_development']);
  for (const game of ['gem_maze', 'minimal_game']) {
    const build = join(work, game);
    run('emcmake', ['cmake', '-S', join(kTop, 'examples', game), '-B', build, `-DCMAKE_FIND_ROOT_PATH=${kit}`]);
    run('cmake', ['--build', build, '-j2']);
    zips[game] = join(build, `${game}.zip`);
    const folder = join(site, kSubPath, game);
    mkdirSync(folder, { recursive: true });
    run('python3', ['-m', 'zipfile', '-e', zips[game], folder]);
  }
  ({ child: server, origin } = await serve(site));
});

after(() => {
  server?.kill();
  rmSync(work, { recursive: true, force: true });
});

async function openGame(context, game, query = '') {
  return openPage(context, `${origin}/${kSubPath}${game}/${query}`);
}

async function clickToPlay(page) {
  assert.equal(await page.evaluate(() => window.vek2.state), 'ready', 'the game started before the click');
  await page.locator('#play').click();
  await waitForGraphics(page);
}

// The title is up (its bar, colour 6): the game reads its keys from then on,
// not while it loads.
async function titleShows(page) {
  await page.waitForFunction(() => window.vek2.screen()[100 * 320 + 42] === 6);
}

// Where the hero stands once the maze shows (past the title), and has
// stood still for a moment.
async function heroStands(page, hero) {
  let last = null;
  for (let tries = 0; tries < 200; ++tries) {
    await page.waitForTimeout(100);
    let now;
    try {
      now = heroAt(await shownScreen(page), hero);
    } catch {
      continue;  // the title still
    }
    if (last && now.x === last.x && now.y === last.y) return now;
    last = now;
  }
  throw new Error('the maze never showed the hero standing');
}

// Until the hero has moved from where it was, or the time is up.
async function heroMoves(page, hero, from, held) {
  const deadline = Date.now() + 5000;
  for (;;) {
    const now = heroAt(await shownScreen(page), hero);
    if (held(now, from)) return now;
    if (Date.now() > deadline) return now;
    await page.waitForTimeout(50);
  }
}

test('the wasm preset installs each program with its WebAssembly', () => {
  const prefix = join(work, 'everything');
  run('cmake', ['--install', dirname(kWebFolder), '--prefix', prefix]);
  for (const program of ['showcase', 'imgconv', 'tiledit']) {
    for (const file of [`${program}.js`, `${program}.wasm`]) {
      assert.ok(existsSync(join(prefix, 'bin', file)), `${file} was not installed`);
    }
  }
});

test('GEM MAZE\'s zip is at most 350 KB', () => {
  const size = statSync(zips.gem_maze).size;
  assert.ok(size <= kZipLimit, `gem_maze.zip is ${size} bytes`);
});

// The page's record of the runs of sound it scheduled (page time, frames and
// loudness of each) from page time from to to.
async function soundRuns(page, from, to) {
  return (await page.evaluate(() => window.vek2.sound().runs))
    .filter((run) => run.seconds >= from && run.seconds + run.frames / 44100 <= to);
}
const pageTime = (page) => page.evaluate(() => performance.now() / 1000);

// The title's music for 1.5 s from the click on.
async function titleMusic(page) {
  await clickToPlay(page);
  await page.waitForTimeout(300);
  const from = await pageTime(page);
  await page.waitForTimeout(1500);
  return soundRuns(page, from, await pageTime(page));
}

// GEM MAZE's page carries its sampled effects and its music: the module on
// the title, the start effect over it (and the module going on after it);
// `args=--fm` the FM song.
test('GEM MAZE\'s page plays its module on the title and its effects over it', async (t) => {
  t.diagnostic(`gem_maze.zip: ${statSync(zips.gem_maze).size} bytes`);
  const context = await openContext();
  const page = await openGame(context, 'gem_maze');
  const music = await titleMusic(page);
  assert.ok(music.length >= 20, `${music.length} runs of the title's music`);
  assert.ok(music.every((run) => run.rms > 0.005), `a silent run in the music: ${music.map((r) => r.rms)}`);

  const pressed = await pageTime(page);
  await page.keyboard.press('Enter');          // the maze opens with the start effect
  await page.waitForTimeout(800);
  const over = await soundRuns(page, pressed, pressed + 0.5);
  const louder = Math.max(...over.map((run) => run.rms));
  assert.ok(louder > 1.5 * Math.max(...music.map((run) => run.rms)),
    `the loudest run with the effect ${louder}, the music alone ${music.map((r) => r.rms)}`);
  const after = await soundRuns(page, pressed + 0.5, await pageTime(page));
  assert.ok(after.length >= 3 && after.every((run) => run.rms > 0.005), `after the effect: ${after.map((r) => r.rms)}`);
  await page.keyboard.press('Escape');
  assert.equal(await waitForExit(page), 0);
  assertNoErrors(page);
  await context.close();
});

test('GEM MAZE\'s page plays its FM song with args=--fm', async () => {
  const context = await openContext();
  const page = await openGame(context, 'gem_maze', '?args=--fm');
  const music = await titleMusic(page);
  assert.ok(music.length >= 20, `${music.length} runs of the title's music`);
  const loud = music.filter((run) => run.rms > 0.01).length;
  assert.ok(loud > music.length / 2, `the song's runs: ${music.map((r) => r.rms)}`);
  await page.keyboard.press('Escape');
  assert.equal(await waitForExit(page), 0);
  assertNoErrors(page);
  await context.close();
});

test('GEM MAZE starts on a click, fits 1366 x 657 and walks on a held key', async () => {
  const context = await openContext({ viewport: { width: 1366, height: 657 } });
  const page = await openGame(context, 'gem_maze');
  await page.waitForTimeout(300);
  await clickToPlay(page);
  const box = await page.locator('#screen').boundingBox();
  assert.ok(box.x >= 0 && box.y >= 0 && box.x + box.width <= 1366 && box.y + box.height <= 657, JSON.stringify(box));
  assert.ok(Math.abs(box.width / box.height - 4 / 3) < 0.01 && box.height >= 650, JSON.stringify(box));
  assert.equal(await page.locator('#touch').isVisible(), false, 'touch controls without a touch screen');

  const hero = await heroColours(page);
  await titleShows(page);
  await page.keyboard.press('Enter');
  const start = await heroStands(page, hero);
  await page.keyboard.down('ArrowRight');
  const right = await heroMoves(page, hero, start, (now, from) => now.x > from.x + 8);
  await page.keyboard.up('ArrowRight');
  assert.ok(right.x > start.x + 8, `the hero went from x ${start.x} to ${right.x}`);
  await page.keyboard.press('Escape');
  assert.equal(await waitForExit(page), 0);
  await page.getByRole('button', { name: 'Play again' }).waitFor();
  assertNoErrors(page);
  await context.close();
});

test('on a touch screen the d-pad and the game\'s buttons play it', async () => {
  const context = await openContext({ viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true });
  const page = await openGame(context, 'gem_maze');
  await page.locator('#play').tap();
  await waitForGraphics(page);
  const touch = page.locator('#touch');
  assert.ok(await touch.isVisible());
  for (const key of ['up', 'down', 'left', 'right', 'enter', 'esc']) {
    assert.equal(await touch.locator(`[data-key="${key}"]`).count(), 1, key);
  }
  const hero = await heroColours(page);
  await touch.locator('[data-key="enter"]').tap();
  const start = await heroStands(page, hero);
  // A tap, shorter than a frame, still walks.
  await touch.locator('[data-key="right"]').tap();
  const right = await heroMoves(page, hero, start, (now, from) => now.x > from.x + 4);
  assert.ok(right.x > start.x + 4, `the hero went from x ${start.x} to ${right.x}`);
  await touch.locator('[data-key="esc"]').tap();
  assert.equal(await waitForExit(page), 0);
  assertNoErrors(page);
  await context.close();
});

test('a gamepad plays it: Start is Enter, the d-pad the arrows', async () => {
  const context = await openContext();
  // A standard gamepad whose buttons the test presses.
  await context.addInitScript(() => {
    const buttons = Array.from({ length: 17 }, () => ({ pressed: false, value: 0 }));
    window.testPad = { id: 'test pad', index: 0, connected: true, mapping: 'standard', axes: [0, 0, 0, 0], buttons };
    navigator.getGamepads = () => [window.testPad, null, null, null];
  });
  const page = await openGame(context, 'gem_maze');
  await clickToPlay(page);
  const press = (button, down) => page.evaluate(([b, d]) => { window.testPad.buttons[b].pressed = d; }, [button, down]);
  const hero = await heroColours(page);
  await titleShows(page);
  await press(9, true);
  await page.waitForTimeout(200);
  await press(9, false);
  const start = await heroStands(page, hero);
  await press(15, true);
  const right = await heroMoves(page, hero, start, (now, from) => now.x > from.x + 8);
  await press(15, false);
  assert.ok(right.x > start.x + 8, `the hero went from x ${start.x} to ${right.x}`);
  assertNoErrors(page);
  await context.close();
});

test('the minimal game ends on a key and plays again without a second click', async () => {
  const context = await openContext();
  const page = await openGame(context, 'minimal_game');
  await clickToPlay(page);
  await page.keyboard.press('Space');
  assert.equal(await waitForExit(page), 0);
  await page.getByRole('button', { name: 'Play again' }).click();
  await page.waitForFunction(() => window.vek2?.state === 'running');
  assertNoErrors(page);
  await context.close();
});

test('opened from a file, the page says it must be served', async () => {
  const context = await openContext();
  const page = await context.newPage();
  await page.goto(`file://${join(site, kSubPath, 'gem_maze', 'index.html')}`);
  await page.locator('#served').waitFor();
  assert.match(await page.locator('#served').innerText(), /runs only from a web server.*python3 -m http\.server/s);
  assert.equal(await page.locator('#play').isVisible(), false);
  await context.close();
});

// What the browser tests share: the built page served on 127.0.0.1, Debian's
// chromium driven headless by playwright-core, the native programs to compare
// with, and the page's own reads (window.vek2).
import { after, before } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { serve } from '../../web/serve.mjs';

export const kTop = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
export const kWebFolder = process.env.VEK2_WEB_DIR ?? join(kTop, 'build/wasm/bin');
export const kNativeBin = process.env.VEK2_NATIVE_BIN ?? join(kTop, 'build/test/bin');
export const kScreenBytes = 64000 + 768;

// The browser on PATH; the sandbox needs a user other than root.
function findChromium() {
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch {
      // not this one
    }
  }
  throw new Error('no chromium on PATH (scripts/deps test installs it)');
}

let server;
let browser;

// Starts the server and the browser once per test file.
export function useBrowser() {
  before(async () => {
    server = await serve(kWebFolder);
    const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync',
      '--autoplay-policy=no-user-gesture-required'];
    if (process.getuid?.() === 0) args.push('--no-sandbox');
    // playwright-core keeps a fresh profile of its own for every launch.
    browser = await chromium.launch({ executablePath: findChromium(), args });
  });
  after(async () => {
    await browser?.close();
    await server?.close();
  });
}

// A fresh page (its own IndexedDB) whose console errors and page errors are
// kept, so that a test can say there were none.
export async function openContext(options = {}) {
  const context = await browser.newContext({ viewport: { width: 1000, height: 900 }, acceptDownloads: true, ...options });
  return context;
}

// A page at an address, its errors kept.
export async function openPage(context, address) {
  const page = await context.newPage();
  // Generous: the page runs on real time, and a loaded machine is slower.
  page.setDefaultTimeout(120000);
  page.errors = [];
  page.on('console', (message) => {
    if (message.type() === 'error') page.errors.push(message.text());
  });
  page.on('pageerror', (error) => page.errors.push(error.message));
  await page.goto(address);
  return page;
}

export async function openProgram(context, query) {
  const page = await openPage(context, `${server.url}?${new URLSearchParams(query)}`);
  await page.waitForFunction(() => window.vek2 && window.vek2.state !== 'loading');
  return page;
}

export async function waitForGraphics(page) {
  await page.waitForFunction(() => window.vek2.firstFrameMs !== undefined);
}

// The last frame the page showed: display memory then the DAC.
export async function shownScreen(page) {
  return Buffer.from(await page.evaluate(() => Array.from(window.vek2.screen())));
}

export async function readPageFile(page, path) {
  return Buffer.from(await page.evaluate((p) => Array.from(window.vek2.readFile(p)), path));
}

// Waits until a file exists in the page's file system.
export async function waitForPageFile(page, path) {
  await page.waitForFunction((p) => {
    try {
      window.vek2.readFile(p);
      return true;
    } catch {
      return false;
    }
  }, path);
  return readPageFile(page, path);
}

export async function waitForExit(page) {
  await page.waitForFunction(() => window.vek2.state === 'ended' || window.vek2.state === 'failed');
  return page.evaluate(() => window.vek2.exitStatus);
}

// A point of the 320 x 200 screen on the page.
export async function screenPoint(page, x, y) {
  const box = await page.locator('#screen').boundingBox();
  return { x: box.x + ((x + 0.5) * box.width) / 320, y: box.y + ((y + 0.5) * box.height) / 200 };
}

export async function typeLine(page, text) {
  await page.keyboard.type(text);
  await page.keyboard.press('Enter');
}

// Waits until the text console shows text.
export async function waitForText(page, text) {
  await page.waitForFunction((t) => window.vek2.text().includes(t), text);
}

export function assertNoErrors(page) {
  assert.deepEqual(page.errors, [], 'the page reported errors');
}

// A native program run headless in a folder of its own.
export function runNative(program, args, { env = {}, folder, input = '' } = {}) {
  const where = folder ?? mkdtempSync(join(tmpdir(), 'vek2-web-'));
  execFileSync(join(kNativeBin, program), args, {
    cwd: where,
    input,
    env: { ...process.env, VEK2_VIDEO: 'headless', ...env },
    stdio: ['pipe', 'pipe', 'pipe'],
  });
  return where;
}

export function scratchFolder() {
  const folder = mkdtempSync(join(tmpdir(), 'vek2-web-'));
  after(() => rmSync(folder, { recursive: true, force: true }));
  return folder;
}

// Pictures for the README, when VEK2_WEB_SCREENSHOTS names a folder.
export async function screenshot(page, name) {
  const folder = process.env.VEK2_WEB_SCREENSHOTS;
  if (!folder) return;
  mkdirSync(folder, { recursive: true });
  await page.screenshot({ path: join(folder, name) });
}

export function readFixture(path) {
  return readFileSync(join(kTop, path));
}

// GEM MAZE's hero on its screen.
const kImageHeader = 4;
const kMazeTop = 16;  // the status bar above, whose counting digits share colours with the hero

// The colours of a kit image's pixels (0 is transparent).
export function coloursOf(image) {
  return new Set(image.subarray(kImageHeader).filter((colour) => colour !== 0));
}

// The middle of the maze's pixels in the hero's own colours (those no tile
// has).
export function heroAt(screen, heroColours) {
  let sumX = 0;
  let sumY = 0;
  let count = 0;
  for (let i = kMazeTop * 320; i < 64000; ++i) {
    if (!heroColours.has(screen[i])) continue;
    sumX += i % 320;
    sumY += Math.floor(i / 320);
    ++count;
  }
  assert.ok(count > 0, 'the hero is nowhere on the screen');
  return { x: sumX / count, y: sumY / count };
}

// The colours of the hero that no tile has, from the game's own files.
export async function heroColours(page, data = '/bin/gem_maze_data') {
  const tiles = coloursOf(await readPageFile(page, `${data}/GEMTILES.VKI`));
  return new Set([...coloursOf(await readPageFile(page, `${data}/GEMHERO.VKI`))].filter((c) => !tiles.has(c)));
}

// The web page's figures, written as the section "## On a web page" of
// docs/performance.md (the rest of the file is left as it stands):
//   node bench/web_page.mjs NATIVE_SHOWCASE [docs/performance.md]
// NATIVE_SHOWCASE is an optimised native build of the program (scripts/web
// bench builds the release preset's), for a frame's cost against headless.
import { execFileSync } from 'node:child_process';
import { readFileSync, writeFileSync } from 'node:fs';
import { cpus, loadavg } from 'node:os';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { chromium } from 'playwright-core';
import { serve } from '../web/serve.mjs';

const kTop = new URL('..', import.meta.url).pathname;
const kWeb = join(kTop, 'build/wasm/bin');
const kShowFrames = 3070;
const kWindowSeconds = 20;

const [nativeShowcase, output = join(kTop, 'docs/performance.md')] = process.argv.slice(2);
if (!nativeShowcase) {
  console.error('usage: node bench/web_page.mjs NATIVE_SHOWCASE [docs/performance.md]');
  process.exit(2);
}

const kib = (bytes) => `${(bytes / 1024).toFixed(1)} KiB`;
const gzipped = (file) => gzipSync(readFileSync(join(kWeb, file)), { level: 9 }).length;
const raw = (file) => readFileSync(join(kWeb, file)).length;

// ---- Download sizes ---------------------------------------------------------

const page = ['index.html', 'page.js', 'paint_worker.js', 'page_sound.js', 'page_programs.js', 'page.css', 'xterm.mjs', 'xterm.css'];
const pageBytes = page.reduce((sum, f) => sum + gzipped(f), 0);
const sizes = ['showcase', 'tiledit', 'imgconv', 'gem_maze'].map((name) => ({
  name,
  wasm: raw(`${name}.wasm`),
  js: raw(`${name}.js`),
  compressed: gzipped(`${name}.wasm`) + gzipped(`${name}.js`),
}));

// ---- Native headless: the whole show in virtual time ------------------------

function nativeFrameMicros() {
  let best = Infinity;
  for (let run = 0; run < 5; ++run) {
    const start = process.hrtime.bigint();
    execFileSync(nativeShowcase, [], { env: { ...process.env, VEK2_VIDEO: 'headless', VEK2_SEED: '1' } });
    best = Math.min(best, Number(process.hrtime.bigint() - start) / 1000);
  }
  return best / kShowFrames;
}

// ---- The page in headless chromium -------------------------------------------

// The renderer's main thread busy over seconds, as a share of one core
// (Chrome's own task time for the tab).
async function rendererShare(tab, seconds) {
  const cdp = await tab.context().newCDPSession(tab);
  await cdp.send('Performance.enable');
  const task = async () => (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
  const before = await task();
  await tab.waitForTimeout(seconds * 1000);
  return ((await task()) - before) / seconds;
}

// A program waiting for a key: GEM MAZE's title.
async function idleShare(browser, url) {
  const context = await browser.newContext({ viewport: { width: 1000, height: 900 } });
  const tab = await context.newPage();
  await tab.goto(`${url}?program=gem_maze&seed=1`);
  await tab.waitForFunction(() => window.vek2?.firstFrameMs !== undefined);
  await tab.waitForTimeout(2000);
  const share = await rendererShare(tab, 10);
  await context.close();
  return share;
}

async function measurePage() {
  const server = await serve(kWeb);
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync'];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args });
  const version = browser.version();
  const firsts = [];
  let window = null;
  for (let run = 0; run < 3; ++run) {
    const context = await browser.newContext({ viewport: { width: 1000, height: 900 } });
    const tab = await context.newPage();
    await tab.goto(`${server.url}?program=showcase&seed=1`);
    await tab.waitForFunction(() => window.vek2?.firstFrameMs !== undefined);
    firsts.push(await tab.evaluate(() => window.vek2.firstFrameMs));
    if (run === 0) {
      await tab.waitForTimeout(1000);
      const before = await tab.evaluate(() => window.vek2.stats());
      const renderer = await rendererShare(tab, kWindowSeconds);
      const after = await tab.evaluate(() => window.vek2.stats());
      const seconds = after.seconds - before.seconds;
      window = {
        seconds,
        fps: (after.changed - before.changed) / seconds,
        retraces: (after.presented - before.presented) / seconds,
        dropped: after.dropped - before.dropped,
        busyPerFrame: ((after.busyMs - before.busyMs) * 1000) / (after.presented - before.presented),
        renderer,
      };
    }
    await context.close();
  }
  const idle = await idleShare(browser, server.url);
  await browser.close();
  await server.close();
  firsts.sort((a, b) => a - b);
  return { version, firstFrame: firsts[1], window, idle };
}

const native = nativeFrameMicros();
const measured = await measurePage();
const { window: w } = measured;

const emcc = execFileSync('dpkg-query', ['-W', '-f=${Version}', 'emscripten'], { encoding: 'utf8' });
const now = new Date().toISOString().slice(0, 16).replace('T', ' ');
const section = [
  '## On a web page',
  '',
  'Written by `scripts/web bench` (this section only). The programs built with Debian\'s',
  `emscripten ${emcc} (\`wasm\` preset: -O3, ASYNCIFY), served from 127.0.0.1 and run in`,
  `headless chromium ${measured.version} (software drawing, no GPU).`,
  '',
  `- Run: ${now} UTC, load average at the start ${loadavg().map((l) => l.toFixed(1)).join(', ')}; ${cpus().length} cores`,
  '',
  '| Download (gzip -9) | .wasm | .js | wasm + js compressed |',
  '|---|---:|---:|---:|',
  ...sizes.map((s) => `| ${s.name.toUpperCase().replace('_', ' ')} | ${kib(s.wasm)} | ${kib(s.js)} | ${kib(s.compressed)} |`),
  `| the page (HTML, CSS, its script, the terminal) | | | ${kib(pageBytes)} |`,
  '',
  '| SHOWCASE on the page | Figure | Goal |',
  '|---|---:|---|',
  `| time to the first frame (from navigation, median of 3) | ${measured.firstFrame.toFixed(0)} ms | — |`,
  `| frames drawn per second, ${w.seconds.toFixed(0)} s on the page clock | ${w.fps.toFixed(1)} | 70 ${w.fps >= 69.5 ? '✓' : '✗'} |`,
  `| retraces dropped (a retrace the program never saw) | ${w.dropped} | 0 ${w.dropped === 0 ? '✓' : '✗'} |`,
  `| a frame's cost on the page (the program's time between yields, per retrace) | ${w.busyPerFrame.toFixed(0)} µs | — |`,
  `| a frame's cost native headless (whole show ÷ ${kShowFrames}, best of 5) | ${native.toFixed(0)} µs | — |`,
  `| page ÷ native | ${(w.busyPerFrame / native).toFixed(2)} | at most 3 ${w.busyPerFrame / native <= 3 ? '✓' : '✗'} |`,
  `| the renderer's main thread busy during the show (share of a core) | ${(w.renderer * 100).toFixed(1)} % | — |`,
  `| the page doing nothing: GEM MAZE's title waiting for a key, renderer busy, 10 s | ${(measured.idle * 100).toFixed(1)} % | under 3 % ${measured.idle < 0.03 ? '✓' : '✗'} |`,
  '',
  'A frame\'s cost on the page includes showing it: the palette lookup into the canvas\'s',
  'pixels; the canvas itself is drawn by the browser at its own refresh. Native headless',
  'has no display, so the ratio is an upper bound of what WebAssembly and ASYNCIFY cost.',
  'The renderer\'s figures are Chrome\'s own task time of the tab\'s main thread (CDP',
  '`Performance.getMetrics`, TaskDuration); the GPU process is not counted.',
];

let text = '';
try {
  text = readFileSync(output, 'utf8');
} catch {
  text = '# Performance\n';
}
const lines = text.split('\n');
const start = lines.indexOf('## On a web page');
if (start >= 0) {
  let end = lines.findIndex((line, i) => i > start && line.startsWith('## '));
  if (end < 0) end = lines.length;
  lines.splice(start, end - start, ...section, '');
} else {
  while (lines.length && lines[lines.length - 1] === '') lines.pop();
  lines.push('', ...section, '');
}
writeFileSync(output, lines.join('\n').replace(/\n+$/, '\n'));
console.log(section.join('\n'));

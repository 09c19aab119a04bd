// The web page's figures, written as the section "## On a web page" of
// docs/performance.md (the rest of the file is left as it stands):
//   node bench/web_page.mjs NATIVE_SHOWCASE [docs/performance.md]
// NATIVE_SHOWCASE is an optimised native build of the program (scripts/web
// bench builds the release preset's), for a frame's cost against headless.
import { execFileSync } from 'node:child_process';
import { readdirSync, readFileSync, writeFileSync } from 'node:fs';
import { cpus, loadavg } from 'node:os';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { chromium } from 'playwright-core';
import { serve } from '../web/serve.mjs';

const kTop = new URL('..', import.meta.url).pathname;
const kWeb = join(kTop, 'build/wasm/bin');
const kShowFrames = 3070;
const kWindowSeconds = 20;
const kRuns = 3;

const [nativeShowcase, output = join(kTop, 'docs/performance.md')] = process.argv.slice(2);
if (!nativeShowcase) {
  console.error('usage: node bench/web_page.mjs NATIVE_SHOWCASE [docs/performance.md]');
  process.exit(2);
}

const kib = (bytes) => `${(bytes / 1024).toFixed(1)} KiB`;
const percent = (share) => `${(share * 100).toFixed(1)} %`;
const gzipped = (file) => gzipSync(readFileSync(join(kWeb, file)), { level: 9 }).length;
const raw = (file) => readFileSync(join(kWeb, file)).length;

// ---- Download sizes ---------------------------------------------------------

const page = ['index.html', 'page.js', 'page_painter.js', 'paint_worker.js', 'page_sound.js', 'page_programs.js', 'page.css', 'xterm.mjs', 'xterm.css'];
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

// CPU time (user + system, clock ticks) of every process of the browser this
// script started, by kind: the renderer (the page's process: its main
// thread, where the program runs, its compositor and its workers, the
// painter among them), the GPU process (which composites the page onto the
// screen) and the browser process; the rest (network, storage) as "other".
function browserTicks() {
  const processes = new Map();
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      const command = readFileSync(`/proc/${entry}/cmdline`, 'utf8');
      processes.set(Number(entry), { parent: Number(fields[1]), ticks: Number(fields[11]) + Number(fields[12]), command });
    } catch {
      // gone meanwhile
    }
  }
  const ours = new Set([process.pid]);
  for (let grew = true; grew;) {
    grew = false;
    for (const [pid, p] of processes) {
      if (!ours.has(pid) && ours.has(p.parent)) {
        ours.add(pid);
        grew = true;
      }
    }
  }
  ours.delete(process.pid);
  const ticks = new Map();
  for (const pid of ours) {
    const { command, ticks: t } = processes.get(pid);
    const type = /--type=(\S+)/.exec(command)?.[1];
    ticks.set(pid, { kind: !type ? 'browser' : ['renderer', 'gpu-process'].includes(type) ? type : 'other', ticks: t });
  }
  return ticks;
}

// Each kind's share of one core between two readings.
function shares(before, after, seconds) {
  const share = { renderer: 0, 'gpu-process': 0, browser: 0, other: 0 };
  for (const [pid, { kind, ticks }] of after) share[kind] += ticks - (before.get(pid)?.ticks ?? 0);
  const hz = Number(execFileSync('getconf', ['CLK_TCK'], { encoding: 'utf8' }));
  for (const kind of Object.keys(share)) share[kind] /= hz * seconds;
  return share;
}

// Over seconds of the page: the renderer's main thread busy (Chrome's own
// task time for the tab) and every process's CPU, as shares of one core.
async function watch(tab, seconds) {
  const cdp = await tab.context().newCDPSession(tab);
  await cdp.send('Performance.enable');
  const task = async () => (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
  const stats = () => tab.evaluate(() => window.vek2.stats());
  const before = { task: await task(), ticks: browserTicks(), stats: await stats() };
  await tab.waitForTimeout(seconds * 1000);
  const after = { task: await task(), ticks: browserTicks(), stats: await stats() };
  const wall = after.stats.seconds - before.stats.seconds;
  const frames = (key) => after.stats[key] - before.stats[key];
  return {
    seconds: wall,
    mainThread: (after.task - before.task) / wall,
    ...shares(before.ticks, after.ticks, wall),
    fps: frames('changed') / wall,
    dropped: frames('dropped'),
    busyPerFrame: ((after.stats.busyMs - before.stats.busyMs) * 1000) / frames('presented'),
    paintPerFrame: ((after.stats.paintMs - before.stats.paintMs) * 1000) / frames('painted'),
    paints: frames('painted') / wall,
  };
}

// A program waiting for a key: GEM MAZE's title.
async function idle(browser, url) {
  const context = await browser.newContext({ viewport: { width: 1000, height: 900 } });
  const tab = await context.newPage();
  await tab.goto(`${url}?program=gem_maze&seed=1`);
  await tab.waitForFunction(() => window.vek2?.firstFrameMs !== undefined);
  await tab.waitForTimeout(2000);
  const watched = await watch(tab, 10);
  await context.close();
  return watched;
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

async function measurePage() {
  const server = await serve(kWeb);
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync'];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args });
  const version = browser.version();
  const firsts = [];
  const windows = [];
  for (let run = 0; run < kRuns; ++run) {
    const context = await browser.newContext({ viewport: { width: 1000, height: 900 } });
    const tab = await context.newPage();
    await tab.goto(`${server.url}?program=showcase&seed=1`);
    await tab.waitForFunction(() => window.vek2?.firstFrameMs !== undefined);
    firsts.push(await tab.evaluate(() => window.vek2.firstFrameMs));
    await tab.waitForTimeout(1000);
    windows.push(await watch(tab, kWindowSeconds));
    await context.close();
  }
  const idled = await idle(browser, server.url);
  await browser.close();
  await server.close();
  // The frame's costs at their best, as natively; the shares of a core and
  // the rates as the middle run has them.
  const window = {};
  for (const key of Object.keys(windows[0])) window[key] = median(windows.map((w) => w[key]));
  for (const key of ['busyPerFrame', 'paintPerFrame']) window[key] = Math.min(...windows.map((w) => w[key]));
  window.dropped = Math.max(...windows.map((w) => w.dropped));
  return { version, firstFrame: median(firsts), window, idle: idled };
}

// The window's figure of the show at scale 3, where scripts/bench wrote it.
function nativeWindowShare() {
  try {
    const row = readFileSync(output, 'utf8').split('\n').find((line) => line.startsWith('| SHOWCASE, the whole show, scale 3'));
    return Number(/\| ([\d.]+) % \|/.exec(row)[1]) / 100;
  } catch {
    return undefined;
  }
}

const native = nativeFrameMicros();
const measured = await measurePage();
const { window: w, idle: i } = measured;
const nativeWindow = nativeWindowShare();
const pageShare = w.renderer + w['gpu-process'];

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
  `| time to the first frame (from navigation, median of ${kRuns}) | ${measured.firstFrame.toFixed(0)} ms | — |`,
  `| frames drawn per second, ${w.seconds.toFixed(0)} s on the page clock | ${w.fps.toFixed(1)} | 70 ${w.fps >= 69.5 ? '✓' : '✗'} |`,
  `| retraces dropped (a retrace the program never saw) | ${w.dropped} | 0 ${w.dropped === 0 ? '✓' : '✗'} |`,
  `| a frame's cost on the page (the program's time between yields, per retrace, best of ${kRuns}) | ${w.busyPerFrame.toFixed(0)} µs | — |`,
  `| a frame's cost native headless (whole show ÷ ${kShowFrames}, best of 5) | ${native.toFixed(0)} µs | — |`,
  `| page ÷ native | ${(w.busyPerFrame / native).toFixed(2)} | at most 3 ${w.busyPerFrame / native <= 3 ? '✓' : '✗'} |`,
  `| the colours of a frame painted (its palette lookup, ${w.paints.toFixed(0)} paints a second, best of ${kRuns}) | ${w.paintPerFrame.toFixed(0)} µs | — |`,
  `| (program + painting) ÷ native | ${((w.busyPerFrame + (w.paintPerFrame * w.paints) / w.fps) / native).toFixed(2)} | — |`,
  `| the renderer's main thread busy during the show (Chrome's task time) | ${percent(w.mainThread)} | — |`,
  `| the renderer process, all its threads (CPU time, /proc) | ${percent(w.renderer)} | — |`,
  `| the GPU process (compositing the page, in software here) | ${percent(w['gpu-process'])} | — |`,
  `| renderer + GPU process | ${percent(pageShare)} | ${nativeWindow === undefined ? 'no more than the window' : `no more than the window's ${percent(nativeWindow)} ${pageShare <= nativeWindow ? '✓' : '✗'}`} |`,
  `| the browser process, and the rest (network, storage) | ${percent(w.browser)}, ${percent(w.other)} | — |`,
  `| the page doing nothing: GEM MAZE's title waiting for a key, renderer's main thread, 10 s | ${percent(i.mainThread)} | under 3 % ${i.mainThread < 0.03 ? '✓' : '✗'} |`,
  `| the same, renderer + GPU process | ${percent(i.renderer + i['gpu-process'])} | — |`,
  '',
  'A frame\'s cost on the page is the program\'s own: it takes each frame it shows in one pass',
  'that compares and keeps it. The colours are looked up when the canvas is painted (at the',
  'browser\'s refresh, never in a hidden tab), and the canvas is painted by a worker, so that a',
  'frame reaches the screen without the page\'s own rendering on the program\'s thread. Native',
  'headless has no display, so the ratio is an upper bound of what WebAssembly and ASYNCIFY',
  'cost. CPU shares are the median of the runs, of one core: Chrome\'s task time for the main',
  'thread (CDP `Performance.getMetrics`), user + system time from /proc for every process of',
  'the browser. With no GPU here the GPU process composites the page in software; the window\'s',
  'figure (from "The window and recordings") counts the program alone, not the X server.',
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

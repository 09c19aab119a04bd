// SHOWCASE on the page: it runs on the page's clock, and a frame captured
// through the input script is the native headless run's, byte for byte.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import {
  assertNoErrors, kScreenBytes, openContext, openProgram, readPageFile, runNative, screenshot, scratchFolder,
  useBrowser, waitForExit, waitForGraphics, waitForPageFile,
} from './support.mjs';

useBrowser();

// The key test after frame N is tick N: a capture after N - 1 idle ticks is
// frame N. Frame 1005 has the seeded star field; the show goes on two
// seconds more for the page's picture.
const kScript = 'idle 1004\nraw FRAME.RAW\nidle 140\nkey q\n';

test('SHOWCASE frame 1005 with seed 7 is the native headless frame', async () => {
  const folder = scratchFolder();
  writeFileSync(join(folder, 'frames.script'), kScript);
  runNative('showcase', [], { folder, env: { VEK2_SEED: '7', VEK2_SCRIPT: join(folder, 'frames.script') } });
  const native = readFileSync(join(folder, 'FRAME.RAW'));
  assert.equal(native.length, kScreenBytes);

  const context = await openContext();
  const page = await openProgram(context, { program: 'showcase', seed: '7', script: kScript });
  await waitForGraphics(page);
  const shown = await waitForPageFile(page, '/vek2/FRAME.RAW');
  await screenshot(page, 'web-showcase.png');
  assert.equal(await waitForExit(page), 0);
  assert.ok(shown.equals(native), 'the page captured another frame than the native run');
  assertNoErrors(page);
  await context.close();
});

test('SHOWCASE runs on the page clock until a key ends it', async () => {
  const context = await openContext();
  const page = await openProgram(context, { program: 'showcase' });
  await waitForGraphics(page);
  await page.waitForFunction(() => window.vek2.stats().changed >= 20);
  // Frames follow the 70 Hz retrace of the page's clock, never faster.
  const { changed, seconds } = await page.evaluate(() => window.vek2.stats());
  assert.ok(changed <= seconds * 70 + 2, `${changed} frames in ${seconds} s`);
  await page.keyboard.press('Space');
  assert.equal(await waitForExit(page), 0);
  assertNoErrors(page);
  await context.close();
});

// The picture libraries are the native ones built for the web: the script's
// snap is the native PNG byte for byte, and VEK2_RECORD (&record=) writes an
// animated GIF of the frames shown, which Pillow (Debian's Python's) reads.
test('SHOWCASE on the page writes a snap and a recording', async () => {
  const script = 'idle 1004\nsnap FRAME.PNG\nidle 20\nkey q\n';
  const folder = scratchFolder();
  writeFileSync(join(folder, 'frames.script'), script);
  runNative('showcase', [], { folder, env: { VEK2_SEED: '7', VEK2_SCRIPT: join(folder, 'frames.script') } });

  const context = await openContext();
  const page = await openProgram(context, { program: 'showcase', seed: '7', script, record: 'SHOW.GIF' });
  assert.equal(await waitForExit(page), 0);
  const snap = await readPageFile(page, '/vek2/FRAME.PNG');
  assert.ok(snap.equals(readFileSync(join(folder, 'FRAME.PNG'))), 'the page wrote another snap than the native run');
  const recording = join(folder, 'SHOW.GIF');
  writeFileSync(recording, await readPageFile(page, '/vek2/SHOW.GIF'));
  const [width, height, frames] = execFileSync('/usr/bin/python3', ['-c',
    'import sys; from PIL import Image; im = Image.open(sys.argv[1]); print(*im.size, im.n_frames)', recording],
  { encoding: 'utf8' }).trim().split(' ').map(Number);
  assert.deepEqual([width, height], [320, 200]);
  assert.ok(frames > 10, `${frames} frames recorded`);
  assertNoErrors(page);
  await context.close();
});

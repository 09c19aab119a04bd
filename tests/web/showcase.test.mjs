// SHOWCASE on the page: it runs on the page's clock, and a frame captured
// through the input script is the native headless run's, byte for byte.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import {
  assertNoErrors, kScreenBytes, openContext, openProgram, runNative, screenshot, scratchFolder,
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

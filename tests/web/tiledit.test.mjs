// TILEDIT on the page: a new map made at the prompts, cells painted with the
// real mouse, saved; after a reload of the page the map comes back from the
// browser's folder with the same cells.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { copyFileSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import {
  assertNoErrors, kTop, openContext, openProgram, readPageFile, runNative, scratchFolder, screenPoint,
  screenshot, shownScreen, typeLine, useBrowser, waitForExit, waitForGraphics, waitForText,
} from './support.mjs';

useBrowser();

// The editor's layout: the map view at the top left, its buttons below.
const kNewTile = { x: 65, y: 190 };
const kFill = { x: 247, y: 172 };
const kSave = { x: 107, y: 190 };
const kQuit = { x: 22, y: 190 };
const kAside = { x: 250, y: 120 };  // the tool panel, away from the map
// Part of the map view that holds the painted cells and not the pointer.
const kView = { x1: 24, y1: 24, x2: 140, y2: 140 };

function viewOf(screen) {
  const rows = [];
  for (let y = kView.y1; y <= kView.y2; ++y) rows.push(screen.subarray(y * 320 + kView.x1, y * 320 + kView.x2 + 1));
  return Buffer.concat(rows);
}

async function click(page, point) {
  const at = await screenPoint(page, point.x, point.y);
  await page.mouse.move(at.x, at.y, { steps: 4 });
  await page.mouse.down();
  await page.waitForTimeout(50);
  await page.mouse.up();
  await page.waitForTimeout(50);
}

async function drag(page, from, to) {
  const start = await screenPoint(page, from.x, from.y);
  const end = await screenPoint(page, to.x, to.y);
  await page.mouse.move(start.x, start.y, { steps: 4 });
  await page.mouse.down();
  await page.mouse.move(end.x, end.y, { steps: 20 });
  await page.mouse.up();
}

test('cells painted with the mouse and saved come back after a reload', async () => {
  const context = await openContext();
  let page = await openProgram(context, { program: 'tiledit', args: 'LEVEL1' });
  await waitForText(page, 'Width> ');
  for (const answer of ['20', '15', '16', '16']) await typeLine(page, answer);
  await waitForGraphics(page);

  await click(page, kNewTile);                   // tile 1, the current one
  await click(page, kFill);                      // in the left colour
  await drag(page, { x: 40, y: 40 }, { x: 120, y: 40 });
  await drag(page, { x: 40, y: 60 }, { x: 40, y: 120 });
  await click(page, kSave);
  const aside = await screenPoint(page, kAside.x, kAside.y);
  await page.mouse.move(aside.x, aside.y, { steps: 4 });
  await page.waitForTimeout(200);
  await screenshot(page, 'web-tiledit.png');
  const painted = viewOf(await shownScreen(page));
  assert.ok(painted.some((colour) => colour !== 0), 'no cell was painted');
  assert.ok(painted.some((colour) => colour === 0), 'every cell was painted');
  await click(page, kQuit);
  assert.equal(await waitForExit(page), 0);
  assertNoErrors(page);
  await page.close();

  page = await openProgram(context, { program: 'tiledit', args: 'LEVEL1' });
  await waitForGraphics(page);
  await page.waitForTimeout(200);
  assert.ok(viewOf(await shownScreen(page)).equals(painted), 'the map came back with other cells');
  await click(page, kQuit);
  assert.equal(await waitForExit(page), 0);
  assertNoErrors(page);
  await context.close();
});

// --export on the page writes the PNG picture the native program writes,
// with the libpng built for the web.
test('TILEDIT --export on the page writes the native PNG', async () => {
  const folder = scratchFolder();
  copyFileSync(join(kTop, 'examples/maps/GARDEN.VKM'), join(folder, 'GARDEN.VKM'));
  runNative('tiledit', ['--export', 'GARDEN', 'GARDEN.PNG'], { folder });

  const context = await openContext();
  // A program waiting at its prompt keeps the page's folder open for the upload.
  const upload = await openProgram(context, { program: 'imgconv' });
  await upload.locator('#upload').setInputFiles({ name: 'GARDEN.VKM', mimeType: 'application/octet-stream',
    buffer: readFileSync(join(kTop, 'examples/maps/GARDEN.VKM')) });
  await upload.locator('#files tr', { hasText: 'GARDEN.VKM' }).waitFor();
  await upload.close();
  const page = await openProgram(context, { program: 'tiledit', args: '--export GARDEN GARDEN.PNG' });
  assert.equal(await waitForExit(page), 0);
  assert.ok((await readPageFile(page, '/vek2/GARDEN.PNG')).equals(readFileSync(join(folder, 'GARDEN.PNG'))));
  assertNoErrors(page);
  await context.close();
});

// The project's page around the programs: the menu page's folder, a program
// whose files the server lacks, leaving TILEDIT with changes not saved, a
// phone's width, TILEDIT's keys, "Play again" after GEM MAZE, and a
// recording left midway.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import {
  assertNoErrors, kTop, openContext, openProgram, useBrowser, waitForExit, waitForGraphics, waitForText,
} from './support.mjs';

useBrowser();

const kGarden = readFileSync(join(kTop, 'examples/maps/GARDEN.VKM'));

async function uploadOnMenu(context, name, buffer) {
  const page = await openProgram(context, {});
  assert.equal(await page.evaluate(() => window.vek2.state), 'menu');
  await page.locator('#upload').setInputFiles({ name, mimeType: 'application/octet-stream', buffer });
  await page.locator('#files tr', { hasText: name }).waitFor();
  return page;
}

test('Upload on the menu page keeps the file in the folder', async () => {
  const context = await openContext();
  const page = await uploadOnMenu(context, 'GARDEN.VKM', kGarden);
  await page.reload();
  await page.locator('#files tr', { hasText: 'GARDEN.VKM' }).waitFor();
  assertNoErrors(page);
  await context.close();
});

// The folder is kept in the browser whenever it changes, a recording's
// unfinished file with it: left midway (the tab closed), that file must not
// stay in the folder.
test('a recording left midway leaves no half-written file in the folder', async () => {
  const context = await openContext();
  const script = 'idle 100\nsnap MID.PNG\nidle 1000000\n';
  const running = await openProgram(context, { program: 'showcase', record: 'SHOW.GIF', script });
  await running.waitForFunction(() => {
    try {
      return window.vek2.readFile('/vek2/MID.PNG').length > 0;
    } catch {
      return false;
    }
  });
  await running.evaluate(() => window.vek2.flush());
  assert.equal(await running.evaluate(() => window.vek2.state), 'running');
  await running.close();
  const menu = await openProgram(context, {});
  await menu.locator('#files tr', { hasText: 'MID.PNG' }).waitFor();
  assert.deepEqual(await menu.locator('#files tr', { hasText: '~vek2-' }).allInnerTexts(), []);
  await menu.evaluate(() => window.vek2.flush());
  await menu.reload();
  await menu.locator('#files tr', { hasText: 'MID.PNG' }).waitFor();
  assert.deepEqual(await menu.locator('#files tr', { hasText: '~vek2-' }).allInnerTexts(), []);
  assertNoErrors(menu);
  await context.close();
});

// The loader missing, or its WebAssembly: the page says which file the
// server didn't give, never "is loading" for ever.
for (const { missing, said } of [
  { missing: 'showcase.js', said: /showcase\.js could not be loaded \(the server answered 404/ },
  { missing: 'showcase.wasm', said: /showcase\.wasm could not be loaded \(the server answered 404/ },
]) {
  test(`a program without ${missing} on the server fails and says why`, async () => {
    const context = await openContext();
    await context.route(`**/${missing}`, (route) => route.fulfill({ status: 404, body: 'not here' }));
    const page = await openProgram(context, { program: 'showcase' });
    await page.waitForFunction(() => window.vek2.state === 'failed');
    assert.match(await page.locator('#status').innerText(), said);
    await context.close();
  });
}

test('leaving TILEDIT with changes not saved asks first', async () => {
  const context = await openContext();
  (await uploadOnMenu(context, 'GARDEN.VKM', kGarden)).close();
  const page = await openProgram(context, { program: 'tiledit', args: 'GARDEN' });
  await waitForGraphics(page);
  assert.equal(await page.locator('#help').getByText('Ctrl+Z', { exact: true }).count(), 1, "TILEDIT's keys");
  const asked = [];
  page.on('dialog', (dialog) => {
    asked.push(dialog.type());
    dialog.dismiss();
  });
  await page.keyboard.press('n');   // a new tile
  await page.waitForFunction(() => document.title.includes(' *'));
  await page.close({ runBeforeUnload: true });
  await page.waitForTimeout(300);
  assert.deepEqual(asked, ['beforeunload']);
  assert.equal(page.isClosed(), false, 'the page went without asking');
  await context.close();
});

test('at 390 x 844 the console keeps its 80 columns and the menu its width', async () => {
  const context = await openContext({ viewport: { width: 390, height: 844 } });
  const page = await openProgram(context, { program: 'imgconv' });
  await waitForText(page, 'Input PCX file: ');
  const sizes = await page.evaluate(() => ({
    page: document.documentElement.scrollWidth,
    screen: document.querySelector('#console .xterm-screen').getBoundingClientRect(),
    monitor: document.getElementById('monitor').getBoundingClientRect(),
    menu: document.querySelector('header').scrollWidth,
  }));
  assert.ok(sizes.page <= 390, `the page is ${sizes.page} px wide`);
  assert.ok(sizes.menu <= 390, `the menu is ${sizes.menu} px wide`);
  assert.ok(sizes.screen.left >= sizes.monitor.left && sizes.screen.right <= sizes.monitor.right,
    `the console ${JSON.stringify(sizes.screen)} is cut by the monitor ${JSON.stringify(sizes.monitor)}`);
  assert.equal(await page.evaluate(() => window.vek2.text().split('\n')[0].length), 80);
  assertNoErrors(page);
  await context.close();
});

test('GEM MAZE offers to play again once it has ended', async () => {
  const context = await openContext();
  const page = await openProgram(context, { program: 'gem_maze' });
  await waitForGraphics(page);
  await page.locator('#screen').click();
  await page.keyboard.press('Escape');
  assert.equal(await waitForExit(page), 0);
  await page.getByRole('button', { name: 'Play again' }).click();
  await page.waitForFunction(() => window.vek2?.state === 'running');
  await waitForGraphics(page);
  assertNoErrors(page);
  await context.close();
});

// IMGCONV on the page: a PCX picture uploaded with the page's button is
// converted at the program's prompts, and the .VKI and .PAL downloaded with
// the page's buttons are the native program's output.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { copyFileSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import {
  assertNoErrors, kTop, openContext, openProgram, runNative, scratchFolder, screenshot, typeLine,
  useBrowser, waitForExit, waitForText,
} from './support.mjs';

useBrowser();

const kPicture = 'tests/imgconv/fixtures/pillow_320x200.pcx';

async function download(page, name) {
  const row = page.locator('#files tr', { hasText: name });
  const [file] = await Promise.all([page.waitForEvent('download'), row.getByRole('button', { name: 'Download' }).click()]);
  assert.equal(file.suggestedFilename(), name);
  return readFileSync(await file.path());
}

test('IMGCONV converts an uploaded PCX as the native program does', async () => {
  const folder = scratchFolder();
  copyFileSync(join(kTop, kPicture), join(folder, 'PIC.PCX'));
  runNative('imgconv', ['PIC.PCX', 'TILES', 'PIC.PAL'], { folder });

  const context = await openContext();
  const page = await openProgram(context, { program: 'imgconv' });
  await waitForText(page, 'Input PCX file: ');
  await page.locator('#upload').setInputFiles({ name: 'PIC.PCX', mimeType: 'image/x-pcx', buffer: readFileSync(join(kTop, kPicture)) });
  await page.locator('#files tr', { hasText: 'PIC.PCX' }).waitFor();
  await page.locator('#console').click();
  await typeLine(page, 'PIC.PCX');
  await waitForText(page, 'Output VKI file (without extension): ');
  await typeLine(page, 'TILES');
  await waitForText(page, 'Output palette file: ');
  await typeLine(page, 'PIC.PAL');
  await waitForText(page, 'Conversion done.');
  assert.equal(await waitForExit(page), 0);
  await screenshot(page, 'web-imgconv.png');

  assert.ok((await download(page, 'TILES.VKI')).equals(readFileSync(join(folder, 'TILES.VKI'))));
  assert.ok((await download(page, 'PIC.PAL')).equals(readFileSync(join(folder, 'PIC.PAL'))));
  assertNoErrors(page);
  await context.close();
});

// Given on the command line, the program never yields to the page before
// it ends; typed at the prompts, it does, and its status must still arrive.
for (const { how, args, typed } of [
  { how: 'named on the command line', args: 'NOPE.PCX OUT OUT.PAL' },
  { how: 'typed at the prompts', typed: [['Input PCX file: ', 'NOPE.PCX'],
    ['Output VKI file (without extension): ', 'OUT'], ['Output palette file: ', 'OUT.PAL']] },
]) {
  test(`IMGCONV reports a missing picture ${how} with status 1`, async () => {
    const context = await openContext();
    const page = await openProgram(context, args ? { program: 'imgconv', args } : { program: 'imgconv' });
    for (const [prompt, line] of typed ?? []) {
      await waitForText(page, prompt);
      await typeLine(page, line);
    }
    assert.equal(await waitForExit(page), 1);
    await waitForText(page, '!! Error opening source file NOPE.PCX');
    assertNoErrors(page);
    await context.close();
  });
}

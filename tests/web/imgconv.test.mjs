// IMGCONV on the page: a picture uploaded with the page's button is
// converted at the program's prompts, and the .VKI and .PAL downloaded with
// the page's buttons are the native program's output.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { copyFileSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import {
  assertNoErrors, kNativeBin, kTop, openContext, openProgram, runNative, scratchFolder, screenshot, typeLine,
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

// The codecs are the native ones, built for the web: a GIF and a 24-bit BMP
// keep their colours, byte for byte the native output; a true-colour PNG
// of 526 colours is reduced by the quantiser, whose choice of colours may
// differ in the last bits from the native library's (built for SSE and
// OpenMP, the web's without): the same size, and a mean error as small.
for (const { kind, fixture, exact } of [
  { kind: 'PNG', fixture: 'docs/imgconv-in.png', exact: false },
  { kind: 'GIF', fixture: 'fuzz/corpus/gif/picture.gif', exact: true },
  { kind: 'BMP', fixture: 'fuzz/corpus/bmp/picture24.bmp', exact: true },
]) {
  test(`IMGCONV converts an uploaded ${kind} as the native program does`, async () => {
    const name = `PIC.${kind}`;
    const folder = scratchFolder();
    copyFileSync(join(kTop, fixture), join(folder, name));
    const nativeSaid = execFileSync(join(kNativeBin, 'imgconv'), [name, 'OUT', 'OUT.PAL'],
      { cwd: folder, env: { ...process.env, VEK2_VIDEO: 'headless' }, encoding: 'utf8' });

    const context = await openContext();
    const page = await openProgram(context, { program: 'imgconv' });
    await waitForText(page, 'Input PCX file: ');
    await page.locator('#upload').setInputFiles({ name, mimeType: 'application/octet-stream', buffer: readFileSync(join(kTop, fixture)) });
    await page.locator('#files tr', { hasText: name }).waitFor();
    await page.locator('#console').click();
    for (const [prompt, line] of [['Input PCX file: ', name], ['Output VKI file (without extension): ', 'OUT'],
      ['Output palette file: ', 'OUT.PAL']]) {
      await waitForText(page, prompt);
      await typeLine(page, line);
    }
    await waitForText(page, 'Conversion done.');
    assert.equal(await waitForExit(page), 0);
    const image = await download(page, 'OUT.VKI');
    const palette = await download(page, 'OUT.PAL');
    const nativeImage = readFileSync(join(folder, 'OUT.VKI'));
    if (exact) {
      assert.ok(image.equals(nativeImage));
      assert.ok(palette.equals(readFileSync(join(folder, 'OUT.PAL'))));
    } else {
      assert.ok(image.subarray(0, 4).equals(nativeImage.subarray(0, 4)), 'another size than the native image');
      assert.equal(image.length, nativeImage.length);
      assert.equal(palette.length, 768);
      const meanError = (text) => Number(text.match(/mean error ([\d.]+) of 255/)[1]);
      const pageError = meanError(await page.evaluate(() => window.vek2.text()));
      assert.ok(pageError <= meanError(nativeSaid) + 0.1, `mean error ${pageError} against ${meanError(nativeSaid)}`);
    }
    assertNoErrors(page);
    await context.close();
  });
}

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

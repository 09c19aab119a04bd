// What the canvas shows is the frame the program showed, pixel for pixel, in
// the DAC's colours: painted by the worker where the browser has canvases
// for workers, and by the page itself where it hasn't.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { assertNoErrors, openContext, openProgram, typeLine, useBrowser, waitForGraphics, waitForText } from './support.mjs';

useBrowser();

// The screen at twice its size in the page's corner, as the canvas shows
// it, against the frame shown: the pixels that differ.
async function pixelsOffTheFrame(page) {
  await page.evaluate(() => {
    const canvas = document.getElementById('screen');
    Object.assign(canvas.style, { position: 'fixed', left: '0px', top: '0px', width: '640px', height: '400px' });
  });
  await page.waitForTimeout(300);
  const clip = { x: 0, y: 0, width: 640, height: 400 };
  const before = await page.evaluate(() => Array.from(window.vek2.screen()).join());
  const png = (await page.screenshot({ clip })).toString('base64');
  const after = await page.evaluate(() => Array.from(window.vek2.screen()).join());
  assert.equal(after, before, 'the frame changed while the picture was taken');
  return page.evaluate(async (shot) => {
    const bytes = Uint8Array.from(atob(shot), (c) => c.charCodeAt(0));
    const bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/png' }),
      { colorSpaceConversion: 'none', premultiplyAlpha: 'none' });
    const canvas = document.createElement('canvas');
    canvas.width = bitmap.width;
    canvas.height = bitmap.height;
    const context = canvas.getContext('2d');
    context.drawImage(bitmap, 0, 0);
    const seen = context.getImageData(0, 0, 640, 400).data;
    const screen = window.vek2.screen();
    const eightBit = (six) => Math.floor((six * 255 + 31) / 63);
    let off = 0;
    for (let y = 0; y < 400; ++y) {
      for (let x = 0; x < 640; ++x) {
        const colour = screen[(y >> 1) * 320 + (x >> 1)];
        const at = (y * 640 + x) * 4;
        for (let c = 0; c < 3; ++c) {
          if (seen[at + c] !== eightBit(screen[64000 + colour * 3 + c])) {
            ++off;
            break;
          }
        }
      }
    }
    return off;
  }, png);
}

for (const painter of ['the worker', 'the page']) {
  test(`the canvas painted by ${painter} shows the frame shown`, async () => {
    const context = await openContext();
    // A browser without canvases for workers.
    if (painter === 'the page') await context.addInitScript(() => delete window.OffscreenCanvas);
    const page = await openProgram(context, { program: 'tiledit', args: 'LEVEL1' });
    await waitForText(page, 'Width> ');
    for (const answer of ['20', '15', '16', '16']) await typeLine(page, answer);
    await waitForGraphics(page);
    await page.waitForTimeout(300);
    assert.equal(await pixelsOffTheFrame(page), 0);
    assertNoErrors(page);
    await context.close();
  });
}

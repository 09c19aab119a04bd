// GEM MAZE on the page: the hero walks while an arrow key is held down, and
// stops when it goes up.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  assertNoErrors, coloursOf, heroAt, openContext, openProgram, readPageFile, screenshot, shownScreen, useBrowser,
  waitForExit, waitForGraphics,
} from './support.mjs';

useBrowser();

const kData = '/bin/gem_maze_data';
async function hold(page, key, millis) {
  await page.keyboard.down(key);
  await page.waitForTimeout(millis);
  await page.keyboard.up(key);
  await page.waitForTimeout(150);
}

test('the hero moves while an arrow key is held', async () => {
  const context = await openContext();
  const page = await openProgram(context, { program: 'gem_maze' });
  await waitForGraphics(page);
  const tiles = coloursOf(await readPageFile(page, `${kData}/GEMTILES.VKI`));
  const hero = new Set([...coloursOf(await readPageFile(page, `${kData}/GEMHERO.VKI`))].filter((c) => !tiles.has(c)));
  assert.ok(hero.size > 0);

  await page.locator('#screen').click();       // the keys go to the game
  await page.keyboard.press('Enter');          // past the title
  await page.waitForTimeout(500);
  const start = heroAt(await shownScreen(page), hero);
  await page.waitForTimeout(300);
  assert.deepEqual(heroAt(await shownScreen(page), hero), start, 'the hero moved with no key held');

  await hold(page, 'ArrowRight', 600);
  const right = heroAt(await shownScreen(page), hero);
  assert.ok(right.x > start.x + 8, `the hero went from x ${start.x} to ${right.x}`);
  assert.ok(Math.abs(right.y - start.y) < 1);
  await page.waitForTimeout(300);
  assert.deepEqual(heroAt(await shownScreen(page), hero), right, 'the hero went on after the key went up');

  await hold(page, 'ArrowDown', 400);
  const down = heroAt(await shownScreen(page), hero);
  assert.ok(down.y > right.y + 4, `the hero went from y ${right.y} to ${down.y}`);
  await screenshot(page, 'web-gem-maze.png');

  await page.keyboard.press('Escape');
  assert.equal(await waitForExit(page), 0);
  assertNoErrors(page);
  await context.close();
});

// A gamepad (the page's navigator.getGamepads, stubbed) reaches the PC's
// game port: A starts, the d-pad walks.
test('the hero walks on a gamepad\'s d-pad through the game port', async () => {
  const context = await openContext();
  await context.addInitScript(() => {
    const buttons = Array.from({ length: 17 }, () => ({ pressed: false, value: 0 }));
    window.testPad = { id: 'test pad', index: 0, connected: true, mapping: 'standard', axes: [0, 0, 0, 0], buttons };
    navigator.getGamepads = () => [window.testPad, null, null, null];
  });
  const page = await openProgram(context, { program: 'gem_maze' });
  await waitForGraphics(page);
  const tiles = coloursOf(await readPageFile(page, `${kData}/GEMTILES.VKI`));
  const hero = new Set([...coloursOf(await readPageFile(page, `${kData}/GEMHERO.VKI`))].filter((c) => !tiles.has(c)));
  const press = (button, down) => page.evaluate(([b, d]) => { window.testPad.buttons[b].pressed = d; }, [button, down]);
  await page.locator('#screen').click();
  await press(0, true);                        // A: past the title
  await page.waitForTimeout(200);
  await press(0, false);
  await page.waitForTimeout(300);
  const start = heroAt(await shownScreen(page), hero);
  await press(15, true);                       // the d-pad's right
  await page.waitForTimeout(600);
  await press(15, false);
  await page.waitForTimeout(150);
  const right = heroAt(await shownScreen(page), hero);
  assert.ok(right.x > start.x + 8, `the hero went from x ${start.x} to ${right.x}`);
  await page.keyboard.press('Escape');
  assert.equal(await waitForExit(page), 0);
  assertNoErrors(page);
  await context.close();
});

// The machine's sound reaches the page's audio graph once the page has had a
// click: the start tune the game plays as the maze opens.
test('the game\'s sound is scheduled after the first click', async () => {
  const context = await openContext();
  const page = await openProgram(context, { program: 'gem_maze' });
  await waitForGraphics(page);
  assert.equal((await page.evaluate(() => window.vek2.sound())).frames, 0, 'nothing before a gesture');
  await page.locator('#screen').click();
  await page.keyboard.press('Enter');
  await page.waitForTimeout(800);
  const sound = await page.evaluate(() => window.vek2.sound());
  assert.ok(sound.frames >= 2048, `${sound.frames} frames scheduled`);
  assert.ok(sound.loudest > 0.1, `the loudest sample ${sound.loudest}`);
  await page.keyboard.press('Escape');
  assert.equal(await waitForExit(page), 0);
  assertNoErrors(page);
  await context.close();
});

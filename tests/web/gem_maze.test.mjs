// GEM MAZE on the page: the hero walks while an arrow key is held down, and
// stops when it goes up.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  assertNoErrors, coloursOf, heroAt, heroColours, openContext, openProgram, readPageFile, screenshot, shownScreen, useBrowser,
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

// In the maze, the d-pad's right walks the hero right; Escape then ends the
// game as it should.
async function walksRightOnThePad(page, hero, press) {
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
}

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
  await walksRightOnThePad(page, hero, press);
  await context.close();
});

// A pad that comes after the start (browsers show one once a button on it is
// pressed) is read from the moment the page says it came: the page asks for
// pads only seldom while there is none.
test('a gamepad that arrives while the game runs is read at once', async () => {
  const context = await openContext();
  await context.addInitScript(() => {
    const buttons = Array.from({ length: 17 }, () => ({ pressed: false, value: 0 }));
    window.testPad = { id: 'test pad', index: 0, connected: true, mapping: 'standard', axes: [0, 0, 0, 0], buttons, timestamp: 0 };
    window.padsShown = [null, null, null, null];
    navigator.getGamepads = () => window.padsShown;
  });
  const page = await openProgram(context, { program: 'gem_maze' });
  await waitForGraphics(page);
  await page.locator('#screen').click();
  await page.waitForTimeout(1200);             // past the page's first look for a pad
  await page.evaluate(() => {
    window.testPad.buttons[0].pressed = true;  // A: past the title
    window.padsShown = [window.testPad, null, null, null];
    const arrived = new Event('gamepadconnected');
    Object.defineProperty(arrived, 'gamepad', { value: window.testPad });
    window.dispatchEvent(arrived);
  });
  await page.waitForTimeout(150);
  const press = (button, down) => page.evaluate(([b, d]) => { window.testPad.buttons[b].pressed = d; }, [button, down]);
  await press(0, false);
  await page.waitForTimeout(300);
  await walksRightOnThePad(page, await heroColours(page), press);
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

// With the Sound Blaster the page plays the game's music, and its sampled
// effects over it: from the page's record of the runs of sound it scheduled
// (page time and loudness of each), the music alone on the title, louder
// while the start effect plays over it, and nothing once M has switched the
// music off, until M switches it on again.
test('the effects sound over the music, and M switches the music off', async () => {
  const context = await openContext();
  const page = await openProgram(context, { program: 'gem_maze' });
  await waitForGraphics(page);
  await page.locator('#screen').click();       // sound from the first click on
  const now = () => page.evaluate(() => performance.now() / 1000);
  const runs = async (from, to) => (await page.evaluate(() => window.vek2.sound().runs))
    .filter((run) => run.seconds >= from && run.seconds + run.frames / 44100 <= to);
  const mean = (list) => list.reduce((sum, run) => sum + run.rms, 0) / list.length;

  await page.waitForTimeout(300);
  const titleFrom = await now();
  await page.waitForTimeout(1500);
  const pressed = await now();
  const music = await runs(titleFrom, pressed);
  assert.ok(music.length >= 20, `${music.length} runs of the title's music`);
  assert.ok(music.every((run) => run.rms > 0.005), `a silent run in the music: ${music.map((r) => r.rms)}`);

  await page.keyboard.press('Enter');          // the maze opens with the start effect
  await page.waitForTimeout(800);
  const over = await runs(pressed, pressed + 0.5);
  assert.ok(over.length >= 5);
  const louder = Math.max(...over.map((run) => run.rms));
  assert.ok(louder > 1.5 * Math.max(...music.map((run) => run.rms)),
    `the loudest run with the effect ${louder}, the music alone ${music.map((r) => r.rms)}`);
  // The effect over the music, not in place of it: the music goes on after it.
  const after = await runs(pressed + 0.5, await now());
  assert.ok(after.length >= 3 && after.every((run) => run.rms > 0.005), `after the effect: ${after.map((r) => r.rms)}`);

  await page.keyboard.press('m');
  await page.waitForTimeout(300);
  const offFrom = await now();
  await page.waitForTimeout(600);
  const off = await runs(offFrom, await now());
  // (A machine with nothing sounding may send no runs at all.)
  assert.ok(off.every((run) => run.rms === 0), `with the music off: ${off.map((r) => r.rms)}`);

  await page.keyboard.press('m');
  await page.waitForTimeout(300);
  const onFrom = await now();
  await page.waitForTimeout(600);
  const on = await runs(onFrom, await now());
  assert.ok(on.length >= 5 && mean(on) > 0.005, `with the music on again: ${on.map((r) => r.rms)}`);

  await page.keyboard.press('Escape');
  assert.equal(await waitForExit(page), 0);
  assertNoErrors(page);
  await context.close();
});

// `--fm`: the tune is an AdLib song on the page's FM chip, and it sounds on
// the title, where no effect plays.
test('with --fm the FM chip plays the tune on the page', async () => {
  const context = await openContext();
  const page = await openProgram(context, { program: 'gem_maze', args: '--fm' });
  await waitForGraphics(page);
  await page.locator('#screen').click();
  await page.waitForTimeout(300);
  const from = await page.evaluate(() => performance.now() / 1000);
  await page.waitForTimeout(1500);
  const all = await page.evaluate(() => window.vek2.sound().runs);
  const runs = all.filter((run) => run.seconds >= from);
  assert.ok(runs.length >= 20, `${runs.length} runs after ${from}: ${JSON.stringify(all.slice(-3))}`);
  const loud = runs.filter((run) => run.rms > 0.01).length;
  assert.ok(loud > runs.length / 2, `the song's runs: ${runs.map((r) => r.rms)}`);
  await page.keyboard.press('Escape');
  assert.equal(await waitForExit(page), 0);
  assertNoErrors(page);
  await context.close();
});

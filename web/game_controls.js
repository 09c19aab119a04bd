// The controls of a game's page besides the keyboard: on a touch screen a
// d-pad and the game's buttons, and the first gamepad's d-pad, stick and
// buttons. Both press the game's keys (KEYS of vek2_add_game) as the
// keyboard does, by position: a key event goes to the PC's keyboard
// controller and becomes its scan code.

// The input script's key names (a character stands for itself).
const kCodes = {
  enter: 'Enter', esc: 'Escape', space: 'Space', tab: 'Tab', backspace: 'Backspace',
  up: 'ArrowUp', down: 'ArrowDown', left: 'ArrowLeft', right: 'ArrowRight',
  pgup: 'PageUp', pgdn: 'PageDown', home: 'Home', end: 'End', ins: 'Insert', del: 'Delete',
  lshift: 'ShiftLeft', rshift: 'ShiftRight', lctrl: 'ControlLeft', rctrl: 'ControlRight', alt: 'AltLeft',
};
for (let i = 1; i <= 12; ++i) kCodes[`f${i}`] = `F${i}`;
const kPunctuation = {
  '-': 'Minus', '=': 'Equal', '[': 'BracketLeft', ']': 'BracketRight', ';': 'Semicolon', "'": 'Quote',
  '`': 'Backquote', '\\': 'Backslash', ',': 'Comma', '.': 'Period', '/': 'Slash',
};
const kArrows = ['up', 'down', 'left', 'right'];
const kLabels = { up: '\u25B2', down: '\u25BC', left: '\u25C0', right: '\u25B6', esc: 'Esc', enter: 'Enter' };
// A tap shorter than a frame or two would go unseen by a game that looks at
// the held keys once a frame.
const kShortestPressMs = 120;
const kStickDeadZone = 0.5;
// The standard gamepad: its d-pad buttons, and Start and Back.
const kPadArrows = { 12: 'up', 13: 'down', 14: 'left', 15: 'right' };
const kPadStart = 9;
const kPadBack = 8;

export function codeOf(key) {
  if (kCodes[key]) return kCodes[key];
  if (/^[a-z]$/i.test(key)) return `Key${key.toUpperCase()}`;
  if (/^[0-9]$/.test(key)) return `Digit${key}`;
  return kPunctuation[key];
}

// Held keys, counted by who holds them (a finger, the pad), so that one
// letting go doesn't lift a key another still holds.
const holders = new Map();
function press(key, down) {
  const code = codeOf(key);
  if (!code) return;
  const count = (holders.get(key) ?? 0) + (down ? 1 : -1);
  holders.set(key, Math.max(0, count));
  if (down ? count !== 1 : count !== 0) return;
  const type = down ? 'keydown' : 'keyup';
  window.dispatchEvent(new KeyboardEvent(type, { code, key: key.length === 1 ? key : code, bubbles: true }));
}

function isTouchDevice() {
  return navigator.maxTouchPoints > 0 || 'ontouchstart' in window || window.matchMedia('(pointer: coarse)').matches;
}

function touchButton(key) {
  const button = document.createElement('button');
  button.type = 'button';
  button.dataset.key = key;
  button.textContent = kLabels[key] ?? key.toUpperCase();
  let downAt = 0;
  let held = false;
  const down = (event) => {
    event.preventDefault();
    if (held) return;
    held = true;
    downAt = performance.now();
    button.classList.add('held');
    press(key, true);
  };
  const up = (event) => {
    event.preventDefault();
    if (!held) return;
    held = false;
    button.classList.remove('held');
    setTimeout(() => press(key, false), Math.max(0, downAt + kShortestPressMs - performance.now()));
  };
  button.addEventListener('pointerdown', down);
  for (const type of ['pointerup', 'pointercancel', 'pointerleave']) button.addEventListener(type, up);
  button.addEventListener('contextmenu', (event) => event.preventDefault());
  return button;
}

function showTouch(keys) {
  const touch = document.getElementById('touch');
  if (!touch || !isTouchDevice()) return;
  const dpad = document.createElement('div');
  dpad.id = 'dpad';
  const buttons = document.createElement('div');
  buttons.id = 'buttons';
  for (const key of keys) (kArrows.includes(key) ? dpad : buttons).append(touchButton(key));
  touch.replaceChildren(dpad, buttons);
  touch.hidden = false;
}

// The pad's state, read every animation frame: the d-pad and the stick are
// the arrows, the face buttons the game's other keys in order; Start is
// Enter and Back is Esc when the game has them.
function followGamepads(keys) {
  const arrows = keys.filter((key) => kArrows.includes(key));
  const others = keys.filter((key) => !kArrows.includes(key));
  const shown = new Set();
  function wanted(pad) {
    const now = new Set();
    const pressed = (i) => pad.buttons[i]?.pressed === true;
    for (const [i, key] of Object.entries(kPadArrows)) if (pressed(Number(i))) now.add(key);
    const [x = 0, y = 0] = pad.axes;
    if (x < -kStickDeadZone) now.add('left');
    if (x > kStickDeadZone) now.add('right');
    if (y < -kStickDeadZone) now.add('up');
    if (y > kStickDeadZone) now.add('down');
    for (const key of [...now]) if (!arrows.includes(key)) now.delete(key);
    others.slice(0, 4).forEach((key, i) => { if (pressed(i)) now.add(key); });
    if (pressed(kPadStart) && keys.includes('enter')) now.add('enter');
    if (pressed(kPadBack) && keys.includes('esc')) now.add('esc');
    return now;
  }
  function poll() {
    const pad = [...(navigator.getGamepads?.() ?? [])].find((p) => p && p.connected);
    const now = pad ? wanted(pad) : new Set();
    for (const key of now) if (!shown.has(key)) { shown.add(key); press(key, true); }
    for (const key of [...shown]) if (!now.has(key)) { shown.delete(key); press(key, false); }
    requestAnimationFrame(poll);
  }
  requestAnimationFrame(poll);
}

export function startControls(keys) {
  showTouch(keys);
  followGamepads(keys);
}

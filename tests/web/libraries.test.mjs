// The page's C libraries, built from a clean cache by scripts/weblibs: their
// sources come from the system's own archive and are nothing but Debian's
// source packages (the .dsc and the files it lists), the builds ran without
// a network, and what they installed is WebAssembly.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, readdirSync, readFileSync } from 'node:fs';
import { basename, join } from 'node:path';
import { kTop, scratchFolder } from './support.mjs';

// The archives the system installs from: their deb822 URIs, or the
// one-line form's.
function systemArchives() {
  const deb822 = '/etc/apt/sources.list.d/debian.sources';
  if (existsSync(deb822)) {
    return [...readFileSync(deb822, 'utf8').matchAll(/^URIs:\s*(.+)$/gm)].flatMap((m) => m[1].trim().split(/\s+/));
  }
  return [...readFileSync('/etc/apt/sources.list', 'utf8').matchAll(/^deb\s+(?:\[[^\]]*\]\s+)?(\S+)/gm)].map((m) => m[1]);
}

// The files a .dsc names in its Files field.
function dscFiles(text) {
  const field = text.match(/^Files:\n((?: .+\n)+)/m);
  assert.ok(field, 'a .dsc without Files');
  return field[1].trim().split('\n').map((line) => line.trim().split(/\s+/)[2]);
}

test('the web libraries build from Debian source packages alone, offline, into WebAssembly', () => {
  const root = scratchFolder();
  execFileSync(join(kTop, 'scripts/weblibs'), ['zlib', 'giflib'], {
    env: { ...process.env, VEK2_WEBLIBS: root }, stdio: ['ignore', 'pipe', 'pipe'],
  });

  const archives = systemArchives().map((uri) => uri.replace(/\/?$/, '/'));
  const fetched = readFileSync(join(root, 'fetched.txt'), 'utf8').trim().split('\n');
  for (const uri of fetched) {
    assert.ok(archives.some((archive) => uri.startsWith(archive)), `${uri} is not from the system's archive`);
  }
  const names = fetched.map((uri) => decodeURIComponent(basename(uri))).sort();
  const expected = [];
  for (const [library, pkg] of [['zlib', 'zlib'], ['giflib', 'giflib']]) {
    const folder = join(root, 'sources', pkg);
    const dsc = readdirSync(folder).find((name) => name.endsWith('.dsc'));
    expected.push(dsc, ...dscFiles(readFileSync(join(folder, dsc), 'utf8')));
    // The stamp's last line: how the build was kept off the network.
    const stamp = readFileSync(join(root, 'stamps', library), 'utf8').trim().split('\n');
    assert.match(stamp.at(-1), /unshare .*--net/, `${library} was built with the network`);
  }
  assert.deepEqual(names, expected.sort());

  for (const [library, header] of [['libz.a', 'zlib.h'], ['libgif.a', 'gif_lib.h']]) {
    const archive = readFileSync(join(root, 'prefix/lib', library));
    assert.equal(archive.subarray(0, 8).toString('latin1'), '!<arch>\n', library);
    assert.ok(archive.includes(Buffer.from('\0asm', 'latin1')), `${library} holds no WebAssembly`);
    assert.ok(existsSync(join(root, 'prefix/include', header)), header);
  }
});

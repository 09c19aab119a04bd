// The page's C libraries, built from a clean cache by scripts/weblibs: their
// sources come from the system's own archive and are nothing but Debian's
// source packages (the .dsc and the files it lists), the builds ran without
// a network, and what they installed is WebAssembly.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, readdirSync, readFileSync, writeFileSync } from 'node:fs';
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

// A Scream Tracker 3 module as Impulse Tracker 2.14 saves it (its version
// word 3216h): a looped sine, a note, then a pitch slide and volume slides
// that give no speed of their own. Only Scream Tracker's bugs share one
// effect memory among them, so that the volume slides take the pitch
// slide's speed and the note fades out.
function impulseTrackerS3m() {
  const header = Buffer.alloc(96);
  header.write('SLIDES', 0, 'latin1');
  header[28] = 0x1A;
  header[29] = 16;  // a Scream Tracker 3 module
  header.writeUInt16LE(2, 32);  // orders
  header.writeUInt16LE(1, 34);  // instruments
  header.writeUInt16LE(1, 36);  // patterns
  header.writeUInt16LE(0x3216, 40);  // the tracker that saved it
  header.writeUInt16LE(2, 42);  // unsigned samples
  header.write('SCRM', 44, 'latin1');
  header.set([32, 6, 125, 0xB0], 48);  // global volume, speed, tempo, master volume
  header.fill(255, 64);
  header[64] = 0;  // one channel, left
  const rows = [];
  for (let row = 0; row < 64; ++row) {
    if (row === 0) rows.push(0x60, 0x40, 1, 64);  // C-4, instrument 1, volume 64
    else if (row === 8) rows.push(0x80, 5, 0x02);  // E02: a pitch slide down
    else if ([9, 16, 17, 18, 19, 20].includes(row)) rows.push(0x80, 4, 0x00);  // D00: a volume slide as before
    rows.push(0);
  }
  const pattern = Buffer.alloc(Math.ceil((rows.length + 2) / 16) * 16);
  pattern.writeUInt16LE(rows.length + 2, 0);
  pattern.set(rows, 2);
  const instrumentAt = 112;
  const patternAt = instrumentAt + 80;
  const sampleAt = patternAt + pattern.length;
  const sample = Buffer.from(Array.from({ length: 2048 }, (_, i) => Math.trunc(128 + 100 * Math.sin((2 * Math.PI * i) / 32))));
  const instrument = Buffer.alloc(80);
  instrument[0] = 1;  // a sample
  instrument.writeUInt16LE(sampleAt / 16, 14);
  instrument.writeUInt32LE(sample.length, 16);
  instrument.writeUInt32LE(sample.length, 24);  // looped whole
  instrument[28] = 48;
  instrument[31] = 1;  // looped
  instrument.writeUInt32LE(8363, 32);
  instrument.write('SCRS', 76, 'latin1');
  const lists = Buffer.alloc(instrumentAt - 96);
  lists.set([0, 255], 0);  // orders
  lists.writeUInt16LE(instrumentAt / 16, 2);
  lists.writeUInt16LE(patternAt / 16, 4);
  return Buffer.concat([header, lists, instrument, pattern, sample]);
}

// A game's page that names its module formats plays them on libxmp's core
// player (libxmp-core), with the table of loaders the game brings: it renders
// GEM MAZE's module, and an S3M saved by another tracker than Scream
// Tracker, sample for sample as the whole library does.
test('libxmp\'s core player renders a module as the whole library does', () => {
  const work = scratchFolder();
  const prefix = join(kTop, 'build/weblibs/prefix');
  writeFileSync(join(work, 'render.c'), `#include <stdio.h>
#include <xmp.h>
static unsigned char module[1 << 20];
static short frames[2048];
int main(int argc, char** argv) {
  FILE* in = fopen(argv[1], "rb");
  long size = (long)fread(module, 1, sizeof module, in);
  fclose(in);
  xmp_context context = xmp_create_context();
  if (xmp_load_module_from_memory(context, module, size) != 0 || xmp_start_player(context, 44100, 0) != 0) return 1;
  FILE* out = fopen(argv[2], "wb");
  for (int i = 0; i < 400 && xmp_play_buffer(context, frames, sizeof frames, 1) == 0; ++i) fwrite(frames, 1, sizeof frames, out);
  fclose(out);
  return 0;
}
`);
  writeFileSync(join(work, 'table.c'), `struct format_loader;
extern const struct format_loader libxmp_loader_mod, libxmp_loader_s3m;
const struct format_loader* format_loaders[] = {&libxmp_loader_mod, &libxmp_loader_s3m, 0};
static const char* names[] = {"mod", "s3m", 0};
const char* const* format_list(void) { return names; }
`);
  writeFileSync(join(work, 'SLIDES.S3M'), impulseTrackerS3m());
  const env = { ...process.env, EM_CACHE: join(kTop, 'build/emcache'), NODE_PATH: '/usr/share/nodejs' };
  const players = ['whole', 'core'];
  for (const [name, sources] of [['whole', [join(prefix, 'lib/libxmp.a')]],
    ['core', [join(work, 'table.c'), join(prefix, 'lib/libxmp-core.a')]]]) {
    execFileSync('emcc', ['-O2', '-DXMP_SYM_VISIBILITY', `-I${join(prefix, 'include')}`, join(work, 'render.c'), ...sources,
      '-sNODERAWFS=1', '-o', join(work, `${name}.js`)], { env, stdio: ['ignore', 'pipe', 'pipe'] });
  }
  for (const module of [join(kTop, 'examples/gem_maze/music/GEMTUNE.MOD'), join(work, 'SLIDES.S3M')]) {
    const rendered = {};
    for (const name of players) {
      // Debian's emscripten fetches its WebAssembly where node has fetch; it reads it as a file without.
      const program = JSON.stringify(join(work, `${name}.js`));
      execFileSync('node', ['-e', `delete globalThis.fetch; process.argv.splice(1, 0, ${program}); require(${program})`,
        module, join(work, `${name}.raw`)], { stdio: ['ignore', 'pipe', 'pipe'] });
      rendered[name] = readFileSync(join(work, `${name}.raw`));
    }
    const what = basename(module);
    assert.ok(rendered.whole.length >= 400 * 4096 / 2, `${what}: ${rendered.whole.length} bytes rendered`);
    assert.ok(rendered.whole.some((byte) => byte !== 0), `${what} rendered silence`);
    assert.ok(rendered.core.equals(rendered.whole), `the core player rendered ${what} otherwise`);
  }
});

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

// A game's page that names its module formats plays them on libxmp's core
// player (libxmp-core), with the table of loaders the game brings: it renders
// GEM MAZE's module sample for sample as the whole library does.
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
extern const struct format_loader libxmp_loader_mod;
const struct format_loader* format_loaders[] = {&libxmp_loader_mod, 0};
static const char* names[] = {"mod", 0};
const char* const* format_list(void) { return names; }
`);
  const env = { ...process.env, EM_CACHE: join(kTop, 'build/emcache'), NODE_PATH: '/usr/share/nodejs' };
  const rendered = {};
  for (const [name, sources] of [['whole', [join(prefix, 'lib/libxmp.a')]],
    ['core', [join(work, 'table.c'), join(prefix, 'lib/libxmp-core.a')]]]) {
    execFileSync('emcc', ['-O2', '-DXMP_SYM_VISIBILITY', `-I${join(prefix, 'include')}`, join(work, 'render.c'), ...sources,
      '-sNODERAWFS=1', '-o', join(work, `${name}.js`)], { env, stdio: ['ignore', 'pipe', 'pipe'] });
    // Debian's emscripten fetches its WebAssembly where node has fetch; it reads it as a file without.
    const program = JSON.stringify(join(work, `${name}.js`));
    execFileSync('node', ['-e', `delete globalThis.fetch; process.argv.splice(1, 0, ${program}); require(${program})`,
      join(kTop, 'examples/gem_maze/music/GEMTUNE.MOD'), join(work, `${name}.raw`)], { stdio: ['ignore', 'pipe', 'pipe'] });
    rendered[name] = readFileSync(join(work, `${name}.raw`));
  }
  assert.ok(rendered.whole.length >= 400 * 4096 / 2, `${rendered.whole.length} bytes rendered`);
  assert.ok(rendered.whole.some((byte) => byte !== 0), 'the module rendered silence');
  assert.ok(rendered.core.equals(rendered.whole), 'the core player rendered the module otherwise');
});

// The local server under hostile requests: every request is answered (400
// for what it can't make sense of, 405 for a method other than GET and
// HEAD, 403 or 404 for what lies outside its folder, links included), no
// request ends it, and a good request is still answered after 10,000 bad
// ones. Everything stays on the loopback interface.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { connect } from 'node:net';
import { mkdirSync, mkdtempSync, rmSync, symlinkSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { serve } from '../../web/serve.mjs';

let box;
let server;
let port;

before(async () => {
  box = mkdtempSync(join(tmpdir(), 'vek2-serve-'));
  const page = join(box, 'page');
  mkdirSync(join(page, 'sub'), { recursive: true });
  mkdirSync(join(box, 'outside'));
  writeFileSync(join(page, 'index.html'), '<p>the page</p>');
  writeFileSync(join(page, 'sub', 'a.js'), 'let a;');
  writeFileSync(join(box, 'outside', 'passwd'), 'a secret');
  symlinkSync(join(box, 'outside'), join(page, 'link'));
  symlinkSync('index.html', join(page, 'inner.html'));  // a link inside the folder is served
  server = await serve(page, 0);
  port = Number(new URL(server.url).port);
});

after(async () => {
  await server?.close();
  rmSync(box, { recursive: true, force: true });
});

// Sends raw bytes, gives back what came back (at most until the connection
// ends or the time is up).
function exchange(bytes, timeoutMs = 5000) {
  return new Promise((done, fail) => {
    const socket = connect({ host: '127.0.0.1', port });
    const chunks = [];
    const timer = setTimeout(() => {
      socket.destroy();
      fail(new Error(`no answer in ${timeoutMs} ms to ${JSON.stringify(String(bytes).slice(0, 80))}`));
    }, timeoutMs);
    socket.on('data', (chunk) => {
      chunks.push(chunk);
      // One answer is all a test waits for.
      const text = Buffer.concat(chunks).toString('latin1');
      const head = text.indexOf('\r\n\r\n');
      if (head < 0) return;
      const length = /content-length: *(\d+)/i.exec(text.slice(0, head));
      if (!length || text.length - head - 4 >= Number(length[1])) socket.end();
    });
    socket.on('error', () => {});  // a reset after the answer is fine
    socket.on('close', () => {
      clearTimeout(timer);
      done(Buffer.concat(chunks).toString('latin1'));
    });
    socket.write(bytes);
  });
}

function statusOf(reply) {
  const match = /^HTTP\/1\.1 (\d{3})/.exec(reply);
  return match ? Number(match[1]) : 0;
}

const request = (method, target, host = `127.0.0.1:${port}`) =>
  `${method} ${target} HTTP/1.1\r\n${host === null ? '' : `Host: ${host}\r\n`}Connection: close\r\n\r\n`;

test('each kind of request gets its answer', async () => {
  const cases = [
    ['the page', request('GET', '/'), 200, '<p>the page</p>'],
    ['a file in a folder', request('GET', '/sub/a.js'), 200, 'let a;'],
    ['a query is no part of the name', request('GET', '/sub/a.js?v=2'), 200, 'let a;'],
    ['a link inside the folder', request('GET', '/inner.html'), 200, '<p>the page</p>'],
    ['HEAD: the head alone', request('HEAD', '/'), 200, null],
    ['localhost', request('GET', '/', `localhost:${port}`), 200, '<p>the page</p>'],
    ['[::1]', request('GET', '/', `[::1]:${port}`), 200, '<p>the page</p>'],
    ['a lone %', request('GET', '/%'), 400],
    ['an escape of no UTF-8', request('GET', '/%ff'), 400],
    ['overlong dots', request('GET', '/%C0%AE%C0%AE/etc/passwd'), 400],
    ['a NUL', request('GET', '/index.html%00.png'), 400],
    ['an absolute URL', request('GET', 'http://['), 400],
    ['an asterisk', request('GET', '*'), 400],
    ['dots out of the folder', request('GET', '/../outside/passwd'), 403],
    ['escaped dots', request('GET', '/%2e%2e/outside/passwd'), 403],
    ['a link out of the folder', request('GET', '/link/passwd'), 403],
    ['a folder', request('GET', '/sub'), 404],
    ['nothing there', request('GET', '/nothing.js'), 404],
    ['POST', request('POST', '/'), 405],
    ['PUT', request('PUT', '/'), 405],
    ['DELETE', request('DELETE', '/'), 405],
    ['TRACE', request('TRACE', '/'), 405],
    ['another host', request('GET', '/', 'evil.example'), 400],
    ['another port', request('GET', '/', `127.0.0.1:${port + 1}`), 400],
    ['the host without its port', request('GET', '/', 'localhost'), 400],
    ['no host', request('GET', '/', null), 400],
    ['no request at all', 'hello\r\n\r\n', 400],
  ];
  for (const [what, bytes, status, body] of cases) {
    const reply = await exchange(bytes);
    assert.equal(statusOf(reply), status, `${what}: ${reply.slice(0, 80)}`);
    if (body !== undefined) {
      const content = reply.slice(reply.indexOf('\r\n\r\n') + 4);
      assert.equal(content, body ?? '', what);
    }
    if (what !== 'a link out of the folder') continue;
    assert.ok(!reply.includes('a secret'), what);
  }
});

// A small generator of its own, so that a failure can be repeated.
function random(seed) {
  let state = seed >>> 0;
  return (n) => {
    state = (Math.imul(state, 1664525) + 1013904223) >>> 0;
    return state % n;
  };
}

function badRequest(next, i) {
  const methods = ['GET', 'HEAD', 'POST', 'PUT', 'DELETE', 'TRACE', 'OPTIONS', 'PATCH', 'CONNECT', 'BREW', ''];
  const escapes = ['%', '%f', '%ff', '%C0%AE', '%E2%82', '%00', '%2e%2e/', '%zz', '%%', '%ED%A0%80'];
  const byte = () => String.fromCharCode(next(256));
  const bytes = (n) => Array.from({ length: n }, byte).join('');
  switch (i % 5) {
    case 0:  // random bytes
      return bytes(1 + next(200));
    case 1: {  // bad escapes in a path
      let path = '/';
      for (let k = 0, n = 1 + next(6); k < n; ++k) path += escapes[next(escapes.length)] + bytes(next(3));
      return `GET ${path} HTTP/1.1\r\nHost: 127.0.0.1:${port}\r\n\r\n`;
    }
    case 2:  // long lines
      return next(2)
        ? `GET /${'a'.repeat(10000 + next(90000))} HTTP/1.1\r\nHost: 127.0.0.1:${port}\r\n\r\n`
        : `GET / HTTP/1.1\r\nHost: 127.0.0.1:${port}\r\nX-Long: ${'b'.repeat(20000 + next(50000))}\r\n\r\n`;
    case 3:  // every method, any host
      return `${methods[next(methods.length)]} /${bytes(next(10))} HTTP/1.1\r\nHost: ${
        next(2) ? `127.0.0.1:${port}` : bytes(next(20))}\r\n\r\n`;
    default:  // a request line broken anywhere
      return request('GET', '/index.html').slice(0, next(40)) + bytes(next(20)) + '\r\n\r\n';
  }
}

test('10,000 bad requests leave it answering', { timeout: 180000 }, async () => {
  const next = random(20270104);
  const kRequests = 10000;
  const kAtOnce = 32;
  let sent = 0;
  let answered = 0;
  const worker = async () => {
    while (sent < kRequests) {
      const i = sent++;
      const bytes = badRequest(next, i);
      const reply = await exchange(bytes, 10000);
      // Every one is answered or closed; none gets a file from outside.
      assert.ok(!reply.includes('a secret'), `request ${i}`);
      if (statusOf(reply) !== 0) ++answered;
    }
  };
  await Promise.all(Array.from({ length: kAtOnce }, worker));
  assert.ok(answered > kRequests / 2, `only ${answered} of ${kRequests} answered`);
  const reply = await exchange(request('GET', '/'));
  assert.equal(statusOf(reply), 200, reply.slice(0, 80));
  assert.ok(reply.endsWith('<p>the page</p>'));
});

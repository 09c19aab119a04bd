// Serves the built page on this machine only (127.0.0.1).
//   node web/serve.mjs FOLDER [PORT]     PORT 0 (the default 8070 when not
//                                         given) picks a free one
// Prints the page's address. Used by scripts/web and by the browser tests.
//
// Whatever a request holds, the server answers it and goes on: a request it
// can't make sense of gets 400, a method other than GET and HEAD 405, a
// Host other than this machine's own names with the port 400 (a page of
// another site can't reach it through a name of its own), and only the
// files whose real path lies in the folder are served; links leading out of
// it are not followed.
import { createServer } from 'node:http';
import { readFile, realpath, stat } from 'node:fs/promises';
import { extname, join, normalize, sep } from 'node:path';
import { pathToFileURL } from 'node:url';
import { realpathSync } from 'node:fs';

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
};
const kMethods = new Set(['GET', 'HEAD']);
const kHostNames = ['127.0.0.1', 'localhost', '[::1]'];
// A request whose head takes longer than this is dropped.
const kRequestTimeoutMs = 10000;

class Refusal extends Error {
  constructor(status) {
    super(String(status));
    this.status = status;
  }
}

function inside(root, path) {
  return path === root || path.startsWith(root + sep);
}

// The file a request's path names, its links resolved, or a Refusal.
async function fileFor(root, target) {
  // Only the origin form ("/path?query"); an absolute URL or "*" is refused.
  if (typeof target !== 'string' || !target.startsWith('/')) throw new Refusal(400);
  const end = target.search(/[?#]/);
  let path;
  try {
    path = decodeURIComponent(end < 0 ? target : target.slice(0, end));
  } catch {
    throw new Refusal(400);  // a bad escape, or bytes that aren't UTF-8
  }
  if (path.includes('\0')) throw new Refusal(400);
  let file = normalize(join(root, path.endsWith('/') ? path + 'index.html' : path));
  if (!inside(root, file)) throw new Refusal(403);
  try {
    file = await realpath(file);
  } catch {
    throw new Refusal(404);
  }
  if (!inside(root, file)) throw new Refusal(403);  // a link leading out of the folder
  const info = await stat(file).catch(() => null);
  if (!info?.isFile()) throw new Refusal(404);
  return file;
}

async function answer(root, port, request, response) {
  if (!kMethods.has(request.method)) {
    response.writeHead(405, { Allow: 'GET, HEAD' }).end();
    return;
  }
  const hosts = kHostNames.map((name) => `${name}:${port}`);
  if (!hosts.includes(String(request.headers.host ?? '').toLowerCase())) {
    response.writeHead(400).end();
    return;
  }
  let file;
  try {
    file = await fileFor(root, request.url);
  } catch (refusal) {
    response.writeHead(refusal instanceof Refusal ? refusal.status : 400).end();
    return;
  }
  const body = await readFile(file);
  response.writeHead(200, {
    'Content-Type': kTypes[extname(file)] ?? 'application/octet-stream',
    'Content-Length': body.length,
    'Cache-Control': 'no-cache',
  });
  response.end(request.method === 'HEAD' ? undefined : body);
}

// Resolves with { url, close } once the server listens.
export function serve(folder, port = 0) {
  const root = realpathSync(folder);
  const server = createServer({ requestTimeout: kRequestTimeoutMs }, (request, response) => {
    answer(root, server.address().port, request, response).catch(() => {
      if (!response.headersSent) {
        response.writeHead(500).end();
      } else {
        response.destroy();
      }
    });
  });
  // What the HTTP parser itself refuses (bad request lines, headers too
  // long, stray bytes) is answered 400 and the connection closed.
  server.on('clientError', (error, socket) => {
    if (socket.writable && !socket.writableEnded) {
      socket.end('HTTP/1.1 400 Bad Request\r\nConnection: close\r\nContent-Length: 0\r\n\r\n');
    } else {
      socket.destroy();
    }
  });
  return new Promise((done, fail) => {
    server.once('error', fail);
    server.listen(port, '127.0.0.1', () => {
      done({
        url: `http://127.0.0.1:${server.address().port}/`,
        close: () => new Promise((closed) => {
          server.close(closed);
          server.closeAllConnections();
        }),
      });
    });
  });
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const [folder, port] = process.argv.slice(2);
  if (!folder) {
    console.error('usage: node web/serve.mjs FOLDER [PORT]');
    process.exit(2);
  }
  const { url } = await serve(folder, port === undefined ? 8070 : Number(port));
  console.log(`VEK2 on a web page: ${url}`);
  console.log('Stop with Ctrl+C.');
}

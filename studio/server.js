// The studio's static server: serves one folder on the loopback address, with
// a Content-Security-Policy that lets the page run only its own scripts and
// the WebAssembly it loads.
//
// Usage: node studio/server.js FOLDER [PORT]   (PORT 0: any free port)
//
// It reads each request's head itself, one request to a connection. The
// page's address carries the whole plot, up to 2 MiB of query the server
// never needs, and Node's HTTP server keeps each address whole twice: in its
// parser's buffer, which stays with the parser it keeps for reuse, and as a
// string that a burst of requests moves to V8's old generation, which V8
// collects when its heap next grows or, idle, up to a minute later. A burst
// of long links would leave hundreds of megabytes behind; read here, a
// query is counted and dropped as it arrives.
import fs from 'node:fs';
import { STATUS_CODES } from 'node:http';
import net from 'node:net';
import path from 'node:path';
import { pipeline } from 'node:stream/promises';
import { fileURLToPath } from 'node:url';

// The page carries the same policy in its own markup, for when it is opened
// from the disk; the WebAssembly sits inside the script as a data: address.
export const CSP = [
  "default-src 'none'",
  "script-src 'self' 'wasm-unsafe-eval'",
  "style-src 'self'",
  // The Japanese face, inside the style sheet.
  "font-src data:",
  "img-src 'self' blob: data:",
  "connect-src data:",
  // The picture is drawn in a worker made from the page's own script.
  "worker-src blob:",
  "object-src 'none'",
  "base-uri 'none'",
  "form-action 'none'",
  "frame-ancestors 'none'",
  // Markup from strings cannot reach the page at all: innerHTML throws; the
  // one policy makes the worker's address, a blob: one only.
  "require-trusted-types-for 'script'",
  "trusted-types studio-worker",
].join('; ');

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.txt': 'text/plain; charset=utf-8',
  '.t3m': 'application/octet-stream',
  '.json': 'application/json',
};

const HEADERS = {
  'Content-Security-Policy': CSP,
  'X-Content-Type-Options': 'nosniff',
  'Referrer-Policy': 'no-referrer',
  'Cache-Control': 'no-cache',
};

// Chromium sends addresses of up to 2 MiB, so the request line takes that
// and its method and version; the other headers take 16 KiB, Node's bound.
export const LINE_LIMIT = 2 * 1024 * 1024 + 1024;
const HEADER_LIMIT = 16 * 1024;
// The longest path the system takes, each of its bytes percent-encoded.
const PATH_LIMIT = 3 * 4096;
// A connection that sends nothing for this long is closed, and one still
// sending this long after its answer.
const IDLE_MS = 60_000;
const LINGER_MS = 5_000;

// Errors that say there is no file to read: answered as a missing file is.
const ABSENT = new Set(['ENOENT', 'ENOTDIR', 'ELOOP', 'ENAMETOOLONG', 'ENXIO', 'EISDIR']);

// Takes a request's head chunk by chunk; answers null until it is whole,
// then { method, target, headers } or { status } for one refused.
// Of the request line it keeps the method, the path and the version: the
// query and fragment are skipped without a copy.
function headReader() {
  let lineSize = 0;
  let headerSize = 0;
  let kept = '';
  let skipping = false;
  let request = null;
  const headers = new Map();
  return (chunk) => {
    let at = 0;
    while (at < chunk.length) {
      const newline = chunk.indexOf(10, at);
      const end = newline < 0 ? chunk.length : newline;
      if (request) {
        headerSize += end - at;
        if (headerSize > HEADER_LIMIT) return { status: 431 };
        kept += chunk.toString('latin1', at, end);
      } else {
        lineSize += end - at;
        if (lineSize > LINE_LIMIT) return { status: 414 };
        for (let from = at; from < end;) {
          if (skipping) {
            const space = chunk.indexOf(32, from);
            if (space < 0 || space >= end) break;
            skipping = false;
            from = space;
          } else {
            const question = chunk.indexOf(63, from), hash = chunk.indexOf(35, from);
            const stops = [question, hash].filter((i) => i >= 0 && i < end);
            const stop = stops.length ? Math.min(...stops) : end;
            kept += chunk.toString('latin1', from, stop);
            if (kept.length > PATH_LIMIT + 32) return { status: 414 };
            skipping = stop < end;
            from = stop;
          }
        }
      }
      if (newline < 0) return null;
      at = newline + 1;
      const line = kept.endsWith('\r') ? kept.slice(0, -1) : kept;
      kept = '';
      if (!request) {
        const parts = line.split(' ');
        if (parts.length !== 3 || !/^HTTP\/1\.[01]$/.test(parts[2])) return { status: 400 };
        request = { method: parts[0], target: parts[1], headers };
      } else if (line === '') {
        return request;
      } else {
        const colon = line.indexOf(':');
        if (colon <= 0 || /\s/.test(line[0])) return { status: 400 };
        const name = line.slice(0, colon).toLowerCase();
        headers.set(name, [...(headers.get(name) ?? []), line.slice(colon + 1).trim()]);
      }
    }
    return null;
  };
}

// A page served from another name, as DNS rebinding makes one, must not read
// this server: only the loopback names with its port are answered.
function hostAllowed(hosts, port) {
  const names = ['127.0.0.1', 'localhost', '[::1]'];
  const allowed = names.map((name) => `${name}:${port}`);
  if (port === 80) allowed.push(...names);
  return hosts?.length === 1 && allowed.includes(hosts[0].toLowerCase());
}

function matches(ifNoneMatch, etag) {
  return (ifNoneMatch ?? []).join(',').split(',').some((tag) => {
    const trimmed = tag.trim();
    return trimmed === '*' || trimmed.replace(/^W\//, '') === etag;
  });
}

// The answer to a request: status, headers and, for a file, its open handle.
async function answer(root, port, request) {
  const bare = (status, headers = {}) => ({ status, headers });
  if (!hostAllowed(request.headers.get('host'), port)) return bare(421);
  if (request.method !== 'GET' && request.method !== 'HEAD') {
    return bare(405, { Allow: 'GET, HEAD' });
  }
  let name;
  try {
    name = decodeURIComponent(new URL(request.target, 'http://x').pathname);
  } catch {
    return bare(400);
  }
  if (name.endsWith('/')) name += 'index.html';
  // Resolved and then compared, links included, so that no path of any
  // spelling reaches outside the folder; outside answers as a missing file
  // does, so that no answer tells what exists there.
  let file;
  try {
    file = await fs.promises.realpath(path.join(root, name));
  } catch {
    return bare(404);
  }
  if (file !== root && !file.startsWith(root + path.sep)) return bare(404);
  // Opened before it is looked at, so that what is sent is what was looked
  // at, and without blocking, so that a FIFO cannot hold the server.
  let handle;
  try {
    handle = await fs.promises.open(file, fs.constants.O_RDONLY | fs.constants.O_NONBLOCK);
  } catch (error) {
    return bare(ABSENT.has(error.code) ? 404 : 500);
  }
  try {
    const stat = await handle.stat({ bigint: true });
    if (!stat.isFile()) {
      await handle.close();
      return bare(404);
    }
    const etag = `"${stat.size.toString(36)}-${stat.mtimeNs.toString(36)}"`;
    if (matches(request.headers.get('if-none-match'), etag)) {
      await handle.close();
      return bare(304, { ETag: etag });
    }
    return {
      status: 200,
      headers: {
        ETag: etag,
        'Content-Type': TYPES[path.extname(file).toLowerCase()] || 'application/octet-stream',
        'Content-Length': String(stat.size),
      },
      handle,
    };
  } catch {
    await handle.close();
    return bare(500);
  }
}

function head(status, headers) {
  const lines = Object.entries({ ...HEADERS, ...headers, Connection: 'close' })
    .map(([key, value]) => `${key}: ${value}\r\n`).join('');
  return `HTTP/1.1 ${status} ${STATUS_CODES[status]}\r\n${lines}\r\n`;
}

// One request, one answer, then the connection is closed: what the client
// sends after its head is read and dropped for a while, so that closing
// does not reset the connection before the answer has been read.
function serve(root, socket) {
  const read = headReader();
  let answered = false;
  socket.setTimeout(IDLE_MS, () => socket.destroy());
  socket.on('error', () => socket.destroy());
  socket.once('finish', () => setTimeout(() => socket.destroy(), LINGER_MS).unref());
  // Closed by the client before its head was whole: nothing to answer.
  socket.once('end', () => {
    if (!answered) socket.destroy();
  });
  socket.on('data', (chunk) => {
    if (answered) return;
    const request = read(chunk);
    if (!request) return;
    answered = true;
    reply(root, socket, request).catch(() => socket.destroy());
  });
}

async function reply(root, socket, request) {
  const bodyless = request.method === 'HEAD';
  const { status, headers, handle } = request.status
    ? { status: request.status, headers: {} }
    : await answer(root, socket.localPort, request);
  if (!handle) {
    const body = status === 304 || bodyless ? '' : `${STATUS_CODES[status].toLowerCase()}\n`;
    const type = body ? { 'Content-Type': 'text/plain', 'Content-Length': String(body.length) } : {};
    socket.end(head(status, { ...headers, ...type }) + body);
    return;
  }
  socket.write(head(status, headers));
  if (bodyless) {
    await handle.close();
    socket.end();
    return;
  }
  // A read that fails half way cuts the answer short, which the client sees
  // by its length.
  await pipeline(handle.createReadStream(), socket);
}

export function startServer(folder, port, host = '127.0.0.1') {
  const root = fs.realpathSync(folder);
  // A client may close its side once it has sent its request.
  const server = net.createServer({ allowHalfOpen: true }, (socket) => serve(root, socket));
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => resolve(server));
  });
}

if (fileURLToPath(import.meta.url) === path.resolve(process.argv[1] ?? '')) {
  const folder = process.argv[2];
  const port = Number(process.argv[3] ?? 8000);
  if (!folder || !Number.isInteger(port) || port < 0 || port > 65535) {
    console.error('usage: node studio/server.js FOLDER [PORT]');
    process.exit(2);
  }
  const server = await startServer(folder, port);
  const { address, port: bound } = server.address();
  console.log(`turnel studio: http://${address}:${bound}/  (Ctrl+C ends it)`);
}

// A static file server for the web build, on loopback only: scripts/web --serve and the smoke
// test. It sends a file's precompressed copy (NAME.br, NAME.gz, written by web/finish.mjs) when
// the browser takes that encoding, with an ETag, so a browser that has the file asks again
// with If-None-Match and gets "304 Not Modified" and no body. Usage: node web/serve.mjs DIR PORT
import { createHash } from 'node:crypto';
import { createReadStream, promises as fs } from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.png': 'image/png',
  '.json': 'application/json', '.ico': 'image/x-icon',
  '.webmanifest': 'application/manifest+json',
};

// A strong validator per file and encoding: a hash of its bytes, kept while the file's size and
// time stamp stay.
const tags = new Map();
async function etag(file, stat) {
  const key = `${stat.size}:${stat.mtimeMs}`;
  const known = tags.get(file);
  if (known && known.key === key) return known.tag;
  const tag = '"' + createHash('sha256').update(await fs.readFile(file)).digest('base64url').slice(0, 22) + '"';
  tags.set(file, { key, tag });
  return tag;
}

// The precompressed copy the browser takes, best first; none for a plain request.
async function pick(file, acceptEncoding) {
  const accepted = new Set((acceptEncoding || '').split(',').map((e) => e.split(';')[0].trim()));
  for (const [encoding, ext] of [['br', '.br'], ['gzip', '.gz']]) {
    if (!accepted.has(encoding)) continue;
    const stat = await fs.stat(file + ext).catch(() => null);
    if (stat && stat.isFile()) return { file: file + ext, stat, encoding };
  }
  return null;
}

// The routes tests/browser asks for (the smoke test turns them on).
const slow = new Set();
function testRoute(name, res) {
  switch (name) {
    case '/test/hello':
      res.writeHead(200, { 'Content-Type': 'text/plain' }).end('hello, twin');
      return true;
    case '/test/big':
      res.writeHead(200, { 'Content-Type': 'application/octet-stream' }).end('x'.repeat(300000));
      return true;
    case '/test/missing':
      res.writeHead(404, { 'Content-Type': 'text/plain' }).end('no such page');
      return true;
    case '/test/moved':
      res.writeHead(302, { Location: '/test/hello' }).end();
      return true;
    case '/test/slow':
      // Starts the body and never ends it (until the server closes).
      res.writeHead(200, { 'Content-Type': 'text/plain', 'Content-Length': 1000 });
      res.write('x');
      slow.add(res);
      res.on('close', () => slow.delete(res));
      return true;
    default:
      return false;
  }
}

// Serves DIR on 127.0.0.1:port (0 picks a free port); resolves to the listening server.
// options.testRoutes adds the routes of tests/browser. server.serveFrom(DIR) serves another
// folder from then on, at the same address (the smoke test's next build).
export function serve(dir, port, log = () => {}, options = {}) {
  let root = path.resolve(dir);
  const server = http.createServer(async (req, res) => {
    let name;
    try {
      name = decodeURIComponent(new URL(req.url, 'http://localhost').pathname);
    } catch {
      res.writeHead(400).end('bad address');
      return;
    }
    if (options.testRoutes && testRoute(name, res)) return;
    if (name.endsWith('/')) name += 'index.html';
    const file = path.join(root, path.normalize(name));
    // Nothing outside the build folder, whatever the address says.
    if (file !== root && !file.startsWith(root + path.sep)) {
      res.writeHead(403).end('forbidden');
      return;
    }
    try {
      const stat = await fs.stat(file);
      if (!stat.isFile()) throw new Error('not a file');
      const packed = await pick(file, req.headers['accept-encoding']);
      const sent = packed || { file, stat, encoding: null };
      const tag = await etag(sent.file, sent.stat);
      const headers = {
        'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
        // Kept, but asked about every time: a new build shows at once.
        'Cache-Control': 'no-cache',
        ETag: tag,
        Vary: 'Accept-Encoding',
      };
      if (sent.encoding) headers['Content-Encoding'] = sent.encoding;
      const asked = (req.headers['if-none-match'] || '').split(',').map((t) => t.trim().replace(/^W\//, ''));
      if (asked.includes(tag) || asked.includes('*')) {
        res.writeHead(304, headers).end();
        log(`${req.method} ${name} 304`);
        return;
      }
      headers['Content-Length'] = sent.stat.size;
      res.writeHead(200, headers);
      if (req.method === 'HEAD') return res.end();
      createReadStream(sent.file).pipe(res);
      log(`${req.method} ${name} 200${sent.encoding ? ' ' + sent.encoding : ''}`);
    } catch {
      res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found');
      log(`${req.method} ${name} 404`);
    }
  });
  server.on('close', () => { for (const res of slow) res.destroy(); });
  server.serveFrom = (next) => { root = path.resolve(next); };
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => resolve(server));
  });
}

if (process.argv[1] && fileURLToPath(import.meta.url) === path.resolve(process.argv[1])) {
  const [dir, portText] = process.argv.slice(2);
  const port = Number(portText);
  if (!dir || !Number.isInteger(port) || port < 0 || port > 65535) {
    console.error('usage: serve.mjs DIR PORT');
    process.exit(2);
  }
  const server = await serve(dir, port, (line) => console.log(line));
  console.log(`serving ${path.resolve(dir)} at http://127.0.0.1:${server.address().port}/`);
}

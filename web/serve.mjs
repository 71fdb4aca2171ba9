// A static file server for the web build, on loopback only: scripts/web --serve and the smoke
// test. Usage: node web/serve.mjs DIR PORT
import { createReadStream, promises as fs } from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.png': 'image/png',
  '.json': 'application/json', '.ico': 'image/x-icon',
};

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
// options.testRoutes adds the routes of tests/browser.
export function serve(dir, port, log = () => {}, options = {}) {
  const root = path.resolve(dir);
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
      res.writeHead(200, {
        'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
        'Content-Length': stat.size,
        'Cache-Control': 'no-cache',
      });
      if (req.method === 'HEAD') return res.end();
      createReadStream(file).pipe(res);
      log(`${req.method} ${name} 200`);
    } catch {
      res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found');
      log(`${req.method} ${name} 404`);
    }
  });
  server.on('close', () => { for (const res of slow) res.destroy(); });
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

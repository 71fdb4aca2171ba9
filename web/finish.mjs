// The last step of the web build: names the build by a hash of what it ships, writes the
// service worker with that version and the list of files it caches, and stores every file
// precompressed beside itself (NAME.br, NAME.gz) for servers that send them as they are
// (web/serve.mjs does). Usage: node web/finish.mjs BUILD_DIR
import { createHash } from 'node:crypto';
import { promises as fs } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import zlib from 'node:zlib';

const here = path.dirname(fileURLToPath(import.meta.url));
const [dir] = process.argv.slice(2);
if (!dir || process.argv.length !== 3) {
  console.error('usage: finish.mjs BUILD_DIR');
  process.exit(2);
}

// What a visit needs, in the order the page asks for it.
const shipped = ['index.html', 'twinpath.js', 'twinpath.wasm', 'twinpath.data',
                 'manifest.webmanifest', 'privacy.html'];
const icons = (await fs.readdir(path.join(dir, 'icons')).catch(() => []))
  .filter((n) => n.endsWith('.png')).sort().map((n) => `icons/${n}`);
shipped.push(...icons);

// The page's loading bar counts every file by its size (a server may send it compressed).
const sizes = {};
for (const name of ['twinpath.js', 'twinpath.wasm', 'twinpath.data']) {
  sizes[name] = (await fs.stat(path.join(dir, name))).size;
}
const page = path.join(dir, 'index.html');
const html = await fs.readFile(page, 'utf8');
const sized = html.replace(/var SIZES = \{[^}]*\};/, `var SIZES = ${JSON.stringify(sizes)};`);
if (sized === html && !html.includes(`var SIZES = ${JSON.stringify(sizes)};`)) {
  console.error('finish.mjs: the page has no "var SIZES = {...};" to fill in');
  process.exit(1);
}
if (sized !== html) await fs.writeFile(page, sized);

const hash = createHash('sha256');
for (const name of shipped) {
  hash.update(name);
  hash.update(await fs.readFile(path.join(dir, name)));
}
const worker = (await fs.readFile(path.join(here, 'sw.js'), 'utf8'));
hash.update(worker);
const version = hash.digest('hex').slice(0, 16);
await fs.writeFile(path.join(dir, 'sw.js'),
  worker.replace('@VERSION@', version).replace("'@FILES@'", JSON.stringify(['./', ...shipped.slice(1)])));

// Compressed copies, rewritten only when the file's bytes changed (brotli at its best is slow;
// a copy keeps its source's time stamp, so the bytes' hash decides).
const packedList = path.join(dir, '.packed.json');
const packed = JSON.parse(await fs.readFile(packedList, 'utf8').catch(() => '{}'));
let raw = 0, br = 0;
for (const name of [...shipped, 'sw.js']) {
  const file = path.join(dir, name);
  const bytes = await fs.readFile(file);
  const sum = createHash('sha256').update(bytes).digest('hex');
  raw += bytes.length;
  for (const [ext, pack] of [
    ['.br', (b) => zlib.brotliCompressSync(b, { params: {
      [zlib.constants.BROTLI_PARAM_QUALITY]: 11,
      [zlib.constants.BROTLI_PARAM_SIZE_HINT]: b.length,
      [zlib.constants.BROTLI_PARAM_LGWIN]: 24 } }) ],
    ['.gz', (b) => zlib.gzipSync(b, { level: 9 })],
  ]) {
    const out = file + ext;
    if (packed[name + ext] !== sum) {
      const squeezed = pack(bytes);
      // A copy no smaller than the file (a PNG) is not kept: the file itself is sent.
      if (squeezed.length < bytes.length) {
        await fs.writeFile(`${out}.tmp`, squeezed);
        await fs.rename(`${out}.tmp`, out);
      } else {
        await fs.rm(out, { force: true });
      }
      packed[name + ext] = sum;
    }
    const copy = await fs.stat(out).catch(() => null);
    if (ext === '.br') br += copy ? copy.size : bytes.length;
  }
}
await fs.writeFile(`${packedList}.tmp`, JSON.stringify(packed));
await fs.rename(`${packedList}.tmp`, packedList);
console.log(`web: build ${version}: ${shipped.length + 1} files, ${raw} bytes, ${br} with brotli`);

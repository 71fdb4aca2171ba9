// The web build's smoke test: serves the build on loopback, opens the page in headless chromium
// (Debian's, driven by puppeteer-core), waits for the first level, taps a tile, writes the
// screenshot, reloads to see the profile kept, and prints the load times, the frame rate and the
// download sizes. Exit 0 only when the page logged no error and the board was drawn.
// Usage: node web/smoke.mjs BUILD_DIR SHOT.png
import { promises as fs } from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import zlib from 'node:zlib';

import { serve } from './serve.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const [buildDir, shot] = process.argv.slice(2);
if (!buildDir || !shot || process.argv.length !== 4) {
  console.error('usage: smoke.mjs BUILD_DIR SHOT.png');
  process.exit(2);
}
const nodeDir = process.env.TWINPATH_NODE_DIR || path.join(here, '..', 'build', 'web-node');
const puppeteer = createRequire(path.join(nodeDir, 'package.json'))('puppeteer-core');
const chromium = process.env.CHROMIUM || '/usr/bin/chromium';

const problems = [];
const log = [];
const say = (line) => console.log(`smoke: ${line}`);

async function sizes() {
  for (const name of ['index.html', 'twinpath.js', 'twinpath.wasm', 'twinpath.data']) {
    const bytes = await fs.readFile(path.join(buildDir, name));
    const gz = zlib.gzipSync(bytes, { level: 9 }).length;
    say(`${name}: ${bytes.length} bytes, ${gz} gzip`);
  }
}

// Decodes a PNG screenshot in the page and measures it: how much of it is tile face (the cream
// of a tile) and the centre of the tile face block nearest the middle of the board.
async function measure(page, png) {
  return page.evaluate(async (data) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + data;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width;
    c.height = img.height;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const px = g.getImageData(0, 0, c.width, c.height).data;
    const cream = (i) => px[i] > 225 && px[i + 1] > 215 && px[i + 2] > 180 &&
                         px[i] - px[i + 2] > 8 && px[i] - px[i + 2] < 70;
    let count = 0;
    const cell = 16;
    const cells = [];
    for (let y = 0; y + cell <= c.height; y += cell) {
      for (let x = 0; x + cell <= c.width; x += cell) {
        let n = 0;
        for (let yy = y; yy < y + cell; yy += 2) {
          for (let xx = x; xx < x + cell; xx += 2) {
            if (cream(4 * (yy * c.width + xx))) n++;
          }
        }
        count += n;
        if (n >= 0.9 * (cell / 2) * (cell / 2)) cells.push([x + cell / 2, y + cell / 2]);
      }
    }
    let best = null;
    const mx = c.width / 2, my = c.height / 2;
    for (const [x, y] of cells) {
      const d = (x - mx) ** 2 + (y - my) ** 2;
      if (!best || d < best.d) best = { x, y, d };
    }
    return { width: c.width, height: c.height, creamShare: count / (c.width * c.height / 4),
             tile: best && { x: best.x, y: best.y } };
  }, png.toString('base64'));
}

// How different two screenshots are around a point (share of pixels that changed).
async function changedAround(page, a, b, x, y, r) {
  return page.evaluate(async (da, db, x, y, r) => {
    const read = async (data) => {
      const img = new Image();
      img.src = 'data:image/png;base64,' + data;
      await img.decode();
      const c = document.createElement('canvas');
      c.width = img.width;
      c.height = img.height;
      const g = c.getContext('2d');
      g.drawImage(img, 0, 0);
      return g.getImageData(Math.max(0, x - r), Math.max(0, y - r), 2 * r, 2 * r).data;
    };
    const pa = await read(da), pb = await read(db);
    let changed = 0;
    for (let i = 0; i < pa.length; i += 4) {
      const d = Math.abs(pa[i] - pb[i]) + Math.abs(pa[i + 1] - pb[i + 1]) + Math.abs(pa[i + 2] - pb[i + 2]);
      if (d > 30) changed++;
    }
    return changed / (pa.length / 4);
  }, a.toString('base64'), b.toString('base64'), x, y, r);
}

// Finds two tiles side by side that show the same picture (neighbours always connect): the
// tiles are the blocks of tile face in the screenshot, compared pixel by pixel.
async function neighbourPair(page, png, avoid) {
  return page.evaluate(async (data, avoid) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + data;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width;
    c.height = img.height;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const px = g.getImageData(0, 0, c.width, c.height).data;
    const at = (x, y) => 4 * (y * c.width + x);
    const cream = (i) => px[i] > 225 && px[i + 1] > 215 && px[i + 2] > 180 &&
                         px[i] - px[i + 2] > 8 && px[i] - px[i + 2] < 70;
    // Runs of tile face along the rows give the tiles' columns; along a column, their rows.
    const runs = (len, pick) => {
      const out = [];
      let start = -1;
      for (let i = 0; i <= len; i++) {
        const on = i < len && pick(i);
        if (on && start < 0) start = i;
        if (!on && start >= 0) { if (i - start > 40) out.push([start, i]); start = -1; }
      }
      return out;
    };
    let best = null;
    for (let y = Math.floor(c.height * 0.2); y < c.height * 0.8; y += 4) {
      const r = runs(c.width, (x) => cream(at(x, y)));
      if (!best || r.length > best.cols.length) best = { y, cols: r };
    }
    if (!best || best.cols.length < 2) return null;
    const cx = Math.round((best.cols[0][0] + best.cols[0][1]) / 2);
    // Tile faces hold a picture in the middle: scan a column near the tile's edge.
    const edge = best.cols[0][0] + 6;
    const rows = runs(c.height, (y) => cream(at(edge, y)));
    const tiles = [];
    for (const [y0, y1] of rows) for (const [x0, x1] of best.cols) tiles.push({ x0, x1, y0, y1 });
    const same = (a, b) => {
      const w = Math.min(a.x1 - a.x0, b.x1 - b.x0), h = Math.min(a.y1 - a.y0, b.y1 - b.y0);
      let diff = 0, n = 0;
      for (let dy = Math.floor(h * 0.2); dy < h * 0.8; dy += 3) {
        for (let dx = Math.floor(w * 0.2); dx < w * 0.8; dx += 3) {
          const i = at(a.x0 + dx, a.y0 + dy), j = at(b.x0 + dx, b.y0 + dy);
          diff += Math.abs(px[i] - px[j]) + Math.abs(px[i + 1] - px[j + 1]) + Math.abs(px[i + 2] - px[j + 2]);
          n++;
        }
      }
      return n > 0 && diff / n < 12;
    };
    const near = (a, b) => (Math.abs(a.x0 - b.x0) < 4 && Math.abs(a.y1 - b.y0) < 40) ||
                           (Math.abs(a.y0 - b.y0) < 4 && Math.abs(a.x1 - b.x0) < 40);
    const free = tiles.filter((t) => !(avoid.x >= t.x0 && avoid.x < t.x1 && avoid.y >= t.y0 && avoid.y < t.y1));
    for (const a of free) {
      for (const b of free) {
        if (a !== b && near(a, b) && same(a, b)) {
          const mid = (t) => ({ x: (t.x0 + t.x1) / 2, y: (t.y0 + t.y1) / 2 });
          return [mid(a), mid(b)];
        }
      }
    }
    return null;
  }, png.toString('base64'), avoid);
}

// Frames per second over the next ms milliseconds, counted from the game's own frames.
async function framesOver(page, ms) {
  return page.evaluate(async (ms) => {
    const f0 = Module.twinpathFrames, t0 = performance.now();
    await new Promise((r) => setTimeout(r, ms));
    return (Module.twinpathFrames - f0) * 1000 / (performance.now() - t0);
  }, ms);
}

async function firstFrame(page, since) {
  await page.waitForFunction('window.Module && Module.twinpathFrames >= 1', { timeout: 60000 });
  return page.evaluate(() => window.twinpathFirstFrameMs);
}

const server = await serve(buildDir, 0, () => {}, { testRoutes: true });
const url = `http://127.0.0.1:${server.address().port}/?seed=1`;
// Sound waits for a gesture, as on a phone.
const args = ['--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--mute-audio',
              '--autoplay-policy=user-gesture-required'];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');  // root: no user namespace sandbox
const browser = await puppeteer.launch({ executablePath: chromium, headless: true, args });
let ok = false;
try {
  await sizes();
  const context = await browser.createBrowserContext();  // a fresh profile: empty IndexedDB
  const page = await context.newPage();
  await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
  page.on('console', (m) => {
    log.push(m.text());
    if (m.type() === 'error') problems.push(`console error: ${m.text()}`);
  });
  page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
  page.on('requestfailed', (r) => problems.push(`request failed: ${r.url()} ${r.failure()?.errorText}`));
  page.on('response', (r) => { if (r.status() >= 400) problems.push(`HTTP ${r.status()}: ${r.url()}`); });

  await page.goto(url, { waitUntil: 'load' });
  const cold = await firstFrame(page);
  say(`first frame of the first level: ${Math.round(cold)} ms after navigation (cold)`);
  await page.waitForFunction('Module.twinpathFrames >= 60', { timeout: 30000 });
  const firstStart = log.some((l) => l.includes('CreatNewData'));

  const before = await page.screenshot();
  const board = await measure(page, before);
  say(`board: ${(100 * board.creamShare).toFixed(1)}% of the page is tile face`);
  const drawn = board.creamShare > 0.05 && board.tile;
  if (!drawn) problems.push('no board on the page');

  const idle = await framesOver(page, 2000);
  say(`${idle.toFixed(1)} frames per second on the level`);

  const audioBefore = await page.evaluate(() => Module.SDL2?.audioContext?.state ?? 'none');
  if (board.tile) {
    // Screenshot pixels are device pixels; taps are page (CSS) pixels.
    const scale = board.width / 390;
    const x = board.tile.x / scale, y = board.tile.y / scale;
    await page.touchscreen.tap(x, y);
    await page.evaluate(() => new Promise((r) => {
      const f = Module.twinpathFrames;
      const wait = () => (Module.twinpathFrames >= f + 20 ? r() : requestAnimationFrame(wait));
      wait();
    }));
    const after = await page.screenshot({ path: shot });
    const change = await changedAround(page, before, after, board.tile.x, board.tile.y, Math.round(60 * scale));
    say(`tapped the tile at (${Math.round(x)}, ${Math.round(y)}): ${(100 * change).toFixed(1)}% of it changed`);
    if (change < 0.01) problems.push('the tapped tile did not change');
    const audioAfter = await page.evaluate(() => Module.SDL2?.audioContext?.state ?? 'none');
    say(`sound: ${audioBefore} before the first tap, ${audioAfter} after`);
    if (audioAfter !== 'running') problems.push(`sound is ${audioAfter} after a tap`);
    say(`wrote ${shot}`);

    // A pair removed: the path, the tiles leaving and the board shifting animate.
    const pair = await neighbourPair(page, before, board.tile);
    if (pair) {
      const facesBefore = (await measure(page, await page.screenshot())).creamShare;
      await page.touchscreen.tap(pair[0].x / scale, pair[0].y / scale);
      await page.touchscreen.tap(pair[1].x / scale, pair[1].y / scale);
      const moving = await framesOver(page, 1000);
      const facesAfter = (await measure(page, await page.screenshot())).creamShare;
      say(`removed a pair: ${moving.toFixed(1)} frames per second in the second after; tile face ${(100 * facesBefore).toFixed(1)}% -> ${(100 * facesAfter).toFixed(1)}%`);
      // A measurement, not a verdict: the pair is found from pixels and the layout may fool it.
      if (!(facesAfter < facesBefore - 0.005)) say('the tapped pair did not leave the board (the frame rate above is of a board at rest)');
    } else {
      say('no neighbouring pair found on the board; pair removal not measured');
    }
  }

  // The profile written on first start must come back after a reload.
  const stored = await page.evaluate(() => FS.readdir('/persistent').filter((n) => n[0] !== '.'));
  await new Promise((r) => setTimeout(r, 500));  // the copy to IndexedDB is asynchronous
  log.length = 0;
  await page.reload({ waitUntil: 'load' });
  const warm = await firstFrame(page);
  say(`first frame of the first level: ${Math.round(warm)} ms after navigation (warm, reload)`);
  await page.waitForFunction('Module.twinpathFrames >= 30', { timeout: 30000 });
  const restored = await page.evaluate(() => FS.readdir('/persistent').filter((n) => n[0] !== '.'));
  const fresh = log.some((l) => l.includes('CreatNewData'));
  say(`persistent folder before the reload: ${stored.join(' ')}; after: ${restored.join(' ')}`);
  if (!firstStart) problems.push('the first visit did not start a new profile');
  if (fresh || !restored.includes('Profile.bin')) problems.push('the profile did not survive the reload');
  else say('the profile survived the reload');
  await page.close();

  // The tests that need a page (tests/browser), when built: their exit status counts, not the
  // failed loads they cause on purpose.
  try {
    await fs.access(path.join(buildDir, 'tests_browser.js'));
    const tests = await context.newPage();
    const lines = [];
    tests.on('console', (m) => lines.push(m.text()));
    await tests.goto(url.replace('/?seed=1', '/tests.html'), { waitUntil: 'load' });
    await tests.waitForFunction('window.testsExit !== undefined', { timeout: 120000 });
    const status = await tests.evaluate(() => window.testsExit);
    const summary = lines.filter((l) => /^\[ *(PASSED|FAILED|  SKIPPED) *\]|^\[==========\]/.test(l));
    for (const l of summary) say(`browser tests: ${l}`);
    if (status !== 0) {
      for (const l of lines.filter((l) => /Failure|Expected|Which is|actual|aborted/.test(l))) {
        console.error(`smoke: browser tests: ${l}`);
      }
      problems.push(`tests_browser exited with ${status}`);
    }
  } catch (e) {
    if (e.code !== 'ENOENT') throw e;
    say('browser tests: not built (scripts/web --test builds them)');
  }
  ok = problems.length === 0;
} catch (e) {
  problems.push(`smoke test failed: ${e.message}`);
} finally {
  await browser.close();
  server.close();
  server.closeAllConnections();
}
for (const p of problems) console.error(`smoke: ${p}`);
say(ok ? 'passed' : 'FAILED');
process.exit(ok ? 0 : 1);

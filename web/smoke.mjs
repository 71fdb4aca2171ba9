// The web build's smoke test: serves the build on loopback and plays it in headless chromium
// (Debian's, driven by puppeteer-core) on a phone-sized touch page. Every step is a check, and
// the run exits 0 only when all of them hold:
//   - no error on the page (the game's error lines are console errors); the page runs with
//     info lines on (?verbose=1), so a first start's "info: CreatNewData" shows a new profile,
//     and the page says whether it found a stored one
//   - the level's board is drawn; sound is suspended until the first tap and running after it
//   - a pair the game itself would connect (its own pair scan, through Module._twinpath_probe)
//     is tapped and leaves the board
//   - at rest (a paused level, the home page) the game draws next to nothing
//   - the profile survives a reload, and so does a settings switch changed just before one
//   - offline, a second visit still plays (the service worker's cache)
//   - a new build's service worker replaces the old build's cache: a copy of the build made
//     new (a marked page, the build's last step run again) served at the same address; the
//     page the old cache answers is the old one, then the new worker takes over, the old cache
//     is gone, and the next load (offline too) is the new build
//   - sideways (844 x 390) the first level's tiles are at least 44 CSS pixels
//   - the first visit downloads at most the budget (compressed bytes, counted by the browser)
//   - the browser tests (tests/browser), when built, pass
// It prints the download, the load times on loopback and on a slow phone profile (9 Mbit/s,
// 60 ms, CPU 4x slower), frames drawn and CPU time in 10 s at rest, and the frame rate while
// playing. Usage: node web/smoke.mjs BUILD_DIR SHOT.png (and SHOT-landscape.png, sideways)
import { promises as fs } from 'node:fs';
import { spawnSync } from 'node:child_process';
import { createRequire } from 'node:module';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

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

// What a first visit may download, compressed, everything counted.
const BUDGET_BYTES = 2.5 * 1024 * 1024;
// At rest the game draws only what changes (a clock's text once a second at most).
const REST_FRAMES_MAX = 40;  // in 10 s
// A tile a finger can tap, CSS pixels (upright or sideways).
const TILE_MIN_CSS = 44;
const PHONE = { width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
const SLOW = { offline: false, latency: 60, downloadThroughput: 9e6 / 8, uploadThroughput: 9e6 / 8 };

const problems = [];
const say = (line) => console.log(`smoke: ${line}`);
const fail = (line) => problems.push(line);

// Watches a page: console errors, page errors, failed requests and the bytes it downloads.
function watch(page, client, state) {
  state.log = [];
  state.bytes = 0;
  page.on('console', (m) => {
    const text = m.text();
    state.log.push(text);
    if (text === 'info: CreatNewData') state.sawNewData = true;  // a new profile was made
    if (m.type() !== 'error') return;
    fail(`console error: ${text}`);
  });
  page.on('pageerror', (e) => fail(`page error: ${e.message}`));
  page.on('requestfailed', (r) => {
    if (!state.offline) fail(`request failed: ${r.url()} ${r.failure()?.errorText}`);
  });
  page.on('response', (r) => { if (r.status() >= 400) fail(`HTTP ${r.status()}: ${r.url()}`); });
  client.on('Network.loadingFinished', (e) => { state.bytes += e.encodedDataLength; });
}

async function probe(page, node = '') {
  return page.evaluate((node) => {
    Module.twinpathProbeNode = node;
    Module._twinpath_probe();
    return Module.twinpathProbe;
  }, node);
}

// Canvas units (origin at the centre, y up) to the page's CSS pixels.
async function toPage(page, point) {
  return page.evaluate(([x, y]) => {
    const r = Module.canvas.getBoundingClientRect();
    Module._twinpath_probe();
    const [minX, minY, maxX, maxY] = Module.twinpathProbe.visible;
    return { x: r.left + (x - minX) / (maxX - minX) * r.width,
             y: r.top + (maxY - y) / (maxY - minY) * r.height };
  }, point);
}

async function tap(page, point) {
  const p = await toPage(page, point);
  await page.touchscreen.tap(p.x, p.y);
  return p;
}

// Runs until the game has stepped n more frames.
async function frames(page, n) {
  await page.evaluate((n) => new Promise((resolve) => {
    const until = Module.twinpathFrames + n;
    const wait = () => (Module.twinpathFrames >= until ? resolve() : setTimeout(wait, 5));
    wait();
  }), n);
}

async function waitFor(page, what, test, timeout = 30000) {
  const start = Date.now();
  for (;;) {
    const p = await probe(page);
    if (test(p)) return p;
    if (Date.now() - start > timeout) throw new Error(`timed out waiting for ${what} (page ${p.page})`);
    await new Promise((r) => setTimeout(r, 50));
  }
}

// Frames stepped and drawn, and the main thread's busy time, over ms milliseconds.
async function overTime(page, client, ms) {
  const busy = async () => {
    const { metrics } = await client.send('Performance.getMetrics');
    return metrics.find((m) => m.name === 'TaskDuration').value;
  };
  const read = () => page.evaluate(() => [Module.twinpathFrames, Module.twinpathDrawn, performance.now()]);
  const [f0, d0, t0] = await read();
  const b0 = await busy();
  await new Promise((r) => setTimeout(r, ms));
  const [f1, d1, t1] = await read();
  const b1 = await busy();
  const seconds = (t1 - t0) / 1000;
  return { stepped: (f1 - f0) / seconds, drawn: d1 - d0, drawnPerSecond: (d1 - d0) / seconds,
           cpu: b1 - b0, seconds };
}

// Load figures of one navigation: the first frame the game drew and when a page of the game
// (the level or home) was current, in ms since navigation.
async function loaded(page, timeout = 90000) {
  await page.waitForFunction('window.Module && Module.twinpathFrames >= 1', { timeout });
  const first = await page.evaluate(() => window.twinpathFirstFrameMs);
  await page.waitForFunction(() => {
    Module._twinpath_probe();
    return Module.twinpathProbe.page !== '' && Module.twinpathProbe.page !== 'LoadingPage' &&
           (window.twinpathPageMs = window.twinpathPageMs || performance.now());
  }, { timeout, polling: 20 });
  const ready = await page.evaluate(() => window.twinpathPageMs);
  return { first, ready };
}

// Closes a full-screen advertisement over the game, as a player does, once it can be closed;
// how many it closed.
async function closeAds(page) {
  let closed = 0;
  for (let guard = 0; guard < 5; guard++) {
    let p = await probe(page);
    if (!p.ad) return closed;
    p = await waitFor(page, 'the advertisement\'s close button', (p) => !p.ad || p.ad.close, 20000);
    if (!p.ad) continue;
    await tap(page, p.ad.close);
    await frames(page, 10);
    closed++;
  }
  return closed;
}

async function audioState(page) {
  return page.evaluate(() => Module.SDL2?.audioContext?.state ?? 'none');
}

// The build a worker names (its VERSION line).
async function workerVersion(dir) {
  const text = await fs.readFile(path.join(dir, 'sw.js'), 'utf8');
  return /const VERSION = '([0-9a-f]+)';/.exec(text)?.[1] ?? null;
}

// [A new build] The build played in a fresh context from its own address; then a new build at
// the same address: a copy of this one with a marked page, finished again by the build's own
// last step (web/finish.mjs: a new version, a new worker).
async function newBuildReplacesTheCache(browser) {
  const MARK = '<meta name="twinpath-smoke-build" content="next">';
  const next = await fs.mkdtemp(path.join(os.tmpdir(), 'twinpath-next-build-'));
  const server2 = await serve(buildDir, 0);
  const context = await browser.createBrowserContext();
  try {
    await fs.cp(buildDir, next, { recursive: true });
    const page0 = path.join(next, 'index.html');
    const html = await fs.readFile(page0, 'utf8');
    await fs.writeFile(page0, html.replace('</body>', `${MARK}</body>`));
    const finished = spawnSync(process.execPath, [path.join(here, 'finish.mjs'), next], { encoding: 'utf8' });
    if (finished.status !== 0) throw new Error(`finish.mjs on the next build: ${finished.stderr}`);
    const [oldVersion, newVersion] = [await workerVersion(buildDir), await workerVersion(next)];
    if (!oldVersion || !newVersion || oldVersion === newVersion) {
      fail(`the next build's worker is not a new version (${oldVersion} -> ${newVersion})`);
      return;
    }
    const at = `http://127.0.0.1:${server2.address().port}/?seed=1`;
    const page = await context.newPage();
    await page.setViewport(PHONE);
    const client = await page.createCDPSession();
    await client.send('Network.enable');
    const state = {};
    watch(page, client, state);
    const cacheNames = () => page.evaluate(async () => (await caches.keys()).filter((k) => k.startsWith('twinpath-')).sort());
    const marked = () => page.evaluate(() => !!document.querySelector('meta[name="twinpath-smoke-build"]'));
    const controlled = () => page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 30000 });
    const until = async (what, test) => {
      for (let i = 0; i < 300; i++) {
        if (await test()) return true;
        await new Promise((r) => setTimeout(r, 100));
      }
      fail(`a new build: timed out waiting for ${what}`);
      return false;
    };
    await page.goto(at, { waitUntil: 'load' });
    await loaded(page);
    await controlled();
    const oldCache = `twinpath-${oldVersion}`, newCache = `twinpath-${newVersion}`;
    if (!(await until(`the cache ${oldCache}`, async () => (await cacheNames()).join() === oldCache))) return;

    server2.serveFrom(next);
    // The first load after the new build: the old worker answers from the old cache, and the
    // browser finds the new worker (the reload checks; update() asks too).
    await page.reload({ waitUntil: 'load' });
    await loaded(page);
    const fromOld = await marked();
    if (fromOld) fail('a new build: the load after it was not answered from the old cache (the test cannot see the swap)');
    await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r && r.update()));
    const swapped = await until(`the new cache ${newCache} alone`, async () => (await cacheNames()).join() === newCache);
    const left = await cacheNames();
    // The next load is the new build, and so is an offline one.
    await page.reload({ waitUntil: 'load' });
    await loaded(page);
    const fresh = await marked();
    state.offline = true;
    await page.setOfflineMode(true);
    await page.reload({ waitUntil: 'load' });
    const offline = await loaded(page).then(() => marked()).catch(() => false);
    await page.setOfflineMode(false);
    say(`a new build: cache ${oldCache} -> ${left.join(', ')}; the load after it ${fromOld ? 'new' : 'old'}, ` +
        `the next ${fresh ? 'new' : 'old'}, offline ${offline ? 'new' : 'not the new build'}`);
    if (swapped && !fresh) fail('a new build: the load after its worker took over is still the old build');
    if (!offline) fail('a new build: offline, the new build did not load from its cache');
    await page.close();
  } finally {
    await context.close();
    server2.close();
    server2.closeAllConnections();
    await fs.rm(next, { recursive: true, force: true });
  }
}

const server = await serve(buildDir, 0, () => {}, { testRoutes: true });
const origin = `http://127.0.0.1:${server.address().port}`;
const url = `${origin}/?seed=1&verbose=1`;
// Sound waits for a gesture, as on a phone.
const args = ['--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--mute-audio',
              '--autoplay-policy=document-user-activation-required'];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');  // root: no user namespace sandbox
const browser = await puppeteer.launch({ executablePath: chromium, headless: true, args });
let ok = false;
try {
  // [Server] the precompressed copy with a validator, and nothing again for a copy the browser
  // has.
  for (const name of ['twinpath.wasm', 'twinpath.data']) {
    const first = await fetch(`${origin}/${name}`, { headers: { 'Accept-Encoding': 'br, gzip' } });
    const body = await first.arrayBuffer();
    const tag = first.headers.get('etag');
    const again = await fetch(`${origin}/${name}`, { headers: { 'Accept-Encoding': 'br, gzip', 'If-None-Match': tag } });
    say(`server: ${name} ${first.headers.get('content-encoding')} ${body.byteLength} bytes, again ${again.status}`);
    if (first.headers.get('content-encoding') !== 'br' || !tag || again.status !== 304) {
      fail(`the server sent ${name} as ${first.headers.get('content-encoding')}, ETag ${tag}, then ${again.status}`);
    }
  }

  // [First visit] a fresh profile: empty IndexedDB and storage, no service worker. (The
  // browser's own context, not an incognito one: only there does Chromium offer installing.)
  const context = browser.defaultBrowserContext();
  let page = await context.newPage();
  // The sound's state from the moment SDL makes it. Every evaluate from here counts as a user
  // gesture for the page (the debugging protocol's way), and a context made after one would
  // start running: nothing is evaluated until the game has made its context.
  await page.evaluateOnNewDocument(() => {
    const Real = window.AudioContext;
    if (!Real) return;
    window.AudioContext = function (...a) {
      const context = new Real(...a);
      console.log(`smoke-audio: ${context.state}`);
      return context;
    };
    window.AudioContext.prototype = Real.prototype;
  });
  const audioMade = new Promise((resolve) => {
    const seen = (m) => {
      if (!m.text().startsWith('smoke-audio: ')) return;
      page.off('console', seen);
      resolve(m.text().slice('smoke-audio: '.length));
    };
    page.on('console', seen);
  });
  await page.setViewport(PHONE);
  let client = await page.createCDPSession();
  await client.send('Network.enable');
  await client.send('Performance.enable');
  const state = {};
  watch(page, client, state);

  await page.goto(url, { waitUntil: 'load' });
  const audioBefore = await Promise.race([audioMade, new Promise((r) => setTimeout(() => r('never made'), 60000))]);
  const cold = await loaded(page);
  say(`loopback, first visit: first frame ${Math.round(cold.first)} ms, game page ${Math.round(cold.ready)} ms`);
  let p = await waitFor(page, 'the first level', (p) => p.tiles > 0 && p.page === 'GamePage');
  await frames(page, 60);
  const ads = await closeAds(page);
  if (ads) say(`closed ${ads} advertisement(s) over the first level`);
  const storedAtFirst = await page.evaluate(() => window.twinpathStoredProfile);
  if (storedAtFirst !== false) fail(`the first visit found a stored profile (${storedAtFirst})`);
  if (!state.sawNewData) fail('the first visit did not start a new profile');

  // [Landscape] how big a tile is on a phone held sideways (measured, printed).
  {
    const cssTile = () => page.evaluate(() => {
      Module._twinpath_probe();
      const p = Module.twinpathProbe, r = Module.canvas.getBoundingClientRect();
      const perUnit = r.width / (p.visible[2] - p.visible[0]);
      return p.tileSize ? [p.tileSize[0] * perUnit, p.tileSize[1] * perUnit] : null;
    });
    const upright = await cssTile();
    await page.setViewport({ ...PHONE, width: PHONE.height, height: PHONE.width, isLandscape: true });
    await frames(page, 10);
    const sideways = await cssTile();
    const sidewaysShot = shot.replace(/\.png$/, '') + '-landscape.png';
    await page.screenshot({ path: sidewaysShot });
    say(`wrote ${sidewaysShot}`);
    await page.setViewport(PHONE);
    await frames(page, 10);
    const show = (t) => (t ? `${t[0].toFixed(0)}x${t[1].toFixed(0)}` : 'none');
    say(`tiles of the first level: ${show(upright)} CSS px at 390x844, ${show(sideways)} at 844x390`);
    if (!sideways || Math.min(...sideways) < TILE_MIN_CSS) {
      fail(`sideways the first level's tiles are ${show(sideways)} CSS px, under ${TILE_MIN_CSS}`);
    }
  }

  // [Sound] suspended until the first tap, running after it.
  if (audioBefore !== 'suspended') fail(`sound was ${audioBefore} before any tap (the test cannot see the first tap start it)`);

  // [A pair] the game's own pair scan names two tiles that connect; tapped, both leave.
  p = await probe(page);
  if (!p.pair) {
    fail('the first level has no connectable pair');
  } else {
    const tilesBefore = p.tiles;
    const a = await tap(page, p.pair[0]);
    await frames(page, 2);
    const audioAfter = await audioState(page);
    say(`sound: ${audioBefore} before the first tap, ${audioAfter} after`);
    if (audioAfter !== 'running') fail(`sound is ${audioAfter} after a tap`);
    await tap(page, p.pair[1]);
    const playing = await overTime(page, client, 1000);
    p = await probe(page);
    say(`tapped the pair at (${Math.round(a.x)}, ${Math.round(a.y)}) and its twin: tiles ${tilesBefore} -> ${p.tiles}; ` +
        `${playing.stepped.toFixed(1)} frames stepped, ${playing.drawnPerSecond.toFixed(1)} drawn a second while it played`);
    if (p.tiles !== tilesBefore - 2) fail(`the tapped pair did not leave the board (tiles ${tilesBefore} -> ${p.tiles})`);
  }
  await page.screenshot({ path: shot });
  say(`wrote ${shot}`);

  // [At rest] a paused level draws next to nothing.
  await closeAds(page);
  const pause = (await probe(page, 'PlayPanel/Header/Pause')).node;
  if (!pause) {
    fail('no pause button on the level');
  } else {
    await tap(page, pause);
    await frames(page, 10);
    await closeAds(page);  // pausing may show an advertisement first
    await waitFor(page, 'the pause page', (p) => p.page === 'PausePage');
    await new Promise((r) => setTimeout(r, 1000));  // the page's own entrance
    const rest = await overTime(page, client, 10000);
    say(`paused level at rest: ${rest.drawn} frames drawn in ${rest.seconds.toFixed(1)} s ` +
        `(${rest.stepped.toFixed(1)} stepped a second), main thread busy ${Math.round(rest.cpu * 1000)} ms`);
    if (rest.drawn > REST_FRAMES_MAX) fail(`a paused level drew ${rest.drawn} frames in 10 s`);
  }

  // [Reload] the profile comes back.
  const coins = (await probe(page)).coins;
  state.log.length = 0;
  await page.reload({ waitUntil: 'load' });
  const warm = await loaded(page);
  say(`loopback, reload: first frame ${Math.round(warm.first)} ms, game page ${Math.round(warm.ready)} ms`);
  const storedAfter = await page.evaluate(() => window.twinpathStoredProfile);
  if (storedAfter !== true || state.log.some((l) => l.includes('CreatNewData'))) {
    fail('the profile did not survive the reload');
  }
  await frames(page, 30);
  await closeAds(page);
  p = await probe(page);
  if (p.coins !== coins) fail(`coins ${coins} before the reload, ${p.coins} after`);

  // [Install] the browser's "Add to home screen" is offered (Chromium supports it); put away.
  const offered = await page.evaluate(async () => {
    for (let i = 0; i < 300 && !window.twinpathInstallOffered; i++) await new Promise((r) => setTimeout(r, 50));
    return !!window.twinpathInstallOffered;
  });
  say(`"Add to home screen": ${offered ? 'offered' : 'not offered'}`);
  if (!offered) fail('the page did not offer "Add to home screen"');

  // [Home at rest, a switch kept] to the home page, the settings, the music switch, and a
  // reload straight after it.
  if (p.page !== 'StartPage') {
    // Leave the level the way a player does: pause, home, quit.
    for (const [node, page_] of [['PlayPanel/Header/Pause', 'PausePage'], ['PausePanel/Frame/Home', 'UIQuit'],
                                 ['QuitPanel/Frame/Quit', null]]) {
      const n = (await probe(page, node)).node;
      if (!n) break;
      await tap(page, n);
      await frames(page, 10);
      await closeAds(page);
      if (page_) await waitFor(page, page_, (p) => p.page === page_, 5000).catch(() => {});
    }
  }
  p = await waitFor(page, 'the home page', (p) => p.page === 'StartPage', 10000).catch(() => null);
  if (!p) {
    fail(`could not reach the home page (at ${(await probe(page)).page})`);
  } else {
    // On the home page the offer shows; put away, as a player may.
    const shown = await page.evaluate(async () => {
      for (let i = 0; i < 40 && !document.querySelector('#install.shown'); i++) await new Promise((r) => setTimeout(r, 50));
      const later = document.querySelector('#install.shown .later');
      if (later) later.click();
      return !!later;
    });
    if (offered && !shown) fail('"Add to home screen" was not shown on the home page');
    await new Promise((r) => setTimeout(r, 1500));
    await closeAds(page);
    const rest = await overTime(page, client, 10000);
    say(`home page at rest: ${rest.drawn} frames drawn in ${rest.seconds.toFixed(1)} s ` +
        `(${rest.stepped.toFixed(1)} stepped a second), main thread busy ${Math.round(rest.cpu * 1000)} ms`);
    if (rest.drawn > REST_FRAMES_MAX) fail(`the home page drew ${rest.drawn} frames in 10 s`);
    const settings = (await probe(page, 'StartPanel/Frame/Settings')).node;
    if (settings) await tap(page, settings);
    const music = await waitFor(page, 'the music switch', (p) => p.music, 5000).catch(() => null);
    if (!music) {
      fail('no music switch on the settings page');
    } else {
      const before = music.settings.music;
      // The reload follows the frame that changed the setting at once: no time for an
      // asynchronous copy to land.
      const watching = page.evaluate(async (was) => {
        for (let i = 0; i < 300; i++) {
          await new Promise((r) => requestAnimationFrame(r));
          Module._twinpath_probe();
          const now = Module.twinpathProbe.settings.music;
          if (now !== was) {
            setTimeout(() => location.reload(), 0);
            return now;
          }
        }
        return was;
      }, before);
      const navigated = page.waitForNavigation({ waitUntil: 'load' });
      await tap(page, music.music);
      const after = await watching;
      if (after === before) fail('the music switch did not change the setting');
      else await navigated;
      await loaded(page);
      const kept = (await probe(page)).settings.music;
      say(`music switch: ${before} -> ${after}; after a reload straight away: ${kept}`);
      if (kept !== after) fail('the settings switch was lost on reload');
    }
  }

  // [Offline] the service worker plays the game without the network.
  const worker = await page.evaluate(async () => {
    if (!navigator.serviceWorker) return 'none';
    const r = await Promise.race([navigator.serviceWorker.ready.then(() => 'ready'),
                                  new Promise((res) => setTimeout(() => res('not ready'), 15000))]);
    return r;
  });
  if (worker !== 'ready') {
    fail(`no service worker (${worker})`);
  } else {
    state.offline = true;
    await page.setOfflineMode(true);
    await page.reload({ waitUntil: 'load' });
    const off = await loaded(page).catch((e) => { fail(`offline visit: ${e.message}`); return null; });
    if (off) {
      p = await waitFor(page, 'a page of the game', (p) => p.page !== '', 10000);
      say(`offline reload: first frame ${Math.round(off.first)} ms, page ${p.page}`);
    }
    await page.setOfflineMode(false);
    state.offline = false;
  }
  await page.close();

  // [Slow phone] a first visit and a repeat visit, 9 Mbit/s, 60 ms, CPU 4x slower.
  {
    const slowContext = await browser.createBrowserContext();
    const slow = await slowContext.newPage();
    await slow.setViewport(PHONE);
    const sc = await slow.createCDPSession();
    await sc.send('Network.enable');
    await sc.send('Network.emulateNetworkConditions', SLOW);
    await sc.send('Emulation.setCPUThrottlingRate', { rate: 4 });
    const slowState = {};
    watch(slow, sc, slowState);
    await slow.goto(url, { waitUntil: 'load' });
    const first = await loaded(slow, 180000);
    const firstBytes = slowState.bytes;
    say(`first visit downloads ${firstBytes} bytes (budget ${BUDGET_BYTES})`);
    if (firstBytes > BUDGET_BYTES) fail(`the first visit downloaded ${firstBytes} bytes, over the budget`);
    say(`slow phone, first visit: first frame ${Math.round(first.first)} ms, game page ${Math.round(first.ready)} ms (budget 4000 ms)`);
    await frames(slow, 30);
    await slow.evaluate(() => navigator.serviceWorker && Promise.race([
      navigator.serviceWorker.ready, new Promise((r) => setTimeout(r, 20000))]));
    slowState.bytes = 0;
    await slow.reload({ waitUntil: 'load' });
    const again = await loaded(slow, 180000);
    say(`slow phone, repeat visit: first frame ${Math.round(again.first)} ms, game page ${Math.round(again.ready)} ms (budget 1000 ms), ${slowState.bytes} bytes`);
    // The game's files come from the service worker's cache (the page itself may be asked for).
    if (slowState.bytes > 64 * 1024) fail(`a repeat visit downloaded ${slowState.bytes} bytes`);
    await slow.close();
    await slowContext.close();
  }

  await newBuildReplacesTheCache(browser);

  // The tests that need a page (tests/browser), when built: their exit status counts, not the
  // failed loads they cause on purpose.
  try {
    await fs.access(path.join(buildDir, 'tests_browser.js'));
    const tests = await context.newPage();
    const lines = [];
    tests.on('console', (m) => lines.push(m.text()));
    await tests.goto(`${origin}/tests.html`, { waitUntil: 'load' });
    await tests.waitForFunction('window.testsExit !== undefined', { timeout: 120000 });
    const status = await tests.evaluate(() => window.testsExit);
    const summary = lines.filter((l) => /^\[ *(PASSED|FAILED|  SKIPPED) *\]|^\[==========\]/.test(l));
    for (const l of summary) say(`browser tests: ${l}`);
    if (status !== 0) {
      for (const l of lines.filter((l) => /Failure|Expected|Which is|actual|aborted/.test(l))) {
        console.error(`smoke: browser tests: ${l}`);
      }
      fail(`tests_browser exited with ${status}`);
    }
  } catch (e) {
    if (e.code !== 'ENOENT') throw e;
    say('browser tests: not built (scripts/web --test builds them)');
  }
  ok = problems.length === 0;
} catch (e) {
  fail(`smoke test failed: ${e.message}`);
} finally {
  await browser.close();
  server.close();
  server.closeAllConnections();
}
for (const p of problems) console.error(`smoke: ${p}`);
say(ok ? 'passed' : 'FAILED');
process.exit(ok ? 0 : 1);

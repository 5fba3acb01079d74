// Plays the browser build in headless Chromium on a phone-shaped touch
// viewport, by real touches through the DevTools protocol:
//   the splash and its "Tap to start", the main menu, level 1 won by touch
//   with two fingers at once (one thumb walks while the other strikes) and
//   its results, the coins it paid written through to IndexedDB, the page
//   hidden with the store saved, a reload that finds the coins kept, Explore
//   entered by touch and walked with the touch stick, and a second tab that
//   is refused; then a save that IndexedDB refuses, and a turn to a screen
//   of another density. The menu, the fight, the results and the world are
//   compared with the native build's pictures of the same screens, played by
//   the same touches from the same store.
// Fails on any page error. Prints the load time and the frame-time figures.
//
// usage: node play_test.mjs URL NATIVE_WILDFIGHT DATA_FOLDER SHOTS_FOLDER
import { execFileSync } from 'node:child_process';
import { copyFileSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';

import { Fingers, PIXEL_RATIO, VIEWPORT, openPhone } from './browser.mjs';

const [url, native, dataFolder, shots] = process.argv.slice(2);
const failures = [];
const pageErrors = [];

const begun = Date.now();
function check(ok, what) {
  console.log(`${ok ? 'ok' : 'FAILED'}: ${what} (${((Date.now() - begun) / 1000).toFixed(1)} s)`);
  if (!ok) failures.push(what);
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
// Whether `ready` answered true before `ms` ran out, asking again every
// `every` ms. The ceilings are generous: a loaded two-core machine draws this
// page at a few frames a second.
async function waitUntil(ready, ms, every = 250) {
  for (const end = Date.now() + ms; Date.now() < end; await sleep(every)) {
    if (await ready()) return true;
  }
  return false;
}

// Where the page's touches land, in the canvas units of the native build's
// input script (720 high, origin bottom left, y up).
const PLACES = {
  campaign: [457, 126], card1: [244, 162], next: [838, 376], go: [457, 217],
  walkRight: [100, 375], heavy: [814, 375], explore: [457, 297], stick: [86, 326],
};
function canvasPoint([x, y]) {
  const units = 720 / VIEWPORT.height;
  return `${(x * units).toFixed(1)} ${(720 - y * units).toFixed(1)}`;
}
function scriptTap(seconds, place) {
  return [`${seconds} touch down 9 ${canvasPoint(PLACES[place])}`, `${seconds + 0.1} touch up 9`];
}

// The store both games start from: a balance of the test's own, so that the
// coins a win pays show as growth of a known amount, read back from the store.
const SEEDED_COINS = 130;
const seededStore = JSON.stringify({ version: 1, entries: { coins: { int: SEEDED_COINS } } });

// The native build played headless at the page's pixel size from `prefs`'s
// text (a fresh store when null), by `script`, pictured at each of `moments`
// ({name: seconds}). Gives the pictures, the store it left and its log.
const pixels = { w: Math.round(VIEWPORT.width * PIXEL_RATIO), h: Math.round(VIEWPORT.height * PIXEL_RATIO) };
const nativeFolders = [];
function playNative(moments, { script = [], prefs = null, args: extra = [] } = {}) {
  // The game refuses to write inside its data folder, which holds build/:
  // its outputs are made outside it and the pictures kept beside the page's.
  const folder = mkdtempSync(path.join(tmpdir(), 'wf-native-'));
  nativeFolders.push(folder);
  const store = path.join(folder, 'p.prefs');
  if (prefs !== null) writeFileSync(store, prefs);
  const args = ['--headless', '--data', dataFolder, '--prefs', store, '--log', path.join(folder, 'log'),
    '--window-size', `${pixels.w}x${pixels.h}`, '--dpi', String(Math.round(160 * PIXEL_RATIO)),
    '--seconds', String(Math.max(...Object.values(moments)) + 0.1), ...extra];
  if (script.length) {
    writeFileSync(path.join(folder, 'script.txt'), `${script.join('\n')}\n`);
    args.push('--input', path.join(folder, 'script.txt'));
  }
  for (const [name, seconds] of Object.entries(moments)) {
    args.push('--screenshot-at', `${seconds}:${path.join(folder, `native-${name}.png`)}`);
  }
  execFileSync(native, args, { stdio: ['ignore', 'ignore', 'inherit'] });
  const pictures = {};
  for (const name of Object.keys(moments)) {
    const file = path.join(folder, `native-${name}.png`);
    copyFileSync(file, path.join(shots, `native-${name}.png`));
    pictures[name] = readFileSync(file);
  }
  return { pictures, store: readFileSync(store, 'utf8'), log: readFileSync(path.join(folder, 'log'), 'utf8') };
}

// A picture shrunk to 1/10 of the page's pixels (RGBA): small text and
// anti-aliasing differ between the two GL drivers, the layout and the colours
// must not.
const SMALL = { w: Math.round(pixels.w / 10), h: Math.round(pixels.h / 10) };
async function shrink(judge, png) {
  return judge.evaluate(async ([b64, w, h]) => {
    const blob = await (await fetch(`data:image/png;base64,${b64}`)).blob();
    const canvas = new OffscreenCanvas(w, h);
    const g = canvas.getContext('2d');
    g.drawImage(await createImageBitmap(blob), 0, 0, w, h);
    return Array.from(g.getImageData(0, 0, w, h).data);
  }, [png.toString('base64'), SMALL.w, SMALL.h]);
}

// Mean difference per channel (0-255) of two pictures (PNGs, or shrunk ones).
export const TOLERANCE = 12;
async function difference(judge, a, b) {
  const p = Buffer.isBuffer(a) ? await shrink(judge, a) : a;
  const q = Buffer.isBuffer(b) ? await shrink(judge, b) : b;
  let sum = 0;
  for (let i = 0; i < p.length; i += 4) {
    sum += Math.abs(p[i] - q[i]) + Math.abs(p[i + 1] - q[i + 1]) + Math.abs(p[i + 2] - q[i + 2]);
  }
  return sum / (3 * SMALL.w * SMALL.h);
}

// The page's picture at its full pixel size, kept in the shots folder.
async function shoot(page, name) {
  return page.screenshot({ path: path.join(shots, `web-${name}.png`) });
}
// A quick look for the waits: one CSS pixel a dot, which is plenty at 1/10.
const look = (page) => page.screenshot({ scale: 'css' });

// The saved progress as IndexedDB holds it, read from another page of the site.
async function storedProgress(reader) {
  return reader.evaluate(() => new Promise((resolve) => {
    const open = indexedDB.open('/save');
    open.onerror = () => resolve(null);
    open.onsuccess = () => {
      const db = open.result;
      if (!db.objectStoreNames.contains('FILE_DATA')) { resolve(null); return; }
      const get = db.transaction('FILE_DATA').objectStore('FILE_DATA').get('/save/progress.prefs');
      get.onsuccess = () => {
        const file = get.result;
        resolve(file && file.contents ? new TextDecoder().decode(file.contents) : null);
      };
      get.onerror = () => resolve(null);
    };
  }));
}

// Puts `text` in IndexedDB as the saved progress, as the page's file system
// keeps a file there, before the game first starts on this site.
async function seedProgress(writer, text) {
  return writer.evaluate((contents) => new Promise((resolve, reject) => {
    const open = indexedDB.open('/save', 21);
    open.onupgradeneeded = () => {
      open.result.createObjectStore('FILE_DATA').createIndex('timestamp', 'timestamp', { unique: false });
    };
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const write = open.result.transaction('FILE_DATA', 'readwrite');
      write.objectStore('FILE_DATA').put({
        timestamp: new Date(), mode: 0o100644, contents: new TextEncoder().encode(contents),
      }, '/save/progress.prefs');
      write.oncomplete = () => { open.result.close(); resolve(); };
      write.onerror = () => reject(write.error);
    };
  }), text);
}

// The stored entries, or null when the text is no preference file.
function entriesIn(text) {
  try {
    return JSON.parse(text).entries;
  } catch {
    return null;
  }
}
const coinsIn = (text) => entriesIn(text)?.coins?.int ?? null;

// A touch-first browser starts the game by touch: the page passes it on.
async function startsByTouch(page) {
  check(await page.evaluate(() => Module.arguments.includes('--touch-screen')),
    'the phone-shaped page starts the game by touch');
}

// IndexedDB refusing the write-through of a save: the game is told and says
// that progress could not be saved. The page going hidden saves.
async function failedWriteThroughIsTold(page, setVisibility) {
  const told = new Promise((resolve) => {
    const listen = (message) => {
      if (message.text().includes('cannot save /save/progress.prefs')) resolve(true);
    };
    page.on('console', listen);
    setTimeout(() => resolve(false), 5000);
  });
  await page.evaluate(() => {
    window.realGetDB = IDBFS.getDB;
    IDBFS.getDB = (name, callback) => callback(new Error('the test refuses the write'));
  });
  await setVisibility(true);
  await setVisibility(false);
  check(await told, 'a save that IndexedDB refuses is a failed save in the game');
  await sleep(300);
  await shoot(page, 'save-failed');
  await page.evaluate(() => { IDBFS.getDB = window.realGetDB; });
}

// The page turned on a screen of another density while the game runs: the
// new density reaches the game as --dpi does.
async function newDensityIsTold(page, session) {
  await page.bringToFront();  // a tab behind another gets no resize
  await page.evaluate(() => {
    window.toldDensities = [];
    const tell = Module._wildfight_display_changed;
    Module._wildfight_display_changed = (l, t, r, b, dpi) => { window.toldDensities.push(dpi); tell(l, t, r, b, dpi); };
  });
  await session.send('Emulation.setDeviceMetricsOverride',
    { width: VIEWPORT.height, height: VIEWPORT.width, mobile: true, deviceScaleFactor: 3 });
  check(await waitUntil(async () => (await page.evaluate(() => window.toldDensities)).includes(480), 10000),
    'a new density reaches the game');
  await session.send('Emulation.setDeviceMetricsOverride', { ...VIEWPORT, mobile: true, deviceScaleFactor: PIXEL_RATIO });
}

// The native build's pictures, made before the browser starts so that the
// page's load time is its own.
const nativeMenu = playNative({ menu: 3.5 }, { prefs: seededStore }).pictures.menu;
// Level 1 by the page's touches at the page's fixed step (below): one finger
// holds ">" while another strikes, two steps down and two up.
const STEP = 0.05;
const fightScript = [...scriptTap(3, 'campaign'), ...scriptTap(5, 'card1'), ...scriptTap(5.5, 'next'),
  ...scriptTap(8, 'go'), `12.5 touch down 1 ${canvasPoint(PLACES.walkRight)}`];
for (let t = 12.6; t < 60; t += 4 * STEP) {
  fightScript.push(`${t.toFixed(2)} touch down 2 ${canvasPoint(PLACES.heavy)}`, `${(t + 2 * STEP).toFixed(2)} touch up 2`);
}
const nativeFight = playNative({ 'fight-start': 12, results: 36 },
  { script: fightScript, prefs: seededStore, args: ['--dt', String(STEP)] });
check(nativeFight.log.includes('Remaining time'), 'the native build wins level 1 by the same touches');
const nativeCoins = coinsIn(nativeFight.store);
const nativeWorld = playNative({ world: 12 }, { script: scriptTap(3, 'explore'), prefs: nativeFight.store }).pictures.world;

const { browser, context } = await openPhone('/usr/bin/chromium');
try {
  const page = await context.newPage();
  page.on('pageerror', (error) => pageErrors.push(error.message));
  page.on('crash', () => pageErrors.push('the page crashed'));
  page.on('console', (message) => {
    if (message.type() === 'error') pageErrors.push(`console: ${message.text()}`);
  });
  const judge = await context.newPage();
  const fingers = new Fingers(await context.newCDPSession(page));
  // Whether the page shows `picture` within `tolerance` before `ms` ran out;
  // `seen` is the last difference.
  let seen = null;
  let allowed = TOLERANCE;
  const showsWithin = (picture, ms, { every = 250, tolerance = TOLERANCE } = {}) => {
    allowed = tolerance;
    return waitUntil(async () => {
      seen = await difference(judge, await look(page), picture);
      return seen <= tolerance;
    }, ms, every);
  };
  const within = () => `within ${allowed}/255 (${seen.toFixed(2)})`;

  // A file of the site that runs no game seeds its store; the judge stays
  // there, another page of the site that reads IndexedDB.
  await judge.goto(new URL('manifest.webmanifest', url).href);
  await seedProgress(judge, seededStore);
  const shrunk = {
    menu: await shrink(judge, nativeMenu),
    fightStart: await shrink(judge, nativeFight.pictures['fight-start']),
    results: await shrink(judge, nativeFight.pictures.results),
    world: await shrink(judge, nativeWorld),
  };
  // A page behind another gets one frame a second.
  await page.bringToFront();

  // The fight is played at a fixed step of game time a frame, as the native
  // build's headless runs are: a slow machine then plays the same fight, only
  // slower, and the blows land as often in game time on any machine.
  // Its log, in the page's memory, tells when the results have come.
  const fixedSteps = new URL(url);
  for (const arg of ['--dt', String(STEP), '--log', '/tmp/wildfight.log']) fixedSteps.searchParams.append('arg', arg);
  // The first visit installs the service worker, which reloads the page once
  // with the isolation headers.
  await page.goto(fixedSteps.href);
  await page.waitForFunction(() => window.crossOriginIsolated && navigator.serviceWorker.controller,
    null, { timeout: 60000 });
  await page.waitForFunction(() => typeof Module !== 'undefined' && Module.calledRun, null, { timeout: 60000 });
  check(await page.isVisible('#start'), 'the splash says "Tap to start" before the first tap');
  await startsByTouch(page);
  await shoot(page, 'splash');
  check(await showsWithin(shrunk.menu, 60000), `the main menu matches the native build's ${within()}`);
  await shoot(page, 'menu');

  // The first tap (Campaign) also starts the sound and takes the note away.
  await fingers.tap(...PLACES.campaign);
  check(await waitUntil(async () => !(await page.isVisible('#start')), 10000), 'the first tap takes "Tap to start" away');
  check(await page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none')) !== 'suspended',
    'the sound is not held back after the first tap');
  // A busy machine may draw a screen late: each tap is made again until the
  // picture answers it.
  const tapUntilAnswered = async (place, what) => {
    const before = await look(page);
    for (let tries = 0; tries < 3; ++tries) {
      await fingers.tap(...PLACES[place]);
      if (await waitUntil(async () => (await difference(judge, await look(page), before)) > 0.2, 6000)) return;
    }
    check(false, `the game answers the tap on ${what}`);
  };
  await tapUntilAnswered('card1', "level 1's card");
  await shoot(page, 'levels');
  await tapUntilAnswered('next', 'Next');
  await sleep(1500);
  await tapUntilAnswered('go', 'Go! (the first fighter)');
  // The fight's computer does not wait: the thumbs go down as soon as the
  // fight's stage comes in (the menus before it are 90/255 away from it).
  check(await showsWithin(shrunk.fightStart, 60000, { every: 0, tolerance: 2 * TOLERANCE }), 'the fight shows');
  const fightStart = shoot(page, 'fight-start');  // taken while the thumbs go down

  // Two thumbs at once: one holds ">" while the other strikes heavy blows,
  // each touch held for two of the page's frames (a touch that comes and
  // goes between two frames reaches no button), until the game logs the
  // results screen's time left.
  const frames = () => page.evaluate(() => new Promise((resolve) => {
    requestAnimationFrame(() => requestAnimationFrame(resolve));
  }));
  const won = () => page.evaluate(() => {
    try {
      return new TextDecoder().decode(FS.readFile('/tmp/wildfight.log')).includes('Remaining time');
    } catch {
      return false;
    }
  });
  await fingers.press(1, ...PLACES.walkRight);
  const fightBegun = Date.now();
  let midFight = null;  // taken while the blows go on
  for (let blow = 0; !(await won()) && Date.now() - fightBegun < 300000; ++blow) {
    await fingers.press(2, ...PLACES.heavy);
    await frames();
    await fingers.release(2);
    await frames();
    if (blow === 3) midFight = shoot(page, 'fight');
  }
  await fingers.release(1);
  console.log(`web: level 1 took ${((Date.now() - fightBegun) / 1000).toFixed(1)} s of touches`);
  const fought = midFight === null ? null : await midFight;
  check(fought !== null && (await difference(judge, fought, await fightStart)) > 1,
    'the fighters move under two fingers at once');
  // The fighters have stepped in from where the native picture of the
  // fight's start has them, which costs up to 10/255: twice the tolerance.
  seen = fought === null ? Infinity : await difference(judge, fought, shrunk.fightStart);
  allowed = 2 * TOLERANCE;
  check(seen <= allowed, `the fight looks as the native build's ${within()}`);
  check(await won(), 'level 1 is won by touch');
  check(await showsWithin(shrunk.results, 30000), `the results match the native build's ${within()}`);
  await shoot(page, 'results');

  // The win's save writes its coins through to IndexedDB by itself.
  let paid = null;
  await waitUntil(async () => {
    paid = coinsIn(await storedProgress(judge));
    return paid !== null && paid !== SEEDED_COINS;
  }, 20000);
  check(paid > SEEDED_COINS && paid === nativeCoins,
    `the win's coins reach IndexedDB with no hiding: ${SEEDED_COINS} became ${paid} (the native build's ${nativeCoins})`);

  // The page hidden: the game saves as an app going to the background, and
  // the save path writes the store through to IndexedDB.
  // Headless Chromium keeps every tab visible, so the page is told it is
  // hidden as a browser tells it: visibilityState and the event.
  const setVisibility = (hidden) => page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  await setVisibility(true);
  await sleep(3000);
  const stored = await storedProgress(judge);
  check(stored !== null && entriesIn(stored) !== null && coinsIn(stored) === paid,
    'the store in IndexedDB holds the saved progress once the page is hidden');
  await setVisibility(false);

  // The next visit finds the coins kept: the game reads its store back from
  // IndexedDB. It plays in real time, and gives the load time from the
  // service worker's cache.
  const started = Date.now();
  await page.goto(url);
  await page.waitForFunction(() => typeof Module !== 'undefined' && Module.calledRun, null, { timeout: 60000 });
  const reloaded = await page.evaluate(() => new TextDecoder().decode(FS.readFile('/save/progress.prefs')));
  check(coinsIn(reloaded) === paid && JSON.stringify(entriesIn(reloaded)) === JSON.stringify(entriesIn(stored)),
    `a reload finds the progress kept, ${coinsIn(reloaded)} coins`);
  // The menu shows once the splash's wait is over: its picture settles.
  let menuAfter = null;
  for (let tries = 0; tries < 600 && menuAfter === null; ++tries) {
    if (await difference(judge, await look(page), shrunk.menu) <= TOLERANCE) menuAfter = Date.now() - started;
    else await sleep(100);
  }
  check(menuAfter !== null, 'the reload comes back to the main menu');
  console.log(`web: page load to the main menu: ${menuAfter} ms`);

  // Explore from the menu the reload shows, by touch.
  await tapUntilAnswered('explore', 'Explore');
  check(await showsWithin(shrunk.world, 120000), `the world opens as the native build's ${within()}`);
  await shoot(page, 'world');

  // One thumb holds the stick in the bottom-left corner, slid up past its
  // ring: the player walks and the camera follows, so the whole picture
  // changes well beyond what the world's own motion changes while nothing
  // is touched.
  const idleFrom = await look(page);
  await sleep(3000);
  const idleTo = await look(page);
  const idle = await difference(judge, idleTo, idleFrom);
  const walkedFar = (change) => change > idle + 2;
  await fingers.press(3, ...PLACES.stick);
  await frames();
  await fingers.move(3, PLACES.stick[0], PLACES.stick[1] - 60);
  let walked = 0;
  await waitUntil(async () => {
    walked = await difference(judge, await look(page), idleTo);
    return walkedFar(walked);
  }, 30000);
  await shoot(page, 'world-walked');
  await fingers.release(3);
  console.log(`web: the world's picture changed ${idle.toFixed(2)}/255 in 3 s untouched, ${walked.toFixed(2)}/255 under the stick`);
  check(walkedFar(walked), 'the touch stick walks the player');

  // A second tab of the game is told that it is open elsewhere.
  const second = await context.newPage();
  await second.goto(url);
  check(await waitUntil(() => second.isVisible('#elsewhere'), 15000), 'a second tab says the game is open elsewhere and does not start');
  check(await second.evaluate(() => typeof Module === 'undefined' || !Module.calledRun), 'the second tab runs no game');

  await failedWriteThroughIsTold(page, setVisibility);
  await newDensityIsTold(page, await context.newCDPSession(page));
} finally {
  await browser.close();
  for (const folder of nativeFolders) rmSync(folder, { recursive: true, force: true });
}

check(pageErrors.length === 0, `no page error${pageErrors.length ? `: ${pageErrors.join(' | ')}` : ''}`);
console.log(`${failures.length === 0 ? 'passed' : `${failures.length} failed`}`);
process.exit(failures.length === 0 ? 0 : 1);

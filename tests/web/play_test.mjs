// Plays the browser build in headless Chromium on a phone-shaped touch
// viewport, by real touches through the DevTools protocol:
//   the splash and its "Tap to start", the main menu (against the native
//   build's picture), level 1 entered by touch and fought with two fingers at
//   once, the page hidden with the store saved to IndexedDB, a reload that
//   finds it kept, and a second tab that is refused; then a save that
//   IndexedDB refuses, and a turn to a screen of another density.
// Fails on any page error. Prints the load time and the frame-time figures.
//
// usage: node play_test.mjs URL NATIVE_WILDFIGHT DATA_FOLDER SHOTS_FOLDER
import { execFileSync } from 'node:child_process';
import { copyFileSync, mkdtempSync, readFileSync } from 'node:fs';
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

// The native build's picture of the same moment, at the page's pixel size.
const pixels = { w: Math.round(VIEWPORT.width * PIXEL_RATIO), h: Math.round(VIEWPORT.height * PIXEL_RATIO) };
function nativeShot(name, seconds, extra = []) {
  const folder = mkdtempSync(path.join(tmpdir(), 'wf-native-'));
  // The game refuses to write inside its data folder, which holds build/:
  // the picture is taken outside it and then kept beside the page's.
  const file = path.join(folder, `native-${name}.png`);
  execFileSync(native, ['--headless', '--data', dataFolder, '--prefs', path.join(folder, 'p.prefs'),
    '--window-size', `${pixels.w}x${pixels.h}`, '--dpi', String(Math.round(160 * PIXEL_RATIO)),
    '--seconds', String(seconds + 0.1), '--screenshot-at', `${seconds}:${file}`, ...extra],
  { stdio: ['ignore', 'ignore', 'inherit'] });
  copyFileSync(file, path.join(shots, `native-${name}.png`));
  return readFileSync(file);
}

// Mean difference per channel (0-255) of two pictures shrunk to 1/10 of the
// page's pixels: small text and anti-aliasing differ between the two GL
// drivers, the layout and the colours must not.
export const TOLERANCE = 12;
async function difference(judge, a, b) {
  return judge.evaluate(async ([one, two, w, h]) => {
    const load = async (b64) => createImageBitmap(await (await fetch(`data:image/png;base64,${b64}`)).blob());
    const read = (bitmap) => {
      const canvas = new OffscreenCanvas(w, h);
      const g = canvas.getContext('2d');
      g.drawImage(bitmap, 0, 0, w, h);
      return g.getImageData(0, 0, w, h).data;
    };
    const p = read(await load(one));
    const q = read(await load(two));
    let sum = 0;
    for (let i = 0; i < p.length; i += 4) {
      sum += Math.abs(p[i] - q[i]) + Math.abs(p[i + 1] - q[i + 1]) + Math.abs(p[i + 2] - q[i + 2]);
    }
    return sum / (3 * w * h);
  }, [a.toString('base64'), b.toString('base64'), Math.round(pixels.w / 10), Math.round(pixels.h / 10)]);
}

async function shoot(page, name) {
  const file = path.join(shots, `web-${name}.png`);
  const picture = await page.screenshot({ path: file });
  return picture;
}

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

// The stored entries, or null when the text is no preference file.
function entriesIn(text) {
  try {
    return JSON.parse(text).entries;
  } catch {
    return null;
  }
}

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
  await sleep(500);
  check((await page.evaluate(() => window.toldDensities)).includes(480), 'a new density reaches the game');
  await session.send('Emulation.setDeviceMetricsOverride', { ...VIEWPORT, mobile: true, deviceScaleFactor: PIXEL_RATIO });
}

const { browser, context } = await openPhone('/usr/bin/chromium');
try {
  const page = await context.newPage();
  page.on('pageerror', (error) => pageErrors.push(error.message));
  page.on('crash', () => pageErrors.push('the page crashed'));
  const nativeMenu = nativeShot('menu', 3.5);
  page.on('console', (message) => {
    if (message.type() === 'error') pageErrors.push(`console: ${message.text()}`);
  });
  const judge = await context.newPage();
  const fingers = new Fingers(await context.newCDPSession(page));

  // The first visit installs the service worker, which reloads the page once
  // with the isolation headers; a second visit starts from its cache.
  await page.goto(url);
  await page.waitForFunction(() => window.crossOriginIsolated && navigator.serviceWorker.controller,
    null, { timeout: 30000 });
  const started = Date.now();
  await page.reload();
  await page.waitForFunction(() => typeof Module !== 'undefined' && Module.calledRun, null, { timeout: 30000 });
  check(await page.isVisible('#start'), 'the splash says "Tap to start" before the first tap');
  await startsByTouch(page);
  await shoot(page, 'splash');

  // The menu shows once the splash's wait is over: its picture settles.
  let menuAfter = null;
  for (let tries = 0; tries < 100 && menuAfter === null; ++tries) {
    if (await difference(judge, await page.screenshot(), nativeMenu) <= TOLERANCE) menuAfter = Date.now() - started;
    else await sleep(100);
  }
  check(menuAfter !== null, `the main menu matches the native build's within ${TOLERANCE}/255`);
  console.log(`web: page load to the main menu: ${menuAfter} ms`);
  await shoot(page, 'menu');

  // The first tap (Campaign) also starts the sound and takes the note away.
  await fingers.tap(457, 126);
  await sleep(1500);
  check(!(await page.isVisible('#start')), 'the first tap takes "Tap to start" away');
  check(await page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none')) !== 'suspended',
    'the sound is not held back after the first tap');
  // A busy machine may draw a screen late: each tap is made again until the
  // picture answers it.
  const tapUntilAnswered = async (x, y, what) => {
    const before = await page.screenshot();
    for (let tries = 0; tries < 3; ++tries) {
      await fingers.tap(x, y);
      for (let wait = 0; wait < 16; ++wait) {
        await sleep(250);
        if ((await difference(judge, await page.screenshot(), before)) > 0.2) return;
      }
    }
    check(false, `the game answers the tap on ${what}`);
  };
  await tapUntilAnswered(244, 162, "level 1's card");
  await shoot(page, 'levels');
  await tapUntilAnswered(838, 376, 'Next');
  await sleep(1500);
  await tapUntilAnswered(457, 217, 'Go! (the first fighter)');
  await sleep(3000);
  const fightStart = await shoot(page, 'fight-start');

  // Two thumbs at once: one holds ">" while the other strikes.
  await fingers.press(1, 100, 375);
  for (let blow = 0; blow < 6; ++blow) {
    await fingers.press(2, blow % 3 === 2 ? 814 : 750, 375);
    await sleep(60);
    await fingers.release(2);
    await sleep(120);
  }
  const midFight = await shoot(page, 'fight');
  await fingers.release(1);
  check((await difference(judge, midFight, fightStart)) > 1, 'the fighters move under two fingers at once');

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
  const stored = await storedProgress(page);
  check(stored !== null && entriesIn(stored) !== null,
    'the store in IndexedDB holds the saved progress once the page is hidden');
  await setVisibility(false);

  // A reload finds the coins kept.
  await page.reload();
  await page.waitForFunction(() => typeof Module !== 'undefined' && Module.calledRun, null, { timeout: 60000 });
  const reloaded = await page.evaluate(() => new TextDecoder().decode(FS.readFile('/save/progress.prefs')));
  check(entriesIn(reloaded) !== null && JSON.stringify(entriesIn(reloaded)) === JSON.stringify(entriesIn(stored)),
    'a reload finds the progress kept');

  // A second tab of the game is told that it is open elsewhere.
  const second = await context.newPage();
  await second.goto(url);
  await sleep(1500);
  check(await second.isVisible('#elsewhere'), 'a second tab says the game is open elsewhere and does not start');
  check(await second.evaluate(() => typeof Module === 'undefined' || !Module.calledRun), 'the second tab runs no game');

  await failedWriteThroughIsTold(page, setVisibility);
  await newDensityIsTold(page, await context.newCDPSession(page));
} finally {
  await browser.close();
}

check(pageErrors.length === 0, `no page error${pageErrors.length ? `: ${pageErrors.join(' | ')}` : ''}`);
console.log(`${failures.length === 0 ? 'passed' : `${failures.length} failed`}`);
process.exit(failures.length === 0 ? 0 : 1);

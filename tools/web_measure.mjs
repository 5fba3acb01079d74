// Measures the browser build in headless Chromium on the browser test's
// phone-shaped viewport (tools/web measure runs it):
//  - the first visit's download: every byte the server sent, gzip-compressed
//    as tools/web serve sends it, from a fresh profile until the menu shows
//    and the service worker holds the page;
//  - the page load to the main menu, the median of several loads, first
//    visits (empty profile) and later ones (from the service worker's cache),
//    with where the time goes;
//  - the game's own CPU time per frame (its --stats figures, read from the
//    page's console) against the native build's on the same scene, window
//    size, density and fixed frame time.
//
// usage: node tools/web_measure.mjs --page DIR --native WILDFIGHT --data DIR
//          [--loads N] [--frames N (0: none)] [--rounds N]
import { execFileSync, spawn } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { cpus, loadavg, tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { PIXEL_RATIO, VIEWPORT, openPhone } from '../tests/web/browser.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const options = { loads: 5, frames: 600, rounds: 3 };
const argv = process.argv.slice(2);
for (let i = 0; i < argv.length; i += 2) options[argv[i].replace(/^--/, '')] = argv[i + 1];
for (const name of ['page', 'native', 'data']) {
  if (!options[name]) throw new Error(`usage: node web_measure.mjs --page DIR --native WILDFIGHT --data DIR`);
}
const CHROMIUM = '/usr/bin/chromium';
const pixels = { w: Math.floor(VIEWPORT.width * PIXEL_RATIO), h: Math.floor(VIEWPORT.height * PIXEL_RATIO) };
const dpi = String(Math.round(160 * PIXEL_RATIO));
const DT = '0.0166667';
const MENU_SCENE = 1;
const LOG = '/tmp/wf-measure.log';
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor((values.length - 1) / 2)];
const mb = (bytes) => `${(bytes / 1e6).toFixed(2)} MB`;
const s = (ms) => `${(ms / 1000).toFixed(2)} s`;

// The page served as tools/web serve serves it, counting what it sends.
function startServer() {
  const server = spawn('python3', [path.join(here, 'web_server'), '0', options.page, '--count'],
    { stdio: ['ignore', 'pipe', 'inherit'] });
  const served = [];
  let buffered = '';
  const address = new Promise((resolve) => {
    server.stdout.on('data', (chunk) => {
      buffered += chunk;
      const lines = buffered.split('\n');
      buffered = lines.pop();
      for (const line of lines) {
        if (line.startsWith('http')) resolve(line.trim());
        const [, file, status, bytes] = line.split(' ');
        if (line.startsWith('served ')) served.push({ file, status: Number(status), bytes: Number(bytes) });
      }
    });
  });
  return { server, served, address };
}

// Run in the page before its own script: notes when the game's script, its
// wasm and its frames arrive, and, after each frame, any new line of the
// game's log (--log) with the time it appeared.
function watchGame({ logFile, files }) {
  window.wfMeasure = { marks: {}, lines: [], stats: [] };
  const mark = (what) => { if (!(what in window.wfMeasure.marks)) window.wfMeasure.marks[what] = performance.now(); };
  let logSize = 0;
  const readLog = () => {
    if (typeof FS === 'undefined') return;
    let size = 0;
    try { size = FS.stat(logFile).size; } catch { return; }
    if (size === logSize) return;
    logSize = size;
    const now = performance.now();
    const lines = new TextDecoder().decode(FS.readFile(logFile)).split('\n').filter((l) => l);
    for (const line of lines.slice(window.wfMeasure.lines.length)) window.wfMeasure.lines.push([line, now]);
  };
  const frame = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => frame((time) => {
    mark('first frame begins');
    callback(time);
    mark('first frame ends');
    readLog();
  });
  Object.defineProperty(window, 'Module', {
    configurable: true,
    set(module) {
      Object.defineProperty(window, 'Module', { value: module, writable: true, configurable: true });
      mark('game script starts');
      module.onRuntimeInitialized = () => mark('wasm ready');
      module.preRun = [() => { for (const [name, text] of Object.entries(files)) FS.writeFile(name, text); }];
    },
  });
}

async function newPage(context, files = {}) {
  const page = await context.newPage();
  const errors = [];
  const console = [];
  page.on('pageerror', (error) => errors.push(error.message));
  page.on('console', (message) => console.push(message.text()));
  await page.addInitScript(watchGame, { logFile: LOG, files });
  return { page, errors, console };
}

const query = (args) => `?${args.map((a) => `arg=${encodeURIComponent(a)}`).join('&')}`;

// One load from navigation to the frame that shows the menu, in ms from the
// navigation's start, with the marks on the way.
async function loadToMenu(page, url) {
  await page.goto(url + query(['--log', LOG]));
  // The engine's log line for the frame that puts the menu's scene on.
  const menuLine = `[info] scene ${MENU_SCENE} (`;
  await page.waitForFunction((line) => window.wfMeasure && window.wfMeasure.lines.some(([l]) => l.startsWith(line)),
    menuLine, { timeout: 60000, polling: 50 });
  const loadLine = `[info] loading scene ${MENU_SCENE} `;
  return page.evaluate(([line, load]) => {
    const m = window.wfMeasure;
    const at = (start) => { const hit = m.lines.find(([l]) => l.startsWith(start)); return hit ? hit[1] : NaN; };
    const resource = (name) => {
      const hit = performance.getEntriesByType('resource').find((e) => e.name.endsWith(name));
      return hit ? hit.responseEnd : NaN;
    };
    return {
      'wasm downloaded': resource('wildfight.wasm'),
      'data downloaded': resource('wildfight.data'),
      ...m.marks,
      "splash's load begins": at(load),
      'menu shown': at(line),
    };
  }, [menuLine, loadLine]);
}

async function measureLoads(url) {
  const first = [];
  const later = [];
  const { browser } = await openPhone(CHROMIUM);
  try {
    for (let i = 0; i < Number(options.loads); ++i) {
      // A fresh profile each time: nothing cached, the service worker new.
      const context = await browser.newContext({ viewport: VIEWPORT, deviceScaleFactor: PIXEL_RATIO, isMobile: true, hasTouch: true });
      const { page } = await newPage(context);
      first.push(await loadToMenu(page, url));
      await page.waitForFunction(() => navigator.serviceWorker.controller, null, { timeout: 60000 });
      await page.waitForTimeout(500);
      later.push(await loadToMenu(page, url));
      await context.close();
    }
  } finally {
    await browser.close();
  }
  return { first, later };
}

// Everything the server sends on a first visit, until the menu shows and the
// service worker controls the page.
async function measureFirstDownload(url, served) {
  const { browser, context } = await openPhone(CHROMIUM);
  try {
    served.length = 0;
    const { page } = await newPage(context);
    await loadToMenu(page, url);
    await page.waitForFunction(() => navigator.serviceWorker.controller, null, { timeout: 60000 });
    await page.waitForTimeout(1000);
    return [...served];
  } finally {
    await browser.close();
  }
}

function parseStats(lines) {
  const figures = {};
  for (const line of lines) {
    const m = /^stats: CPU ms per frame, (\w[\w ]*?)\s+median ([\d.]+)\s+p99 ([\d.]+)/.exec(line);
    if (m) figures[m[1]] = { median: Number(m[2]), p99: Number(m[3]) };
  }
  return figures;
}

function gameArguments(scene) {
  const args = ['--scene', String(scene.scene), '--dt', DT, '--frames', String(options.frames),
    '--ads-fill', '0', '--stats'];
  return scene.script ? [...args, '--input', '/tmp/wf-measure-script.txt'] : args;
}

function nativeStats(scene) {
  const folder = mkdtempSync(path.join(tmpdir(), 'wf-measure-'));
  try {
    const args = gameArguments(scene).map((a) => (a === '/tmp/wf-measure-script.txt' ? path.join(folder, 'script.txt') : a));
    if (scene.script) writeFileSync(path.join(folder, 'script.txt'), scene.script);
    const out = execFileSync(options.native, ['--gles', '--data', options.data, '--prefs', path.join(folder, 'p.prefs'),
      '--window-size', `${pixels.w}x${pixels.h}`, '--dpi', dpi, ...args],
    { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'], env: { ...process.env, SDL_AUDIODRIVER: 'dummy' } });
    return parseStats(out.split('\n'));
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

async function webStats(browser, url, scene) {
  const context = await browser.newContext({ viewport: VIEWPORT, deviceScaleFactor: PIXEL_RATIO, isMobile: true, hasTouch: true });
  try {
    const files = scene.script ? { '/tmp/wf-measure-script.txt': scene.script } : {};
    const { page, errors, console } = await newPage(context, files);
    // The service worker first, so that the run starts as a later visit does.
    await page.goto(url);
    await page.waitForFunction(() => navigator.serviceWorker.controller, null, { timeout: 60000 });
    await page.goto(url + query(gameArguments(scene)));
    const deadline = Date.now() + 60000 + Number(options.frames) * 200;
    while (!console.some((l) => l.includes('heap allocations per frame, drawing')) && Date.now() < deadline) {
      if (errors.length) throw new Error(`page error: ${errors.join(' | ')}`);
      await page.waitForTimeout(250);
    }
    await page.waitForTimeout(500);  // the render thread's lines come last
    return parseStats(console);
  } finally {
    await context.close();
  }
}

const SCENES = [
  { name: 'menu', scene: MENU_SCENE },
  {
    name: 'fight',
    scene: MENU_SCENE,
    script: '0.5 press /MainMenu/Campaign\n1.5 press /StageSelection/Levels/Card1\n' +
      '2.0 press /StageSelection/Levels/Next\n3.5 press /CharacterSelection/FirstRun/Go\n',
  },
  { name: 'world', scene: 2 },
];

async function measureFrames(url) {
  const results = [];
  const { browser } = await openPhone(CHROMIUM);
  try {
    for (const scene of SCENES) {
      const rounds = [];
      for (let r = 0; r < Number(options.rounds); ++r) {
        rounds.push({ web: await webStats(browser, url, scene), native: nativeStats(scene) });
      }
      results.push({ scene, rounds });
    }
  } finally {
    await browser.close();
  }
  return results;
}

const { server, served, address } = startServer();
try {
  const url = await address;
  const version = execFileSync(CHROMIUM, ['--version'], { encoding: 'utf8' }).trim();
  console.log(`web measure: ${version}, headless (SwiftShader), ${VIEWPORT.width}x${VIEWPORT.height} at ` +
    `${PIXEL_RATIO} (${pixels.w}x${pixels.h} pixels); load ${loadavg()[0].toFixed(1)} on ${cpus().length} cores`);

  const sent = await measureFirstDownload(url, served);
  const byFile = new Map();
  for (const answer of sent) byFile.set(answer.file, (byFile.get(answer.file) || 0) + answer.bytes);
  console.log('first visit\'s download, as sent (gzip where it helps):');
  for (const [file, bytes] of [...byFile.entries()].sort((a, b) => b[1] - a[1])) {
    const raw = (() => { try { return readFileSync(path.join(options.page, file.split('?')[0])).length; } catch { return NaN; } })();
    console.log(`  ${file.padEnd(44)} ${String(bytes).padStart(9)} bytes (${Number.isNaN(raw) ? '-' : raw} uncompressed)`);
  }
  const total = sent.reduce((sum, a) => sum + a.bytes, 0);
  console.log(`  in all: ${mb(total)} in ${sent.length} answers (aim: at most 2.00 MB)`);

  const loads = await measureLoads(url);
  console.log(`page load to the main menu, from the navigation's start (median of ${options.loads}, aim: at most 2.50 s):`);
  for (const [what, runs] of [['first visit (empty profile)', loads.first], ['later visit (service worker cache)', loads.later]]) {
    const menu = runs.map((r) => r['menu shown']);
    console.log(`  ${what}: ${s(median(menu))} (${s(Math.min(...menu))}–${s(Math.max(...menu))})`);
    const steps = Object.keys(runs[0]).map((k) => [k, median(runs.map((r) => r[k]))]).sort((a, b) => a[1] - b[1]);
    console.log(`    ${steps.map(([k, v]) => `${k} ${s(v)}`).join(', ')}`);
  }

  if (Number(options.frames) > 0) {
    const frames = await measureFrames(url);
    console.log(`game CPU ms per frame, medians of the run's frames (${options.frames} frames of ${DT} s; ` +
      `median of ${options.rounds} runs; aim: web at most 1.5x native):`);
    for (const { scene, rounds } of frames) {
      const part = (side, which) => median(rounds.map((r) => (r[side][which] || { median: NaN }).median));
      const figure = (which) => {
        const web = part('web', which);
        const native = part('native', which);
        return `${which} ${web.toFixed(3)} / ${native.toFixed(3)} = ${(web / native).toFixed(2)}x`;
      };
      // The game's CPU per frame: the main thread's, and natively the render
      // thread's beside it (in a browser its jobs run on the main thread,
      // inside "drawing"); the sum of the two medians.
      const render = part('native', 'render thread');
      const game = { web: part('web', 'all'), native: part('native', 'all') + (Number.isNaN(render) ? 0 : render) };
      console.log(`  ${scene.name.padEnd(6)} game ${game.web.toFixed(3)} / ${game.native.toFixed(3)} = ` +
        `${(game.web / game.native).toFixed(2)}x (web / native);  ${['all', 'game logic', 'drawing'].map(figure).join(';  ')};` +
        `  native render thread ${render.toFixed(3)}`);
    }
  }
} finally {
  server.kill();
}

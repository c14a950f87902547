// The browser game on a phone, in headless Chromium: a 390x844 portrait
// screen at three device pixels per point, touch only. Plays tutorial level 1
// to the win by taps, reloads and finds the progress kept, goes Back through
// the browser's history into the pause menu, turns the phone to landscape and
// taps every button of the play screen. Then the page that is not cross-origin
// isolated, which plays the game built without threads, and the warning light
// of a dead end in both flavours. Screenshots of each step go into the
// folder given as the second argument; sizes and first-frame times are
// printed, one "web: figure" line each.
//
//   node tests/web/phone_test.js build/web/site build/web/shots
'use strict';
const { chromium } = require('playwright-core');
const { spawn, execFileSync } = require('child_process');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const http = require('http');
const os = require('os');

const site = path.resolve(process.argv[2] || 'build/web/site');
const shots = path.resolve(process.argv[3] || 'build/web/shots');
const Portrait = { width: 390, height: 844 };
const Landscape = { width: 844, height: 390 };
// The play screen's buttons, each of which must stay on the screen and answer.
const PlayButtons = ['UndoButton', 'RestartButton', 'MenuMenuButton'];

let failures = 0;
function check(ok, what) {
  console.log((ok ? 'ok   ' : 'FAIL ') + what);
  if (!ok) failures++;
}

function chromiumPath() {
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('which', [name], { encoding: 'utf8' }).trim();
    } catch (e) { /* the next name */ }
  }
  throw new Error('no Chromium on PATH (scripts/web.sh installs Debian\'s)');
}

// Every server the run starts, stopped at its end whatever happened.
const servers = [];

// The site on a free port, with or without the cross-origin isolation headers.
function serve(isolated, host = '127.0.0.1') {
  const args = [path.join(__dirname, '../../scripts/web_serve.py'), '--host', host, '--port', '0', '--quiet', site];
  if (!isolated) args.push('--no-isolation');
  const server = spawn('python3', args, { stdio: ['ignore', 'pipe', 'inherit'] });
  servers.push(server);
  return new Promise((resolve, reject) => {
    server.stdout.on('data', (data) => {
      const m = /at (http:\/\/\S+)/.exec(String(data));
      if (m) resolve({ url: m[1], stop: () => server.kill() });
    });
    server.on('exit', (code) => reject(new Error('the server stopped: ' + code)));
  });
}

// What the page downloads for each flavour of the game: the threaded one on a
// cross-origin isolated page, the one without threads anywhere else.
const Flavours = {
  threads: ['shunter.wasm', 'shunter.js', 'shunter.worker.js', 'shunter.data'],
  single: ['shunter-single.wasm', 'shunter-single.js', 'shunter-single.data'],
};

function reportSizes() {
  for (const [flavour, files] of Object.entries(Flavours)) {
    let total = 0;
    for (const file of [...files, 'index.html']) {
      const bytes = fs.readFileSync(path.join(site, file));
      const packed = zlib.gzipSync(bytes, { level: 9 }).length;
      total += packed;
      if (file !== 'index.html' || flavour === 'threads') console.log(`web: figure ${file} ${bytes.length} bytes, ${packed} gzipped`);
    }
    console.log(`web: figure download ${(total / 1e6).toFixed(3)} MB gzipped (${flavour})`);
    check(total < 1.2e6, `the download of the game ${flavour === 'threads' ? 'with' : 'without'} threads is under 1.2 MB compressed`);
  }
}

class Phone {
  constructor(page, name) {
    this.page = page;
    this.name = name;
    this.step = 0;
    this.errors = [];
    page.on('console', (m) => { if (m.type() === 'error') this.errors.push(m.text()); });
    page.on('pageerror', (e) => this.errors.push(String(e)));
  }
  async shot(what) {
    const file = path.join(shots, `${this.name}-${String(++this.step).padStart(2, '0')}-${what}.png`);
    await this.page.screenshot({ path: file });
  }
  // Loads (or reloads) the page; the milliseconds to the game's first frame.
  async open(url) {
    if (url) await this.page.goto(url);
    else await this.page.reload();
    await this.page.waitForFunction(() => window.shunterFirstFrameAt, null, { timeout: 60000 });
    return this.page.evaluate(() => window.shunterFirstFrameAt);
  }
  // Where a tap on the named object lands, in the page's points; null when
  // there is no such object or it is off the screen.
  async locate(name) {
    return this.page.evaluate((name) => {
      const at = Module.ccall('shunter_locate', 'number', ['string'], [name]) >> 2;
      const x = Module.HEAPF32[at], y = Module.HEAPF32[at + 1];
      const box = Module.canvas.getBoundingClientRect();
      if (x < 0 || y < 0 || x > Module.canvas.width || y > Module.canvas.height) return null;
      return { x: box.left + x * box.width / Module.canvas.width, y: box.top + y * box.height / Module.canvas.height };
    }, name);
  }
  // The page's animation frames over the next seconds, each of which runs one
  // frame of the game, and the game's own share of a frame (its main loop's
  // body, in milliseconds): a slow frame makes the page miss some.
  async framesPerSecond(seconds) {
    return this.page.evaluate((seconds) => new Promise((resolve) => {
      let frames = 0, spent = 0, ran = 0, began = 0;
      Module.preMainLoop = () => { began = performance.now(); };
      Module.postMainLoop = () => { spent += performance.now() - began; ran++; };
      const start = performance.now();
      const count = (now) => {
        if (now - start < seconds * 1000) { frames++; requestAnimationFrame(count); return; }
        Module.preMainLoop = Module.postMainLoop = undefined;
        resolve({ rate: frames * 1000 / (now - start), gameMs: ran ? spent / ran : 0 });
      };
      requestAnimationFrame(count);
    }), seconds);
  }
  // The page's animation frames while the game draws something that moves
  // (a wagon rolling, set off by `action`), from the first frame it draws to
  // its last within `seconds`, and how many of those frames it drew: a frame
  // that costs the browser too much makes the page skip animation frames.
  async framesWhileDrawing(action, seconds) {
    await this.page.evaluate((seconds) => {
      const gl = Module.ctx;
      if (gl.shunterDraws === undefined) {
        gl.shunterDraws = 0;
        for (const f of ['drawArrays', 'drawElements']) {
          const draw = gl[f].bind(gl);
          gl[f] = (...args) => { gl.shunterDraws++; return draw(...args); };
        }
      }
      const frames = window.shunterDrawnFrames = [];
      let seen = gl.shunterDraws;
      const start = performance.now();
      const count = (now) => {
        frames.push([now, gl.shunterDraws !== seen]);
        seen = gl.shunterDraws;
        if (now - start < seconds * 1000) requestAnimationFrame(count);
      };
      requestAnimationFrame(count);
    }, seconds);
    await action();
    await this.page.waitForFunction((seconds) => {
      const f = window.shunterDrawnFrames;
      return f.length > 0 && f[f.length - 1][0] - f[0][0] >= seconds * 1000;
    }, seconds, { timeout: 60000 });
    const frames = await this.page.evaluate(() => window.shunterDrawnFrames);
    const drawn = frames.map((f, i) => (f[1] ? i : -1)).filter((i) => i >= 0);
    if (drawn.length < 2) return { rate: 0, drawn: drawn.length, frames: 0, ms: 0 };
    const first = drawn[0], last = drawn[drawn.length - 1];
    const ms = frames[last][0] - frames[first][0];
    return { rate: (last - first) * 1000 / ms, drawn: drawn.length, frames: last - first + 1, ms };
  }
  async setting(key) {
    return this.page.evaluate((key) => Module.ccall('shunter_setting', 'number', ['string', 'number'], [key, -1]), key);
  }
  async tap(name) {
    const at = await this.locate(name);
    if (!at) throw new Error(`nothing to tap on the screen: ${name}`);
    await this.page.touchscreen.tap(at.x, at.y);
    await this.page.waitForTimeout(150);
  }
  async waitFor(what, test, seconds = 10) {
    for (let t = 0; t < seconds * 10; t++) {
      if (await test()) return true;
      await this.page.waitForTimeout(100);
    }
    check(false, what);
    return false;
  }
  noErrors(when) {
    check(this.errors.length === 0, `no console error ${when}` + (this.errors.length ? ': ' + this.errors.join(' | ') : ''));
    this.errors = [];
  }
}

// The tab goes to the background and comes back: the sound is suspended and
// the settings copied to the database meanwhile, the wake lock asked for again
// (the browser drops it with the tab).
async function backgroundAndBack(phone) {
  const hide = (hidden) => phone.page.evaluate((hidden) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => hidden });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (hidden ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  const state = () => phone.page.evaluate(() => ({
    sound: Module.SDL2.audioContext.state, persisted: Module.shunterPersisted, locks: window.wakeLocks.requested,
  }));
  const before = await state();
  await hide(true);
  await phone.page.waitForTimeout(500);
  const hidden = await state();
  check(hidden.sound === 'suspended', `the sound is suspended while the tab is hidden (${hidden.sound})`);
  check(hidden.persisted > before.persisted, 'the settings are copied to the database as the tab is hidden');
  await hide(false);
  await phone.page.waitForTimeout(500);
  const shown = await state();
  check(shown.sound === 'running', `the sound comes back with the tab (${shown.sound})`);
  check(shown.locks > hidden.locks, 'the wake lock is asked for again when the tab comes back');
}

// The way a player reaches a tutorial level from the main menu: Play, the
// first world, its tutorial list, the level's button.
async function toTutorialLevel(phone, level) {
  for (const [button, settle] of [['Play', 1000], ['EVOLUTION', 800], ['ButtonTutorial', 1200], [String(level), 1500]]) {
    await phone.tap(button);
    await phone.page.waitForTimeout(settle);
  }
}

async function playOnPhone(browser, url) {
  const context = await browser.newContext({ viewport: Portrait, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
  // Headless Chromium grants no wake lock: a stand-in records what the game
  // asks, and lets the lock go when the tab is hidden, as browsers do.
  await context.addInitScript(() => {
    window.wakeLocks = { requested: 0, released: 0 };
    Object.defineProperty(navigator, 'wakeLock', { configurable: true, value: { request: () => {
      window.wakeLocks.requested++;
      const lock = new EventTarget();
      lock.release = () => { window.wakeLocks.released++; lock.dispatchEvent(new Event('release')); return Promise.resolve(); };
      document.addEventListener('visibilitychange', () => { if (document.hidden) lock.release(); }, { once: true });
      return Promise.resolve(lock);
    } } });
  });
  const phone = new Phone(await context.newPage(), 'phone');

  const firstFrame = await phone.open(url);
  console.log(`web: figure first frame ${Math.round(firstFrame)} ms (390x844 at 3 pixels a point)`);
  await phone.shot('loaded');
  phone.noErrors('while loading');
  // The main menu's train never stops: every frame is drawn.
  await phone.page.waitForTimeout(1000);
  const menu = await phone.framesPerSecond(2);
  console.log(`web: figure ${menu.rate.toFixed(1)} frames a second while the main menu's train moves, ` +
              `${menu.gameMs.toFixed(2)} ms of the game's own work a frame`);
  await toTutorialLevel(phone, 1);
  await phone.shot('tutorial-level-1');
  check(await phone.page.evaluate(() => window.wakeLocks.requested === 1),
    'the play scene keeps the screen awake through the page\'s wake lock');
  const size = await phone.page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  check(size[0] === 1170 && size[1] === 2532, `the canvas has the device's pixels (${size})`);

  // Tutorial level 1: the yellow wagon across, then the blue one back.
  for (const [from, to] of [[4, 9], [10, 4]]) {
    await phone.tap('dock' + from);
    if (from === 4) {
      const roll = await phone.framesWhileDrawing(() => phone.tap('dock' + to), 1.5);
      console.log(`web: figure ${roll.rate.toFixed(1)} frames a second while the wagon rolls ` +
                  `(${roll.drawn} of ${roll.frames} frames drawn in ${Math.round(roll.ms)} ms)`);
    } else {
      await phone.tap('dock' + to);
    }
    if (from === 4) {
      const { rate, gameMs } = await phone.framesPerSecond(1);
      console.log(`web: figure ${rate.toFixed(1)} frames a second while a wagon moves, ` +
                  `${gameMs.toFixed(2)} ms of the game's own work a frame`);
      check(await phone.page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext &&
                                             Module.SDL2.audioContext.state === 'running'),
            'the sound plays once the screen has been touched');
    }
    await phone.page.waitForTimeout(1600);
    await phone.shot(`moved-${from}-to-${to}`);
  }
  if (await phone.waitFor('level 1 is won', async () => (await phone.setting('LVLCOMPL1')) === 1)) {
    check(true, 'level 1 is won by touch taps');
    await phone.waitFor('the win dialog opens', async () => (await phone.locate('LevelWinNext')) !== null);
    await phone.shot('won');
    await phone.tap('LevelWinNext');
  }
  await phone.waitFor('the progress reaches the browser\'s database',
    async () => (await phone.page.evaluate(() => Module.shunterPersisted)) > 0 &&
                (await phone.setting('selectedLevel0')) === 2);
  await phone.page.waitForTimeout(500);

  await phone.open();
  await phone.shot('reloaded');
  check((await phone.setting('LVLCOMPL1')) === 1 && (await phone.setting('selectedLevel0')) === 2,
    'the progress survives a reload');
  await toTutorialLevel(phone, 2);
  await phone.shot('tutorial-level-2');

  await backgroundAndBack(phone);

  await phone.page.goBack();
  const paused = await phone.waitFor('Back from the history opens the pause menu',
    async () => (await phone.locate('PausePlayButton')) !== null);
  if (paused) check(true, 'Back from the history opens the pause menu');
  await phone.shot('back-pauses');
  if (paused) await phone.tap('PausePlayButton');

  await phone.page.setViewportSize(Landscape);
  await phone.page.waitForTimeout(1500);
  const turned = await phone.page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  check(turned[0] === 2532 && turned[1] === 1170, `the canvas follows the turn to landscape (${turned})`);
  await phone.shot('landscape');
  for (const name of PlayButtons) {
    const at = await phone.locate(name);
    check(at !== null && at.x >= 0 && at.x <= Landscape.width && at.y >= 0 && at.y <= Landscape.height,
      `${name} is on the landscape screen`);
  }
  await phone.tap('MenuMenuButton');
  await phone.waitFor('the pause button answers in landscape', async () => (await phone.locate('PausePlayButton')) !== null);
  await phone.shot('landscape-menu');
  await phone.tap('PausePlayButton');
  await phone.waitFor('the pause menu closes', async () => (await phone.locate('PausePlayButton')) === null);
  await phone.tap('UndoButton');
  await phone.page.waitForTimeout(500);
  await phone.shot('landscape-undo');
  phone.noErrors('while playing');
  await context.close();
}

// Without the isolation headers the page loads the game built without threads,
// which plays; so does an http page on this machine's network address, which is
// not a secure page (so never isolated), as a phone on the same network sees it.
// Returns the address of the page that is not isolated, still served.
async function openWithoutIsolation(browser) {
  const address = Object.values(os.networkInterfaces()).flat()
    .find((a) => a && a.family === 'IPv4' && !a.internal);
  const cases = [['not-isolated', false, '127.0.0.1', 'a page that is not cross-origin isolated']];
  if (address) cases.push(['not-secure', true, address.address, 'an http page on the network']);
  let notIsolated = null;
  for (const [name, isolated, host, what] of cases) {
    const server = await serve(isolated, host);
    notIsolated = notIsolated || server.url;
    const context = await browser.newContext({ viewport: Portrait, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
    const phone = new Phone(await context.newPage(), name);
    let started = true;
    try {
      const firstFrame = await phone.open(server.url.replace('0.0.0.0', host));
      console.log(`web: figure first frame ${Math.round(firstFrame)} ms without threads (${name}, 390x844 at 3 pixels a point)`);
    } catch (e) {
      started = false;
    }
    const flavour = await phone.page.evaluate(() => window.shunterFlavour);
    check(started && flavour === 'single', `${what} plays the game built without threads (${flavour})`);
    await phone.shot('loaded');
    if (started) {
      await phone.tap('Play');
      await phone.page.waitForTimeout(1000);
      check(await phone.locate('EVOLUTION') !== null, `${what} answers a tap`);
      await phone.shot('play');
    }
    phone.noErrors(`on ${what}`);
    await context.close();
  }
  return notIsolated;
}

// A grid with a move into a dead end (as the desktop's tests play it): row 1
// goes to dock 4 and row 3 to dock 10, and moving dock 4's top wagon to dock
// 10 leaves a yard no line of moves sorts.
const DeadEndGrid = [[0, 1, 2], [0, 2, 0], [1, 1, 2], [-1, -1, -1]];
// Texts the page's grid setter must refuse: not JSON, not rows of integers,
// cells no colour, a wagon over an empty slot, no rows, more rows than docks.
const NotGrids = ['', 'x', '{}', '[1]', '[[1.5]]', '[[1e400]]', '[[100]]', '[[-2]]', '[[18446744073709551615]]',
                  '[[-1,0]]', '[]', JSON.stringify(Array(13).fill([0]))];

// The warning light in the play scene, with the solvability check on a worker
// (threads) or in slices of the frame (single): out on the solvable yard, on
// after the move into the dead end. The game's longest frame from the move to
// the light is reported.
async function deadEndLightsTheWarning(browser, url, flavour) {
  const context = await browser.newContext({ viewport: Landscape, deviceScaleFactor: 1, isMobile: true, hasTouch: true });
  const phone = new Phone(await context.newPage(), 'dead-end-' + flavour);
  await phone.open(`${url}?scene=GamePlay`);
  check(await phone.page.evaluate(() => window.shunterFlavour) === flavour, `the page plays the ${flavour} game`);
  await phone.page.waitForTimeout(2000);  // the level's own yard comes first
  // What is no grid is refused, and the game plays on.
  const refused = await phone.page.evaluate((grids) => grids.filter(
    (g) => Module.ccall('shunter_play_grid', 'number', ['string'], [g]) !== 1), NotGrids);
  check(refused.length === 0, `the play scene refuses what is no grid (${flavour})` + (refused.length ? ': took ' + refused.join(' ') : ''));
  const grid = JSON.stringify(DeadEndGrid);
  const placed = await phone.waitFor('the play scene takes the grid', () => phone.page.evaluate(
    (grid) => Module.ccall('shunter_play_grid', 'number', ['string'], [grid]) === 0, grid));
  if (!placed) { await context.close(); return; }
  await phone.page.waitForTimeout(2500);  // the wagons roll in and the check answers
  check(await phone.locate('SemaforeClick') === null, `no warning light on the solvable yard (${flavour})`);
  await phone.shot('solvable');
  await phone.page.evaluate(() => {
    let began = 0;
    window.longestFrame = 0;
    Module.preMainLoop = () => { began = performance.now(); };
    Module.postMainLoop = () => { window.longestFrame = Math.max(window.longestFrame, performance.now() - began); };
  });
  await phone.tap('dock4');
  await phone.tap('dock10');
  const lit = await phone.waitFor(`a dead-end move lights the warning light (${flavour})`,
    async () => (await phone.locate('SemaforeClick')) !== null);
  if (lit) check(true, `a dead-end move lights the warning light (${flavour})`);
  const longest = await phone.page.evaluate(() => {
    Module.preMainLoop = Module.postMainLoop = undefined;
    return window.longestFrame;
  });
  console.log(`web: figure longest game frame ${longest.toFixed(1)} ms from the move to the light (${flavour})`);
  await phone.shot('warning');
  phone.noErrors(`in the dead end (${flavour})`);
  await context.close();
}

// The canvas keeps its drawing, and each frame draws again only where it
// changed: after a few moves it must hold what a whole draw of the same yard
// holds (a turn of the phone and back draws it whole), to the last channel.
async function piecesMatchAWholeDraw(browser, url) {
  const context = await browser.newContext({ viewport: Landscape, deviceScaleFactor: 1, isMobile: true, hasTouch: true });
  const phone = new Phone(await context.newPage(), 'pieces');
  await phone.open(`${url}?scene=GamePlay`);
  await phone.page.waitForTimeout(2500);  // the level's yard rolls in
  for (const [from, to] of [[4, 9], [10, 4], [9, 3]]) {
    await phone.tap('dock' + from);
    await phone.tap('dock' + to);
    await phone.page.waitForTimeout(1800);
  }
  const canvas = () => phone.page.evaluate(() => {
    const gl = Module.ctx;
    const pixels = new Uint8Array(gl.drawingBufferWidth * gl.drawingBufferHeight * 4);
    gl.readPixels(0, 0, gl.drawingBufferWidth, gl.drawingBufferHeight, gl.RGBA, gl.UNSIGNED_BYTE, pixels);
    return Array.from(pixels);
  });
  const pieces = await canvas();
  await phone.shot('drawn-in-pieces');
  await phone.page.setViewportSize({ width: Landscape.width - 40, height: Landscape.height });
  await phone.page.waitForTimeout(800);
  await phone.page.setViewportSize(Landscape);
  await phone.page.waitForTimeout(1500);
  const whole = await canvas();
  await phone.shot('drawn-whole');
  let differing = pieces.length === whole.length ? 0 : pieces.length;
  for (let i = 0; i < pieces.length && i < whole.length; i++) if (pieces[i] !== whole[i]) differing++;
  check(differing === 0, `the canvas drawn where frames changed shows what a whole draw shows (${differing} channels differ)`);
  phone.noErrors('while drawing in pieces');
  await context.close();
}

// The catalogue's hardest start for the help mode's search (the second
// world's level 81), and its shortest line's length.
const HardestHelpGrid = [[1, 1, 0, 1, 3], [0, 0, 4, 0, -1], [2, 2, 7, -1, -1], [7, 1, 5, 7, 3], [7, 3, 4, -1, -1],
                         [4, 6, 6, 1, 0], [0, 2, 6, 4, -1], [5, 0, 5, 1, 3], [5, 0, 2, 7, -1], [4, 3, 6, 0, 1],
                         [1, 6, 0, 5, -1], [1, 2, 1, -1, -1]];
const HardestHelpMoves = 49;

// The help mode where there is no thread for its search: switched on, the
// play scene shows the moves to go on the hardest start, found in slices of
// the frame, while the game's frames stay short. The longest frame meanwhile
// is reported.
async function helpCountsTheMovesToGo(browser, url, flavour) {
  const context = await browser.newContext({ viewport: Landscape, deviceScaleFactor: 1, isMobile: true, hasTouch: true });
  const phone = new Phone(await context.newPage(), 'help-' + flavour);
  await phone.open(`${url}?scene=GamePlay`);
  await phone.page.waitForTimeout(2000);  // the level's own yard comes first
  const help = (on) => phone.page.evaluate((on) => JSON.parse(Module.ccall('shunter_play_help', 'string', ['number'], [on])), on);
  const off = await help(-1);
  check(off && off.on === false && off.movesToGo === null, `help is off unless switched on (${flavour})`);
  const grid = JSON.stringify(HardestHelpGrid);
  const placed = await phone.waitFor('the play scene takes the grid', () => phone.page.evaluate(
    (grid) => Module.ccall('shunter_play_grid', 'number', ['string'], [grid]) === 0, grid));
  if (!placed) { await context.close(); return; }
  await phone.page.evaluate(() => {
    let began = 0;
    window.longestFrame = 0;
    Module.preMainLoop = () => { began = performance.now(); };
    Module.postMainLoop = () => { window.longestFrame = Math.max(window.longestFrame, performance.now() - began); };
  });
  const began = Date.now();
  check((await help(1)).on === true, `help switches on (${flavour})`);
  let shown = null;
  await phone.waitFor(`the moves to go appear with help on (${flavour})`, async () => {
    shown = await help(-1);
    return shown.movesToGo !== null;
  }, 30);
  const seconds = (Date.now() - began) / 1000;
  const longest = await phone.page.evaluate(() => {
    Module.preMainLoop = Module.postMainLoop = undefined;
    return window.longestFrame;
  });
  check(shown.movesToGo === HardestHelpMoves, `the moves to go on the hardest start are ${HardestHelpMoves} (${shown.movesToGo}, ${flavour})`);
  check(Array.isArray(shown.hint), `a hint is ready with the moves to go (${flavour})`);
  console.log(`web: figure moves to go of the hardest start shown after ${seconds.toFixed(1)} s, ` +
              `longest game frame meanwhile ${longest.toFixed(1)} ms (${flavour})`);
  // A search run in one frame would take hundreds of milliseconds there.
  check(longest < 60, `the game's frames stay short while help searches (${longest.toFixed(1)} ms, ${flavour})`);
  await phone.shot('moves-to-go');
  phone.noErrors(`with help on (${flavour})`);
  await context.close();
}

// The maker's server, on another port than the page (another origin): it
// answers /iConnect.txt with the given text and allows any page to read it.
function makersServer(text) {
  const server = http.createServer((request, reply) => {
    reply.writeHead(request.url === '/iConnect.txt' ? 200 : 404,
      { 'Content-Type': 'text/plain', 'Access-Control-Allow-Origin': '*' });
    reply.end(request.url === '/iConnect.txt' ? text : 'no such page');
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// The connectivity check through the page's fetch: the game logs why it finds
// no connection ("Not connected to ..."), and says nothing when it finds one.
async function checkConnectivity(browser, url) {
  const right = await makersServer('YardIsUp');
  const wrong = await makersServer('Welcome!');
  const refused = await makersServer('');
  const refusedAddress = `http://127.0.0.1:${refused.address().port}`;
  await new Promise((resolve) => refused.close(resolve));
  const cases = [
    ['the right marker', `http://127.0.0.1:${right.address().port}`, false],
    ['another text', `http://127.0.0.1:${wrong.address().port}`, true],
    ['a refused port', refusedAddress, true],
  ];
  for (const [what, server, logged] of cases) {
    const context = await browser.newContext({ viewport: Landscape, deviceScaleFactor: 1, isMobile: true, hasTouch: true });
    const page = await context.newPage();
    const lines = [];
    page.on('console', (m) => lines.push(m.text()));
    // The play scene asks the maker's server as it starts.
    await page.goto(`${url}?server=${encodeURIComponent(server)}&scene=GamePlay`);
    await page.waitForFunction(() => window.shunterFirstFrameAt, null, { timeout: 60000 });
    await page.waitForTimeout(logged ? 5000 : 2000);  // a refusal may take the check's whole wait
    const line = lines.find((l) => l.includes('Not connected to ' + server));
    check(Boolean(line) === logged, `the connectivity check against ${what} ` +
      (logged ? 'finds no connection' : 'finds the connection') + (line ? ` (${line})` : ''));
    await context.close();
  }
  right.close();
  wrong.close();
}

(async () => {
  fs.mkdirSync(shots, { recursive: true });
  reportSizes();
  // Chromium's sandbox refuses to start as root (CI containers).
  const args = process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [];
  const browser = await chromium.launch({ executablePath: chromiumPath(), args });
  const server = await serve(true);
  try {
    await playOnPhone(browser, server.url);
    await deadEndLightsTheWarning(browser, server.url, 'threads');
    const single = await openWithoutIsolation(browser);
    await deadEndLightsTheWarning(browser, single, 'single');
    await helpCountsTheMovesToGo(browser, single, 'single');
    await checkConnectivity(browser, server.url);
    await piecesMatchAWholeDraw(browser, server.url);
  } catch (e) {
    check(false, 'the run finished: ' + (e && e.stack || e));
  } finally {
    await browser.close();
    servers.forEach((s) => s.kill());
  }
  console.log(failures ? `web: ${failures} check(s) failed; screenshots in ${shots}` : `web: all checks passed; screenshots in ${shots}`);
  process.exit(failures ? 1 : 0);
})();

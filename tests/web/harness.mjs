// What every browser test needs: the assembled site served on a loopback port, Debian's
// Chromium with WebGL 2 on SwiftShader, the phone and tablet profiles, real fingers through the
// DevTools protocol, screenshots in the build folder, and a line to the game's test probe.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, afterEach, before } from 'node:test';
import { chromium } from 'playwright-core';

export const repoRoot = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const siteDir = process.env.RH_WEB_SITE || path.join(repoRoot, 'build/web/site');
export const screenshotDir = path.join(repoRoot, 'build/web/screenshots');

export const profiles = {
  // A 390 x 844 phone held sideways.
  phone: { viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
  phonePortrait: { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
  tablet: { viewport: { width: 1024, height: 768 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
  tabletPortrait: { viewport: { width: 768, height: 1024 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
};

// Chromium and the site for the tests of one file: started before them, stopped after them.
// `browser` and `server` are there once the tests run. A test ended by its own (generous)
// timeout says what it was waiting for.
export function useBrowser() {
  const live = {};
  before(async () => {
    live.browser = await launch();
    live.server = await serve();
  });
  after(async () => {
    await live.browser?.close();
    live.server?.stop();
  });
  afterEach(() => {
    if (waiting) console.log(`# was waiting for ${waiting}`);
  });
  return live;
}

// python3's http.server on a free port; resolves once it listens.
export async function serve(dir = siteDir) {
  if (!fs.existsSync(path.join(dir, 'index.html'))) throw new Error(`no site in ${dir}: run scripts/web --build-only`);
  const server = spawn('python3', ['-u', '-m', 'http.server', '0', '--bind', '127.0.0.1', '--directory', dir], {
    stdio: ['ignore', 'pipe', 'pipe'],
  });
  const port = await new Promise((resolve, reject) => {
    let seen = '';
    const timer = setTimeout(() => reject(new Error(`http.server did not start: ${seen}`)), 10000);
    server.stdout.on('data', (chunk) => {
      seen += chunk;
      const m = /port (\d+)/.exec(seen);
      if (m) {
        clearTimeout(timer);
        resolve(Number(m[1]));
      }
    });
    server.on('exit', (code) => reject(new Error(`http.server exited with ${code}: ${seen}`)));
  });
  server.stderr.resume();
  return { url: `http://127.0.0.1:${port}/`, stop: () => server.kill() };
}

export async function launch() {
  return chromium.launch({
    executablePath: process.env.RH_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist', '--autoplay-policy=no-user-gesture-required'],
  });
}

// The game's test probe from inside the page, as window.reefHuntProbe(query): the query goes
// into the buffer the web build exports, the answer comes back as an object with its positions
// in CSS pixels (the probe counts framebuffer pixels). Null until the game has started.
function pageProbe() {
  window.reefHuntProbe = (q) => {
    const M = window.Module;
    if (!M || !M.calledRun) return null;
    if (typeof M._reefhunt_probe !== 'function') return { error: 'the web build exports no reefhunt_probe (drivers/test_probe.h)' };
    const heap = () => M.HEAPU8 || window.HEAPU8;
    const buffer = M._reefhunt_probe_buffer(), size = M._reefhunt_probe_buffer_size();
    const bytes = new TextEncoder().encode(q).subarray(0, size - 1);
    heap().set(bytes, buffer);
    heap()[buffer + bytes.length] = 0;
    const at = M._reefhunt_probe();
    const h = heap();  // read again: the call may have grown the memory
    let end = at;
    while (h[end]) ++end;
    const answer = JSON.parse(new TextDecoder().decode(h.subarray(at, end)));
    const scale = document.getElementById('canvas').clientWidth / (answer.screenWidth || 1);
    for (const k of ['x', 'y', 'w', 'h', 'range', 'boxX', 'boxY', 'boxW', 'boxH']) if (typeof answer[k] === 'number') answer[k] *= scale;
    if (typeof answer.degreesPerPixel === 'number') answer.degreesPerPixel /= scale;
    answer.scale = scale;
    return answer;
  };
}

// What the page sends to the speakers, measured: every Web Audio node connected to a context's
// output is also connected to an analyser there (which plays nothing itself), and
// window.reefHuntLoudness() gives the RMS of the last 2048 output samples, 0 for silence, summed
// over the page's audio contexts.
function audioTap() {
  const connect = AudioNode.prototype.connect;
  const taps = new Map();
  const tapOf = (context) => {
    let analyser = taps.get(context);
    if (!analyser) {
      analyser = context.createAnalyser();
      analyser.fftSize = 2048;
      const silent = context.createGain();
      silent.gain.value = 0;
      connect.call(analyser, silent);
      connect.call(silent, context.destination);
      taps.set(context, analyser);
    }
    return analyser;
  };
  AudioNode.prototype.connect = function (destination, ...rest) {
    const result = connect.call(this, destination, ...rest);
    if (destination instanceof AudioDestinationNode) connect.call(this, tapOf(destination.context));
    return result;
  };
  window.reefHuntLoudness = () => {
    let sum = 0, n = 0;
    for (const analyser of taps.values()) {
      const samples = new Float32Array(analyser.fftSize);
      analyser.getFloatTimeDomainData(samples);
      for (const v of samples) sum += v * v;
      n += samples.length;
    }
    return n ? Math.sqrt(sum / n) : 0;
  };
  window.reefHuntAudioState = () => [...taps.keys()].map((c) => c.state);
}

// The loudest the page played over `frames` drawn frames, read once a frame (RMS of the
// output, 0 for silence).
export async function loudest(page, frames) {
  return page.evaluate((n) => new Promise((resolve) => {
    let top = 0;
    const step = () => {
      top = Math.max(top, window.reefHuntLoudness());
      if (--n <= 0) resolve(top);
      else requestAnimationFrame(step);
    };
    requestAnimationFrame(step);
  }), frames);
}

// The page's address with the test clock on: every drawn frame advances the game by exactly
// 1/60 s, so a slow frame on a busy machine slows the game instead of letting fish jump ahead
// of the test's fingers, and waits count game frames.
export const gameUrl = (url) => `${url}?clock=test`;

// A fresh profile (its own storage) for each context; `requests` collects every URL asked for;
// `options` adds to the context's (`serviceWorkers: 'block'` lets page.route hold any request).
export async function openContext(browser, profile, requests = [], options = {}) {
  const context = await browser.newContext({ ...profiles[profile], ...options });
  context.on('request', (r) => requests.push(r.url()));
  await context.addInitScript(pageProbe);
  await context.addInitScript(audioTap);
  return context;
}

// Fingers on the screen through Input.dispatchTouchEvent, so a stick, a look drag and the fire
// button can be held at once. Chromium reads touchStart and touchMove as the fingers that are
// down now (a new id goes down, a changed one moves) and touchEnd as the fingers that come up.
// Coordinates are CSS pixels of the viewport.
export class Fingers {
  constructor(cdp, page) {
    this.cdp = cdp;
    this.page = page;
    this.down = new Map();
  }
  static async on(page) {
    return new Fingers(await page.context().newCDPSession(page), page);
  }
  // Resolves after the page has drawn `n` more frames: a finger held that long has been seen
  // by the game however slowly it draws (SwiftShader may take seconds a frame).
  async frames(n = 2) {
    await this.page.evaluate((n) => new Promise((resolve) => {
      const step = () => (--n <= 0 ? resolve() : requestAnimationFrame(step));
      requestAnimationFrame(step);
    }), n);
  }
  static point(id, p) {
    return { id, x: p.x, y: p.y, radiusX: 6, radiusY: 6, force: 1 };
  }
  async send(type, points) {
    await this.cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
  }
  all() {
    return [...this.down.entries()].map(([id, p]) => Fingers.point(id, p));
  }
  async press(id, x, y) {
    if (this.down.has(id)) throw new Error(`finger ${id} is already down`);
    this.down.set(id, { x, y });
    await this.send('touchStart', this.all());
  }
  async move(id, x, y) {
    if (!this.down.has(id)) throw new Error(`finger ${id} is not down`);
    this.down.set(id, { x, y });
    await this.send('touchMove', this.all());
  }
  // Several fingers moved in one event, as a hand moves them together: { id: {x, y}, ... }.
  // Chromium hands touch moves to the page once a frame, so one event for all of them keeps a
  // step to one frame.
  async moveAll(moves) {
    for (const [id, p] of Object.entries(moves)) {
      if (!this.down.has(Number(id))) throw new Error(`finger ${id} is not down`);
      this.down.set(Number(id), { x: p.x, y: p.y });
    }
    await this.send('touchMove', this.all());
  }
  async lift(id) {
    const p = this.down.get(id);
    if (!p) return;
    this.down.delete(id);
    await this.send('touchEnd', [Fingers.point(id, p)]);
  }
  async liftAll() {
    if (!this.down.size) return;
    this.down.clear();
    await this.send('touchEnd', []);
  }
  async tap(x, y, id = 90) {
    await this.press(id, x, y);
    await this.frames(2);
    await this.lift(id);
    await this.frames(2);
  }
}

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// What the test is waiting for now, said when its own timeout ends it (see useBrowser).
let waiting = '';

// Polls `fn` in the page until it returns a truthy value. Page events (the first frame, a
// service worker taking over) come when they come: no wall-clock limit here but the test's own,
// which names what was awaited.
export async function waitInPage(page, fn, arg, { what = 'condition' } = {}) {
  waiting = what;
  for (;;) {
    const last = await page.evaluate(fn, arg);
    if (last) {
      waiting = '';
      return last;
    }
    await sleep(100);
  }
}

export async function shot(page, name) {
  fs.mkdirSync(screenshotDir, { recursive: true });
  const file = path.join(screenshotDir, `${name}.png`);
  await page.screenshot({ path: file, timeout: 120000 });
  return file;
}

// Every file under `dir`, as paths relative to it with forward slashes.
export function filesUnder(dir, prefix = '') {
  return fs.readdirSync(dir, { withFileTypes: true }).flatMap((e) =>
    e.isDirectory() ? filesUnder(path.join(dir, e.name), `${prefix}${e.name}/`) : [`${prefix}${e.name}`]);
}

export function tempCopy(dir = siteDir) {
  const copy = fs.mkdtempSync(path.join(os.tmpdir(), 'reefhunt-site-'));
  fs.cpSync(dir, copy, { recursive: true });
  return copy;
}

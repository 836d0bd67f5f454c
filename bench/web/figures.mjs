// Browser figures for the built site (build/web/site), in Debian's headless Chromium on
// SwiftShader: the size a browser downloads (each file gzipped, as a web server would send it)
// and the wasm alone, time from navigation to the first drawn frame and to the main menu
// (median of RUNS fresh visits), and the median frame time of the main menu and of level 1 in
// the phone profile (the stick held forward in the level). Targets: under 3 MB gzip in all;
// first frame under 1.5 s.
//   node bench/web/figures.mjs [RUNS]
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { filesUnder, launch, openContext, serve, siteDir } from '../../tests/web/harness.mjs';
import { Player, frameTimes, probe, waitProbe } from '../../tests/web/game.js';

const runs = Number(process.argv[2] || 5);
const median = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];
const mb = (n) => (n / 1e6).toFixed(2) + ' MB';

let raw = 0, gzip = 0;
for (const f of filesUnder(siteDir)) {
  const bytes = fs.readFileSync(path.join(siteDir, f));
  raw += bytes.length;
  gzip += zlib.gzipSync(bytes, { level: 9 }).length;
}
const wasm = fs.statSync(path.join(siteDir, 'reefhunt.wasm')).size;
const wasmGzip = zlib.gzipSync(fs.readFileSync(path.join(siteDir, 'reefhunt.wasm')), { level: 9 }).length;
console.log(`site: ${mb(raw)} raw, ${mb(gzip)} gzip (target under 3 MB)`);
console.log(`wasm: ${mb(wasm)} raw, ${mb(wasmGzip)} gzip`);

const browser = await launch();
const server = await serve();
try {
  const first = [], menu = [];
  for (let i = 0; i < runs; ++i) {
    const context = await openContext(browser, 'phone');
    const page = await context.newPage();
    await page.goto(server.url);
    // Polled on every animation frame in the page, so the time is the frame the menu came up in.
    const t = await page.evaluate(() => new Promise((resolve) => {
      const step = () => {
        const s = window.reefHuntProbe('scene');
        if (s && s.error) resolve({ error: s.error });
        else if (s && s.scene === 'MainMenu') resolve({ first: window.reefHuntPage.firstFrameAt, menu: performance.now() });
        else requestAnimationFrame(step);
      };
      requestAnimationFrame(step);
    }));
    if (t.error) throw new Error(t.error);
    first.push(t.first);
    menu.push(t.menu);
    await context.close();
  }
  console.log(`navigation to first frame: median ${median(first).toFixed(0)} ms of ${runs} (${first.map((v) => v.toFixed(0)).join(', ')}; target under 1500)`);
  console.log(`navigation to main menu: median ${median(menu).toFixed(0)} ms of ${runs} (${menu.map((v) => v.toFixed(0)).join(', ')})`);

  const context = await openContext(browser, 'phone');
  const page = await context.newPage();
  await page.goto(server.url);
  const player = await Player.open(page);
  await player.passConsent();
  await waitProbe(page, 'element loadingScreenObject', (e) => !e.shown, { what: 'the menu to finish loading' });
  const menuDeltas = await frameTimes(page, 4000);
  console.log(`main menu frame time (phone): median ${median(menuDeltas).toFixed(1)} ms over ${menuDeltas.length} frames`);
  await player.startLevel(1);
  const stick = await probe(page, 'stick');
  await player.fingers.press(1, stick.x + stick.w / 2, stick.y + stick.h / 2);
  await player.fingers.move(1, stick.x + stick.w / 2, stick.y + stick.h / 2 - stick.range);
  const deltas = await frameTimes(page, 5000);
  await player.fingers.liftAll();
  const fb = await page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
  console.log(`level 1 frame time (phone, ${fb[0]}x${fb[1]} framebuffer): median ${median(deltas).toFixed(1)} ms, ` +
    `90th percentile ${deltas[Math.floor(deltas.length * 0.9)].toFixed(1)} ms over ${deltas.length} frames`);
  await context.close();
} finally {
  await browser.close();
  server.stop();
}

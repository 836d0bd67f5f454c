// The page around the game: it loads, draws and asks for consent from its own origin alone, hides
// the loading card at the first frame, asks for landscape on an upright phone (over the splash
// clip too) but not on an upright tablet, is installable, and keeps every file for offline play,
// swapping the cache cleanly for a new build.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { describe, test } from 'node:test';
import { filesUnder, gameUrl, openContext, repoRoot, serve, shot, siteDir, tempCopy, useBrowser, waitInPage } from './harness.mjs';
import { SECOND, Player, nextFrame, probe, probeAll, waitProbe } from './game.js';

const live = useBrowser();

const firstFrame = () => window.reefHuntPage && window.reefHuntPage.firstFrameAt > 0;
const visible = (id) => getComputedStyle(document.getElementById(id)).display !== 'none';

describe('the page', () => {
  test('draws its first frame from its own origin alone, then hides the loading card', async () => {
    const requests = [];
    const context = await openContext(live.browser, 'phone', requests);
    const page = await context.newPage();
    const problems = [];
    page.on('pageerror', (e) => problems.push(e.message));
    await page.goto(live.server.url);
    await waitInPage(page, firstFrame, null, { what: 'the first drawn frame' });
    assert.equal(await page.evaluate(() => window.reefHuntPage.failure), '', 'the page reported a start-up failure');
    assert.equal(await page.evaluate(visible, 'loading'), false, 'the loading card is still shown after the first frame');
    assert.equal(await page.evaluate(visible, 'rotate'), false, 'the rotate card shows on a phone held sideways');
    const size = await page.evaluate(() => {
      const c = document.getElementById('canvas');
      return { css: [c.clientWidth, c.clientHeight], scroll: [document.documentElement.scrollWidth, document.documentElement.scrollHeight] };
    });
    assert.deepEqual(size.css, [844, 390], 'the canvas does not fill the viewport');
    assert.deepEqual(size.scroll, [844, 390], 'the page scrolls');
    await shot(page, 'page-phone-first-frame');
    const foreign = requests.filter((u) => !u.startsWith(live.server.url) && !u.startsWith('data:') && !u.startsWith('blob:'));
    assert.deepEqual(foreign, [], 'the page asked for something outside its own origin');
    assert.deepEqual(problems, [], 'the page threw');
    await context.close();
  });

  test('the consent screen asks the page\'s own origin for its text, and shows its buttons without it', async () => {
    const requests = [];
    // No service worker: what it serves, page.route cannot hold back.
    const context = await openContext(live.browser, 'phone', requests, { serviceWorkers: 'block' });
    try {
      const page = await context.newPage();
      const asked = [];
      page.on('request', (r) => r.url().endsWith('privacy-policy.txt') && asked.push(r.url()));
      // A privacy text that never comes: the built-in one and the buttons show all the same.
      const answered = [];
      page.on('response', (r) => r.url().endsWith('privacy-policy.txt') && answered.push(r.status()));
      await page.route('**/privacy-policy.txt', () => {});
      await page.goto(gameUrl(live.server.url));
      // The screen and its buttons, read from one frame at a time: the buttons come with the screen.
      const queries = ['ConsentFrame', 'AcceptButton', 'DeclineButton', 'PrivacyPolicyButton'].map((b) => `element ${b}`);
      let start, first, answers;
      for (;;) {
        answers = await probeAll(page, queries);
        if (answers[0]) {
          start ??= answers[0].frame;
          assert.ok(answers[0].frame - start < 180 * SECOND, 'no consent screen');
          if (answers[0].shown) first ??= answers[0].frame;
        }
        if (first !== undefined && answers.every((e) => e.shown)) break;
        if (first !== undefined) assert.ok(answers[0].frame - first <= 2, `the consent screen shows without its buttons: ${JSON.stringify(answers)}`);
        await nextFrame(page);
      }
      await shot(page, 'page-phone-consent');
      assert.deepEqual(asked, [new URL('privacy-policy.txt', live.server.url).href], 'the privacy text was not asked of the page\'s own origin');
      assert.deepEqual(answered, [], 'the privacy text was not held back');

      // Answered, the next visit shows no consent screen and asks for no privacy text.
      const player = await Player.open(page);
      await player.passConsent();
      await player.fingers.frames(2);
      asked.length = 0;
      await page.reload();
      await player.passConsent();
      await player.fingers.frames(SECOND);
      assert.deepEqual(asked, [], 'a returning player\'s page asked for the privacy text');
      const foreign = requests.filter((u) => !u.startsWith(live.server.url) && !u.startsWith('data:') && !u.startsWith('blob:'));
      assert.deepEqual(foreign, [], 'the page asked for something outside its own origin');
    } finally {
      await context.close();
    }
  });

  test('an upright phone is asked to turn sideways, over the splash clip too', async () => {
    const context = await openContext(live.browser, 'phonePortrait');
    const page = await context.newPage();
    await page.goto(live.server.url);
    assert.equal(await page.evaluate(visible, 'rotate'), true, 'no rotate card on an upright phone');
    // The splash clip plays over the canvas; the card must stay the topmost thing on the page.
    await waitInPage(page, () => document.getElementById('reefhunt-video'), null, { what: 'the splash clip' });
    const top = await page.evaluate(() => {
      const hit = document.elementFromPoint(innerWidth / 2, innerHeight / 2);
      return { onCard: !!hit && !!hit.closest('#rotate'), id: hit && hit.id };
    });
    assert.ok(top.onCard, `the middle of the screen shows #${top.id}, not the rotate card`);
    await shot(page, 'page-phone-portrait');
    await page.setViewportSize({ width: 844, height: 390 });
    assert.equal(await page.evaluate(visible, 'rotate'), false, 'the rotate card stays after turning the phone');
    await context.close();
  });

  test('an upright tablet is not asked to turn, and its consent screen keeps every button on screen', async () => {
    const context = await openContext(live.browser, 'tabletPortrait');
    try {
      const page = await context.newPage();
      await page.goto(gameUrl(live.server.url));
      await waitInPage(page, firstFrame, null, { what: 'the first frame' });
      assert.equal(await page.evaluate(visible, 'rotate'), false, 'an upright tablet is asked to turn sideways');
      await waitProbe(page, 'element AcceptButton', (e) => e.usable, { frames: 180 * SECOND, what: 'the consent buttons' });
      const { width, height } = page.viewportSize();
      for (const name of ['AcceptButton', 'DeclineButton', 'PrivacyPolicyButton']) {
        const b = await probe(page, `element ${name}`);
        assert.ok(b.x >= 0 && b.y >= 0 && b.x + b.w <= width && b.y + b.h <= height,
                  `${name} is off the ${width} x ${height} screen at ${JSON.stringify(b)}`);
      }
      await shot(page, 'page-tablet-portrait-consent');
    } finally {
      await context.close();
    }
  });

  test('a desktop window taller than wide is not asked to turn', async () => {
    // A desktop window taller than wide has a mouse, not a finger: no card.
    const desktop = await live.browser.newContext({ viewport: { width: 600, height: 900 } });
    const dpage = await desktop.newPage();
    await dpage.goto(live.server.url);
    assert.equal(await dpage.evaluate(visible, 'rotate'), false, 'the rotate card shows for a mouse');
    await desktop.close();
  });

  test('the manifest makes it an installable full-screen landscape game with its icons', async () => {
    const manifest = JSON.parse(fs.readFileSync(path.join(siteDir, 'manifest.webmanifest'), 'utf8'));
    assert.equal(manifest.name, 'Reef Hunt');
    assert.equal(manifest.display, 'fullscreen');
    assert.equal(manifest.orientation, 'landscape');
    assert.match(manifest.theme_color, /^#[0-9a-f]{6}$/i);
    const sizes = [];
    for (const icon of manifest.icons) {
      const png = fs.readFileSync(path.join(siteDir, icon.src));
      assert.equal(png.subarray(1, 4).toString(), 'PNG', `${icon.src} is not a PNG`);
      const w = png.readUInt32BE(16), h = png.readUInt32BE(20);
      assert.equal(`${w}x${h}`, icon.sizes, `${icon.src} is ${w}x${h}, the manifest says ${icon.sizes}`);
      sizes.push(icon.sizes);
    }
    assert.deepEqual(sizes.sort(), ['192x192', '512x512']);
    // Chromium reads the same manifest from the page and finds no fault in it.
    const context = await openContext(live.browser, 'phone');
    const page = await context.newPage();
    await page.goto(live.server.url);
    const cdp = await context.newCDPSession(page);
    const { errors, url } = await cdp.send('Page.getAppManifest');
    assert.ok(url.endsWith('manifest.webmanifest'), `the page links no manifest (${url})`);
    assert.deepEqual(errors.filter((e) => e.critical), [], 'Chromium finds critical faults in the manifest');
    // The icons show the game's fish, not a flat fill: the middle, where the fish swims, differs
    // from the open water in the corners.
    for (const icon of manifest.icons) {
      const look = await page.evaluate(async (src) => {
        const img = new Image();
        img.src = src;
        await img.decode();
        const c = document.createElement('canvas');
        c.width = c.height = 64;
        const g = c.getContext('2d');
        g.drawImage(img, 0, 0, 64, 64);
        const px = g.getImageData(0, 0, 64, 64).data;
        const at = (x, y) => [...px.subarray((y * 64 + x) * 4, (y * 64 + x) * 4 + 3)];
        let fishy = 0;
        const corner = at(2, 2);
        for (let y = 16; y < 48; ++y)
          for (let x = 16; x < 48; ++x) fishy += at(x, y).some((v, i) => Math.abs(v - corner[i]) > 40);
        return { fishy: fishy / (32 * 32), opaque: px[3] === 255 };
      }, icon.src);
      assert.ok(look.fishy > 0.2, `${icon.src} shows almost nothing in its middle (${look.fishy})`);
      assert.ok(look.opaque, `${icon.src} has a see-through corner`);
    }
    await context.close();
  });
});

// Counts, in every page of the context, the new service workers that took the page over and
// have finished activating. The page changes controller as soon as a new worker skips waiting,
// before its activation has put away the old cache; the worker's "activated" state comes after.
function countTakeovers() {
  window.reefHuntTakeovers = 0;
  navigator.serviceWorker?.addEventListener('controllerchange', () => {
    const worker = navigator.serviceWorker.controller;
    const done = () => worker.state === 'activated' && ++window.reefHuntTakeovers;
    if (!done()) worker.addEventListener('statechange', done);
  });
}

// The names of the caches the service worker keeps, once it controls the page.
async function cacheState(page) {
  await waitInPage(page, () => navigator.serviceWorker.controller !== null, null, { what: 'the service worker to take over' });
  return page.evaluate(async () => {
    const names = await caches.keys();
    const files = names.length ? (await (await caches.open(names[0])).keys()).map((r) => new URL(r.url).pathname) : [];
    return { names, files };
  });
}

describe('offline', () => {
  test('the service worker keeps every file of the site, and a new build replaces the old cache', async () => {
    const dir = tempCopy();
    const local = await serve(dir);
    const context = await openContext(live.browser, 'phone');
    await context.addInitScript(countTakeovers);
    try {
      const page = await context.newPage();
      await page.goto(local.url);
      const first = await cacheState(page);
      assert.equal(first.names.length, 1, `expected one cache, found ${first.names}`);
      const onDisk = filesUnder(dir).filter((f) => f !== 'sw.js').map((f) => '/' + f);
      for (const f of onDisk) assert.ok(first.files.includes(f), `${f} is not kept offline`);

      // Rebuilding without a change keeps the version; a changed file gives a new one.
      const assemble = () => execFileSync('python3', [path.join(repoRoot, 'web/assemble_site.py'), dir, path.join(dir, 'icons')]).toString();
      const version = (out) => /version (\w+)/.exec(out)[1];
      const same = version(assemble());
      assert.equal(`reefhunt-${same}`, first.names[0], 'the same files gave a new cache version');
      // Linking again stamps a new random package id into reefhunt.js; with the same data that
      // must not make a new version either.
      const script = path.join(dir, 'reefhunt.js');
      const relinked = fs.readFileSync(script, 'utf8').replace(/"package_uuid":"[0-9a-f-]+"/, '"package_uuid":"0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0"');
      assert.ok(relinked.includes('0f1e2d3c-4b5a'), 'reefhunt.js holds no package id to stamp');
      fs.writeFileSync(script, relinked);
      assert.equal(version(assemble()), same, 'a relink of the same data gave a new cache version');
      fs.appendFileSync(path.join(dir, 'reefhunt.js'), '\n// rebuilt\n');
      const next = `reefhunt-${version(assemble())}`;
      assert.notEqual(next, first.names[0], 'a changed file kept the old cache version');

      // The page asks for a new build once it runs; the new worker deletes the old cache before
      // it takes the page over.
      await page.reload();
      await waitInPage(page, () => window.reefHuntTakeovers > 0, null, { what: 'the new build\'s service worker to take over' });
      const names = await page.evaluate(() => caches.keys());
      assert.deepEqual(names, [next], `the caches once the new build took over: ${names} (first ${first.names})`);
      const body = await page.evaluate(async () => (await (await caches.match('reefhunt.js')).text()).slice(-12));
      assert.equal(body, '\n// rebuilt\n', 'the new cache holds the old reefhunt.js');
    } finally {
      await context.close();
      local.stop();
      fs.rmSync(dir, { recursive: true, force: true });
    }
  });

  test('after one visit the page loads and draws with no network', async () => {
    const context = await openContext(live.browser, 'phone');
    const page = await context.newPage();
    await page.goto(live.server.url);
    await cacheState(page);
    await context.setOffline(true);
    await page.reload();
    await waitInPage(page, firstFrame, null, { what: 'the first frame offline' });
    await shot(page, 'page-offline-first-frame');
    await context.close();
  });
});

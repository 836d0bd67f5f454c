// The game in the browser, played by touch on the test clock: level 1 to its completion dialog
// on a phone with the level after it unlocked across a reload, the same phone with no network
// after one visit, a volume setting that holds on a tablet, the menu music heard, and the
// browser's back pausing play. (The native bot plays all eight levels in a window, where that
// is cheap: the window_autoplay test.)
import assert from 'node:assert/strict';
import { after, afterEach, before, describe, test } from 'node:test';
import { gameUrl, loudest, openContext, launch, serve, shot, waitInPage, waitingFor } from './harness.mjs';
import { Player, SECOND, huntLog, probe, waitProbe } from './game.js';

let browser, server;
before(async () => {
  browser = await launch();
  server = await serve();
});
after(async () => {
  await browser?.close();
  server?.stop();
});
// A test ended by its own (generous) timeout says what it was waiting for.
afterEach(() => {
  if (waitingFor()) console.log(`# was waiting for ${waitingFor()}`);
});

async function openGame(profile) {
  const context = await openContext(browser, profile);
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  await page.goto(gameUrl(server.url));
  await waitInPage(page, () => window.reefHuntPage.firstFrameAt > 0, null, { what: 'the first frame' });
  return { context, page, errors, player: await Player.open(page) };
}

describe('playing by touch', () => {
  test('a phone plays level 1 to the completion dialog, and level 2 is open after a reload', { timeout: 1800000 }, async () => {
    const { context, page, errors, player } = await openGame('phone');
    try {
      await player.startLevel(1);
      await shot(page, 'phone-level1-start');
      const [run] = await player.playThrough(1, 1, { shots: (name) => shot(page, `phone-${name}`) });
      huntLog(run);
      assert.ok(run.complete, `level 1 was lost ${run.attempts} times (${JSON.stringify(run)})`);
      assert.ok(run.multiTouch > 0, `the fire button was never held with the stick and the pad (${JSON.stringify(run)})`);
      const kills = await probe(page, 'element level_complete');
      assert.ok(kills.shown, 'no completion dialog');

      await page.reload();
      await player.openLevel(2);
      const play = await waitProbe(page, 'element playButtonLSS', (e) => e.shown, { what: 'level 2 in the level selection' });
      await waitProbe(page, 'element loadingScreenObject', (e) => !e.shown, { what: 'the menu to finish loading' });
      await shot(page, 'phone-level2-unlocked');
      assert.ok(play.usable, 'level 2 is still locked after completing level 1 and reloading');
      assert.equal((await probe(page, 'element watchVideoButton')).shown, false, 'level 2 still offers the unlock video');
      assert.deepEqual(errors, [], 'the page threw');
    } finally {
      await context.close();
    }
  });

  test('after one visit the phone loads and plays with no network', { timeout: 900000 }, async () => {
    const { context, page, player } = await openGame('phone');
    try {
      await player.waitScene('MainMenu');
      await waitInPage(page, () => navigator.serviceWorker.controller !== null, null, { what: 'the service worker to take over' });
      await context.setOffline(true);
      await page.reload();
      await waitInPage(page, () => window.reefHuntPage.firstFrameAt > 0, null, { what: 'the first frame offline' });
      await player.startLevel(1);
      // The stick moves the diver and the pad turns the view.
      const before = await probe(page, 'view');
      const stick = await probe(page, 'stick');
      const pad = await probe(page, 'pad');
      const at = await player.padPoint(pad);
      const s = { x: stick.x + stick.w / 2, y: stick.y + stick.h / 2 };
      await player.fingers.press(1, s.x, s.y);
      await player.fingers.move(1, s.x, s.y - stick.range);
      await player.fingers.press(2, at.x, at.y);
      for (let i = 1; i <= 10; ++i) {
        await player.fingers.move(2, at.x + i * 8, at.y);
        await player.fingers.frames(3);
      }
      await player.fingers.frames(90);
      const moved = await probe(page, 'view');
      await player.fingers.liftAll();
      await shot(page, 'phone-offline-playing');
      const swum = Math.hypot(moved.px - before.px, moved.py - before.py, moved.pz - before.pz);
      assert.ok(swum > 0.5, `the stick moved the diver ${swum} offline`);
      const turned = ((moved.yaw - before.yaw + 540) % 360) - 180;
      assert.ok(turned > 3, `dragging right on the pad turned the view ${turned} degrees offline`);
    } finally {
      await context.close();
    }
  });
});

describe('settings and navigation', () => {
  test('a tablet moves the volume slider and the new volume holds after a reload', { timeout: 600000 }, async () => {
    const { context, page, player } = await openGame('tablet');
    try {
      await player.passConsent();
      await player.tap('settingsButton');
      const slider = await waitProbe(page, 'slider volumeSilder_ref', (e) => e.usable, { what: 'the volume slider' });
      const from = slider.value;
      const wanted = from > 0.5 ? 0.2 : 0.8;
      // A finger drags along the track from the handle's place to the new value.
      const y = slider.y + slider.h / 2;
      const x0 = slider.x + slider.w * from, x1 = slider.x + slider.w * wanted;
      await player.fingers.press(1, x0, y);
      for (let i = 1; i <= 8; ++i) {
        await player.fingers.move(1, x0 + ((x1 - x0) * i) / 8, y);
        await player.fingers.frames(1);
      }
      await player.fingers.lift(1);
      await player.fingers.frames(10);
      const moved = await probe(page, 'slider volumeSilder_ref');
      assert.ok(Math.abs(moved.value - wanted) < 0.1, `the slider reads ${moved.value} after a drag to ${wanted}`);
      await shot(page, 'tablet-settings');

      await page.reload();
      await player.passConsent();
      await player.tap('settingsButton');
      const kept = await waitProbe(page, 'slider volumeSilder_ref', (e) => e.shown, { what: 'the volume slider after a reload' });
      assert.ok(Math.abs(kept.value - moved.value) < 1e-3, `the volume was ${moved.value}, after a reload it is ${kept.value}`);
    } finally {
      await context.close();
    }
  });

  test('the menu music is heard, and the volume slider turned all the way down silences it', { timeout: 600000 }, async () => {
    const { context, page, player } = await openGame('tablet');
    try {
      await player.passConsent();
      const playing = await loudest(page, 3 * SECOND);
      const states = await page.evaluate(() => window.reefHuntAudioState());
      assert.ok(playing > 0.01, `the menu is silent (output RMS ${playing}, audio contexts ${JSON.stringify(states)})`);
      await player.tap('settingsButton');
      const slider = await waitProbe(page, 'slider volumeSilder_ref', (e) => e.usable, { what: 'the volume slider' });
      const y = slider.y + slider.h / 2;
      const x0 = slider.x + slider.w * slider.value, x1 = slider.x - 20;
      await player.fingers.press(1, x0, y);
      for (let i = 1; i <= 8; ++i) {
        await player.fingers.move(1, x0 + ((x1 - x0) * i) / 8, y);
        await player.fingers.frames(1);
      }
      await player.fingers.lift(1);
      await waitProbe(page, 'slider volumeSilder_ref', (e) => e.value === 0, { what: 'the volume slider at nothing' });
      await player.fingers.frames(20);
      const muted = await loudest(page, 2 * SECOND);
      assert.ok(muted < playing / 100, `with the volume at nothing the output RMS is ${muted} (${playing} before)`);
    } finally {
      await context.close();
    }
  });

  test("the browser's back navigation pauses play and stays on the page", { timeout: 600000 }, async () => {
    const { context, page, player } = await openGame('phone');
    try {
      await player.startLevel(1);
      const url = new URL(page.url());
      assert.equal((await probe(page, 'element pause_dailoug')).shown, false, 'paused before going back');
      await page.goBack();
      const paused = await waitProbe(page, 'element pause_dailoug', (e) => e.shown, { what: 'the pause dialog after going back' });
      assert.ok(paused.shown);
      assert.ok((await probe(page, 'scene')).timeScale < 0.001, 'time still runs in the pause dialog');
      const now = new URL(page.url());
      assert.equal(now.origin + now.pathname, url.origin + url.pathname, 'going back left the game');
      await shot(page, 'phone-back-paused');
      // The pause asks for an advertisement: its card is closed once it may be, then play goes on.
      await player.tap('ResumeButton', 120 * SECOND);
      await waitProbe(page, 'scene', (s) => s.timeScale === 1, { what: 'play to resume' });
    } finally {
      await context.close();
    }
  });
});

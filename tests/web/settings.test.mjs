// Around play in the browser, on the test clock: a volume setting that holds on a tablet, the
// menu music heard and silenced, the browser's back and the phone turned upright pausing play,
// two tabs of the game keeping each other's progress, and a full storage told to the player.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { loudest, shot } from './harness.mjs';
import { SECOND, probe, useGame, waitProbe } from './game.js';

const { openGame, openTab } = useGame();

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

  test('turning the phone upright mid-level pauses play under the rotate card', { timeout: 600000 }, async () => {
    const { context, page, player } = await openGame('phone');
    try {
      await player.startLevel(1);
      assert.equal((await probe(page, 'element pause_dailoug')).shown, false, 'paused before turning the phone');
      await page.setViewportSize({ width: 390, height: 844 });
      const paused = await waitProbe(page, 'element pause_dailoug', (e) => e.shown, { frames: 10, what: 'the pause dialog under the rotate card' });
      assert.ok(paused.shown);
      assert.equal(await page.evaluate(() => window.reefHuntPage.rotateCard), true, 'no rotate card on the upright phone');
      const scene = await probe(page, 'scene');
      assert.ok(scene.timeScale < 0.001, `time runs on under the rotate card (time scale ${scene.timeScale})`);
      await shot(page, 'phone-upright-paused');
      // Sideways again, the pause dialog waits for the player; Resume goes on with play.
      await page.setViewportSize({ width: 844, height: 390 });
      await player.fingers.frames(SECOND);
      assert.ok((await probe(page, 'element pause_dailoug')).shown, 'the pause went away by itself');
      await player.tap('ResumeButton', 120 * SECOND);
      await waitProbe(page, 'scene', (s) => s.timeScale === 1, { what: 'play to resume' });
    } finally {
      await context.close();
    }
  });

  test('a second tab saving its own answer keeps the progress the first tab saved', { timeout: 600000 }, async () => {
    const { context, page: a, player: playerA } = await openGame('tablet');
    try {
      const { page: b, player: playerB } = await openTab(context);
      await playerA.passConsent();
      await playerA.fingers.frames(2);
      // Tab A finishing level 2 saves its store with the next level unlocked; the test writes that
      // line into A's saved store as A's commit would, while tab B still holds what it read at start.
      const saved = await a.evaluate(() => {
        const item = localStorage.getItem('reefhunt.store');
        localStorage.setItem('reefhunt.store', item + 'i unlockLevel 3\n');
        return localStorage.getItem('reefhunt.store');
      });
      assert.match(saved, /^i ConsentValue 2$/m, `tab A saved no consent: ${saved}`);
      await playerB.passConsent();
      await playerB.fingers.frames(2);
      const after = await b.evaluate(() => localStorage.getItem('reefhunt.store'));
      assert.match(after, /^i unlockLevel 3$/m, `tab B's save took tab A's progress back: ${after}`);
      assert.match(after, /^i ConsentValue 2$/m);
    } finally {
      await context.close();
    }
  });

  test('a browser whose storage is full tells the player once that progress cannot be saved', { timeout: 600000 }, async () => {
    const full = (context) => context.addInitScript(() => {
      Storage.prototype.setItem = function () { throw new DOMException('the quota has been exceeded', 'QuotaExceededError'); };
    });
    const { context, page, player } = await openGame('phone', full);
    try {
      await player.passConsent();  // the answer is the first thing the game fails to save
      const toast = await waitProbe(page, 'element AdToast', (e) => e.shown, { frames: 10 * SECOND, what: 'the toast on the menu' });
      await shot(page, 'phone-cannot-save');
      assert.ok(toast.shown);
      await waitProbe(page, 'element AdToast', (e) => !e.shown, { frames: 10 * SECOND, what: 'the toast to go' });
      // Every later failed save is as silent as the store's one log line: no second toast.
      await player.tap('playButton');
      await player.tap('backButton');
      await player.fingers.frames(5 * SECOND);
      assert.equal((await probe(page, 'element AdToast')).shown, false, 'the toast came back');
    } finally {
      await context.close();
    }
  });
});

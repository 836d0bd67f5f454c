// Around play in the browser, on the test clock: a volume setting that holds on a tablet, the
// menu music heard and silenced, and the browser's back pausing play.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { loudest, shot } from './harness.mjs';
import { SECOND, probe, useGame, waitProbe } from './game.js';

const { openGame } = useGame();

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

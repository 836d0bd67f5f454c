// The game in the browser, played by touch on the test clock: level 1 to its completion dialog
// on a phone with its catches, best time and stars and the level after it unlocked across a
// reload, and the same phone with no
// network after one visit. (The native bot plays all eight levels in a window, where that is
// cheap: the window_autoplay test.)
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { shot, waitInPage } from './harness.mjs';
import { huntLog, probe, useGame, waitProbe } from './game.js';

const { openGame } = useGame();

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
      // What the win stored is read back through the game: the catches in the catch log (three
      // fish, counted by species), and the level's best time and stars on its card.
      await player.passConsent();
      await player.tap('catchLogButton');
      const summary = await waitProbe(page, 'element CatchLogSummary', (e) => e.shown && /caught/.test(e.text || ''), { what: 'the catch log' });
      let caught = 0;
      for (let n = 1; n <= 9; ++n) {
        const m = /^(\d+) caught$/.exec((await probe(page, `element catchCount_${n}`)).text || '');
        if (m) caught += Number(m[1]);
      }
      await shot(page, 'phone-catch-log-reloaded');
      assert.ok(caught >= 3, `the catch log after a reload counts ${caught} fish (${summary.text})`);
      assert.match(summary.text, /^[1-3] of 9 species caught$/);
      await player.tap('catchLogBackButton');
      await player.openLevel(1);
      const best = await waitProbe(page, 'element levelBest_1', (e) => e.shown, { what: 'level 1 card' });
      assert.match(best.text || '', /^BEST \d+:\d\d$/, 'level 1 card after a reload');
      assert.ok((await probe(page, 'element levelStarEarned_1_1')).shown, 'level 1 card shows no star after a reload');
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

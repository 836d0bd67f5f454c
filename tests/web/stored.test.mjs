// What a player sets in the menu is kept in the browser's store: the look sensitivities for
// touch and mouse, invert look and the adaptive resolution switch, set with taps, are what the
// menu shows again after the page is reloaded. (What a level's play stores, its best result,
// the catches and the coaching learnt, is read back after a reload in person.test.mjs.)
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { shot } from './harness.mjs';
import { probe, useGame, waitProbe } from './game.js';

const { openGame } = useGame();

// A tap `along` the way across a slider's track.
async function slide(player, name, along) {
  const s = await player.reach(name);
  await player.fingers.tap(s.x + s.w * along, s.y + s.h / 2);
}

async function readSettings(page) {
  const [touch, mouse, touchText, mouseText, invert] = await Promise.all([
    probe(page, 'slider touchLookSlider'), probe(page, 'slider mouseLookSlider'),
    probe(page, 'element touchLookSliderValue'), probe(page, 'element mouseLookSliderValue'),
    probe(page, 'element invertLookCheck'),
  ]);
  return { touch: touch.value, mouse: mouse.value, touchText: touchText.text, mouseText: mouseText.text, invert: invert.shown };
}

describe('stored settings', () => {
  test('look settings and adaptive resolution set in the menu come back after a reload', { timeout: 600000 }, async () => {
    const { context, page, errors, player } = await openGame('phone');
    try {
      await player.passConsent();
      await player.tap('settingsButton');
      await waitProbe(page, 'element adaptiveResolutionCheck', (e) => e.shown, { what: 'adaptive resolution on at first' });
      await player.tap('adaptiveResolutionButton');
      await waitProbe(page, 'element adaptiveResolutionCheck', (e) => !e.shown, { what: 'the switch turned off' });
      await player.tap('lookSettingsButton');
      const fresh = await readSettings(page);
      assert.deepEqual([fresh.touch, fresh.mouse, fresh.invert], [1, 1, false], `a fresh store's look settings: ${JSON.stringify(fresh)}`);
      await slide(player, 'touchLookSlider', 0.9);
      await slide(player, 'mouseLookSlider', 0.55);
      await player.tap('invertLookButton');
      const set = await waitProbe(page, 'element invertLookCheck', (e) => e.shown, { what: 'invert look on' }).then(() => readSettings(page));
      assert.ok(set.touch > 2.2 && set.mouse > 1.3 && set.mouse < 2.2, `the sliders did not move: ${JSON.stringify(set)}`);
      await shot(page, 'phone-look-settings-set');

      await page.reload();
      await player.passConsent();
      await player.tap('settingsButton');
      const adaptive = await probe(page, 'element adaptiveResolutionCheck');
      assert.equal(adaptive.shown, false, 'adaptive resolution is back on after a reload');
      await player.tap('lookSettingsButton');
      const back = await readSettings(page);
      await shot(page, 'phone-look-settings-reloaded');
      assert.deepEqual(back, set, 'the look settings after a reload');
      assert.deepEqual(errors, [], 'the page threw');
    } finally {
      await context.close();
    }
  });
});

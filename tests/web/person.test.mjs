// A person plays level 1 by touch on the phone, on the test clock: the stick, a look drag and
// the fire button, aimed only at where the fish is drawn (see person.js). It must win.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { shot } from './harness.mjs';
import { SECOND, huntLog, probe, useGame } from './game.js';
import { TouchPerson } from './person.js';

const { openGame } = useGame();
const ATTEMPTS = 3;

describe('a person by touch', () => {
  test('a person wins level 1 by touch on the phone', { timeout: 2400000 }, async () => {
    const { context, page, errors, player } = await openGame('phone');
    try {
      await player.startLevel(1);
      const person = new TouchPerson(player, 1);
      const ends = ['level_complete', 'rate_us_dialoug', 'level_fail'];
      const run = { attempts: 0, shots: 0, decisions: 0 };
      let last;
      while (run.attempts < ATTEMPTS) {
        ++run.attempts;
        // The countdown is two minutes; the hunt stops at the end dialog.
        last = await person.hunt(ends, 150 * SECOND);
        run.shots += last.shots;
        run.decisions += last.decisions;
        run.seconds = Math.round((last.frames / SECOND) * 10) / 10;
        if (last.stoppedBy !== 'level_fail') break;
        await shot(page, `phone-person-lost-${run.attempts}`);
        await player.tap('FailRestartButton');
        await player.beginLevel();
      }
      run.won = last.stoppedBy !== 'level_fail';
      if (last.stoppedBy === 'rate_us_dialoug') await player.tap('NotNowButton');
      if (run.won) {
        await player.reach('NextButton', 120 * SECOND);
        run.result = (await probe(page, 'element ResultText')).text;
        run.aim = (await probe(page, 'element ResultAimText')).text;
        await shot(page, 'phone-person-won');
      }
      huntLog({ person: 'level 1', ...run });
      console.log(`# person by touch: ${JSON.stringify(run)}`);
      assert.ok(run.won, `the person lost level 1 ${run.attempts} times (${JSON.stringify(run)})`);
      assert.match(run.aim, /\d+ spears?, \d+ hits?/);
      assert.deepEqual(errors, [], 'the page threw');
    } finally {
      await context.close();
    }
  });
});

// Playing the game in the page as a player does: the probe (a read-only query the web build
// exports) says where things are; every input is a touch through Fingers. The page runs on the
// test clock (see gameUrl), so every wait here counts game frames, never milliseconds: at 60
// frames a second of game time, 600 frames are ten seconds of play however long they take.
import fs from 'node:fs';
import { Fingers, gameUrl, openContext, useBrowser, waitInPage } from './harness.mjs';

export const SECOND = 60;  // game frames

// One probe query (see pageProbe in harness.mjs); null until the game has started.
export async function probe(page, query) {
  return page.evaluate((q) => window.reefHuntProbe(q), query);
}

// Several probe queries in one trip to the page, answered in order from the same frame.
export async function probeAll(page, queries) {
  return page.evaluate((qs) => qs.map((q) => window.reefHuntProbe(q)), queries);
}

// Waits at most `frames` game frames for the probe's answer to `query` to pass `test`.
export async function waitProbe(page, query, test, { frames = 30 * SECOND, what = query } = {}) {
  let last, first;
  for (;;) {
    last = await probe(page, query);
    if (last && last.error) throw new Error(`probe "${query}": ${last.error}`);
    if (last && test(last)) return last;
    if (last) {
      first ??= last.frame;
      if (last.frame - first >= frames) break;
    }
    await nextFrame(page);
  }
  throw new Error(`${frames} game frames went by waiting for ${what} (probe "${query}" last said ${JSON.stringify(last)})`);
}

// Resolves after the page has drawn the next frame.
export function nextFrame(page) {
  return page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => resolve())));
}

// Chromium and the site for the tests of one file (useBrowser), and `openGame(profile)`, which
// opens the game on the test clock in a fresh context (its own storage), up to its first drawn
// frame, with a Player on it and the page's errors collected; `openTab(context)` opens the game
// once more in that context, as a second tab sharing its storage.
export function useGame() {
  const live = useBrowser();
  async function openTab(context) {
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', (e) => errors.push(e.message));
    await page.goto(gameUrl(live.server.url));
    await waitInPage(page, () => window.reefHuntPage.firstFrameAt > 0, null, { what: 'the first frame' });
    return { page, errors, player: await Player.open(page) };
  }
  return {
    // `prepare(context)`, when given, runs before the page opens (an init script, a route).
    async openGame(profile, prepare) {
      const context = await openContext(live.browser, profile);
      if (prepare) await prepare(context);
      return { context, ...(await openTab(context)) };
    },
    openTab,
  };
}

const centre = (e) => ({ x: e.x + e.w / 2, y: e.y + e.h / 2 });

// RH_WEB_HUNT_LOG=FILE appends the hunt's progress there as it goes, a line each.
export function huntLog(entry) {
  const file = process.env.RH_WEB_HUNT_LOG;
  if (file) fs.appendFileSync(file, `${typeof entry === 'string' ? entry : JSON.stringify(entry)}\n`);
}

export class Player {
  constructor(page, fingers) {
    this.page = page;
    this.fingers = fingers;
  }
  static async open(page) {
    return new Player(page, await Fingers.on(page));
  }
  shown(name) {
    return probe(this.page, `element ${name}`).then((e) => !!(e && e.shown));
  }
  async waitScene(name, frames = 180 * SECOND) {
    return waitProbe(this.page, 'scene', (s) => s.scene === name, { frames, what: `the ${name} scene` });
  }
  // Waits until a finger would reach the element `name`, closing any advertisement card in the
  // way as soon as it may be, as a player does; returns the element's probe answer.
  async reach(name, frames = 60 * SECOND) {
    let e, first;
    for (;;) {
      e = await probe(this.page, `element ${name}`);
      if (e && e.error) throw new Error(`probe "element ${name}": ${e.error}`);
      if (e && e.usable) return e;
      if (e) {
        first ??= e.frame;
        if (e.frame - first >= frames) break;
      }
      const card = name !== 'AdCloseButton' && (await probe(this.page, 'element AdCloseButton'));
      if (card && card.usable) {
        const c = centre(card);
        await this.fingers.tap(c.x, c.y);
      } else {
        await this.fingers.frames(1);
      }
    }
    throw new Error(`${frames} game frames went by waiting for ${name} to be tappable (probe said ${JSON.stringify(e)})`);
  }
  // A quick tap in the middle of a button, once a finger would reach it.
  async tap(name, frames = 60 * SECOND) {
    const c = centre(await this.reach(name, frames));
    await this.fingers.tap(c.x, c.y);
  }
  // The consent dialog asks on a first visit; answered, the menu is usable.
  // It may come up a moment after the menu, so this waits for a usable play button, answering
  // the consent whenever it is up.
  async passConsent() {
    const start = (await this.waitScene('MainMenu')).frame;
    for (;;) {
      const [accept, play] = await probeAll(this.page, ['element AcceptButton', 'element playButton']);
      if (accept.usable) await this.tap('AcceptButton');
      else if (play.usable) return;
      else if (play.frame - start > 180 * SECOND) break;
      await this.fingers.frames(1);
    }
    throw new Error('the main menu never became usable (consent dialog in the way?)');
  }
  // From wherever the menu is to level `n`'s play button, accepting the consent on the way.
  async openLevel(n) {
    const start = (await this.waitScene('MainMenu')).frame;
    for (;;) {
      const scene = await probe(this.page, 'scene');
      if (scene.scene === 'Level1') return;
      if (scene.frame - start > 240 * SECOND) break;
      if ((await probe(this.page, 'element AcceptButton')).usable) await this.tap('AcceptButton');
      else if ((await probe(this.page, 'element playButton')).usable) await this.tap('playButton');
      else if (await this.shown('level_selection')) {
        let shown = 0;
        for (let k = 1; k <= 8; ++k) if (await this.shown(`level_${k}`)) shown = k;
        if (shown && shown < n) await this.tap('rightArrow');
        else if (shown > n) await this.tap('leftArrow');
        else if (shown === n) return;
      }
      await this.fingers.frames(2);
    }
    throw new Error(`could not reach level ${n} in the level selection`);
  }
  async startLevel(n) {
    await this.openLevel(n);
    await this.tap('playButtonLSS');
    await this.waitScene('Level1');
    await this.beginLevel();
  }
  // From a level's start to play: its objective answered, the controls up (after the cage's
  // cut scene where a level has one).
  async beginLevel() {
    await this.tap('ObjectiveOkButton', 120 * SECOND);
    await waitProbe(this.page, 'element vorl_movementControls', (e) => e.shown, { what: 'the movement controls', frames: 90 * SECOND });
  }

  // Plays from the level on screen to the end of level `last`: each level is hunted to its
  // completion (played again from the fail dialog if lost, up to `attempts` times in all); the
  // Next button leads back to the menu, where the level after it is chosen. Returns what each
  // level took: "seconds" of game time, "wallSeconds" of the machine's.
  async playThrough(first, last, { attempts = 3, shots } = {}) {
    const levels = [];
    // The rating dialog stands in for the completion dialog the first time a level asks for it.
    const ends = ['level_complete', 'rate_us_dialoug', 'level_fail'];
    for (let n = first; n <= last; ++n) {
      const started = Date.now();
      const startFrame = (await probe(this.page, 'scene')).frame;
      const level = { level: n, attempts: 0, multiTouch: 0, shots: 0 };
      while (true) {
        ++level.attempts;
        // A level's countdown is two minutes at most; the hunt stops at its end dialog.
        const stats = await this.hunt(ends, 240 * SECOND);
        level.multiTouch += stats.multiTouch;
        level.shots += stats.shots;
        level.complete = stats.stoppedBy !== 'level_fail';
        if (level.complete || level.attempts === attempts) break;
        if (shots) await shots(`level${n}-failed-${level.attempts}`);
        await this.tap('FailRestartButton');
        await this.beginLevel();
      }
      level.seconds = Math.round(((await probe(this.page, 'scene')).frame - startFrame) / SECOND);
      level.wallSeconds = Math.round((Date.now() - started) / 1000);
      levels.push(level);
      huntLog(level);
      if (level.complete && (await this.shown('rate_us_dialoug'))) await this.tap('NotNowButton');
      // The dialog as the player sees it once the advertisement over it is closed.
      if (level.complete) await this.reach('NextButton', 120 * SECOND);
      if (shots) await shots(`level${n}-${level.complete ? 'complete' : 'lost'}`);
      if (!level.complete || n === last) break;
      await this.tap('NextButton');
      await this.startLevel(n + 1);
      if (shots) await shots(`level${n + 1}-start`);
    }
    return levels;
  }

  // A point on the look pad that the pad itself takes (not a button drawn over it), nearest its
  // middle.
  async padPoint(pad) {
    for (const [fx, fy] of [[0.5, 0.5], [0.5, 0.35], [0.35, 0.5], [0.3, 0.3], [0.5, 0.7], [0.25, 0.6]]) {
      const x = pad.x + pad.w * fx, y = pad.y + pad.h * fy;
      const hit = await probe(this.page, `hit ${x / pad.scale} ${y / pad.scale}`);
      if (hit.target === 'rc') return { x, y };
    }
    throw new Error('no free point on the look pad');
  }

  // Hunts with three fingers at once until one of the elements named in `stopAt` shows: the stick swims towards the fish,
  // a drag on the pad turns the view onto it, and the fire button is held while it is in the
  // crosshair, unless a fish the level forbids is in the way. It keeps to one fish until that
  // one dies, as a player does, and turns on a predator that bites. Returns what it did,
  // with `stoppedBy` the element that showed; fails after `frames` game frames without one.
  async hunt(stopAt, frames) {
    const f = this.fingers;
    const STICK = 1, LOOK = 2, FIRE = 3;
    const stick = await probe(this.page, 'stick');
    const pad = await probe(this.page, 'pad');
    const fire = await waitProbe(this.page, 'element FireButton', (e) => e.usable, { what: 'the fire button' });
    const home = await this.padPoint(pad);
    const stickAt = centre(stick);
    let look = null;
    let prey = '';
    let first;
    const stats = { shots: 0, aimed: 0, steps: 0, multiTouch: 0, fish: 0 };
    try {
      await f.press(STICK, stickAt.x, stickAt.y);
      for (;;) {
        // One trip to the page a step: while SwiftShader draws, each one waits for the frame.
        const [t0, any, ...ends] = await probeAll(this.page, [prey ? `target ${prey}` : 'target', 'target', ...stopAt.map((n) => `element ${n}`)]);
        const shown = ends.findIndex((e) => e && e.shown);
        if (shown >= 0) return { ...stats, stoppedBy: stopAt[shown] };
        first ??= any.frame;
        if (any.frame - first > frames) break;
        // A predator biting the diver first; else the same fish while it lives, else the one in
        // the crosshair.
        let t = t0 && t0.found && t0.id === prey ? t0 : null;
        const biter = any && any.attacker;
        if (biter && biter !== prey) {
          prey = biter;
          t = null;  // aimed at from the next step
          stats.fish++;
        } else if (!t && any && any.found) {
          prey = any.id;
          t = any;
          stats.fish++;
        }
        stats.steps++;
        if (stats.steps % 10 === 0) huntLog({ frame: any.frame, ...stats, prey, yaw: t && t.aimYaw, pitch: t && t.aimPitch, distance: t && t.distance });
        if (!t) {
          await f.frames(1);
          continue;
        }
        // Swim closer to a far fish, stop near one, back off one that comes too close to aim
        // at (it crosses the view faster than a finger turns it).
        // A fish far below or above is out of the view's reach: backing off flattens the angle.
        const steep = Math.abs(t.pitch) > 40;
        const push = steep ? -1 : t.distance > 12 ? 1 : t.distance > 6 ? 0.6 : t.distance < 4 ? (t.id === biter ? -1 : -0.8) : 0;
        const aimed = Math.abs(t.yaw) < 20 && Math.abs(t.pitch) < 20;
        const swim = { x: stickAt.x, y: stickAt.y - stick.range * (aimed || push < 0 ? push : 0) };
        // Turn most of the way there with one drag; the view follows at the next frame.
        if (!look) {
          look = { ...home };
          await f.press(LOOK, look.x, look.y);
        }
        // Aim where the spear will meet the fish (the probe leads it as it swims).
        const gain = 0.9;
        const dx = Math.max(-80, Math.min(80, (t.aimYaw / pad.degreesPerPixel) * gain));
        const dy = Math.max(-80, Math.min(80, (-t.aimPitch / pad.degreesPerPixel) * gain));
        look.x += dx;
        look.y += dy;
        await f.moveAll({ [STICK]: swim, [LOOK]: look });
        // In the crosshair: within about the half-length of a small fish at its distance.
        const within = Math.min(8, Math.max(2, (Math.atan2(0.3, t.distance) * 180) / Math.PI));
        const onTarget = Math.abs(t.aimYaw) < within && Math.abs(t.aimPitch) < within && t.distance < 20 && t.clear;
        if (onTarget && !f.down.has(FIRE)) {
          const at = centre(fire);
          await f.press(FIRE, at.x, at.y);
          stats.shots++;
          if (f.down.size === 3) stats.multiTouch++;
        } else if (!onTarget && f.down.has(FIRE)) {
          await f.lift(FIRE);
        }
        if (onTarget) stats.aimed++;
        // Near the pad's edge the finger comes up and goes down again in the middle.
        if (look.x < pad.x + 40 || look.x > pad.x + pad.w - 40 || look.y < Math.max(pad.y, 0) + 40 || look.y > pad.y + pad.h - 40) {
          await f.frames(1);
          await f.lift(LOOK);
          look = null;
        }
        // One correction a drawn frame: the view has not turned before the game has seen it.
        await f.frames(1);
      }
      throw new Error(`the hunt saw no end dialog in ${frames} game frames (${JSON.stringify(stats)})`);
    } finally {
      await f.liftAll();
    }
  }
}

// rAF deltas in the page over `ms`, sorted.
export async function frameTimes(page, ms) {
  return page.evaluate((ms) => new Promise((resolve) => {
    const deltas = [];
    let last = 0;
    const end = performance.now() + ms;
    const step = (t) => {
      if (last) deltas.push(t - last);
      last = t;
      if (t < end) requestAnimationFrame(step);
      else resolve(deltas.sort((a, b) => a - b));
    };
    requestAnimationFrame(step);
  }), ms);
}

export { waitInPage };

// A person's hunt by touch: what a player does with the phone in their hands, from what the
// screen shows. It aims only at where the fish is drawn (the probe's screen point and the box
// its body covers there), with no lead and no check for what is in the way, decides once every
// 12 game frames (200 ms on the test clock), misses its aim by about a degree from its own seeded
// generator, and plays with three fingers: the stick, a drag on the look pad and taps on the fire
// button. Every wait counts game frames.
import { huntLog, probe, probeAll } from './game.js';

export const DECISION_FRAMES = 12;
const AIM_ERROR_DEGREES = 1;
// How large the fish looks (degrees across) when the person stops swimming to it, backs off from
// it, and below which it does not shoot.
const NEAR_ENOUGH = 9, TOO_NEAR = 30, SHOOTABLE = 3.5;

// A small seeded generator (mulberry32), so a run repeats.
function generator(seed) {
  let a = seed >>> 0;
  return () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

const centre = (e) => ({ x: e.x + e.w / 2, y: e.y + e.h / 2 });
const deg = (r) => (r * 180) / Math.PI;
const rad = (d) => (d * Math.PI) / 180;

export class TouchPerson {
  constructor(player, seed) {
    this.player = player;
    this.page = player.page;
    this.fingers = player.fingers;
    this.random = generator(seed);
  }
  gauss() {
    const u = Math.max(1e-9, this.random()), v = this.random();
    return Math.sqrt(-2 * Math.log(u)) * Math.cos(2 * Math.PI * v);
  }
  // Waits until the game has drawn frame `frame` (or a later one).
  async untilFrame(frame) {
    for (;;) {
      const now = (await probe(this.page, 'scene')).frame;
      if (now >= frame) return now;
      await this.fingers.frames(Math.min(frame - now, DECISION_FRAMES));
    }
  }

  // Hunts until one of the elements in `stopAt` shows; fails after `frames` game frames.
  // Returns what it did: shots, decisions, the frames the hunt took, and `stoppedBy`.
  async hunt(stopAt, frames) {
    const f = this.fingers;
    const STICK = 1, LOOK = 2, FIRE = 3;
    const stick = await probe(this.page, 'stick');
    const pad = await probe(this.page, 'pad');
    const fire = centre(await this.player.reach('FireButton'));
    const home = await this.player.padPoint(pad);
    const stickAt = centre(stick);
    const stats = { shots: 0, decisions: 0, frames: 0, seen: 0 };
    let look = null, prey = '', first, swept = 0;
    try {
      await f.press(STICK, stickAt.x, stickAt.y);
      for (;;) {
        const [wanted, any, view, ...ends] = await probeAll(this.page,
          [prey ? `target ${prey}` : 'target', 'target', 'view', ...stopAt.map((n) => `element ${n}`)]);
        const shown = ends.findIndex((e) => e && e.shown);
        first ??= any.frame;
        stats.frames = any.frame - first;
        if (shown >= 0) return { ...stats, stoppedBy: stopAt[shown] };
        if (stats.frames > frames) break;
        stats.decisions++;
        if (f.down.has(FIRE)) await f.lift(FIRE);
        // The fish being hunted while it is on the screen; else the one drawn nearest the
        // crosshair, when one is.
        const onScreen = (t) => t && t.found && t.ahead && typeof t.x === 'number';
        let t = onScreen(wanted) && wanted.id === prey ? wanted : null;
        if (!t && onScreen(any)) {
          t = any;
          prey = any.id;
        }
        if (!look) {
          look = { ...home };
          await f.press(LOOK, look.x, look.y);
        }
        const W = any.screenWidth * any.scale, H = any.screenHeight * any.scale;
        const tanV = Math.tan(rad(view.fieldOfView / 2)), tanH = (tanV * W) / H;
        let turnYaw, turnPitch, push = 0;
        if (!t) {
          // Nothing in sight: look round, level with the reef below; after a whole turn, swim on.
          swept += 25;
          push = swept >= 360 && swept < 360 + 250 ? 1 : 0;
          if (swept >= 360 + 250) swept = 0;
          turnYaw = 25;
          turnPitch = (-8 - view.pitch) * 0.5;
        } else {
          stats.seen++;
          swept = 0;
          const yaw = deg(Math.atan(((t.x - W / 2) / (W / 2)) * tanH)) + AIM_ERROR_DEGREES * this.gauss();
          const pitch = deg(Math.atan(((H / 2 - t.y) / (H / 2)) * tanV)) + AIM_ERROR_DEGREES * this.gauss();
          const perPixel = (2 * deg(Math.atan(tanV))) / H;
          const box = typeof t.boxW === 'number';
          // A fish partly behind the eye fills the view.
          const across = box ? Math.max(t.boxW, t.boxH) * perPixel : 90;
          const narrow = box ? Math.min(t.boxW, t.boxH) * perPixel : 90;
          const ahead = Math.abs(yaw) < 25 && Math.abs(pitch) < 25;
          push = across > TOO_NEAR ? -1 : ahead && across < NEAR_ENOUGH ? 1 : 0;
          const within = Math.min(3, Math.max(0.75, 0.35 * narrow));
          if (Math.abs(yaw) < within && Math.abs(pitch) < within && across > SHOOTABLE) {
            await f.press(FIRE, fire.x, fire.y);
            stats.shots++;
            huntLog({ person: 'shot', shot: stats.shots, frame: any.frame, across: +across.toFixed(1), yaw: +yaw.toFixed(2), pitch: +pitch.toFixed(2) });
          }
          turnYaw = Math.max(-40, Math.min(40, yaw * 0.85));
          turnPitch = Math.max(-40, Math.min(40, pitch * 0.85));
        }
        // The drag the turn takes, spread over a few frames as a thumb moves.
        const dx = turnYaw / pad.degreesPerPixel, dy = -turnPitch / pad.degreesPerPixel;
        const swim = { x: stickAt.x, y: stickAt.y - stick.range * push };
        const parts = 4;
        for (let i = 0; i < parts; ++i) {
          look.x += dx / parts;
          look.y += dy / parts;
          await f.moveAll({ [STICK]: swim, [LOOK]: look });
          await f.frames(1);
        }
        // Near the pad's edge the thumb comes up and goes down again in the middle.
        if (look.x < pad.x + 40 || look.x > pad.x + pad.w - 40 || look.y < Math.max(pad.y, 0) + 40 || look.y > pad.y + pad.h - 40) {
          await f.lift(LOOK);
          look = null;
        }
        await this.untilFrame(any.frame + DECISION_FRAMES);
      }
      throw new Error(`the person's hunt saw no end dialog in ${frames} game frames (${JSON.stringify(stats)})`);
    } finally {
      await f.liftAll();
    }
  }
}

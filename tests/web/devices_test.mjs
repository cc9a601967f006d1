// The page and the player's devices, in headless Chromium (game_page.mjs): the tilt setting
// offered only once the device reports its motion, tilt steering from devicemotion while the
// tilt setting is on, a game controller in the menu, the page hidden and shown again, the
// fullscreen button on a touch screen, and the phone vibrating at a crash. What headless
// Chromium has no device for is stood in for on the page: synthetic devicemotion events, a
// navigator.getGamepads that returns a pad the test presses, a visibilityState the test sets,
// and a recording screen.orientation.lock and navigator.vibrate.
//
//   node --test devices_test.mjs      (tests/web; `npm ci` first)
import {after, before, test} from "node:test";
import assert from "node:assert/strict";

import {GameBrowser, HEIGHT, WIDTH, frameCount, placement, screenRect, sleep, tap,
        tapThroughFirstGamePanels, turn, waitForElement, waitForFrames, waitForLine} from "./game_page.mjs";

const game = new GameBrowser();

before(() => game.start());
after(() => game.close());

const STANDARD_GRAVITY = 9.80665;  // m/s²

// Holds the phone tilted sideways for `frames` frames (the tilt turns the aim by so much a
// frame): devicemotion's acceleration including gravity is `x` m/s² along the screen's right
// edge (negative: the right edge down), the rest on z. Returns how far the aim (the point the
// aircraft steers to) and the aircraft's heading turned.
async function holdTilt(page, x, frames) {
  const aim = await placement(page, "MouseAim");
  const plane = await placement(page, "Plane");
  const until = (await frameCount(page)) + frames;
  while ((await frameCount(page)) < until) {
    await page.evaluate((ax, az) => {
      window.dispatchEvent(new DeviceMotionEvent("devicemotion",
        {accelerationIncludingGravity: {x: ax, y: 0, z: az}, interval: 16}));
    }, x, Math.sqrt(STANDARD_GRAVITY ** 2 - x * x));
    await sleep(15);
  }
  const aimAfter = await placement(page, "MouseAim");
  const planeAfter = await placement(page, "Plane");
  assert.ok(aimAfter && planeAfter, "the aircraft is still flying");
  return {aim: turn(aim.rotation[1], aimAfter.rotation[1]), plane: turn(plane.rotation[1], planeAfter.rotation[1])};
}

// A phone's motion sensor, as the browser first reports it: one reading, lying flat.
async function reportMotion(page) {
  await page.evaluate((g) => {
    window.dispatchEvent(new DeviceMotionEvent("devicemotion", {accelerationIncludingGravity: {x: 0, y: 0, z: g}, interval: 16}));
  }, STANDARD_GRAVITY);
}

// The tilt setting as the player sets it on a phone: SETTINGS, then TILT (1) or FINGER (0),
// then DONE. It is kept in the browser's storage once the store has it (its commit starts the
// write-back).
async function chooseSteering(button, tilt) {
  const page = await game.openGame("--scene Menu");
  await waitForElement(page, "SettingsButton");
  await reportMotion(page);
  await tap(page, "SettingsButton");
  await waitForElement(page, button);
  await tap(page, button);
  await page.waitForFunction((v) => window.Skyrig.prefInt("tilt", -1) === v, {timeout: 5_000, polling: 50}, tilt);
  await tap(page, "SettingsDone");
  await page.evaluate(() => Module.skyrigStorageIdle());
  await page.close();
}

test("the settings offer tilt steering only once the device reports its motion", async () => {
  const page = await game.openGame("--scene Menu");
  await waitForElement(page, "SettingsButton");
  await tap(page, "SettingsButton");
  await waitForElement(page, "SoundOnButton");
  await waitForFrames(page, 10);
  assert.equal(await screenRect(page, "TiltButton"), null, "TILT offered on a desktop with no motion sensor");
  await reportMotion(page);
  await waitForElement(page, "TiltButton", 5_000);
  await page.close();
});

test("tilting the phone steers only while the tilt setting is on", async (t) => {
  await t.test("with finger steering, tilting turns nothing", async () => {
    await chooseSteering("FingerButton", 0);
    const page = await game.openGame("--scene main --seed 1");
    await tapThroughFirstGamePanels(page);
    const turned = await holdTilt(page, -3, 30);
    assert.equal(turned.aim, 0, `the aim turned ${turned.aim.toFixed(1)} degrees`);
    await page.close();
  });

  await t.test("with tilt steering, the right edge down turns right and the left edge down turns left", async () => {
    await chooseSteering("TiltButton", 1);
    const page = await game.openGame("--scene main --seed 1");
    await waitForFrames(page, 2);
    // The page starts listening at a tap (where a browser asks for permission first, that is
    // when it may); a player taps their way into a game.
    await page.touchscreen.tap(WIDTH / 2, HEIGHT / 2);
    // 0.3 g: 0.3 degrees a frame.
    const right = await holdTilt(page, -3, 30);
    const rightAfter = await holdTilt(page, 0, 20);
    const left = await holdTilt(page, 3, 60);
    const leftAfter = await holdTilt(page, 0, 20);
    const summary = `aim ${right.aim.toFixed(1)} then ${left.aim.toFixed(1)} degrees, aircraft ` +
                    `${(right.plane + rightAfter.plane).toFixed(1)} then ${(left.plane + leftAfter.plane).toFixed(1)}`;
    assert.ok(right.aim > 5 && left.aim < -10, summary);
    // Held level, the aim stops (after the frame or two that still had the last reading).
    assert.ok(Math.abs(rightAfter.aim) < 1, `held level, the aim turned ${rightAfter.aim.toFixed(1)} degrees`);
    assert.ok(right.plane + rightAfter.plane > 3 && left.plane + leftAfter.plane < -3, summary);
    await page.close();
  });
});

// A pad of the standard layout (button 0 is A, 12 to 15 the d-pad up, down, left, right), not
// there until connect(); press(b) and release(b) change it as a real pad's readings change.
function standInGamepad() {
  const pads = [];
  const pad = {id: "Test pad", index: 0, connected: true, mapping: "standard", timestamp: 1,
               axes: [0, 0, 0, 0], buttons: Array.from({length: 17}, () => ({pressed: false, touched: false, value: 0}))};
  Object.defineProperty(Navigator.prototype, "getGamepads", {configurable: true, value: () => pads.slice()});
  const set = (button, down) => {
    pad.buttons[button] = {pressed: down, touched: down, value: down ? 1 : 0};
    pad.timestamp += 1;
  };
  window.testPad = {
    connect() {
      pads[0] = pad;
      const event = new Event("gamepadconnected");
      Object.defineProperty(event, "gamepad", {value: pad});
      window.dispatchEvent(event);
    },
    press: (button) => set(button, true),
    release: (button) => set(button, false),
  };
}

const PAD_A = 0, PAD_UP = 12, PAD_DOWN = 13, PAD_RIGHT = 15;

test("a game controller plugged in moves the menu's focus with its d-pad and presses with A", async () => {
  const page = await game.openGame("--scene Menu", (p) => p.evaluateOnNewDocument(standInGamepad));
  await waitForElement(page, "SettingsButton");
  await page.evaluate(() => window.testPad.connect());
  await waitForLine(page, /game controller: /, 10_000);
  // Each press is held for a few frames, as a thumb does.
  const push = async (button) => {
    await page.evaluate((b) => window.testPad.press(b), button);
    await sleep(200);
    await page.evaluate((b) => window.testPad.release(b), button);
    await sleep(200);
  };
  // The first press focuses the top left button (the top bar's DAILY); right from there is
  // SETTINGS, and A opens its panel (A on a card's FLY would have started a game instead).
  await push(PAD_DOWN);
  await push(PAD_RIGHT);
  await push(PAD_A);
  await waitForElement(page, "SettingsPanel", 5_000);
  assert.ok(await screenRect(page, "Fly1"), "the menu is still up");
  await page.close();
});

// The page as the browser sees it when the player switches tabs or apps, and back.
async function setPageHidden(page, hidden) {
  await page.evaluate((h) => {
    if (h) {
      Object.defineProperty(document, "visibilityState", {configurable: true, get: () => "hidden"});
      Object.defineProperty(document, "hidden", {configurable: true, get: () => true});
    } else {
      delete document.visibilityState;
      delete document.hidden;
    }
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);
}

test("a hidden page stops the game and it flies on when shown again", async () => {
  const page = await game.openGame("--scene main --seed 1");
  await page.waitForFunction(() => window.Skyrig.placement("Plane"), {timeout: 60_000, polling: 100});
  await sleep(500);
  await setPageHidden(page, true);
  await sleep(100);  // a frame already under way ends
  const [frames, plane] = [await frameCount(page), await placement(page, "Plane")];
  await sleep(1500);
  assert.equal(await frameCount(page), frames, "no frames while hidden");
  assert.deepEqual(await placement(page, "Plane"), plane, "the aircraft stays where it was");

  await setPageHidden(page, false);
  await waitForFrames(page, frames + 10, 10_000);
  const moved = await placement(page, "Plane");
  const distance = Math.hypot(...moved.position.map((v, i) => v - plane.position[i]));
  assert.ok(distance > 1, `the aircraft flies on: moved ${distance.toFixed(2)}`);
  await page.close();
});

test("on a touch screen the fullscreen button asks for fullscreen and a landscape lock", async () => {
  const page = await game.openGame("--scene Menu", async (p) => {
    await p.setViewport({width: WIDTH, height: HEIGHT, deviceScaleFactor: 1, hasTouch: true});
    // Headless Chromium locks no orientation: the calls are recorded instead.
    await p.evaluateOnNewDocument(() => {
      window.orientationLocks = [];
      screen.orientation.lock = (orientation) => {
        window.orientationLocks.push(orientation);
        return Promise.resolve();
      };
    });
  });
  await waitForFrames(page, 2);
  const buttonShown = () => page.evaluate(() => getComputedStyle(document.getElementById("fullscreen")).display !== "none");
  assert.ok(await buttonShown(), "the button is shown");
  await page.tap("#fullscreen");
  await page.waitForFunction(() => document.fullscreenElement === document.documentElement, {timeout: 5_000});
  await page.waitForFunction(() => window.orientationLocks.length > 0, {timeout: 5_000});
  assert.deepEqual(await page.evaluate(() => window.orientationLocks), ["landscape"]);
  assert.equal(await buttonShown(), false, "hidden in fullscreen");

  await page.evaluate(() => document.exitFullscreen());
  await page.waitForFunction(() => !document.fullscreenElement, {timeout: 5_000});
  // The page shows the button from its fullscreenchange handler, which may run after the
  // element is already gone: give it a moment, then ask.
  await page.waitForFunction(() => getComputedStyle(document.getElementById("fullscreen")).display !== "none",
                             {timeout: 5_000}).catch(() => {});
  assert.ok(await buttonShown(), "shown again after fullscreen");
  await page.close();
});

test("a crash vibrates the phone through the browser", async () => {
  const page = await game.openGame("--scene main --seed 1", (p) => p.evaluateOnNewDocument(() => {
    window.vibrations = [];
    Object.defineProperty(Navigator.prototype, "vibrate", {configurable: true, value: (milliseconds) => {
      window.vibrations.push(milliseconds);
      return true;
    }});
  }));
  // A player touches the page on the way into a game (browsers refuse vibrate() before): GOT IT
  // on the first game's panels, or, once they were seen, the sky.
  await waitForElement(page, "HowToPlayPanel", 5_000).then(() => tapThroughFirstGamePanels(page),
                                                         () => page.touchscreen.tap(WIDTH / 2, 10));
  assert.deepEqual(await page.evaluate(() => window.vibrations), [], "nothing vibrates in flight");
  // Left alone, the aircraft soon meets the canyon.
  await page.waitForFunction(() => window.Skyrig.screenRect("RetryButton"), {timeout: 120_000, polling: 250});
  assert.deepEqual(await page.evaluate(() => window.vibrations), [200]);
  await page.close();
});

test("the console stayed free of errors", () => {
  assert.deepEqual(game.consoleErrors, []);
});

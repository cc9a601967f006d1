// The WebAssembly build (build/web, `make web`) played in Debian's headless Chromium, one browser
// for all checks: taps working through the first game's two panels, the picture (sky, ground, the
// green time bar), a mouse drag and a touch drag each turning the aircraft, a tap on RETRY starting
// the next game, a headless game into the saved folder and its best score kept across a page
// reload and a browser restart, no error on the console, and the bot's result line for seed 1
// the same as the native build's. The page, the browser and the page's window into the game are
// in game_page.mjs; the page's handling of the player's devices (hiding, tilt, a controller,
// fullscreen) is tested in devices_test.mjs.
//
//   node --test browser_test.mjs      (tests/web; `npm ci` first)
// SKYRIG_NATIVE_EXE overrides the native binary (game_page.mjs names the others).
import {after, before, test} from "node:test";
import assert from "node:assert/strict";
import {execFileSync} from "node:child_process";
import {mkdirSync, mkdtempSync, rmSync} from "node:fs";
import {tmpdir} from "node:os";
import {join} from "node:path";

import {GameBrowser, HEIGHT, WIDTH, bestScore, placement, repo, screenRect, sleep, tap,
        tapThroughFirstGamePanels, turn, waitForFrames, waitForLine} from "./game_page.mjs";
import {decodePng, shareOf} from "./png.mjs";

const nativeExe = process.env.SKYRIG_NATIVE_EXE || join(repo, "build/release/src/skyrig");
// The game's data folder in the browser build (its default one under the build's home folder),
// where web/storage.js mounts the browser's storage.
const SAVED_FOLDER = "/home/web_user/.local/share/skyrig";

const game = new GameBrowser();  // one profile for both launches, as a returning player has
const openGame = (args) => game.openGame(args);

async function canvasPicture(page) {
  return decodePng(Buffer.from(await page.screenshot({clip: {x: 0, y: 0, width: WIDTH, height: HEIGHT}})));
}

// Drags from the middle of the screen `dx` pixels sideways in small steps, with the mouse or a
// finger, and returns how far the aircraft's heading turned meanwhile and in the second after.
async function dragAndTurn(page, dx, withFinger) {
  const before = await placement(page, "Plane");
  assert.ok(before, "the aircraft is in the game");
  const x = WIDTH / 2, y = HEIGHT / 2;
  if (withFinger) await page.touchscreen.touchStart(x, y);
  else {
    await page.mouse.move(x, y);
    await page.mouse.down();
  }
  for (let step = 1; step <= 15; ++step) {
    const at = x + (dx * step) / 15;
    if (withFinger) await page.touchscreen.touchMove(at, y);
    else await page.mouse.move(at, y);
    await sleep(40);
  }
  await sleep(800);
  const afterDrag = await placement(page, "Plane");
  if (withFinger) await page.touchscreen.touchEnd();
  else await page.mouse.up();
  assert.ok(afterDrag, "the aircraft is still flying after the drag");
  return turn(before.rotation[1], afterDrag.rotation[1]);
}

before(() => game.start());
after(() => game.close());

test("the game in the page", async (t) => {
  const page = await openGame("--scene main --seed 1");
  await waitForFrames(page, 2);
  const firstFrameMs = await page.evaluate(() => window.Skyrig.firstFrameMs);
  t.diagnostic(`start to first frame: ${Math.round(firstFrameMs)} ms (from navigation to the end of frame 1)`);

  await t.test("fills the window at the page's pixel ratio", async () => {
    const size = await page.evaluate(() => [canvas.width, canvas.height, devicePixelRatio]);
    assert.deepEqual(size, [WIDTH, HEIGHT, 1]);
  });

  await t.test("taps on GOT IT work through both panels of the first game", async () => {
    await tapThroughFirstGamePanels(page);
  });

  await t.test("shows sky, ground and the green time bar", async () => {
    const picture = await canvasPicture(page);
    // Half size, for the README and for looking at a failed run (build/web-test/).
    mkdirSync(join(repo, "build/web-test"), {recursive: true});
    await page.screenshot({path: join(repo, "build/web-test/flying.png"),
                           clip: {x: 0, y: 0, width: WIDTH, height: HEIGHT, scale: 0.5}});
    const barBox = await screenRect(page, "Bar");
    assert.ok(barBox, "the time bar is on screen");
    // Sky between the canyon's walls above the bar's row and below it; land along the bottom;
    // the bar's left end, which stays filled while it drains from the right.
    const sky = shareOf(picture, {x: 0, y: 0, width: WIDTH, height: HEIGHT * 0.3},
                        (r, g, b) => b > r + 30 && b > g);
    const land = shareOf(picture, {x: 0, y: HEIGHT * 0.85, width: WIDTH, height: HEIGHT * 0.15},
                         (r, g, b) => g >= b && r < 200 && g < 200);
    const bar = shareOf(picture, {x: barBox.x + 4, y: barBox.y + 3, width: barBox.width * 0.1, height: barBox.height - 6},
                        (r, g, b) => g > r + 80 && g > b + 80);
    assert.ok(sky > 0.02, `sky-blue share of the top of the picture: ${sky.toFixed(2)}`);
    assert.ok(land > 0.6, `land share of the bottom of the picture: ${land.toFixed(2)}`);
    assert.ok(bar > 0.8, `bright green share of the time bar's left end: ${bar.toFixed(2)}`);
  });

  await t.test("a mouse drag to the right turns the aircraft right", async () => {
    const degrees = await dragAndTurn(page, 300, false);
    assert.ok(degrees > 3, `heading turned ${degrees.toFixed(1)} degrees`);
  });

  await t.test("frame rate at 960x540", async () => {
    const [frames0, time0] = await page.evaluate(() => [window.Skyrig.frames, performance.now()]);
    await sleep(5000);
    const [frames1, time1] = await page.evaluate(() => [window.Skyrig.frames, performance.now()]);
    const fps = ((frames1 - frames0) * 1000) / (time1 - time0);
    t.diagnostic(`frame rate in headless Chromium at ${WIDTH}x${HEIGHT}: ${fps.toFixed(1)} frames a second`);
    assert.ok(frames1 > frames0, "frames go on");
  });

  await t.test("a tap on RETRY starts the next game", async () => {
    // Left alone, the aircraft soon meets the canyon.
    await page.waitForFunction(() => window.Skyrig.screenRect("RetryButton"), {timeout: 120_000, polling: 250});
    await tap(page, "RetryButton");
    await page.waitForFunction(() => !window.Skyrig.screenRect("RetryButton") && window.Skyrig.placement("Plane"),
                               {timeout: 30_000, polling: 100});
    const a = await placement(page, "Plane");
    await sleep(500);
    const b = await placement(page, "Plane");
    const moved = Math.hypot(...b.position.map((v, i) => v - a.position[i]));
    assert.ok(moved > 1, `the new game flies: moved ${moved.toFixed(2)} in half a second`);
  });

  await t.test("a finger dragged to the left turns the aircraft left", async () => {
    const degrees = await dragAndTurn(page, -300, true);
    assert.ok(degrees < -3, `heading turned ${degrees.toFixed(1)} degrees`);
  });

  await page.evaluate(() => Module.skyrigStorageIdle());
  await page.close();
});

// After the page's first game (the instruction panels it shows are a first game's), so the
// headless game below, which answers them, comes second.
test("a headless game of the bot's into the saved folder prints its result and keeps its best score", async (t) => {
  // An idle player crashes within seconds having flown a ring or two: a best score to keep.
  const headless = await openGame(`--headless --player idle --seed 1 --data-dir ${SAVED_FOLDER}`);
  const line = await waitForLine(headless, /^result seed=1 /, 120_000);
  const best = Number(/ best=(\d+)/.exec(line)[1]);
  assert.ok(best > 0, line);
  await headless.evaluate(() => Module.skyrigStorageIdle());
  await headless.close();

  await t.test("the best score survives a page reload and a browser restart", async () => {
    const page = await openGame("--scene main");
    await waitForFrames(page, 2);
    assert.equal(await bestScore(page), best, "in the next page");
    await page.reload();
    await waitForFrames(page, 2);
    assert.equal(await bestScore(page), best, "after a reload");
    await page.close();

    await game.restart();
    const again = await openGame("--scene main");
    await waitForFrames(again, 2);
    assert.equal(await bestScore(again), best, "after the browser started again on the same profile");
    await again.close();
  });
});

// One seed, one game: the page's bot game is the native build's. The page's saved folder holds
// the games played above, so the stored balance and best are left out of the comparison.
test("the bot's game for seed 1 is the native build's", async () => {
  const nativeData = mkdtempSync(join(tmpdir(), "skyrig-native-"));
  try {
    const native = execFileSync(nativeExe, ["--headless", "--bot", "--seed", "1", "--data-dir", nativeData],
                                {encoding: "utf8", stdio: ["ignore", "pipe", "ignore"]})
        .trim().split("\n").filter((l) => l.startsWith("result ")).pop();
    const page = await openGame("--headless --bot --seed 1");
    const inBrowser = await waitForLine(page, /^result seed=1 /, 240_000);
    await page.close();
    const theGame = (line) => line.replace(/ balance=\S+ best=\S+/, "");
    assert.match(native ?? "", /^result seed=1 rings=\d+ /);
    assert.equal(theGame(inBrowser), theGame(native));
  } finally {
    rmSync(nativeData, {recursive: true, force: true});
  }
});

test("the console stayed free of errors", () => {
  assert.deepEqual(game.consoleErrors, []);
});

// The browser build's frame rate on a phone's screen against the most a page of the same
// canvas gets, in one run of Debian's headless Chromium: a bot game of the page (build/web) at
// 844 x 390 CSS pixels and pixel ratio 3 on a touch screen, and a trivial WebGL2 page (a clear
// and one triangle a frame) whose canvas has the game canvas's pixels, each for a few seconds,
// taking turns. Prints each rate, the game's canvas and 3D picture sizes, and the ratio of the
// game's rate to the trivial page's (the goal is at least 0.9). The trivial page is also timed
// at the screen's whole pixel ratio, for reference.
//
//   node bench/web/frame_rate.mjs [--seconds S] [--rounds N] [--width W] [--height H] [--ratio R]
//                                 [--args="GAME COMMAND LINE"]
// Uses tests/web's puppeteer-core (`npm ci` there once, as make test-web does).
import {parseArgs} from "node:util";

import {GameBrowser, sleep, tapThroughFirstGamePanels} from "../../tests/web/game_page.mjs";

const {values: options} = parseArgs({options: {
  seconds: {type: "string", default: "8"},
  rounds: {type: "string", default: "2"},
  width: {type: "string", default: "844"},
  height: {type: "string", default: "390"},
  ratio: {type: "string", default: "3"},
  args: {type: "string", default: "--scene main --bot --seed 1"},
}});
const seconds = Number(options.seconds), rounds = Number(options.rounds);
const viewport = {width: Number(options.width), height: Number(options.height), deviceScaleFactor: Number(options.ratio),
                  isMobile: true, hasTouch: true, isLandscape: Number(options.width) > Number(options.height)};

// A canvas of `pixelWidth` x `pixelHeight` filling the window, cleared and drawn into every
// animation frame; window.frames counts them.
const trivialPage = (pixelWidth, pixelHeight) => `<!doctype html>
<style>html,body{margin:0;height:100%;overflow:hidden}canvas{position:fixed;inset:0;width:100vw;height:100vh}</style>
<canvas width="${pixelWidth}" height="${pixelHeight}"></canvas>
<script>
const gl = document.querySelector("canvas").getContext("webgl2");
const shader = (type, text) => { const s = gl.createShader(type); gl.shaderSource(s, text); gl.compileShader(s); return s; };
const program = gl.createProgram();
gl.attachShader(program, shader(gl.VERTEX_SHADER, "#version 300 es\\nin vec2 p;void main(){gl_Position=vec4(p,0,1);}"));
gl.attachShader(program, shader(gl.FRAGMENT_SHADER, "#version 300 es\\nprecision mediump float;out vec4 c;void main(){c=vec4(1,.5,0,1);}"));
gl.linkProgram(program);
gl.useProgram(program);
gl.bindBuffer(gl.ARRAY_BUFFER, gl.createBuffer());
gl.bufferData(gl.ARRAY_BUFFER, new Float32Array([-.5, -.5, .5, -.5, 0, .5]), gl.STATIC_DRAW);
gl.enableVertexAttribArray(0);
gl.vertexAttribPointer(0, 2, gl.FLOAT, false, 0, 0);
window.frames = 0;
(function frame(t) {
  gl.clearColor(0.4, 0.6, 0.9 + 0.1 * Math.sin(t / 500), 1);
  gl.clear(gl.COLOR_BUFFER_BIT);
  gl.drawArrays(gl.TRIANGLES, 0, 3);
  ++window.frames;
  requestAnimationFrame(frame);
})(0);
</script>`;

// Frames a second over `seconds`; `sample`, when given, is read twice a second meanwhile.
async function framesPerSecond(page, count, sample, samples) {
  const [f0, t0] = await page.evaluate(count);
  for (let waited = 0; waited < seconds * 1000; waited += 500) {
    await sleep(500);
    if (sample) samples.push(await page.evaluate(sample));
  }
  const [f1, t1] = await page.evaluate(count);
  return ((f1 - f0) * 1000) / (t1 - t0);
}

// The game's own time in each frame (the main loop's step, on the page's thread), summed:
// what the page spends that no smaller picture saves.
function timeTheSteps() {
  window.stepMs = 0;
  const post = Module.postMainLoop;
  let started = 0;
  Module.preMainLoop = () => { started = performance.now(); };
  Module.postMainLoop = () => {
    window.stepMs += performance.now() - started;
    post();
  };
}

const gameFrames = () => [window.Skyrig.frames, performance.now()];
const gameSteps = () => [window.Skyrig.frames, window.stepMs, window.Skyrig.worldPixels()];
const trivialFrames = () => [window.frames, performance.now()];

const browser = new GameBrowser();
await browser.start();
try {
  const game = await browser.openGame(options.args, (page) => page.setViewport(viewport));
  await game.waitForFunction(() => window.Skyrig && window.Skyrig.frames > 2, {timeout: 120_000, polling: 100});
  if (options.args.includes("--scene main")) await tapThroughFirstGamePanels(game).catch(() => {});
  const canvas = await game.evaluate(() => [canvas.width, canvas.height]);
  await game.evaluate(timeTheSteps);
  const trivial = await browser.browser.newPage();
  await trivial.setViewport(viewport);
  await trivial.setContent(trivialPage(...canvas));
  const whole = await browser.browser.newPage();
  await whole.setViewport(viewport);
  await whole.setContent(trivialPage(viewport.width * viewport.deviceScaleFactor, viewport.height * viewport.deviceScaleFactor));

  // One page in front at a time, as a phone shows one: the others are hidden and get no frames.
  const measure = async (page, count, sample, samples) => {
    await page.bringToFront();
    await sleep(1000);
    return framesPerSecond(page, count, sample, samples);
  };
  const pictureWidths = [];
  const rates = {game: [], trivial: [], whole: []};
  const steps = [];
  for (let round = 0; round < rounds; ++round) {
    const [frames0, ms0] = await game.evaluate(gameSteps);
    rates.game.push(await measure(game, gameFrames, () => (window.Skyrig.worldPixels() || [0])[0], pictureWidths));
    const [frames1, ms1, picture] = await game.evaluate(gameSteps);
    steps.push(`${((ms1 - ms0) / (frames1 - frames0)).toFixed(1)} ms (3D picture ${picture.join("x")})`);
    rates.trivial.push(await measure(trivial, trivialFrames));
    rates.whole.push(await measure(whole, trivialFrames));
  }
  const mean = (list) => list.reduce((a, b) => a + b, 0) / list.length;
  const spread = (list) => {
    const sorted = [...list].sort((a, b) => a - b);
    return `least ${sorted[0]}, median ${sorted[sorted.length >> 1]}, most ${sorted[sorted.length - 1]}`;
  };
  const picture = await game.evaluate(() => window.Skyrig.worldPixels ? window.Skyrig.worldPixels() : null);
  const lines = [
    `viewport ${viewport.width}x${viewport.height} CSS pixels at pixel ratio ${viewport.deviceScaleFactor}, ${rounds} rounds of ${seconds} s`,
    `game (${options.args}): canvas ${canvas[0]}x${canvas[1]}` + (picture ? `, 3D picture ${picture[0]}x${picture[1]} at the end` : "") +
      `: ${rates.game.map((r) => r.toFixed(1)).join(", ")} frames/s, mean ${mean(rates.game).toFixed(1)}`,
    `game's own step a frame, each round: ${steps.join(", ")}`,
    `3D picture width twice a second while timed: ${spread(pictureWidths)} of the canvas's ${canvas[0]}`,
    `trivial WebGL2 page, canvas ${canvas[0]}x${canvas[1]}: ${rates.trivial.map((r) => r.toFixed(1)).join(", ")} frames/s, mean ${mean(rates.trivial).toFixed(1)}`,
    `trivial WebGL2 page, canvas ${viewport.width * viewport.deviceScaleFactor}x${viewport.height * viewport.deviceScaleFactor}: ` +
      `${rates.whole.map((r) => r.toFixed(1)).join(", ")} frames/s, mean ${mean(rates.whole).toFixed(1)}`,
    `ratio game / trivial page of the same canvas: ${(mean(rates.game) / mean(rates.trivial)).toFixed(2)}`,
  ];
  console.log(lines.join("\n"));
  if (browser.consoleErrors.length) console.log("console errors:\n" + browser.consoleErrors.join("\n"));
} finally {
  await browser.close();
}

// The game's page (build/web) in Debian's headless Chromium, for the browser tests: one browser
// on a profile of its own (a returning player's, across restarts), pages of the game with a
// command line, and what the page's own window into the game (window.Skyrig, see
// web/index.html) tells: where an object is, where a button is, a saved value.
//
// SKYRIG_WEB_DIR and SKYRIG_CHROMIUM override the build folder and the browser binary.
import assert from "node:assert/strict";
import {mkdtempSync, rmSync} from "node:fs";
import {tmpdir} from "node:os";
import {dirname, join, resolve} from "node:path";
import {fileURLToPath} from "node:url";
import puppeteer from "puppeteer-core";

import {serveFolder} from "./static_server.mjs";

export const repo = resolve(dirname(fileURLToPath(import.meta.url)), "../..");
export const webDir = process.env.SKYRIG_WEB_DIR || join(repo, "build/web");
// The binary the package ships, not /usr/bin/chromium (a wrapper script adding flags of its own).
const chromiumBinary = process.env.SKYRIG_CHROMIUM || "/usr/lib/chromium/chromium";
export const WIDTH = 960, HEIGHT = 540;

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// The page's files served on loopback and one browser on a fresh profile; console errors of
// every page it opens are collected in consoleErrors.
export class GameBrowser {
  consoleErrors = [];

  async start(folder = webDir) {
    this.server = await serveFolder(folder);
    this.profile = mkdtempSync(join(tmpdir(), "skyrig-chromium-"));
    this.browser = await this.launch();
  }

  // The server gone, as a phone with no network sees it: the page's address stays.
  async stopServing() {
    await this.server.close();
    this.server.close = async () => {};
  }

  // `folder` served at the address the page had before.
  async serve(folder) {
    await this.server.close();
    this.server = await serveFolder(folder, this.server.port);
  }

  // The browser closed and started again on the same profile.
  async restart() {
    await this.browser.close();
    this.browser = await this.launch();
  }

  async close() {
    await this.browser?.close();
    await this.server?.close();
    if (this.profile) rmSync(this.profile, {recursive: true, force: true});
  }

  launch() {
    const args = [
      "--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
      "--disable-background-networking", "--disable-component-update", "--disable-sync", "--no-first-run",
      "--disable-quic", `--user-data-dir=${this.profile}`, `--window-size=${WIDTH},${HEIGHT}`, "--remote-debugging-pipe",
    ];
    if (process.getuid?.() === 0) args.push("--no-sandbox");
    return puppeteer.launch({
      executablePath: chromiumBinary, ignoreDefaultArgs: true, args, pipe: true,
      defaultViewport: {width: WIDTH, height: HEIGHT, deviceScaleFactor: 1}, protocolTimeout: 300_000,
    });
  }

  // A page of the game with `args` as its command line; `setUp(page)` runs before it loads
  // (a viewport, scripts for the new document). Its console lines are kept on the page object.
  async openGame(args = "", setUp = async () => {}) {
    const page = await this.browser.newPage();
    page.lines = [];
    page.on("console", (message) => {
      page.lines.push(message.text());
      if (message.type() === "error") this.consoleErrors.push(message.text());
    });
    page.on("pageerror", (error) => this.consoleErrors.push(`page error: ${error.message}`));
    page.on("requestfailed", (request) => this.consoleErrors.push(`request failed: ${request.url()}`));
    await setUp(page);
    await page.goto(`${this.server.url}/index.html${args ? "?args=" + encodeURIComponent(args) : ""}`);
    return page;
  }
}

export async function waitForFrames(page, count, timeout = 120_000) {
  await page.waitForFunction((n) => window.Skyrig && window.Skyrig.frames >= n, {timeout, polling: 100}, count);
}

export const frameCount = (page) => page.evaluate(() => window.Skyrig.frames);

export async function waitForLine(page, pattern, timeout) {
  const until = Date.now() + timeout;
  for (;;) {
    const line = page.lines.find((l) => pattern.test(l));
    if (line) return line;
    if (Date.now() > until) throw new Error(`no console line matching ${pattern} within ${timeout} ms`);
    await sleep(200);
  }
}

export const placement = (page, name) => page.evaluate((n) => window.Skyrig.placement(n), name);
export const screenRect = (page, name) => page.evaluate((n) => window.Skyrig.screenRect(n), name);
export const prefInt = (page, key, fallback) => page.evaluate((k, f) => window.Skyrig.prefInt(k, f), key, fallback);
export const bestScore = (page) => prefInt(page, "Highscore", -1);
// The signed change of a heading in degrees, in (-180, 180].
export const turn = (from, to) => ((((to - from) % 360) + 540) % 360) - 180;

// (The page's window into the game answers from the first frame on.)
export async function waitForElement(page, name, timeout = 60_000) {
  await page.waitForFunction((n) => window.Skyrig && window.Skyrig.frames > 0 && window.Skyrig.screenRect(n),
                             {timeout, polling: 100}, name);
}

export async function waitForNoElement(page, name, timeout = 10_000) {
  await page.waitForFunction((n) => !window.Skyrig.screenRect(n), {timeout, polling: 100}, name);
}

// A tap in the middle of a named UI element.
export async function tap(page, name) {
  const box = await screenRect(page, name);
  assert.ok(box, `${name} is on screen`);
  await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
}

// The two panels a first game opens with, each closed with its GOT IT.
export async function tapThroughFirstGamePanels(page) {
  for (const [panel, button] of [["HowToPlayPanel", "HowToPlayButton"], ["WhatToDoPanel", "WhatToDoButton"]]) {
    await waitForElement(page, panel);
    await tap(page, button);
    await waitForNoElement(page, panel);
  }
}

// The page installed for play without a network (web/service-worker.js, cmake/web_page.py), in
// headless Chromium on a profile of its own: the files go out gzipped; after one visit, with the
// server gone, a reload starts the game and it plays; a new build served is the one the next
// load runs, and then it too plays with the server gone. The new build is this one with a line
// added to skyrig.js, packed again as the build packs it.
//
//   node --test offline_test.mjs      (tests/web; `npm ci` first)
import {after, before, test} from "node:test";
import assert from "node:assert/strict";
import {execFileSync} from "node:child_process";
import {appendFileSync, cpSync, mkdtempSync, readFileSync, rmSync} from "node:fs";
import {tmpdir} from "node:os";
import {join} from "node:path";

import {GameBrowser, placement, repo, sleep, tapThroughFirstGamePanels, waitForElement, waitForFrames,
        webDir} from "./game_page.mjs";

const game = new GameBrowser();
const scratch = mkdtempSync(join(tmpdir(), "skyrig-builds-"));
const firstBuild = join(scratch, "first"), secondBuild = join(scratch, "second");

// The build's name as its worker knows it.
const buildOf = (folder) => /const BUILD = "([0-9a-f]+)"/.exec(readFileSync(join(folder, "service-worker.js"), "utf8"))[1];

before(async () => {
  cpSync(webDir, firstBuild, {recursive: true});
  cpSync(webDir, secondBuild, {recursive: true});
  appendFileSync(join(secondBuild, "skyrig.js"), '\nif (typeof window !== "undefined") window.skyrigBuildMark = "second";\n');
  rmSync(join(secondBuild, "skyrig.js.gz"));
  execFileSync("python3", [join(repo, "cmake/web_page.py"), secondBuild, join(repo, "web"), join(repo, "build/release/web-icons")],
               {stdio: "ignore"});
  await game.start(firstBuild);
});
after(async () => {
  await game.close();
  rmSync(scratch, {recursive: true, force: true});
});

// Into flight, through the first game's panels while they still show, and how far the aircraft
// then flies in two seconds.
async function flies(page) {
  await waitForFrames(page, 2);
  await waitForElement(page, "HowToPlayPanel", 10_000).then(() => tapThroughFirstGamePanels(page), () => {});
  await page.waitForFunction(() => window.Skyrig.placement("Plane"), {timeout: 60_000, polling: 100});
  const a = await placement(page, "Plane");
  await sleep(2000);
  const b = await placement(page, "Plane");
  return Math.hypot(...b.position.map((v, i) => v - a.position[i]));
}

// Every file the worker keeps is in its cache, and only its build's cache is left.
async function keptBuild(page) {
  return page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    const names = await caches.keys();
    return names.length === 1 ? {name: names[0], files: (await (await caches.open(names[0])).keys()).length} : {names};
  });
}

test("installed for play without a network", async (t) => {
  const page = await game.openGame("--scene main --seed 1");
  await waitForFrames(page, 2);

  await t.test("the big files go out gzipped", () => {
    const sent = (file) => game.server.requests.filter((r) => r.path === "/" + file).map((r) => r.encoding);
    for (const file of ["skyrig.js", "skyrig.wasm", "skyrig.data", "index.html"])
      assert.ok(sent(file).length > 0 && sent(file).every((e) => e === "gzip"), `${file}: ${sent(file)}`);
  });

  await t.test("the worker keeps the build's eight files", async () => {
    await page.waitForFunction(async () => (await caches.keys()).length === 1, {timeout: 60_000, polling: 200});
    assert.deepEqual(await keptBuild(page), {name: "skyrig-" + buildOf(firstBuild), files: 8});
  });

  await t.test("with the server gone, a reload starts the game and it plays", async () => {
    await game.stopServing();
    await page.reload();
    const moved = await flies(page);
    assert.ok(moved > 1, `the aircraft moved ${moved.toFixed(2)} in two seconds`);
  });

  await t.test("a new build served is the one the next load runs", async () => {
    await game.serve(secondBuild);
    await page.reload();
    await waitForFrames(page, 2);
    assert.equal(await page.evaluate(() => window.skyrigBuildMark), "second");
    // Its worker takes over and drops the first build's files.
    const name = "skyrig-" + buildOf(secondBuild);
    await page.waitForFunction(async (n) => (await caches.keys()).join() === n, {timeout: 60_000, polling: 200}, name);
    assert.deepEqual(await keptBuild(page), {name, files: 8});
  });

  await t.test("and with the server gone again, the new build plays", async () => {
    await game.stopServing();
    await page.reload();
    await waitForFrames(page, 2);
    assert.equal(await page.evaluate(() => window.skyrigBuildMark), "second");
    const moved = await flies(page);
    assert.ok(moved > 1, `the aircraft moved ${moved.toFixed(2)} in two seconds`);
  });
  await page.close();
});

test("the console stayed free of errors", () => {
  assert.deepEqual(game.consoleErrors, []);
});

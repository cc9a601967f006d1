// Saved progress in the browser (linked in with --pre-js, so it runs inside the module and sees
// FS and IDBFS). The game's data folder is its default one under the browser build's home
// folder; IndexedDB keeps it between visits:
// - before main runs, the folder is filled from IndexedDB (a run dependency holds main back);
// - after every commit that changed a store, the game calls Module.skyrigSaved (see
//   platform/storage/commit_listener.h) and the folder is written back; calls that come while a
//   write-back runs are folded into one more;
// - when the page is hidden or closed, once more, in case the tab does not come back.
// Module.skyrigStorageIdle() resolves once nothing is left to write (the page's tests wait on it).
// Under node (no IndexedDB) the folder stays in memory, as the game's own --data-dir runs expect.
const skyrigHasBrowserStorage = typeof indexedDB !== "undefined";
Module["preRun"] = [].concat(Module["preRun"] || [], function mountSavedProgress() {
  if (!skyrigHasBrowserStorage) return;
  const home = (typeof ENV !== "undefined" && ENV["HOME"]) || "/home/web_user";
  const folder = home + "/.local/share/skyrig";
  let path = "";
  for (const part of folder.split("/").filter(Boolean)) {
    path += "/" + part;
    try { FS.mkdir(path); } catch (e) { /* already there */ }
  }
  FS.mount(IDBFS, {}, folder);
  addRunDependency("skyrig-saved-progress");
  FS.syncfs(true, function (error) {
    if (error) console.warn("saved progress could not be read from the browser's storage: " + error);
    removeRunDependency("skyrig-saved-progress");
  });
});

(function () {
  let writing = false;
  let again = false;
  let waiting = [];

  function writeBack() {
    if (!skyrigHasBrowserStorage) return;
    if (writing) {
      again = true;
      return;
    }
    writing = true;
    FS.syncfs(false, function (error) {
      writing = false;
      if (error) console.warn("saved progress could not be written to the browser's storage: " + error);
      if (again) {
        again = false;
        writeBack();
        return;
      }
      const done = waiting;
      waiting = [];
      done.forEach(function (resolve) { resolve(); });
    });
  }

  Module["skyrigSaved"] = writeBack;
  Module["skyrigStorageIdle"] = function () {
    if (!writing) return Promise.resolve();
    return new Promise(function (resolve) { waiting.push(resolve); });
  };
  if (typeof window !== "undefined") {
    window.addEventListener("pagehide", writeBack);
    document.addEventListener("visibilitychange", function () {
      if (document.visibilityState === "hidden") writeBack();
    });
  }
})();

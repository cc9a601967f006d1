// Under node (the bot from a terminal, tests) skyrig.wasm and skyrig.data are read from
// beside skyrig.js, whatever the working folder: node has a fetch of its own, which cannot
// load a file path, and the data package is otherwise looked for in the working folder. This
// runs before anything else of skyrig.js (--extern-pre-js); in a page it does nothing.
if (typeof process === 'object' && process.versions && process.versions.node) {
  var Module = typeof Module !== 'undefined' ? Module : {};
  const nodePath = require('path');
  Module['locateFile'] = Module['locateFile'] || ((file) => nodePath.join(__dirname, file));
  if (!Module['wasmBinary']) Module['wasmBinary'] = require('fs').readFileSync(nodePath.join(__dirname, 'skyrig.wasm'));
}

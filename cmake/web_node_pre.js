// Under node (the bot from a terminal, tests) the .wasm and .data files are read from beside
// the .js file, whatever the working folder: node has a fetch of its own, which cannot
// load a file path, and the data package is otherwise looked for in the working folder. This
// runs before anything else of skyrig.js (--extern-pre-js); in a page it does nothing.
if (typeof process === 'object' && process.versions && process.versions.node) {
  var Module = typeof Module !== 'undefined' ? Module : {};
  const nodePath = require('path');
  Module['locateFile'] = Module['locateFile'] || ((file) => nodePath.join(__dirname, file));
  if (!Module['wasmBinary']) Module['wasmBinary'] = require('fs').readFileSync(__filename.replace(/\.js$/, '.wasm'));
}

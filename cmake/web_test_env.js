// Tests under node: the variables they are given reach the program's getenv, as natively
// (SKYRIG_ASSETS: where the asset folders are on the host).
Module['preRun'] = [].concat(Module['preRun'] || [], () => {
  for (const name of ['SKYRIG_ASSETS', 'TMPDIR']) if (process.env[name]) ENV[name] = process.env[name];
});

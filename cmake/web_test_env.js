// Tests under node: the variables they are given reach the program's getenv, as natively
// (SKYRIG_ASSETS and SKYRIG_CONFIG: where the asset folders and deployment.json are on the host).
Module['preRun'] = [].concat(Module['preRun'] || [], () => {
  for (const name of ['SKYRIG_ASSETS', 'SKYRIG_CONFIG', 'TMPDIR']) if (process.env[name]) ENV[name] = process.env[name];
});

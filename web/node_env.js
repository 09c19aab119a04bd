// A program built to run under node (the web kit's IMGCONV for a game's
// pictures) sees the shell's VEK2_ variables, as the native program does;
// it has no page, so it is headless. (Written for emscripten's JavaScript
// optimiser, which reads no newer syntax.)
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  ENV.VEK2_VIDEO = 'headless';
  Object.keys(process.env).forEach(function (name) {
    if (name.indexOf('VEK2_') === 0) ENV[name] = process.env[name];
  });
});

// The unit tests under node read their settings (HEXLAY_FONT, XDG_DATA_HOME, ...) from the real environment,
// which emscripten's own starts without.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () { Object.assign(ENV, process.env); });

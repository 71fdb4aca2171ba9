// JavaScript the web build links (--js-library). SDL2's audio code calls emscripten's
// autoResumeAudioContext and dynCall from inline JavaScript, which the linker cannot see:
// twinpath_keep_js_helpers depends on them so they are always in the output.
mergeInto(LibraryManager.library, {
  twinpath_keep_js_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  twinpath_keep_js_helpers: function () {},
});

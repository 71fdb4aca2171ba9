// Prepended to the unit tests the web build runs under node (--pre-js): the browser facts SDL
// and the engine read (navigator.languages, navigator.onLine), as a browser would give them.
if (typeof navigator === 'undefined' && typeof process === 'object') {
  globalThis.navigator = { language: 'en-US', languages: ['en-US'], onLine: true };
}

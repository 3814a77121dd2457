// Runs before the game: the data folder on IndexedDB, audio unlocked by the first tap, and the
// browser's back gesture delivered as the back key.
// Web workers (the game's threads) load this file too; they have no page to set up.

// Browsers start sound only after a gesture. SDL 2.26 hands its audio context to this helper of
// newer emscriptens, which this one lacks: resume it on the first tap or key.
var autoResumeAudioContext = function (context) {
  var events = ['pointerdown', 'touchend', 'keydown'];
  function resume() {
    if (context.state !== 'suspended') {
      events.forEach(function (e) { document.removeEventListener(e, resume, true); });
      return;
    }
    context.resume().then(resume, function () {});
  }
  if (typeof document !== 'undefined') events.forEach(function (e) { document.addEventListener(e, resume, true); });
};

if (typeof document !== 'undefined') {
Module.canvas = document.getElementById('canvas');
Module.setStatus = function (text) {
  var status = document.getElementById('status');
  if (status) status.textContent = text;
};
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('purrlens-data');
  // Ask the browser not to clear the site's storage under pressure; it may say no.
  if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(function () {});
  FS.syncfs(true, function (err) {
    if (err) console.warn('purrlens: could not read the saved data (' + err + '); starting fresh');
    removeRunDependency('purrlens-data');
  });
});

// One write to IndexedDB at a time; a request made during one runs once it has finished.
(function () {
  var busy = false, again = false;
  Module.purrlensPersist = function () {
    if (busy) { again = true; return; }
    busy = true;
    FS.syncfs(false, function (err) {
      busy = false;
      if (err) console.warn('purrlens: could not save to IndexedDB (' + err + ')');
      Module.purrlensPersisted = (Module.purrlensPersisted || 0) + 1;
      if (again) { again = false; Module.purrlensPersist(); }
    });
  };
  // Leaving the page: save what the file system holds now (the analytics files, a last commit).
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden' && Module.calledRun) Module.purrlensPersist();
  });
})();

Module.onRuntimeInitialized = function () {
  Module.setStatus('');
  var status = document.getElementById('status');
  if (status) status.remove();
};

// The back gesture: keep one extra history entry and turn each pop into the back key.
window.addEventListener('load', function () {
  history.pushState({ purrlens: true }, '');
  window.addEventListener('popstate', function () {
    history.pushState({ purrlens: true }, '');
    if (Module.calledRun && Module._purrlens_back) Module._purrlens_back();
  });
});
}

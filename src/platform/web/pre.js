// Runs before the game: the data folder on IndexedDB and its saves, and audio unlocked by the
// first tap. The page around it (page.js) has set Module up: Module.purrlensKeep says whether the
// browser keeps data at all.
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
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/data');
  // Where the browser keeps nothing the folder stays in memory: the game plays and the page has
  // said that its progress goes with it.
  if (!Module.purrlensKeep) return;
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('purrlens-data');
  // Ask the browser not to clear the site's storage under pressure; it may say no.
  if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(function () {});
  FS.syncfs(true, function (err) {
    if (err) console.warn('purrlens: could not read the saved data (' + err + '); starting fresh');
    removeRunDependency('purrlens-data');
  });
});

// One write to IndexedDB at a time; a request made during one runs once it has finished. `done`,
// when given, is called once a write that began after the request has finished.
(function () {
  var busy = false, again = false, waiting = [];
  Module.purrlensPersist = function (done) {
    if (!Module.purrlensKeep) {
      if (done) done();
      return;
    }
    if (done) waiting.push(done);
    if (busy) { again = true; return; }
    busy = true;
    var these = waiting;
    waiting = [];
    FS.syncfs(false, function (err) {
      busy = false;
      if (err) console.warn('purrlens: could not save to IndexedDB (' + err + ')');
      Module.purrlensPersisted = (Module.purrlensPersisted || 0) + 1;
      these.forEach(function (f) { f(); });
      if (again || waiting.length) { again = false; Module.purrlensPersist(); }
    });
  };
  // Leaving the page: save what the file system holds now (the analytics files, a last commit).
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden' && Module.calledRun) Module.purrlensPersist();
  });
})();

// The wheel scrolls where the pointer is. SDL learns the pointer's place only from moves, so a
// wheel that comes before any (a touchpad's, or right after the page opened) is first told where
// it is as a move.
Module.canvas.addEventListener('wheel', function (event) {
  Module.canvas.dispatchEvent(new MouseEvent('mousemove', {
    clientX: event.clientX, clientY: event.clientY, screenX: event.screenX, screenY: event.screenY,
  }));
}, true);
}

// The scan screen's front camera. The game asks for it when the screen opens (never at load) and
// lets it go when the screen closes; a hidden page lets it go too, so the camera light goes off,
// and takes it again when shown. Each picture is copied into the game's memory, where a thread of
// the game looks for the face: no picture leaves the page.
// Web workers (the game's threads) load this file too; they have no camera.
if (typeof document !== 'undefined') {
Module.purrlensCamera = (function () {
  var MAX_SIDE = 640;  // the game takes pictures no larger
  var feed = 0;        // the game's camera while the scan screen wants one
  var visit = 0;       // bumped on every open and close: an answer from an older one is dropped
  var stream = null, video = null, canvas = null, context = null;
  var refused = false; // refused once: not asked again until the browser's permission says granted
  var self = { tracks: [] };  // the last stream's tracks (tests look at them)

  function off(isRefused) {
    if (feed) Module._purrlens_camera_off(feed, isRefused ? 1 : 0);
  }

  var grabbing = { pictures: 0, ms: 0 };  // the main thread's share of each picture, for measurements

  function grab() {
    var w = video.videoWidth, h = video.videoHeight;
    if (!w || !h || video.readyState < 2) return;
    var start = performance.now();
    var scale = Math.min(1, MAX_SIDE / Math.max(w, h));
    w = Math.max(2, Math.round(w * scale / 2) * 2);
    h = Math.max(1, Math.round(h * scale));
    if (canvas.width !== w || canvas.height !== h) { canvas.width = w; canvas.height = h; }
    context.drawImage(video, 0, 0, w, h);
    var pixels = context.getImageData(0, 0, w, h).data;
    var at = Module._purrlens_camera_buffer(feed, w, h);
    if (!at) return;
    // The memory may have grown since the last picture: take its buffer as it is now.
    new Uint8Array(wasmMemory.buffer, at, w * h * 4).set(pixels);
    Module._purrlens_camera_picture(feed);
    grabbing.pictures++;
    grabbing.ms += performance.now() - start;
  }

  function pump(mine) {
    if (mine !== visit || !stream) return;
    grab();
    var next = function () { pump(mine); };
    if (video.requestVideoFrameCallback) video.requestVideoFrameCallback(next);
    else requestAnimationFrame(next);
  }

  function close() {
    ++visit;
    if (stream) stream.getTracks().forEach(function (t) { t.stop(); });
    stream = null;
    if (video) video.srcObject = null;
  }

  function ask(mine) {
    navigator.mediaDevices.getUserMedia({
      audio: false, video: { facingMode: 'user', width: { ideal: 640 }, height: { ideal: 480 } }
    }).then(function (s) {
      if (mine !== visit) { s.getTracks().forEach(function (t) { t.stop(); }); return; }
      stream = s;
      self.tracks = s.getTracks();
      if (!video) {
        video = document.createElement('video');
        video.muted = true;
        video.playsInline = true;
        canvas = document.createElement('canvas');
        context = canvas.getContext('2d', { willReadFrequently: true });
      }
      video.srcObject = s;
      video.play().catch(function () {});
      pump(mine);
    }, function (e) {
      if (mine !== visit) return;
      var isRefused = !!e && (e.name === 'NotAllowedError' || e.name === 'SecurityError');
      if (isRefused) refused = true;
      console.warn('purrlens: no camera (' + (e && e.name) + ')');
      off(isRefused);
    });
  }

  function open() {
    close();
    var mine = visit;
    if (!navigator.mediaDevices || !navigator.mediaDevices.getUserMedia) { off(false); return; }
    if (!refused) { ask(mine); return; }
    // Refused before: ask again only once the browser's own setting allows it (no new prompt).
    var query = navigator.permissions && navigator.permissions.query
      ? navigator.permissions.query({ name: 'camera' }) : Promise.reject();
    query.then(function (p) { return p.state; }, function () { return 'denied'; }).then(function (state) {
      if (mine !== visit) return;
      if (state === 'granted') { refused = false; ask(mine); } else off(true);
    });
  }

  document.addEventListener('visibilitychange', function () {
    if (!feed) return;
    if (document.visibilityState === 'hidden') close(); else open();
  });

  self.start = function (f) {
    feed = f;
    if (document.visibilityState !== 'hidden') open();
  };
  self.stop = function () {
    feed = 0;
    close();
  };
  // The mean main-thread time a camera picture took to copy into the game since the last call.
  self.takeGrabMilliseconds = function () {
    var mean = grabbing.pictures ? grabbing.ms / grabbing.pictures : 0;
    grabbing = { pictures: 0, ms: 0 };
    return mean;
  };
  self.detectionMicroseconds = function () {
    return feed ? Module._purrlens_camera_detection_us(feed) : 0;
  };
  return self;
})();
}

// The page around the game: hands the canvas to the runtime, shows loading progress until the
// first frame is drawn, reports a start-up failure in words, and registers the service worker
// that keeps the whole game on the device for offline play.
(function () {
  'use strict';
  var body = document.body;
  var canvas = document.getElementById('canvas');
  var fill = document.getElementById('loading-fill');
  var label = document.getElementById('loading-text');

  // When the page started and when the game first drew, for anyone measuring start-up.
  var page = (window.reefHuntPage = { firstFrameAt: 0, runtimeReadyAt: 0, failure: '' });

  // Whether the turn-sideways card is up, read by the game every frame to pause its play under
  // it. The card itself is page.css's, with the same query: upright phones only.
  var uprightPhone = window.matchMedia('(orientation: portrait) and (pointer: coarse) and (max-width: 599.98px)');
  Object.defineProperty(page, 'rotateCard', { get: function () { return uprightPhone.matches; } });

  function fail(reason) {
    if (page.failure) return;
    page.failure = String(reason || 'unknown error');
    document.getElementById('failed-reason').textContent = page.failure;
    document.getElementById('failed').hidden = false;
    body.classList.add('running');
  }

  // The main loop runs on animation frames: the first one that runs after the runtime is up has
  // drawn the game's first picture, so the loading card can go.
  var nativeFrame = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = function (callback) {
    return nativeFrame(function (time) {
      callback(time);
      if (!page.firstFrameAt && page.runtimeReadyAt) {
        page.firstFrameAt = performance.now();
        body.classList.add('running');
        canvas.focus();
        keepOffline();
      }
    });
  };

  canvas.addEventListener('contextmenu', function (e) { e.preventDefault(); });
  canvas.addEventListener('webglcontextlost', function (e) {
    e.preventDefault();
    fail('The graphics context was lost. Reload the page to play on.');
  });
  // No pinch-zoom or double-tap zoom on browsers that ignore the viewport's user-scalable.
  document.addEventListener('gesturestart', function (e) { e.preventDefault(); });
  document.addEventListener('dblclick', function (e) { e.preventDefault(); });

  window.Module = {
    canvas: canvas,
    setStatus: function (text) {
      // The runtime reports "Downloading data... (done/total)" while the packed assets load.
      var m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || '');
      if (m && Number(m[2]) > 0) fill.style.width = Math.max(8, (100 * Number(m[1])) / Number(m[2])) + '%';
      if (text) label.textContent = /download/i.test(text) ? 'Loading the reef' : 'Getting ready';
    },
    monitorRunDependencies: function () {},
    onRuntimeInitialized: function () {
      page.runtimeReadyAt = performance.now();
      fill.style.width = '100%';
    },
    onAbort: function (what) { fail(what); },
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
  };
  window.addEventListener('error', function (e) {
    if (!page.firstFrameAt) fail(e.message);
  });
  if (!document.createElement('canvas').getContext('webgl2')) fail('This browser has no WebGL 2.');

  // Registered once the game runs, so storing the game for offline play never competes with
  // loading it.
  function keepOffline() {
    if (!('serviceWorker' in navigator) || location.protocol === 'file:') return;
    // Asks for a new build at every start, so a player online plays the latest one next time.
    navigator.serviceWorker.register('sw.js').then(function (r) { return r.update(); }).catch(function (e) {
      console.warn('Offline play is not available: ' + e);
    });
  }
})();

// The page's side of the browser build, run before the game starts:
//  - one tab at a time: a second tab of the game on the same site is told that
//    the game is open elsewhere and never starts, so it cannot overwrite the
//    first tab's progress;
//  - the saved progress lives in IndexedDB, mounted at /save; the save path's
//    own flush (its fsync of the save folder) writes it through, and so does
//    the page going hidden or away; each write-through's outcome goes back
//    to the game, which tells the player when progress could not be saved;
//  - the game's arguments come from the page: the canvas size, the density
//    (a CSS pixel is a density-independent pixel on a phone), the safe area
//    (the CSS env(safe-area-inset-*) values) in device pixels, and whether
//    the screen is played by touch first; a new density or safe area (a
//    turn, another screen) is passed on while the game runs.
var Module = typeof Module !== 'undefined' ? Module : {};

(function () {
  if (typeof document === 'undefined') return;  // the workers have no page
  var SAVE = '/save';
  var page = (typeof window !== 'undefined' && window.wildfightPage) || {};

  function flush(why) {
    if (typeof FS === 'undefined' || !FS.syncfs) return;
    FS.syncfs(false, function (error) {
      if (error) console.warn('wildfight: progress could not be written to the browser (' + why + ')');
      if (Module._wildfight_progress_written_through) Module._wildfight_progress_written_through(error ? 0 : 1);
      if (page.onFlushed) page.onFlushed(!error, why);
    });
  }
  Module.wildfightFlush = flush;

  function insets() {
    var probe = document.createElement('div');
    probe.style.cssText = 'position:fixed;visibility:hidden;' +
      'padding:env(safe-area-inset-top) env(safe-area-inset-right) ' +
      'env(safe-area-inset-bottom) env(safe-area-inset-left)';
    document.body.appendChild(probe);
    var style = getComputedStyle(probe);
    var sides = [style.paddingLeft, style.paddingTop, style.paddingRight, style.paddingBottom];
    document.body.removeChild(probe);
    var ratio = window.devicePixelRatio || 1;
    return sides.map(function (side) { return Math.round((parseFloat(side) || 0) * ratio); });
  }

  function density() { return Math.round(160 * (window.devicePixelRatio || 1)); }

  // A phone or tablet: its main pointer is a finger. A desktop browser with a
  // mouse starts with the keyboard and mouse, and shows the touch controls
  // from the first finger.
  function touchFirst() {
    return (window.matchMedia && matchMedia('(pointer: coarse)').matches) || navigator.maxTouchPoints > 0;
  }

  // What the game was last told of the display: its arguments, then each change.
  var toldDisplay = '';
  function displayNow(sides) { return sides.join(',') + '@' + density(); }

  function gameArguments() {
    var sides = insets();
    toldDisplay = displayNow(sides);
    var args = ['--data', '/data', '--prefs', SAVE + '/progress.prefs', '--gles',
      '--window-size', window.innerWidth + 'x' + window.innerHeight,
      '--dpi', String(density()), '--safe-area', sides.join(',')];
    if (touchFirst()) args.push('--touch-screen');
    return args.concat(page.extraArguments || []);
  }

  // A new safe area or density, told to the game when either changes: the
  // page turned, or went to a screen of another density. Read on those
  // events only, never in a frame.
  function tellDisplay() {
    if (!Module._wildfight_display_changed) return;
    var sides = insets();
    var now = displayNow(sides);
    if (now === toldDisplay) return;
    toldDisplay = now;
    Module._wildfight_display_changed(sides[0], sides[1], sides[2], sides[3], density());
  }
  function followDensity() {
    if (!window.matchMedia) return;
    var query = matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)');
    query.addEventListener('change', function changed() {
      query.removeEventListener('change', changed);
      tellDisplay();
      followDensity();  // a query for the new density
    });
  }

  // The save path's flush: fsync of a folder under /save writes IndexedDB
  // through. The write finishes later; its outcome reaches the game then.
  function hookFolderFlush() {
    var dirStream = MEMFS.ops_table.dir.stream;
    dirStream.fsync = function (stream) {
      if (stream.path && stream.path.indexOf(SAVE) === 0) flush('save');
      return 0;
    };
  }

  Module.preRun = (Module.preRun || []).concat([function () {
    FS.mkdir(SAVE);
    FS.mount(IDBFS, {}, SAVE);
    FS.mkdir('/probe-ops');  // makes MEMFS's operation tables
    FS.rmdir('/probe-ops');
    hookFolderFlush();
    addRunDependency('wildfight-save');
    FS.syncfs(true, function (error) {
      if (error) console.warn('wildfight: the saved progress could not be read from the browser');
      removeRunDependency('wildfight-save');
    });
  }]);
  Module.arguments = gameArguments();
  // The game is running once main() returned: from then on it hears of
  // changes, the first of them anything that changed while it loaded.
  Module.postRun = (Module.postRun || []).concat([function () {
    tellDisplay();
    window.addEventListener('resize', tellDisplay);
    window.addEventListener('orientationchange', tellDisplay);
    followDensity();
  }]);

  // The world asks for the pointer lock; a browser may refuse it (a touch
  // screen has no pointer to lock, or no gesture came with the request). The
  // game plays on without it, so a refusal is expected, not a page error.
  var requestLock = Element.prototype.requestPointerLock;
  if (requestLock) {
    Element.prototype.requestPointerLock = function () {
      var asked = requestLock.apply(this, arguments);
      if (asked && typeof asked.catch === 'function') asked.catch(function () {});
      return asked;
    };
  }

  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') flush('hidden');
  });
  window.addEventListener('pagehide', function () { flush('closed'); });
})();

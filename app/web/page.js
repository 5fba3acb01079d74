// The page's side of the browser build, run before the game starts:
//  - one tab at a time: a second tab of the game on the same site is told that
//    the game is open elsewhere and never starts, so it cannot overwrite the
//    first tab's progress;
//  - the saved progress lives in IndexedDB, mounted at /save; the save path's
//    own flush (its fsync of the save folder) writes it through, and so does
//    the page going hidden or away;
//  - the game's arguments come from the page: the canvas size, the density
//    (a CSS pixel is a density-independent pixel on a phone) and the safe
//    area (the CSS env(safe-area-inset-*) values), in device pixels.
var Module = typeof Module !== 'undefined' ? Module : {};

(function () {
  if (typeof document === 'undefined') return;  // the workers have no page
  var SAVE = '/save';
  var page = (typeof window !== 'undefined' && window.wildfightPage) || {};
  var lastFlushFailed = false;

  function flush(why) {
    if (typeof FS === 'undefined' || !FS.syncfs) return;
    FS.syncfs(false, function (error) {
      lastFlushFailed = !!error;
      if (error) console.warn('wildfight: progress could not be written to the browser (' + why + ')');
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

  function gameArguments() {
    var ratio = window.devicePixelRatio || 1;
    var args = ['--data', '/data', '--prefs', SAVE + '/progress.prefs', '--gles',
      '--window-size', window.innerWidth + 'x' + window.innerHeight,
      '--dpi', String(Math.round(160 * ratio)), '--safe-area', insets().join(',')];
    return args.concat(page.extraArguments || []);
  }

  // The save path's flush: fsync of a folder under /save writes IndexedDB
  // through. The write is asynchronous; a failure shows on the next flush.
  function hookFolderFlush() {
    var dirStream = MEMFS.ops_table.dir.stream;
    dirStream.fsync = function (stream) {
      if (stream.path && stream.path.indexOf(SAVE) === 0) {
        flush('save');
        return lastFlushFailed ? 29 /* EIO */ : 0;
      }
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

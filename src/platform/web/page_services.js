// The page's share of the game in the browser, run before the game starts:
// the settings folder on the browser's database (loaded before main, copied
// back after each write and when the tab goes to the background), audio
// resumed on the first touch or click, sound paused while the tab is hidden,
// the screen's wake lock, and the page's back navigation turned into the
// game's Back key.
// The script runs in the game's worker threads too, which have no page.
var shunterOnPage = typeof document !== 'undefined';
var shunterDataFolder = '/home/web_user/.local/share/shunter';

if (shunterOnPage) Module['preRun'] = [].concat(Module['preRun'] || [], [function () {
  FS.mkdirTree(shunterDataFolder);
  FS.mount(IDBFS, {}, shunterDataFolder);
  addRunDependency('shunter-settings');
  FS.syncfs(true, function (err) {
    if (err) console.warn('shunter: the saved settings could not be read: ' + err);
    removeRunDependency('shunter-settings');
  });
}]);

// One copy to the database at a time; writes during one make one more after it.
var shunterPersisting = false, shunterPersistAgain = false;
Module['shunterPersisted'] = 0;
Module['shunterPersistFiles'] = function () {
  if (shunterPersisting) { shunterPersistAgain = true; return; }
  shunterPersisting = true;
  FS.syncfs(false, function (err) {
    shunterPersisting = false;
    if (err) console.warn('shunter: the settings could not be saved: ' + err);
    else Module['shunterPersisted']++;
    if (shunterPersistAgain) { shunterPersistAgain = false; Module['shunterPersistFiles'](); }
  });
};

function shunterAudioContext() {
  return Module['SDL2'] && Module['SDL2'].audioContext;
}

// Browsers start audio suspended until a gesture; touchstart does not count as
// one in Chrome, the end of the touch does.
function shunterResumeAudio() {
  var context = shunterAudioContext();
  if (context && context.state === 'suspended' && !document.hidden) context.resume();
}
if (shunterOnPage) ['touchend', 'mouseup', 'keydown'].forEach(function (type) {
  window.addEventListener(type, shunterResumeAudio, true);
});

var shunterWakeLock = null, shunterWantAwake = false;
function shunterRequestWakeLock() {
  if (!navigator.wakeLock || document.hidden || shunterWakeLock) return;
  navigator.wakeLock.request('screen').then(function (lock) {
    shunterWakeLock = lock;
    lock.addEventListener('release', function () { if (shunterWakeLock === lock) shunterWakeLock = null; });
    if (!shunterWantAwake) lock.release();
  }, function () {});
}
Module['shunterKeepAwake'] = function (on) {
  shunterWantAwake = on;
  if (on) shunterRequestWakeLock();
  else if (shunterWakeLock) { shunterWakeLock.release(); shunterWakeLock = null; }
};

if (shunterOnPage) document.addEventListener('visibilitychange', function () {
  var context = shunterAudioContext();
  if (document.hidden) {
    if (context && context.state === 'running') context.suspend();
    Module['shunterPersistFiles']();
    shunterWakeLock = null;  // the browser lets it go with the tab
  } else {
    if (context && context.state === 'suspended') context.resume();
    if (shunterWantAwake) shunterRequestWakeLock();
  }
});

// A history entry of the game's own catches the page's back navigation (a
// phone's back button), which becomes the game's Back key.
Module['shunterGameStarted'] = function () {
  history.pushState({ shunter: 'game' }, '');
  window.addEventListener('popstate', function () {
    Module['_shunter_back']();
    history.pushState({ shunter: 'game' }, '');
  });
};
Module['shunterFirstFrame'] = function () {
  if (Module['onFirstFrame']) Module['onFirstFrame']();
};

// Runs before the game: mounts the data folder on the browser's IndexedDB and fills it from there,
// and holds the save data's lock, so a second tab of the game is told the game is already open
// instead of writing the same saves.
(function() {
  var dataDir = "/home/web_user/.local/share/courtvale";
  Module["preRun"] = Module["preRun"] || [];
  Module["preRun"].push(function() {
    FS.mkdirTree(dataDir);
    FS.mount(IDBFS, {}, dataDir);
    addRunDependency("courtvale-saves");
    FS.syncfs(true, function(err) {
      if (err) console.error("courtvale: reading saves from the browser's storage failed: " + err);
      removeRunDependency("courtvale-saves");
    });
    addRunDependency("courtvale-lock");
    var inUse = function() {
      if (Module["showError"]) Module["showError"]("Courtvale is already open in another tab or window. Close it there to play here.");
      if (Module["onSaveDataInUse"]) Module["onSaveDataInUse"]();
    };
    if (navigator.locks && navigator.locks.request) {
      navigator.locks.request("courtvale-save-data", {ifAvailable: true}, function(lock) {
        if (!lock) { inUse(); return; }
        removeRunDependency("courtvale-lock");
        // Held for as long as the page lives.
        return new Promise(function() {});
      });
    } else if (typeof BroadcastChannel !== "undefined") {
      // Pages outside a secure context have no locks: ask the open ones, and answer later askers.
      var ch = new BroadcastChannel("courtvale-save-data");
      var owner = false, answered = false;
      ch.onmessage = function(e) {
        if (e.data === "open?" && owner) ch.postMessage("open");
        if (e.data === "open" && !owner) answered = true;
      };
      ch.postMessage("open?");
      setTimeout(function() {
        if (answered) { inUse(); return; }
        owner = true;
        removeRunDependency("courtvale-lock");
      }, 300);
    } else {
      removeRunDependency("courtvale-lock");
    }
  });
})();

// Emscripten library of the web build: a file synced by the game (every save commit ends with
// one) schedules a copy of the data folder to the browser's IndexedDB, so a reload or a closed
// tab keeps it. Copies never overlap: one asked for while another runs follows it.
mergeInto(LibraryManager.library, {
  $courtvaleSaves: {
    running: false,
    again: false,
    flushes: 0,
    errors: 0,
    retries: 0,
    flush: function() {
      var s = courtvaleSaves;
      if (s.running) { s.again = true; return; }
      s.running = true;
      FS.syncfs(false, function(err) {
        s.running = false;
        if (err) {
          // A file renamed or removed while the copy ran fails it; the next copy sees the new state.
          if (s.retries < 3) { s.retries++; s.again = true; }
          else { s.errors++; s.retries = 0; console.error("courtvale: saving to the browser's storage failed: " + err); }
        } else {
          s.flushes++;
          s.retries = 0;
        }
        if (s.again) { s.again = false; s.flush(); }
        else if (Module["onSavesFlushed"]) Module["onSavesFlushed"](s.flushes);
      });
    },
  },
  // SDL2's audio calls these from its own JS (emscripten's SDL2 port adds them the same way).
  fd_sync__deps: ['$courtvaleSaves', '$FS', '$autoResumeAudioContext', '$dynCall'],
  fd_sync: function(fd) {
    if (!FS.getStream(fd)) return {{{ cDefine('EBADF') }}};
    courtvaleSaves.flush();
    return 0;
  },
  __syscall_fdatasync__deps: ['$courtvaleSaves', '$FS'],
  __syscall_fdatasync: function(fd) {
    if (!FS.getStream(fd)) return -{{{ cDefine('EBADF') }}};
    courtvaleSaves.flush();
    return 0;
  },
  courtvale_saves_pending__deps: ['$courtvaleSaves'],
  courtvale_saves_pending: function() { return courtvaleSaves.running ? 1 : 0; },
});

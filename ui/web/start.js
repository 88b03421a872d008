// How the page starts the program: from the folder of the pictures (made
// here, as the file system's own preparations may run after this one), and
// knowing the address of its own script, whose name is the program's.
Module['programAddress'] = document.currentScript ? document.currentScript.src : 'miny.js';
Module['preRun'] = (Module['preRun'] || []).concat(() => {
  FS.mkdir('/pictures');
  FS.chdir('/pictures');
});

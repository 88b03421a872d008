// How the page starts the program: from the folder of the pictures (made
// here, as the file system's own preparations may run after this one), and
// knowing the address of its own script, whose name is the program's.
Module['programAddress'] = document.currentScript ? document.currentScript.src : 'miny.js';
Module['preRun'] = (Module['preRun'] || []).concat(() => {
  FS.mkdir('/pictures');
  FS.chdir('/pictures');
});

// A JPEG file dropped on the page by the name of one of the twelve pictures
// takes that picture's place in the folder, for the page's life, and shows
// from its next load on; other files are left alone. Nothing leaves the
// page.
(() => {
  const pictures = ['s', 'v', 'm', '0', '1', '2', '3', '4', '5', '6', '7', '8'].map(
      name => name + '.jpg');
  addEventListener('dragover', event => event.preventDefault());
  addEventListener('drop', async event => {
    event.preventDefault();
    for (const file of event.dataTransfer ? event.dataTransfer.files : [])
      if (pictures.includes(file.name))
        FS.writeFile('/pictures/' + file.name, new Uint8Array(await file.arrayBuffer()));
  });
})();

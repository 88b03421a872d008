// Where the page's side runs: the browser's document, window and fonts.
// The unit tests under node link a host of stand-ins for them instead
// (StandInHost.js), which the site leaves out.

mergeInto(LibraryManager.library, {
  $MinyHost__postset: 'MinyHost.start();',
  $MinyHost: {
    document: null, // the browser's
    window: null,   // the browser's
    start: function() {
      MinyHost.document = document;
      MinyHost.window = window;
    },
    // Resolves once family draws with the font file's bytes.
    loadFont: function(bytes, family) {
      const face = new FontFace(family, bytes);
      return face.load().then(() => document.fonts.add(face));
    },
    // The path of the address the page loaded the program's script by, its
    // escapes decoded: its file's name is the program's, as the player sees
    // it. An escape that decodes to no text is kept as it is.
    programAddress: function() {
      const address = Module['programAddress'] || '';
      let path = address;
      try {
        path = new URL(address, location.href).pathname;
      } catch (error) {
      }
      try {
        return decodeURIComponent(path);
      } catch (error) {
        return path;
      }
    },
    imageData: function(bytes, width, height) {
      return new ImageData(bytes, width, height);
    },
    // Calls changed at each change of devicePixelRatio, whether the window
    // is resized or not (a zoom, another screen). A query matches one
    // ratio, so each change arms the next.
    watchResolution: function(changed) {
      const watch = () => matchMedia('(resolution: ' + devicePixelRatio + 'dppx)')
                              .addEventListener('change', () => {
                                watch();
                                changed();
                              }, {once: true});
      watch();
    },
    // Null: the page shows its own box.
    errorBox: function(caption, text) {
      return null;
    },
  },
});

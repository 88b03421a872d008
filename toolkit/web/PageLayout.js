// The page's viewport, the change of its device ratio, and a form sized on
// it.

mergeInto(LibraryManager.library, {
  // The viewport's size in CSS pixels.
  // double miny_view_width()
  miny_view_width__deps: ['$MinyHost'],
  miny_view_width: function() { return MinyHost.window.innerWidth; },
  // double miny_view_height()
  miny_view_height__deps: ['$MinyHost'],
  miny_view_height: function() { return MinyHost.window.innerHeight; },

  // Calls changed, a void function of C++, at each change of the page's
  // device pixels to a CSS pixel.
  // void miny_watch_screen(void (*Changed)())
  miny_watch_screen__deps: ['$MinyHost'],
  miny_watch_screen: function(changed) {
    MinyHost.watchResolution(() => {{{ makeDynCall('v', 'changed') }}}());
  },

  // The form's box and canvas cssWidth × cssHeight CSS pixels, the canvas's
  // backing store width × height device pixels; unit, the CSS pixels of a
  // client-area pixel, scales the buttons' bevels.
  // void miny_form_size(int Canvas, double CssWidth, double CssHeight, int Width, int Height,
  //                     double Unit)
  miny_form_size__deps: ['$MinyPage'],
  miny_form_size: function(canvas, cssWidth, cssHeight, width, height, unit) {
    const element = MinyPage.elements[canvas];
    const form = element.parentNode;
    form.style.width = cssWidth + 'px';
    form.style.height = cssHeight + 'px';
    form.style.setProperty('--u', unit);
    element.style.width = cssWidth + 'px';
    element.style.height = cssHeight + 'px';
    element.width = width;
    element.height = height;
  },
});

// A form on the page: a box holding the canvas its client area is drawn
// on, and the frame buffer's changed rectangles put on that canvas.

mergeInto(LibraryManager.library, {
  // A form's box and canvas. The browser's menu never opens over it, nor
  // do the side buttons take the browser back or forward, which it does as
  // they come up. Gives the canvas's number; the box's is the one before it.
  // int miny_form_make()
  miny_form_make__deps: ['$MinyPage', '$MinyMouse'],
  miny_form_make: function() {
    const document = MinyHost.document;
    const form = document.createElement('div');
    form.className = 'miny-form';
    form.style.display = 'none';
    form.addEventListener('contextmenu', event => event.preventDefault());
    form.addEventListener('mouseup', event => {
      if (event.button > 2)
        event.preventDefault();
    });
    const canvas = document.createElement('canvas');
    // Written only by whole rectangles of the frame buffer: a context kept
    // in memory, as the hint asks for, takes each at once, where WebKit's
    // context on the GPU costs a quarter of a millisecond for every put,
    // whatever its size.
    canvas.minyContext = canvas.getContext('2d', {willReadFrequently: true});
    MinyMouse.countClicks(canvas);
    form.appendChild(canvas);
    document.body.appendChild(form);
    MinyPage.made(form);
    return MinyPage.made(canvas);
  },

  // Puts the rectangle (x, y, w, h) of the frame buffer of width × height
  // pixels, R, G, B, A, at pixels on the canvas, unless the canvas has been
  // sized otherwise since.
  // void miny_form_put(int Canvas, const std::uint32_t* Pixels, int Width, int Height,
  //                    int X, int Y, int W, int H)
  miny_form_put__deps: ['$MinyPage'],
  miny_form_put: function(canvas, pixels, width, height, x, y, w, h) {
    const element = MinyPage.elements[canvas];
    if (element.width !== width || element.height !== height)
      return;
    const image = MinyHost.imageData(
        new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4), width, height);
    element.minyContext.putImageData(image, 0, 0, x, y, w, h);
  },

  // Takes the form's box and canvas off the page.
  // void miny_form_forget(int Canvas)
  miny_form_forget__deps: ['$MinyPage'],
  miny_form_forget: function(canvas) {
    const element = MinyPage.elements[canvas];
    element.parentNode.remove();
    for (const number of [canvas - 1, canvas])
      MinyPage.forget(number);
  },
});

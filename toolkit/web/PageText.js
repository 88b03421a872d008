// Text on the page: the shipped font loaded into it, and text measured and
// drawn by the browser into a form's frame buffer.

mergeInto(LibraryManager.library, {
  $MinyText__deps: ['$MinyHost'],
  $MinyText: {
    scratch: null, // the canvas text is drawn on before it is blended
    context: function() {
      if (!MinyText.scratch)
        MinyText.scratch = MinyHost.document.createElement('canvas').getContext('2d', {willReadFrequently: true});
      return MinyText.scratch;
    },
  },

  // Loads the font file into the page as family, for the canvas and the
  // buttons alike; resolves to 1 once it is ready, 0 when it cannot be.
  // int miny_load_font(const char* Path, const char* Family)
  miny_load_font__deps: ['$Asyncify', '$MinyHost'],
  miny_load_font: function(path, family) {
    return Asyncify.handleAsync(async () => {
      try {
        await MinyHost.loadFont(FS.readFile(UTF8ToString(path)), UTF8ToString(family));
        return 1;
      } catch (error) {
        return 0;
      }
    });
  },

  // Text in a CSS font: its advance, and into out (four doubles) the ink
  // box's reach left of, above, right of the origin and below the baseline.
  // double miny_measure(const char* Font, const char* Text, double* Ink)
  miny_measure__deps: ['$MinyText'],
  miny_measure: function(font, text, out) {
    const context = MinyText.context();
    context.font = UTF8ToString(font);
    const metrics = context.measureText(UTF8ToString(text));
    if (out) {
      HEAPF64[(out >> 3) + 0] = metrics.actualBoundingBoxLeft;
      HEAPF64[(out >> 3) + 1] = metrics.actualBoundingBoxAscent;
      HEAPF64[(out >> 3) + 2] = metrics.actualBoundingBoxRight;
      HEAPF64[(out >> 3) + 3] = metrics.actualBoundingBoxDescent;
    }
    return metrics.width;
  },

  // Draws the text in the CSS font and the colour 0x00BBGGRR with its origin
  // at (x, baseline) into the frame buffer of width × height pixels at
  // pixels, blended over what it holds.
  // void miny_draw_text(std::uint32_t* Pixels, int Width, int Height, const char* Font,
  //                     std::uint32_t Color, int X, int Baseline, const char* Text)
  miny_draw_text__deps: ['$MinyText'],
  miny_draw_text: function(pixels, width, height, font, color, x, baseline, text) {
    const context = MinyText.context();
    const string = UTF8ToString(text);
    context.font = UTF8ToString(font);
    const metrics = context.measureText(string);
    const pad = 2;
    const left = Math.ceil(metrics.actualBoundingBoxLeft) + pad;
    const above = Math.ceil(metrics.actualBoundingBoxAscent) + pad;
    const w = left + Math.ceil(Math.max(metrics.actualBoundingBoxRight, metrics.width)) + pad;
    const h = above + Math.ceil(metrics.actualBoundingBoxDescent) + pad;
    if (w <= 0 || h <= 0)
      return;
    const canvas = context.canvas;
    if (canvas.width < w || canvas.height < h) {
      canvas.width = Math.max(canvas.width, w);
      canvas.height = Math.max(canvas.height, h);
    }
    context.clearRect(0, 0, w, h);
    context.font = UTF8ToString(font);
    context.fillStyle = '#000';
    context.fillText(string, left, above);
    const ink = context.getImageData(0, 0, w, h).data;
    const r = color & 255, g = (color >> 8) & 255, b = (color >> 16) & 255;
    const x0 = x - left, y0 = baseline - above;
    for (let row = 0; row < h; ++row) {
      const y = y0 + row;
      if (y < 0 || y >= height)
        continue;
      for (let column = 0; column < w; ++column) {
        const px = x0 + column;
        const alpha = ink[(row * w + column) * 4 + 3];
        if (px < 0 || px >= width || alpha === 0)
          continue;
        const at = pixels + (y * width + px) * 4;
        const keep = 255 - alpha;
        HEAPU8[at] = (HEAPU8[at] * keep + r * alpha + 127) / 255;
        HEAPU8[at + 1] = (HEAPU8[at + 1] * keep + g * alpha + 127) / 255;
        HEAPU8[at + 2] = (HEAPU8[at + 2] * keep + b * alpha + 127) / 255;
      }
    }
  },

});

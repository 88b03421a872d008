// The page side of the web back end: the elements a window is made of, the
// text drawn and measured by the browser, the error box and the wait of the
// message loop, over the host a program links: the browser (Host.js), or
// stand-ins for it under node (StandInHost.js). Elements are known by small
// numbers; each has the id "miny-<number>", by which the C++ side names it
// to Emscripten's events.

mergeInto(LibraryManager.library, {
  $MinyPage__deps: ['$MinyHost', '$specialHTMLTargets'],
  $MinyPage: {
    elements: {},    // number -> element
    next: 1,         // the number of the next element made
    wake: null,      // resolves the loop's wait, while it waits
    woken: false,    // a wake came while the loop was not waiting
    scratch: null,   // the canvas text is drawn on before it is blended
    holder: null,    // where the buttons without a form wait, out of sight
    clicks: 0,       // the browser's click count of the last press on a canvas
    focusLater: null, // the button given the focus while out of sight, until it shows
    made: function(element) {
      const number = MinyPage.next++;
      element.id = 'miny-' + number;
      MinyPage.elements[number] = element;
      // Emscripten's events find it by its id without a document to search.
      specialHTMLTargets['#' + element.id] = element;
      return number;
    },
    context: function() {
      if (!MinyPage.scratch)
        MinyPage.scratch = MinyHost.document.createElement('canvas').getContext('2d', {willReadFrequently: true});
      return MinyPage.scratch;
    },
    // Tab and Shift+Tab go round the chain the button is in, as on the
    // desktop, instead of leaving the page for the browser's own controls.
    tabAround: function(event) {
      if (event.key !== 'Tab' || !this.minyChain)
        return;
      const chain = this.minyChain.filter(b => b.isConnected && b.tabIndex >= 0 &&
                                               b.style.display !== 'none');
      const at = chain.indexOf(this);
      if (at < 0)
        return;
      event.preventDefault();
      chain[(at + (event.shiftKey ? chain.length - 1 : 1)) % chain.length].focus();
    },
  },

  miny_page_start__deps: ['$MinyPage'],
  miny_page_start: function(title) {
    const document = MinyHost.document;
    document.title = UTF8ToString(title);
    const style = document.createElement('style');
    style.textContent = `
      .miny-form { position: fixed; left: 0; top: 0; overflow: hidden; }
      .miny-form canvas { position: absolute; left: 0; top: 0; }
      .miny-form, .miny-form * {
        touch-action: none; user-select: none; -webkit-user-select: none;
        -webkit-touch-callout: none; -webkit-tap-highlight-color: transparent;
      }
      .miny-button {
        position: absolute; box-sizing: border-box; margin: 0; padding: 0;
        background: #f0f0f0; color: #000; white-space: nowrap; overflow: hidden;
        border: 0; border-radius: 0;
        box-shadow: inset calc(-1px * var(--u)) calc(-1px * var(--u)) #696969,
                    inset calc(1px * var(--u)) calc(1px * var(--u)) #fff,
                    inset calc(-2px * var(--u)) calc(-2px * var(--u)) #a0a0a0;
      }
      .miny-button:focus { outline: calc(1px * var(--u)) dotted #000;
                           outline-offset: calc(-4px * var(--u)); }
      .miny-button:focus::after { content: ''; position: absolute; inset: 0;
                                  border: calc(1px * var(--u)) solid #000; }
      .miny-box { padding: 0; border: 1px solid #000; background: #f0f0f0;
                  font: 11px Tahoma, sans-serif; min-width: 180px; }
      .miny-box-caption { background: #000080; color: #fff; padding: 3px 6px;
                          font-weight: bold; }
      .miny-box-body { display: flex; align-items: center; gap: 12px; padding: 12px; }
      .miny-box-icon { flex: none; width: 32px; height: 32px; border-radius: 50%;
                       background: #e00; color: #fff; font: bold 20px sans-serif;
                       display: flex; align-items: center; justify-content: center; }
      .miny-box-text { white-space: pre-wrap; }
      .miny-box-buttons { text-align: center; padding: 0 12px 12px; }
      .miny-box-buttons button { min-width: 75px; height: 23px; font: inherit; }`;
    document.head.appendChild(style);
    MinyPage.holder = document.createElement('div');
    MinyPage.holder.style.display = 'none';
    document.body.appendChild(MinyPage.holder);
  },

  // Loads the font file into the page as family, for the canvas and the
  // buttons alike; resolves to 1 once it is ready, 0 when it cannot be.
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

  miny_view_width__deps: ['$MinyHost'],
  miny_view_width: function() { return MinyHost.window.innerWidth; },
  miny_view_height__deps: ['$MinyHost'],
  miny_view_height: function() { return MinyHost.window.innerHeight; },

  // Text in a CSS font: its advance, and into out (four doubles) the ink
  // box's reach left of, above, right of the origin and below the baseline.
  miny_measure__deps: ['$MinyPage'],
  miny_measure: function(font, text, out) {
    const context = MinyPage.context();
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
  miny_draw_text__deps: ['$MinyPage'],
  miny_draw_text: function(pixels, width, height, font, color, x, baseline, text) {
    const context = MinyPage.context();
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

  // A form: a box in the page holding the canvas its client area is drawn
  // on. The browser's menu never opens over it, nor do the side buttons
  // take the browser back or forward, which it does as they come up. Gives
  // the canvas's number; the box's is the one before it.
  miny_form_make__deps: ['$MinyPage'],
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
    // Before Emscripten's own listener, which reads the count: its event
    // does not carry it.
    canvas.addEventListener('mousedown', event => MinyPage.clicks = event.detail);
    form.appendChild(canvas);
    document.body.appendChild(form);
    MinyPage.made(form);
    return MinyPage.made(canvas);
  },
  // Calls touched(canvas, which, x, y), a void function of C++, for a
  // touch on the canvas at (x, y) CSS pixels of it: which 0 for a tap, as
  // the finger is lifted, or 2 for a finger held still for holdTime, at
  // that moment; a touch that moves, or beside another finger, is neither.
  // No touch on it becomes mouse events, a zoom, a selection or a menu.
  $MinyTouch: {
    holdTime: 400, // milliseconds
    slop: 10,      // CSS pixels a finger may stray and still be held still
  },
  miny_watch_touch__deps: ['$MinyPage', '$MinyTouch'],
  miny_watch_touch: function(canvas, touched) {
    const element = MinyPage.elements[canvas];
    let held = null; // the finger followed: its identifier, place and timer
    const call = (which, at) => {{{ makeDynCall('viidd', 'touched') }}}(canvas, which, at.x, at.y);
    const drop = () => {
      if (held)
        clearTimeout(held.timer);
      held = null;
    };
    const find = event => held && [...event.changedTouches].find(t => t.identifier === held.id);
    element.addEventListener('touchstart', event => {
      event.preventDefault();
      if (held || event.touches.length !== 1) {
        drop();
        return;
      }
      const touch = event.changedTouches[0];
      const box = element.getBoundingClientRect();
      const at = {id: touch.identifier, x: touch.clientX - box.left, y: touch.clientY - box.top,
                  clientX: touch.clientX, clientY: touch.clientY};
      at.timer = setTimeout(() => {
        held = null;
        call(2, at);
      }, MinyTouch.holdTime);
      held = at;
    }, {passive: false});
    element.addEventListener('touchmove', event => {
      event.preventDefault();
      const touch = find(event);
      if (touch && Math.hypot(touch.clientX - held.clientX, touch.clientY - held.clientY) >
                       MinyTouch.slop)
        drop();
    }, {passive: false});
    element.addEventListener('touchend', event => {
      event.preventDefault();
      if (!find(event))
        return;
      const at = held;
      drop();
      call(0, at);
    }, {passive: false});
    element.addEventListener('touchcancel', drop);
  },
  miny_click_count__deps: ['$MinyPage'],
  miny_click_count: function() { return MinyPage.clicks; },
  // Calls changed, a void function of C++, at each change of the page's
  // device pixels to a CSS pixel.
  miny_watch_screen__deps: ['$MinyHost'],
  miny_watch_screen: function(changed) {
    MinyHost.watchResolution(() => {{{ makeDynCall('v', 'changed') }}}());
  },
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
  miny_form_put: function(canvas, pixels, width, height, x, y, w, h) {
    const element = MinyPage.elements[canvas];
    if (element.width !== width || element.height !== height)
      return;
    const image = MinyHost.imageData(
        new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4), width, height);
    element.getContext('2d').putImageData(image, 0, 0, x, y, w, h);
  },
  miny_form_forget: function(canvas) {
    const element = MinyPage.elements[canvas];
    element.parentNode.remove();
    for (const number of [canvas - 1, canvas]) {
      delete specialHTMLTargets['#miny-' + number];
      delete MinyPage.elements[number];
    }
  },

  // An element of a form (the form's number is its canvas's), or the
  // form itself.
  // A button given the focus while it was out of sight takes it as it shows.
  miny_show: function(number, visible) {
    const element = MinyPage.elements[number];
    const target = element.tagName === 'CANVAS' ? element.parentNode : element;
    target.style.display = visible ? '' : 'none';
    const later = MinyPage.focusLater;
    if (visible && later && target.contains(later)) {
      later.focus();
      if (MinyHost.document.activeElement === later)
        MinyPage.focusLater = null;
    }
  },

  miny_button_make__deps: ['$MinyPage'],
  miny_button_make: function() {
    const button = MinyHost.document.createElement('button');
    button.className = 'miny-button';
    button.type = 'button';
    button.addEventListener('keydown', MinyPage.tabAround);
    MinyPage.holder.appendChild(button);
    return MinyPage.made(button);
  },
  miny_button_forget: function(button) {
    if (MinyPage.focusLater === MinyPage.elements[button])
      MinyPage.focusLater = null;
    MinyPage.elements[button].remove();
    delete specialHTMLTargets['#miny-' + button];
    delete MinyPage.elements[button];
  },
  // Into the form whose canvas is form, or out of sight for 0.
  miny_button_parent: function(button, form) {
    const element = MinyPage.elements[button];
    (form ? MinyPage.elements[form].parentNode : MinyPage.holder).appendChild(element);
  },
  miny_button_place: function(button, left, top, width, height) {
    const style = MinyPage.elements[button].style;
    style.left = left + 'px';
    style.top = top + 'px';
    style.width = width + 'px';
    style.height = height + 'px';
  },
  miny_button_caption: function(button, caption) {
    MinyPage.elements[button].textContent = UTF8ToString(caption);
  },
  miny_button_font: function(button, font, color) {
    const style = MinyPage.elements[button].style;
    style.font = UTF8ToString(font);
    style.color = 'rgb(' + (color & 255) + ',' + ((color >> 8) & 255) + ',' +
                  ((color >> 16) & 255) + ')';
  },
  miny_button_tab_stop: function(button, stop) {
    MinyPage.elements[button].tabIndex = stop ? 0 : -1;
  },
  miny_focused: function(number) {
    return MinyHost.document.activeElement === MinyPage.elements[number];
  },
  miny_focus: function(number) {
    const element = MinyPage.elements[number];
    element.focus();
    MinyPage.focusLater = MinyHost.document.activeElement === element ? null : element;
  },
  miny_has_focus_within: function(canvas) {
    const form = MinyPage.elements[canvas].parentNode;
    const active = MinyHost.document.activeElement;
    return active !== form && form.contains(active);
  },
  miny_tab_chain: function(numbers, count) {
    const chain = [];
    for (let i = 0; i < count; ++i)
      chain.push(MinyPage.elements[HEAP32[(numbers >> 2) + i]]);
    for (const button of chain)
      button.minyChain = chain;
  },

  // The loop's wait for something to do: returns at once when a wake came
  // since the last wait.
  miny_wait__deps: ['$Asyncify', '$MinyPage'],
  miny_wait: function() {
    return Asyncify.handleAsync(async () => {
      if (!MinyPage.woken)
        await new Promise(resolve => MinyPage.wake = resolve);
      MinyPage.woken = false;
      MinyPage.wake = null;
    });
  },
  miny_wake__deps: ['$MinyPage'],
  miny_wake: function() {
    if (MinyPage.wake)
      MinyPage.wake();
    else
      MinyPage.woken = true;
  },

  // The modal box with the error icon and OK, which has the focus; OK,
  // Return, Space or Escape close it. Resolves once it is closed. It keeps
  // the keyboard: neither a press beside its button nor Tab takes the focus
  // off it.
  miny_error_box__deps: ['$Asyncify', '$MinyHost'],
  miny_error_box: function(caption, text) {
    const title = UTF8ToString(caption), message = UTF8ToString(text);
    return Asyncify.handleAsync(() => MinyHost.errorBox(title, message) || new Promise(resolve => {
      const box = document.createElement('dialog');
      box.className = 'miny-box';
      box.innerHTML = '<div class="miny-box-caption"></div><div class="miny-box-body">' +
                      '<div class="miny-box-icon">\u2715</div><div class="miny-box-text">' +
                      '</div></div><div class="miny-box-buttons"><button>OK</button></div>';
      box.querySelector('.miny-box-caption').textContent = title;
      box.querySelector('.miny-box-text').textContent = message;
      const ok = box.querySelector('button');
      box.addEventListener('mousedown', event => {
        if (event.target !== ok)
          event.preventDefault();
      });
      box.addEventListener('contextmenu', event => event.preventDefault());
      // By the key's place too: WebKit may name the Tab of Shift+Tab no key.
      box.addEventListener('keydown', event => {
        if (event.key === 'Tab' || event.code === 'Tab') {
          event.preventDefault();
          ok.focus();
        }
      });
      ok.addEventListener('click', () => box.close());
      box.addEventListener('close', () => {
        box.remove();
        resolve();
      });
      document.body.appendChild(box);
      box.showModal();
      ok.focus();
    }));
  },

  // The address of the program's script, by which the page loaded it.
  miny_program_address__deps: ['$MinyHost'],
  miny_program_address: function() {
    const address = MinyHost.programAddress();
    const size = lengthBytesUTF8(address) + 1;
    const copy = _malloc(size);
    stringToUTF8(address, copy, size);
    return copy;
  },

  // The text with every letter in lower case, the browser's Unicode rule.
  miny_lower_case: function(text) {
    const lowered = UTF8ToString(text).toLowerCase();
    const size = lengthBytesUTF8(lowered) + 1;
    const copy = _malloc(size);
    stringToUTF8(lowered, copy, size);
    return copy;
  },
});

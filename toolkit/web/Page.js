// The page side of the web back end, over the host a program links: the
// browser (Host.js), or stand-ins for it under node (StandInHost.js). This
// file holds the elements a window is made of, the page's style sheet, the
// wait of the message loop and the texts the program asks the browser for;
// beside it, by concern: PageCanvas.js (a form's box and canvas),
// PageLayout.js (the viewport, its ratio and a form's size), PageInput.js
// (the mouse's click count and the keyboard's Tab), PageTouch.js, PageText.js
// (fonts and text on the canvas), PageButtons.js and PageBox.js (the error
// box). Elements are known by small numbers; each has the id
// "miny-<number>", by which the C++ side names it to Emscripten's events.
// Each function the program calls says its C declaration beside it.

mergeInto(LibraryManager.library, {
  $MinyPage__deps: ['$MinyHost', '$specialHTMLTargets'],
  $MinyPage: {
    elements: {},    // number -> element
    next: 1,         // the number of the next element made
    wake: null,      // resolves the loop's wait, while it waits
    woken: false,    // a wake came while the loop was not waiting
    holder: null,    // where the buttons without a form wait, out of sight
    focusLater: null, // the button given the focus while out of sight, until it shows
    made: function(element) {
      const number = MinyPage.next++;
      element.id = 'miny-' + number;
      MinyPage.elements[number] = element;
      // Emscripten's events find it by its id without a document to search.
      specialHTMLTargets['#' + element.id] = element;
      return number;
    },
    forget: function(number) {
      delete specialHTMLTargets['#miny-' + number];
      delete MinyPage.elements[number];
    },
  },

  // void miny_page_start(const char* Title)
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

  // Shows or hides an element of a form (the form's number is its
  // canvas's), or the form itself. A button given the focus while it was
  // out of sight takes it as it shows.
  // void miny_show(int Element, int Visible)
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

  // The loop's wait for something to do: returns at once when a wake came
  // since the last wait.
  // void miny_wait()
  miny_wait__deps: ['$Asyncify', '$MinyPage'],
  miny_wait: function() {
    return Asyncify.handleAsync(async () => {
      if (!MinyPage.woken)
        await new Promise(resolve => MinyPage.wake = resolve);
      MinyPage.woken = false;
      MinyPage.wake = null;
    });
  },
  // void miny_wake()
  miny_wake__deps: ['$MinyPage'],
  miny_wake: function() {
    if (MinyPage.wake)
      MinyPage.wake();
    else
      MinyPage.woken = true;
  },

  // The address of the program's script, by which the page loaded it.
  // char* miny_program_address(), the caller frees it
  miny_program_address__deps: ['$MinyHost'],
  miny_program_address: function() {
    const address = MinyHost.programAddress();
    const size = lengthBytesUTF8(address) + 1;
    const copy = _malloc(size);
    stringToUTF8(address, copy, size);
    return copy;
  },

  // The text with every letter in lower case, the browser's Unicode rule.
  // char* miny_lower_case(const char* Text), the caller frees it
  miny_lower_case: function(text) {
    const lowered = UTF8ToString(text).toLowerCase();
    const size = lengthBytesUTF8(lowered) + 1;
    const copy = _malloc(size);
    stringToUTF8(lowered, copy, size);
    return copy;
  },
});

// The mouse's and the keyboard's part of the page: the browser's click
// count of a press on a canvas, and Tab going round the buttons.

mergeInto(LibraryManager.library, {
  $MinyMouse: {
    clicks: 0, // the browser's click count of the last press on a canvas
    // Keeps the count of each press on the canvas, before Emscripten's own
    // listener, which reads it: its event does not carry it.
    countClicks: function(canvas) {
      canvas.addEventListener('mousedown', event => MinyMouse.clicks = event.detail);
    },
  },
  // The click count of the press being handled.
  // int miny_click_count()
  miny_click_count__deps: ['$MinyMouse'],
  miny_click_count: function() { return MinyMouse.clicks; },

  $MinyKeys: {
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
  // The buttons, Count of them at Buttons, in the order Tab goes round.
  // void miny_tab_chain(const int* Buttons, int Count)
  miny_tab_chain__deps: ['$MinyPage'],
  miny_tab_chain: function(numbers, count) {
    const chain = [];
    for (let i = 0; i < count; ++i)
      chain.push(MinyPage.elements[HEAP32[(numbers >> 2) + i]]);
    for (const button of chain)
      button.minyChain = chain;
  },
});

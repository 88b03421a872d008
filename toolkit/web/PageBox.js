// The error box: the host's, or the page's own modal dialog.

mergeInto(LibraryManager.library, {
  // The modal box with the error icon and OK, which has the focus; OK,
  // Return, Space or Escape close it. Resolves once it is closed. It keeps
  // the keyboard: neither a press beside its button nor Tab takes the focus
  // off it.
  // void miny_error_box(const char* Caption, const char* Text)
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
});

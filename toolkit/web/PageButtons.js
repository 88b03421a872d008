// The page's own buttons over a form's canvas, and the focus among them.

mergeInto(LibraryManager.library, {
  // A button, out of sight until it has a form.
  // int miny_button_make()
  miny_button_make__deps: ['$MinyPage', '$MinyKeys'],
  miny_button_make: function() {
    const button = MinyHost.document.createElement('button');
    button.className = 'miny-button';
    button.type = 'button';
    button.addEventListener('keydown', MinyKeys.tabAround);
    MinyPage.holder.appendChild(button);
    return MinyPage.made(button);
  },
  // void miny_button_forget(int Button)
  miny_button_forget__deps: ['$MinyPage'],
  miny_button_forget: function(button) {
    if (MinyPage.focusLater === MinyPage.elements[button])
      MinyPage.focusLater = null;
    MinyPage.elements[button].remove();
    MinyPage.forget(button);
  },
  // Into the form whose canvas is form, or out of sight for 0.
  // void miny_button_parent(int Button, int FormCanvas)
  miny_button_parent: function(button, form) {
    const element = MinyPage.elements[button];
    (form ? MinyPage.elements[form].parentNode : MinyPage.holder).appendChild(element);
  },
  // In CSS pixels of its form's box.
  // void miny_button_place(int Button, double Left, double Top, double Width, double Height)
  miny_button_place: function(button, left, top, width, height) {
    const style = MinyPage.elements[button].style;
    style.left = left + 'px';
    style.top = top + 'px';
    style.width = width + 'px';
    style.height = height + 'px';
  },
  // void miny_button_caption(int Button, const char* Caption)
  miny_button_caption: function(button, caption) {
    MinyPage.elements[button].textContent = UTF8ToString(caption);
  },
  // The caption's CSS font and colour 0x00BBGGRR.
  // void miny_button_font(int Button, const char* Font, std::uint32_t Color)
  miny_button_font: function(button, font, color) {
    const style = MinyPage.elements[button].style;
    style.font = UTF8ToString(font);
    style.color = 'rgb(' + (color & 255) + ',' + ((color >> 8) & 255) + ',' +
                  ((color >> 16) & 255) + ')';
  },
  // void miny_button_tab_stop(int Button, int Stop)
  miny_button_tab_stop: function(button, stop) {
    MinyPage.elements[button].tabIndex = stop ? 0 : -1;
  },
  // int miny_focused(int Element)
  miny_focused: function(number) {
    return MinyHost.document.activeElement === MinyPage.elements[number];
  },
  // void miny_focus(int Element)
  miny_focus: function(number) {
    const element = MinyPage.elements[number];
    element.focus();
    MinyPage.focusLater = MinyHost.document.activeElement === element ? null : element;
  },
  // Whether an element inside the form, not its box, has the focus.
  // int miny_has_focus_within(int FormCanvas)
  miny_has_focus_within: function(canvas) {
    const form = MinyPage.elements[canvas].parentNode;
    const active = MinyHost.document.activeElement;
    return active !== form && form.contains(active);
  },
});

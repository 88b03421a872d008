// The test hooks' side over the stand-in page of StandInHost.js: presses and
// keys as events on its elements, with the browser's own default actions (the
// focus a press gives, the click a key gives, Tab's move).

mergeInto(LibraryManager.library, {
  $MinyTest__deps: ['$MinyPage', '$MinyHost'],
  $MinyTest: {
    clock: 0, // the time of the last event sent, in milliseconds
    send: function(target, type, fields) {
      const event = new Event(type, {cancelable: true});
      Object.assign(event, fields);
      Object.defineProperty(event, 'timeStamp', {value: MinyTest.clock});
      target.dispatchEvent(event);
      return !event.defaultPrevented;
    },
    // The rendered buttons that Tab reaches, in the page's order.
    tabbable: function(element, found) {
      if (element.style.display === 'none')
        return found;
      if (element.tagName === 'BUTTON' && element.tabIndex >= 0)
        found.push(element);
      for (const child of element.children)
        MinyTest.tabbable(child, found);
      return found;
    },
  },

  // A press of button (0 left, 1 middle, 2 right, 3 back, 4 forward) at
  // (x, y) CSS pixels of the element; the second press of a double click
  // follows the last at once, any other long after it.
  // void miny_test_press(int Element, double X, double Y, int Button, int Second)
  miny_test_press__deps: ['$MinyTest'],
  miny_test_press: function(number, x, y, button, second) {
    const document = MinyHost.document;
    const element = MinyPage.elements[number];
    MinyTest.clock += second ? 1 : 1000;
    const rect = element.getBoundingClientRect();
    const at = {clientX: rect.left + x, clientY: rect.top + y, screenX: rect.left + x,
                screenY: rect.top + y, button: button, buttons: 1 << button,
                detail: second ? 2 : 1};
    if (MinyTest.send(element, 'mousedown', at)) {
      if (element.tagName === 'BUTTON')
        element.focus();
      else
        document.activeElement = document.body;
    }
    MinyTest.send(element, 'mouseup', Object.assign({}, at, {buttons: 0}));
    if (button === 0)
      MinyTest.send(element, 'click', at);
    else if (button === 2)
      MinyTest.send(element, 'contextmenu', at);
    else
      MinyTest.send(element, 'auxclick', at);
  },

  // A key (0 Space, 1 Return, 2 Enter on the keypad, 3 Tab) pressed and
  // released on the element that has the focus.
  // void miny_test_key(int Key)
  miny_test_key__deps: ['$MinyTest'],
  miny_test_key: function(which) {
    const document = MinyHost.document;
    const key = [' ', 'Enter', 'Enter', 'Tab'][which];
    const code = ['Space', 'Enter', 'NumpadEnter', 'Tab'][which];
    const target = document.activeElement;
    MinyTest.clock += 1;
    const button = target.tagName === 'BUTTON';
    if (MinyTest.send(target, 'keydown', {key: key, code: code})) {
      if (key === 'Enter' && button)
        MinyTest.send(target, 'click', {button: 0});
      if (key === 'Tab') {
        const order = MinyTest.tabbable(document.body, []);
        if (order.length)
          order[(order.indexOf(target) + 1) % order.length].focus();
      }
    }
    if (MinyTest.send(target, 'keyup', {key: key, code: code}) && key === ' ' && button &&
        document.activeElement === target)
      MinyTest.send(target, 'click', {button: 0});
  },

  // The number of the element that has the focus; 0 for none.
  // int miny_test_focused()
  miny_test_focused__deps: ['$MinyTest'],
  miny_test_focused: function() {
    const active = MinyHost.document.activeElement;
    for (const number in MinyPage.elements)
      if (MinyPage.elements[number] === active)
        return Number(number);
    return 0;
  },
});

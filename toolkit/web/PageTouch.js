// Touch on a form's canvas, told apart by the page's own timer: a tap, a
// finger held still, or neither.

mergeInto(LibraryManager.library, {
  $MinyTouch: {
    holdTime: 400, // milliseconds
    slop: 10,      // CSS pixels a finger may stray and still be held still
  },
  // Calls touched(canvas, which, x, y), a void function of C++, for a
  // touch on the canvas at (x, y) CSS pixels of it: which 0 for a tap, as
  // the finger is lifted, or 2 for a finger held still for holdTime, at
  // that moment; a touch that moves, or beside another finger, is neither.
  // No touch on it becomes mouse events, a zoom, a selection or a menu.
  // void miny_watch_touch(int Canvas, void (*Touched)(int Canvas, int Which, double X, double Y))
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
});

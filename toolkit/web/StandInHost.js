// The page's host under node, where the unit tests run: stand-ins for the
// browser's document, window and fonts, with the same state. Elements are
// plain event targets with their bounds, focus, caption and visibility,
// text is measured and drawn from the loaded font file's own tables, and
// the error box is written to the test's output and closed at once. Only
// the tests link it; the site has the browser's host (Host.js).

mergeInto(LibraryManager.library, {
  $MinyHost__deps: ['$MinyStandIn', '$specialHTMLTargets'],
  $MinyHost__postset: 'MinyHost.start();',
  $MinyHost: {
    document: null, // the stand-in document
    window: null,   // the stand-in viewport
    start: function() {
      MinyHost.document = MinyStandIn.makeDocument();
      MinyHost.window = MinyStandIn.makeWindow();
      // Emscripten's events on the document and the window find these.
      specialHTMLTargets[1] = MinyHost.document;
      specialHTMLTargets[2] = MinyHost.window;
    },
    loadFont: function(bytes, family) {
      MinyStandIn.faces[family.toLowerCase()] = MinyStandIn.readFace(bytes);
      return Promise.resolve();
    },
    // The script's path.
    programAddress: function() {
      return thisProgram;
    },
    imageData: function(bytes, width, height) {
      return {data: bytes, width: width, height: height};
    },
    // The stand-in viewport's ratio never changes.
    watchResolution: function(changed) {},
    errorBox: function(caption, text) {
      err('error box "' + caption + '": ' + text);
      return Promise.resolve();
    },
  },

  $MinyStandIn: {
    faces: {},        // lower-case family -> the face read from its file
    targetType: null, // the class of the stand-ins' event targets, once made
    // Node's event target, taking the capture flag as Emscripten gives it:
    // a number, which node refuses.
    Target: function() {
      if (!MinyStandIn.targetType)
        MinyStandIn.targetType = class extends EventTarget {
          addEventListener(type, listener, capture) {
            super.addEventListener(type, listener, {capture: !!capture});
          }
          removeEventListener(type, listener, capture) {
            super.removeEventListener(type, listener, {capture: !!capture});
          }
        };
      return MinyStandIn.targetType;
    },
    // A viewport of a desktop's size, which never changes.
    makeWindow: function() {
      const made = new (MinyStandIn.Target())();
      made.innerWidth = 1280;
      made.innerHeight = 1024;
      return made;
    },
    makeDocument: function() {
      class Style {
        constructor() { this.display = ''; this.left = '0px'; this.top = '0px'; }
        setProperty(name, value) { this[name] = value; }
      }
      class Element extends MinyStandIn.Target() {
        constructor(owner, tag) {
          super();
          this.ownerDocument = owner;
          this.tagName = tag.toUpperCase();
          this.style = new Style();
          this.children = [];
          this.parentNode = null;
          this.id = '';
          this.className = '';
          this.textContent = '';
          this.tabIndex = this.tagName === 'BUTTON' ? 0 : -1;
          this.width = 300; // a canvas's pixels, a new one's as in the browser
          this.height = 150;
          this.context = null; // a canvas's 2D context, once asked for
        }
        appendChild(child) {
          child.remove();
          child.parentNode = this;
          this.children.push(child);
          return child;
        }
        remove() {
          if (!this.parentNode)
            return;
          const siblings = this.parentNode.children;
          siblings.splice(siblings.indexOf(this), 1);
          this.parentNode = null;
          if (this.contains(this.ownerDocument.activeElement))
            this.ownerDocument.activeElement = this.ownerDocument.body;
        }
        contains(other) {
          for (; other; other = other.parentNode)
            if (other === this)
              return true;
          return false;
        }
        get isConnected() { return this.ownerDocument.body.contains(this); }
        // Shown: connected, and neither it nor a box it is in hidden.
        get rendered() {
          if (!this.isConnected)
            return false;
          for (let at = this; at; at = at.parentNode)
            if (at.style.display === 'none')
              return false;
          return true;
        }
        // As in the browser, a hidden element takes no focus.
        focus() {
          if (this.rendered && this.tagName === 'BUTTON')
            this.ownerDocument.activeElement = this;
        }
        getBoundingClientRect() {
          let left = 0, top = 0;
          for (let at = this; at; at = at.parentNode) {
            left += parseFloat(at.style.left) || 0;
            top += parseFloat(at.style.top) || 0;
          }
          return {left: left, top: top};
        }
        getContext() {
          if (!this.context)
            this.context = MinyStandIn.makeContext(this);
          return this.context;
        }
      }
      const made = {title: '', activeElement: null};
      made.createElement = tag => new Element(made, tag);
      made.head = made.createElement('head');
      made.body = made.createElement('body');
      made.activeElement = made.body;
      return made;
    },

    // The 2D context of a stand-in canvas: text in the loaded faces, drawn
    // into an alpha mask that getImageData gives back; what is put on the
    // canvas itself lives in the program's frame buffer already.
    makeContext: function(canvas) {
      const context = {
        canvas: canvas,
        font: '10px sans-serif',
        alpha: new Uint8ClampedArray(0), // the text drawn: a coverage byte per pixel
      };
      const layout = (text) => {
        const match = /([0-9.]+)px\s+(.*)$/.exec(context.font);
        const size = match ? parseFloat(match[1]) : 10;
        const family = match ? match[2].trim().toLowerCase() : '';
        // A family without a file falls back to a face there is, as the
        // browser falls back to one of its own.
        const face = MinyStandIn.faces[family] || Object.values(MinyStandIn.faces)[0];
        return MinyStandIn.layout(face, size, text);
      };
      const fit = () => {
        if (context.alpha.length !== canvas.width * canvas.height)
          context.alpha = new Uint8ClampedArray(canvas.width * canvas.height);
      };
      context.measureText = text => layout(text).metrics;
      context.clearRect = (x, y, w, h) => {
        fit();
        for (let row = Math.max(0, y); row < Math.min(canvas.height, y + h); ++row)
          context.alpha.fill(0, row * canvas.width + Math.max(0, x),
                             row * canvas.width + Math.min(canvas.width, x + w));
      };
      context.fillText = (text, x, y) => {
        fit();
        MinyStandIn.fill(layout(text), x, y, context.alpha, canvas.width, canvas.height);
      };
      context.getImageData = (x, y, w, h) => {
        fit();
        const data = new Uint8ClampedArray(w * h * 4);
        for (let row = 0; row < h; ++row)
          for (let column = 0; column < w; ++column)
            data[(row * w + column) * 4 + 3] =
                context.alpha[(y + row) * canvas.width + x + column] || 0;
        return {data: data, width: w, height: h};
      };
      context.putImageData = () => {};
      return context;
    },

    // The tables of a TrueType file that place and draw its glyphs.
    readFace: function(bytes) {
      const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
      const tables = {};
      for (let i = 0, count = view.getUint16(4); i < count; ++i) {
        const record = 12 + 16 * i;
        const tag = String.fromCharCode(bytes[record], bytes[record + 1], bytes[record + 2],
                                        bytes[record + 3]);
        tables[tag] = view.getUint32(record + 8);
      }
      for (const tag of ['head', 'hhea', 'hmtx', 'cmap', 'loca', 'glyf'])
        if (tables[tag] === undefined)
          throw new Error('the font has no table ' + tag);
      const map = new Map();
      const cmap = tables.cmap;
      for (let i = 0, count = view.getUint16(cmap + 2); i < count; ++i) {
        const record = cmap + 4 + 8 * i;
        const sub = cmap + view.getUint32(record + 4);
        if (view.getUint16(record) !== 3 || view.getUint16(record + 2) !== 1 ||
            view.getUint16(sub) !== 4)
          continue;
        const segments = view.getUint16(sub + 6) / 2;
        const ends = sub + 14, starts = ends + 2 * segments + 2;
        const deltas = starts + 2 * segments, ranges = deltas + 2 * segments;
        for (let s = 0; s < segments; ++s) {
          const start = view.getUint16(starts + 2 * s), end = view.getUint16(ends + 2 * s);
          const delta = view.getInt16(deltas + 2 * s), range = view.getUint16(ranges + 2 * s);
          for (let c = start; c <= end && c !== 0xFFFF; ++c) {
            let glyph = 0;
            if (range === 0) {
              glyph = (c + delta) & 0xFFFF;
            } else {
              const at = ranges + 2 * s + range + 2 * (c - start);
              glyph = view.getUint16(at);
              if (glyph !== 0)
                glyph = (glyph + delta) & 0xFFFF;
            }
            map.set(c, glyph);
          }
        }
        break;
      }
      return {view: view, tables: tables, map: map, units: view.getUint16(tables.head + 18),
              longLoca: view.getInt16(tables.head + 50) !== 0,
              metrics: view.getUint16(tables.hhea + 34)};
    },

    advance: function(face, glyph) {
      const at = Math.min(glyph, face.metrics - 1);
      return face.view.getUint16(face.tables.hmtx + 4 * at);
    },

    // The glyph's contours in font units, each a list of [x, y, on-curve].
    outline: function(face, glyph) {
      const view = face.view;
      const loca = face.tables.loca;
      const start = face.longLoca ? view.getUint32(loca + 4 * glyph)
                                  : 2 * view.getUint16(loca + 2 * glyph);
      const end = face.longLoca ? view.getUint32(loca + 4 * glyph + 4)
                                : 2 * view.getUint16(loca + 2 * glyph + 2);
      if (end <= start)
        return [];
      let at = face.tables.glyf + start;
      const contours = view.getInt16(at);
      at += 10;
      if (contours < 0)
        return MinyStandIn.composite(face, at);
      const ends = [];
      for (let i = 0; i < contours; ++i, at += 2)
        ends.push(view.getUint16(at));
      const count = contours ? ends[contours - 1] + 1 : 0;
      at += 2 + view.getUint16(at);
      const flags = [];
      while (flags.length < count) {
        const flag = view.getUint8(at++);
        flags.push(flag);
        if (flag & 8)
          for (let repeat = view.getUint8(at++); repeat > 0; --repeat)
            flags.push(flag);
      }
      const coordinate = (short, same) => {
        const values = [];
        let value = 0;
        for (const flag of flags) {
          if (flag & short) {
            const step = view.getUint8(at++);
            value += flag & same ? step : -step;
          } else if (!(flag & same)) {
            value += view.getInt16(at);
            at += 2;
          }
          values.push(value);
        }
        return values;
      };
      const xs = coordinate(2, 16), ys = coordinate(4, 32);
      const result = [];
      let first = 0;
      for (const last of ends) {
        const contour = [];
        for (let i = first; i <= last; ++i)
          contour.push([xs[i], ys[i], (flags[i] & 1) !== 0]);
        result.push(contour);
        first = last + 1;
      }
      return result;
    },

    // A glyph made of others, each moved and scaled.
    composite: function(face, at) {
      const view = face.view;
      const result = [];
      for (;;) {
        const flags = view.getUint16(at), glyph = view.getUint16(at + 2);
        at += 4;
        let dx, dy;
        if (flags & 1) {
          dx = view.getInt16(at);
          dy = view.getInt16(at + 2);
          at += 4;
        } else {
          dx = view.getInt8(at);
          dy = view.getInt8(at + 1);
          at += 2;
        }
        let xx = 1, xy = 0, yx = 0, yy = 1;
        const f2dot14 = offset => view.getInt16(offset) / 16384;
        if (flags & 8) {
          xx = yy = f2dot14(at);
          at += 2;
        } else if (flags & 0x40) {
          xx = f2dot14(at);
          yy = f2dot14(at + 2);
          at += 4;
        } else if (flags & 0x80) {
          xx = f2dot14(at);
          xy = f2dot14(at + 2);
          yx = f2dot14(at + 4);
          yy = f2dot14(at + 6);
          at += 8;
        }
        // The shipped face places every part by an offset, none by matching
        // points.
        if (!(flags & 2))
          throw new Error('glyph ' + glyph + ' is placed by its points');
        for (const contour of MinyStandIn.outline(face, glyph))
          result.push(contour.map(p => [p[0] * xx + p[1] * yx + dx, p[0] * xy + p[1] * yy + dy, p[2]]));
        if (!(flags & 0x20))
          return result;
      }
    },

    // The text's pen positions, its outlines as lines in pixels from the
    // origin (y downwards), and what measureText gives for it.
    layout: function(face, size, text) {
      const scale = size / face.units;
      const lines = [];
      let pen = 0;
      for (const character of text) {
        const glyph = face.map.get(character.codePointAt(0)) || 0;
        for (const contour of MinyStandIn.outline(face, glyph))
          MinyStandIn.flatten(contour, pen, scale, lines);
        pen += MinyStandIn.advance(face, glyph) * scale;
      }
      let left = Infinity, right = -Infinity, top = Infinity, bottom = -Infinity;
      for (const line of lines) {
        left = Math.min(left, line[0], line[2]);
        right = Math.max(right, line[0], line[2]);
        top = Math.min(top, line[1], line[3]);
        bottom = Math.max(bottom, line[1], line[3]);
      }
      const inked = lines.length > 0;
      return {lines: lines, metrics: {width: pen,
                                      actualBoundingBoxLeft: inked ? -left : 0,
                                      actualBoundingBoxRight: inked ? right : 0,
                                      actualBoundingBoxAscent: inked ? -top : 0,
                                      actualBoundingBoxDescent: inked ? bottom : 0}};
    },

    // A contour of on- and off-curve points as straight lines, each curve
    // in eight of them.
    flatten: function(contour, pen, scale, lines) {
      const n = contour.length;
      if (n < 2)
        return;
      const point = p => [pen + p[0] * scale, -p[1] * scale];
      const middle = (a, b) => [(a[0] + b[0]) / 2, (a[1] + b[1]) / 2];
      // Starts at a point on the curve, made between two off ones if need be.
      const onAt = contour.findIndex(p => p[2]);
      const startAt = Math.max(onAt, 0);
      const start = onAt < 0 ? middle(point(contour[0]), point(contour[1])) : point(contour[onAt]);
      let from = start, control = null;
      const to = p => {
        let previous = from;
        for (let step = 1; control && step < 8; ++step) {
          const t = step / 8, u = 1 - t;
          const next = [u * u * from[0] + 2 * u * t * control[0] + t * t * p[0],
                        u * u * from[1] + 2 * u * t * control[1] + t * t * p[1]];
          lines.push([previous[0], previous[1], next[0], next[1]]);
          previous = next;
        }
        lines.push([previous[0], previous[1], p[0], p[1]]);
        from = p;
        control = null;
      };
      for (let k = 1; k < n || (onAt < 0 && k === n); ++k) {
        const p = contour[(startAt + k) % n];
        const at = point(p);
        if (p[2]) {
          to(at);
        } else {
          if (control)
            to(middle(control, at));
          control = at;
        }
      }
      to(start);
    },

    // Fills the lines' shape by the non-zero rule with its origin at (x, y),
    // four by four samples to a pixel, into alpha.
    fill: function(layout, x, y, alpha, width, height) {
      const samples = 4;
      const coverage = new Map();
      for (let row = 0; row < height * samples; ++row) {
        const sy = (row + 0.5) / samples - y;
        const crossings = [];
        for (const line of layout.lines) {
          const x0 = line[0], y0 = line[1], x1 = line[2], y1 = line[3];
          if ((y0 <= sy) === (y1 <= sy))
            continue;
          crossings.push([x0 + (sy - y0) * (x1 - x0) / (y1 - y0) + x, y1 > y0 ? 1 : -1]);
        }
        if (!crossings.length)
          continue;
        crossings.sort((a, b) => a[0] - b[0]);
        let winding = 0;
        for (let i = 0; i + 1 < crossings.length; ++i) {
          winding += crossings[i][1];
          if (!winding)
            continue;
          const first = Math.ceil(crossings[i][0] * samples - 0.5);
          const last = Math.ceil(crossings[i + 1][0] * samples - 0.5);
          for (let column = Math.max(first, 0); column < Math.min(last, width * samples); ++column) {
            const pixel = Math.floor(row / samples) * width + Math.floor(column / samples);
            coverage.set(pixel, (coverage.get(pixel) || 0) + 1);
          }
        }
      }
      coverage.forEach((count, pixel) => {
        alpha[pixel] = Math.min(255, alpha[pixel] + Math.round(count * 255 / (samples * samples)));
      });
    },
  },
});

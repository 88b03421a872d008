#!/usr/bin/python3
"""The page played as on the desktop, in one of three browser engines.

usage: page_test.py ENGINE Class.test_name  (ENGINE: chromium, firefox or webkit)
       page_test.py --list  (each scenario, the engines it is left out in and why)
       page_test.py --ink SCREENSHOT.png  (the four texts' ink boxes in it)
       page_test.py --phone-screenshot OUT.png  (a game on a phone, in Chromium)

Every scenario serves the site (MINY_SITE) on a free port of its own, with
a page of its own that runs the scenario's settings before the program's
script, and opens it in a fresh browser of the engine (engines.py);
presses go to the cells' places on the screen, keys to the focused button,
and what the page shows is read from its screenshot, cell by cell told
apart by the twelve pictures (MINY_PICTURES, decoded by ImageMagick's
convert). What the rules make of the layout comes from board_facts
(MINY_BOARD_FACTS, run under node)."""

import base64
import html
import json
import os
import subprocess
import sys
import tempfile
import time
import unittest
import urllib.parse
import urllib.request

from engines import ENGINES, WIDTH

# The main window's design as the tests expect it, in client-area pixels
# (tests/support/design.json, the mirror of the C++ tests' own).
with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support",
                       "design.json"), encoding="utf-8") as design_file:
    DESIGN = json.load(design_file)
CELL = DESIGN["cell_size"]
BOARD = DESIGN["cells"]
PICTURES = ["s", "v", "m"] + [str(n) for n in range(9)]
TEAL = (0, 128, 128)
RESTART = tuple(DESIGN["restart_button"])
QUIT = tuple(DESIGN["quit_button"])
# The controls' left side, and the rows the cells-left and lives labels
# write in.
SIDE_LEFT = DESIGN["cells_left_label"][0]
LABEL_ROWS = tuple((label[1], label[1] + DESIGN["label_height"])
                   for label in (DESIGN["cells_left_label"], DESIGN["lives_label"]))


def convert(*arguments, data=None):
    return subprocess.run([os.environ["MINY_CONVERT"], *arguments], input=data,
                          capture_output=True, check=True).stdout


def facts():
    if not hasattr(facts, "known"):
        program = os.environ["MINY_BOARD_FACTS"]
        out = subprocess.run(["/usr/bin/node", "--no-experimental-fetch", program],
                             capture_output=True, check=True, text=True).stdout
        facts.known = json.loads(out)
    return facts.known


def pictures():
    """Each picture's pixels, 12 × 12 (r, g, b), by its file name."""
    if not hasattr(pictures, "known"):
        folder = os.environ["MINY_PICTURES"]
        pictures.known = {}
        for name in PICTURES:
            raw = convert(os.path.join(folder, name + ".jpg"), "-depth", "8", "rgb:-")
            pictures.known[name + ".jpg"] = [tuple(raw[i:i + 3]) for i in range(0, len(raw), 3)]
    return pictures.known


def left_out(*engines, why):
    """Leaves a scenario, or each scenario of a class, out in the engines
    named, for the reason given; --list names them."""
    unknown = [engine for engine in engines if engine not in ENGINES]
    if unknown:
        raise ValueError(f"no engine {unknown}")

    def mark(scenario):
        scenario.left_out = {**getattr(scenario, "left_out", {}), **dict.fromkeys(engines, why)}
        return scenario
    return mark


def scenarios():
    """Each scenario as Class.test_name, with the engines it is left out in
    and why, in the order of the classes here. A class's scenarios are the
    tests it defines; a class that defines none plays those it derives, at
    its own settings."""
    found = []
    for name, case in vars(sys.modules[__name__]).items():
        if not (isinstance(case, type) and issubclass(case, Page)) or case is Page:
            continue
        tests = [test for test in vars(case) if test.startswith("test_")]
        for test in tests or unittest.defaultTestLoader.getTestCaseNames(case):
            found.append((f"{name}.{test}", {**getattr(case, "left_out", {}),
                                              **getattr(getattr(case, test), "left_out", {})}))
    return found


class Screen:
    """A screenshot of the viewport in device pixels, read in client-area
    pixels at the page's ratio."""

    def __init__(self, png, ratio):
        self.png = png
        size = convert("png:-", "-format", "%w %h", "info:", data=png).split()
        self.width, self.height = int(size[0]), int(size[1])
        self.raw = convert("png:-", "-depth", "8", "rgb:-", data=png)
        self.ratio = ratio

    def device(self, x, y):
        at = (y * self.width + x) * 3
        return tuple(self.raw[at:at + 3])

    def at(self, x, y):
        """The client-area pixel's first device pixel."""
        return self.device(int(-(-x * self.ratio // 1)), int(-(-y * self.ratio // 1)))

    def cell_picture(self, row, column):
        """The picture the cell shows, "teal" or "?" for none of them."""
        left, top = (column - 1) * CELL, (row - 1) * CELL
        shown = [self.at(left + i, top + j) for j in range(CELL) for i in range(CELL)]
        if all(p == TEAL for p in shown):
            return "teal"
        best, distance = "?", None
        for name, pixels in pictures().items():
            d = sum(abs(a - b) for p, q in zip(shown, pixels) for a, b in zip(p, q)) / len(shown)
            if distance is None or d < distance:
                best, distance = name, d
        return best if distance <= 12 else "?"


# Before the page's own scripts: the errors the page raises, kept for the
# scenarios to read, whatever the engine's own log.
ERRORS_KEPT = ("window.minyErrors = [];"
               " addEventListener('error', e => minyErrors.push(String(e.message ||"
               " (e.target && (e.target.src || e.target.href)))), true);"
               " addEventListener('unhandledrejection', e => minyErrors.push(String(e.reason)));")


def served_site(before_start, script):
    """A folder serving the site with a page of its own: the site's files
    linked, its page running before_start before the program's script,
    which it loads by the name script (the site's miny.js under that name)."""
    site = os.environ["MINY_SITE"]
    folder = tempfile.TemporaryDirectory()
    for name in os.listdir(site):
        if name != "index.html":
            os.symlink(os.path.join(site, name), os.path.join(folder.name, name))
    if script != "miny.js":
        os.symlink(os.path.join(site, "miny.js"), os.path.join(folder.name, script))
    with open(os.path.join(site, "index.html"), encoding="utf-8") as file:
        page = file.read()
    loader = '<script src="miny.js"></script>'
    if loader not in page:
        raise AssertionError("the site's page loads no miny.js")
    settings = ERRORS_KEPT + (before_start or "")
    page = page.replace(loader, f"<script>{settings}</script>\n"
                        f'<script src="{html.escape(urllib.parse.quote(script))}"></script>')
    with open(os.path.join(folder.name, "index.html"), "w", encoding="utf-8") as file:
        file.write(page)
    return folder


class Page(unittest.TestCase):
    engine_name = "chromium"  # set from the command line
    ratio = 1  # the browser's device pixels to a CSS pixel
    # Run in the page before its own scripts, as Module's settings.
    before_start = None
    # A phone's screen the page is opened on, (width, height, ratio), or none.
    phone = None

    def setUp(self):
        self.engine = ENGINES[self.engine_name](self.ratio)
        self.addCleanup(self.engine.quit)
        if self.phone:
            self.engine.emulate_phone(*self.phone)
        # The page's device pixels to a client-area pixel.
        self.scale = self.ratio
        self.open()

    def open(self, script="miny.js"):
        """Serves the site with the scenario's settings, its program loaded
        by the name script, and opens it."""
        folder = served_site(self.before_start, script)
        self.addCleanup(folder.cleanup)
        server = subprocess.Popen(["/usr/bin/python3", os.environ["MINY_SERVE"], folder.name],
                                  stdout=subprocess.PIPE, text=True)
        self.addCleanup(server.wait)
        self.addCleanup(server.terminate)
        self.server = server
        self.address = server.stdout.readline().strip()
        self.assertTrue(self.address.startswith("http://127.0.0.1:"), self.address)
        self.eventually(self.serving, "the server answers")
        self.engine.get(self.address + "index.html")

    def serving(self):
        try:
            with urllib.request.urlopen(self.address + "index.html", timeout=2) as answer:
                return answer.status == 200
        except OSError:
            return False

    def eventually(self, condition, what, timeout=10):
        """Waits for condition; what says what it waits for, or gives it with
        what was seen when called."""
        end = time.monotonic() + timeout
        while not condition():
            if time.monotonic() > end:
                self.fail(f"not within {timeout} s: {what() if callable(what) else what}")
            time.sleep(0.05)

    def js(self, script, *arguments):
        return self.engine.js(script, *arguments)

    def screen(self):
        return Screen(self.engine.screenshot(), self.scale)

    def board_differences(self, screen, expected):
        wrong = []
        for row in range(1, BOARD + 1):
            for column in range(1, BOARD + 1):
                shown, want = screen.cell_picture(row, column), expected(row, column)
                if shown != want:
                    wrong.append(f"({row},{column}) {shown} not {want}")
        return ", ".join(wrong[:5]) + (f" and {len(wrong) - 5} more" if len(wrong) > 5 else "")

    def wait_for_board(self, expected, timeout=10):
        """The screen once the board shows what expected gives per cell."""
        end = time.monotonic() + timeout
        while True:
            screen = self.screen()
            wrong = self.board_differences(screen, expected)
            if not wrong:
                return screen
            if time.monotonic() > end:
                self.fail("the board: " + wrong)
            time.sleep(0.1)

    def press(self, x, y, button="left", times=1):
        """A press at the client-area pixel, as the mouse does it, times in a
        row at once: two are a double click by the browser's count."""
        unit = self.scale / self.js("return devicePixelRatio")
        self.engine.press(int(x * unit), int(y * unit), button, times)

    def press_cell(self, cell, button="left", times=1):
        self.press((cell[1] - 1) * CELL + CELL // 2, (cell[0] - 1) * CELL + CELL // 2, button,
                   times)

    def count_clicks(self):
        """From now on, the browser's click count of each press, read back by
        counted()."""
        self.js("window.counted = [];"
                " addEventListener('mousedown', e => counted.push(e.detail), true)")

    def counted(self):
        return self.js("return window.counted")

    def keys(self, *keys):
        self.engine.keys(*keys)

    def focused(self):
        return self.js("return document.activeElement.textContent")

    def covered(self, row, column):
        return "s.jpg"

    def label_strip(self, screen, rows):
        return [screen.at(x, y) for y in range(*rows)
                for x in range(SIDE_LEFT, SIDE_LEFT + RESTART[2])]


def region_open(region):
    """What each cell shows once the region is open and the rest covered."""
    opened = {tuple(c): p for c, p in facts()["pictures"]}
    return lambda r, c: opened[(r, c)] if (r, c) in region else "s.jpg"


def region_cell(at_least):
    """A free cell whose region holds at least so many cells, and the region."""
    for region in facts()["regions"]:
        if len(region) >= at_least:
            return tuple(region[0]), {tuple(c) for c in region}
    raise AssertionError("no region that large")


class StartUp(Page):
    def check_start(self):
        screen = self.wait_for_board(self.covered)
        self.assertEqual(self.engine.title(), "miny")
        view = self.js("return [innerWidth, innerHeight, devicePixelRatio,"
                       " document.documentElement.scrollWidth,"
                       " document.documentElement.scrollHeight]")
        width, height, device = view[0], view[1], view[2]
        self.assertEqual(device, self.ratio)
        self.assertLessEqual(view[3], width, "no scroll bar")
        self.assertLessEqual(view[4], height, "no scroll bar")
        canvas = self.js("const c = document.querySelector('canvas');"
                         " const r = c.getBoundingClientRect();"
                         " return [r.left, r.top, r.width, r.height, c.width, c.height]")
        self.assertEqual(canvas, [0, 0, width, height, round(width * device),
                                  round(height * device)])
        # Teal everywhere beside the board and the controls, to the last pixel.
        self.assertEqual(screen.device(screen.width - 1, screen.height - 1), TEAL)
        for x, y in ((BOARD * CELL, 0), (600, 300), (SIDE_LEFT - 1, 60), (1100, 240),
                     (0, BOARD * CELL)):
            self.assertEqual(screen.at(x, y), TEAL, (x, y))
        for rows in LABEL_ROWS:
            self.assertTrue(any(p != TEAL for p in self.label_strip(screen, rows)),
                            f"a label writes in rows {rows}")
            self.assertTrue(all(screen.at(x, y) == TEAL for y in range(*rows)
                                for x in range(BOARD * CELL, SIDE_LEFT)),
                            "nothing left of the labels")
        for caption, box in (("SPUSTIT ZNOVU", RESTART), ("KONEC", QUIT)):
            place = self.js("const b = [...document.querySelectorAll('button')]"
                            ".find(b => b.textContent === arguments[0]);"
                            " const r = b.getBoundingClientRect();"
                            " return [r.left, r.top, r.width, r.height]", caption)
            self.assertEqual(place, [v * self.ratio / device for v in box], caption)
            left, top, w, h = box
            self.assertTrue(all(screen.at(x, y) != TEAL for x in range(left, left + w, 8)
                                for y in range(top, top + h, 8)), caption + " covers its box")
        self.assertEqual(self.focused(), "SPUSTIT ZNOVU")

    def test_covered_board_and_controls(self):
        self.check_start()


class StartUpAtRatio2(StartUp):
    ratio = 2


class Rescale(Page):
    ratio = 2

    def button_left(self):
        return self.js("return document.querySelector('button').getBoundingClientRect().left")

    def test_a_narrower_window_takes_the_largest_quarter_step_that_fits(self):
        self.wait_for_board(self.covered)
        self.assertEqual(self.button_left(), RESTART[0])
        # 1000 CSS pixels are 2000 device pixels: the design's 1209 fit at
        # 1.5, not at 1.75.
        self.engine.resize(1000, 800)
        self.eventually(lambda: self.js("return innerWidth") == 1000, "the window narrows")
        self.scale = 1.5
        self.eventually(lambda: self.button_left() == RESTART[0] * 1.5 / 2,
                        "the buttons move to the new scale")
        self.assertEqual(self.js("return document.querySelector('canvas').width"), 2000)
        self.wait_for_board(self.covered)
        cell, region = region_cell(3)
        self.press_cell(cell)
        self.wait_for_board(region_open(region))


class ScreenChange(Page):
    def rendered_canvas_width(self):
        self.engine.render()
        return self.js("return document.querySelector('canvas').width")

    @left_out("webkit", why="WebKitWebDriver cannot change the device ratio of an open page.")
    def test_a_new_device_ratio_without_a_resize_rescales(self):
        self.wait_for_board(self.covered)
        self.assertEqual(self.rendered_canvas_width(), WIDTH)
        self.engine.set_device_ratio(2)
        self.eventually(lambda: self.rendered_canvas_width() == 2 * WIDTH, "the canvas re-scales")
        self.assertEqual(self.js("return [innerWidth, devicePixelRatio,"
                                 " document.querySelector('canvas').clientWidth]"),
                         [WIDTH, 2, WIDTH])
        self.scale = 2
        screen = self.wait_for_board(self.covered)
        # Each picture pixel on whole device pixels: none drawn up and blurred.
        for y in range(CELL):
            for x in range(CELL):
                block = {screen.device(2 * x + i, 2 * y + j) for i in (0, 1) for j in (0, 1)}
                self.assertEqual(len(block), 1, (x, y))
        cell, region = region_cell(3)
        self.press_cell(cell)
        self.wait_for_board(region_open(region))


class Play(Page):
    def test_left_press_opens_the_region(self):
        start = self.wait_for_board(self.covered)
        cell, region = region_cell(3)
        self.press_cell(cell)
        screen = self.wait_for_board(region_open(region))
        self.assertNotEqual(self.label_strip(screen, LABEL_ROWS[0]),
                            self.label_strip(start, LABEL_ROWS[0]), "the cells left go down")

    def test_right_press_sets_and_removes_a_flag(self):
        self.wait_for_board(self.covered)
        mine = tuple(facts()["mines"][0])
        self.press_cell(mine, "right")
        self.wait_for_board(lambda r, c: "v.jpg" if (r, c) == mine else "s.jpg")
        self.press_cell(mine, "right")
        self.wait_for_board(self.covered)

    def test_a_right_double_click_sets_and_removes_a_flag(self):
        self.wait_for_board(self.covered)
        self.count_clicks()
        mine = tuple(facts()["mines"][0])
        self.press_cell(mine, "right", times=2)
        self.eventually(lambda: self.counted() == [1, 2],
                        lambda: f"the browser counts a double click, not {self.counted()}")
        # The flag set, then removed: the board covered again, never flagged.
        time.sleep(0.5)
        self.wait_for_board(self.covered, timeout=0)
        self.press_cell(mine, "right")
        self.wait_for_board(lambda r, c: "v.jpg" if (r, c) == mine else "s.jpg")

    def test_a_left_double_click_opens_the_region_once(self):
        self.wait_for_board(self.covered)
        self.count_clicks()
        cell, region = region_cell(3)
        self.press_cell(cell, times=2)
        self.eventually(lambda: self.counted() == [1, 2],
                        lambda: f"the browser counts a double click, not {self.counted()}")
        screen = self.wait_for_board(region_open(region))
        time.sleep(0.5)
        again = self.wait_for_board(region_open(region), timeout=0)
        for rows in LABEL_ROWS:
            self.assertEqual(self.label_strip(again, rows), self.label_strip(screen, rows))

    @left_out("webkit", why="WebKitWebDriver sends the side buttons as the left one.")
    def test_side_buttons_do_nothing(self):
        self.wait_for_board(self.covered)
        mine = tuple(facts()["mines"][0])
        start = self.engine.url()
        # Each on its own: forward right after back would come back to the page.
        for button in ("back", "forward"):
            self.press_cell(mine, button)
            time.sleep(0.5)
            self.assertEqual(self.engine.url(), start, f"the page stays at {button}")
        self.wait_for_board(self.covered, timeout=0)
        self.press_cell(mine, "right")
        self.wait_for_board(lambda r, c: "v.jpg" if (r, c) == mine else "s.jpg")

    def test_no_context_menu_over_the_game(self):
        self.wait_for_board(self.covered)
        refused = self.js("return [document.querySelector('canvas'),"
                          " ...document.querySelectorAll('button')].map(target => {"
                          " const e = new MouseEvent('contextmenu',"
                          " {bubbles: true, cancelable: true, button: 2});"
                          " target.dispatchEvent(e); return e.defaultPrevented; })")
        self.assertEqual(refused, [True, True, True])

    def test_won_board_scans_as_the_layouts_text(self):
        self.wait_for_board(self.covered)
        for region in facts()["regions"]:
            self.press_cell(tuple(region[0]))
        mines = {tuple(c) for c in facts()["mines"]}
        screen = self.wait_for_board(lambda r, c: "m.jpg" if (r, c) in mines else "0.jpg",
                                     timeout=30)
        side = int(BOARD * CELL * self.scale)
        board = convert("png:-", "-crop", f"{side}x{side}+0+0", "+repage", "-bordercolor",
                        "white", "-border", "48", "png:-", data=screen.png)
        scan = subprocess.run([os.environ["MINY_ZBARIMG"], "--raw", "-q", "-"], input=board,
                              capture_output=True)
        self.assertEqual(scan.stdout.decode(), facts()["won"] + "\n")


class Drop(Page):
    def test_dropped_picture_shows_at_its_next_load(self):
        self.wait_for_board(self.covered)
        mine = tuple(facts()["mines"][0])
        self.press_cell(mine, "right")
        self.wait_for_board(lambda r, c: "v.jpg" if (r, c) == mine else "s.jpg")
        # The mine's picture dropped as the flag's, and a file by another
        # name that must change nothing.
        with open(os.path.join(os.environ["MINY_PICTURES"], "m.jpg"), "rb") as file:
            picture = base64.b64encode(file.read()).decode()
        self.js("const bytes = Uint8Array.from(atob(arguments[0]), c => c.charCodeAt(0));"
                " const files = new DataTransfer();"
                " files.items.add(new File([bytes], 'v.jpg', {type: 'image/jpeg'}));"
                " files.items.add(new File([bytes], 'cover.jpg', {type: 'image/jpeg'}));"
                " document.body.dispatchEvent(new DragEvent('drop',"
                " {dataTransfer: files, bubbles: true, cancelable: true}))", picture)
        self.eventually(lambda: self.js("return FS.readFile('/pictures/v.jpg').length") ==
                        len(base64.b64decode(picture)), "the dropped file is in the folder")
        self.assertFalse(self.js("return FS.analyzePath('/pictures/cover.jpg').exists"))
        self.wait_for_board(lambda r, c: "v.jpg" if (r, c) == mine else "s.jpg", timeout=0)
        other = tuple(facts()["mines"][1])
        self.press_cell(other, "right")
        self.wait_for_board(
            lambda r, c: "v.jpg" if (r, c) == mine else "m.jpg" if (r, c) == other else "s.jpg")


# A phone held upright: 390 × 844 CSS pixels at 3 device pixels to one.
PHONE = (390, 844, 3)
# Beneath the board on it, at 3 device pixels to a client-area pixel: the
# labels and buttons as they stand beside the board from the cells-left
# label's corner, from the corner beneath it on: centred beneath the board
# two cells down.
SIDE, BENEATH = tuple(DESIGN["cells_left_label"]), tuple(DESIGN["controls_beneath"])


def beneath(box):
    """Where a box beside the board stands beneath it on the phone."""
    left, top, width, height = box
    return (left - SIDE[0] + BENEATH[0], top - SIDE[1] + BENEATH[1], width, height)


@left_out("firefox", "webkit",
          why="A phone through Chromium's mobile emulation and its touch events, offline by"
          " ChromeDriver's network conditions and installable by DevTools' word: neither"
          " Firefox's driver nor WebKit's has them.")
class Phone(Page):
    ratio = 3
    phone = PHONE

    def touch_cell(self, cell, held=None, moved=False):
        """A finger on the cell's middle: lifted at once, or held until
        held() holds (the screen it waits for), or moved three cells away
        before it is lifted past the time a press is held for."""
        x, y = (cell[1] - 1) * CELL + CELL // 2, (cell[0] - 1) * CELL + CELL // 2
        unit = self.scale / self.js("return devicePixelRatio")
        self.engine.touch("start", x * unit, y * unit)
        if moved:
            self.engine.touch("move", (x + 3 * CELL) * unit, y * unit)
            time.sleep(0.8)
        if held:
            held()
        self.engine.touch("end")

    def tap(self, x, y):
        unit = self.scale / self.js("return devicePixelRatio")
        self.engine.touch("start", x * unit, y * unit)
        self.engine.touch("end")

    def lives(self, screen):
        top = beneath((0, LABEL_ROWS[1][0], 0, 0))[1]
        return [screen.at(x, y) for y in range(top, top + DESIGN["label_height"])
                for x in range(BENEATH[0], BENEATH[0] + RESTART[2])]

    def buttons(self):
        return self.js("return [...document.querySelectorAll('button')].map(b => {"
                       " const r = b.getBoundingClientRect();"
                       " return [b.textContent, r.left, r.top, r.width, r.height]; })")

    def test_a_tap_opens_the_region(self):
        self.wait_for_board(self.covered)
        cell, region = region_cell(3)
        self.touch_cell(cell)
        self.wait_for_board(region_open(region))

    def test_a_long_press_sets_and_removes_a_flag_and_costs_no_life(self):
        start = self.wait_for_board(self.covered)
        mine = tuple(facts()["mines"][0])
        flagged = lambda r, c: "v.jpg" if (r, c) == mine else "s.jpg"
        self.touch_cell(mine, held=lambda: self.wait_for_board(flagged))
        screen = self.wait_for_board(flagged, timeout=0)
        self.assertEqual(self.lives(screen), self.lives(start), "the lives stay 10")
        self.touch_cell(mine, held=lambda: self.wait_for_board(self.covered))
        screen = self.wait_for_board(self.covered, timeout=0)
        self.assertEqual(self.lives(screen), self.lives(start), "the lives stay 10")

    def test_a_moving_touch_does_nothing(self):
        start = self.wait_for_board(self.covered)
        cell, _ = region_cell(3)
        for touched in (cell, tuple(facts()["mines"][0])):
            self.touch_cell(touched, moved=True)
        time.sleep(0.5)
        screen = self.wait_for_board(self.covered, timeout=0)
        self.assertEqual(self.lives(screen), self.lives(start))

    def test_the_controls_lie_inside_the_screen_and_take_taps(self):
        screen = self.wait_for_board(self.covered)
        view = self.js("return [innerWidth, innerHeight, devicePixelRatio,"
                       " document.documentElement.scrollWidth,"
                       " document.querySelector('canvas').width]")
        self.assertEqual(view, [PHONE[0], PHONE[1], PHONE[2], PHONE[0], PHONE[0] * PHONE[2]])
        self.assertEqual(self.buttons(), [["SPUSTIT ZNOVU", *beneath(RESTART)],
                                          ["KONEC", *beneath(QUIT)]])
        for _, left, top, width, height in self.buttons():
            self.assertTrue(0 <= left and left + width <= PHONE[0] and
                            0 <= top and top + height <= PHONE[1])
        self.assertTrue(any(p != TEAL for p in self.lives(screen)), "the lives show")
        mine = tuple(facts()["mines"][0])
        self.touch_cell(mine, held=lambda: self.wait_for_board(
            lambda r, c: "v.jpg" if (r, c) == mine else "s.jpg"))
        left, top, width, height = beneath(RESTART)
        self.tap(left + width / 2, top + height / 2)
        self.wait_for_board(self.covered)
        left, top, width, height = beneath(QUIT)
        self.tap(left + width / 2, top + height / 2)
        self.eventually(lambda: self.js("return document.querySelectorAll("
                                        "'canvas, button').length") == 0,
                        "KONEC empties the page")

    def test_turning_the_phone_lays_it_out_again(self):
        self.wait_for_board(self.covered)
        # On its side the design fits the 2532 device pixels at 2.
        self.engine.emulate_phone(PHONE[1], PHONE[0], PHONE[2])
        self.eventually(lambda: [round(v, 2) for v in self.buttons()[0][1:]] ==
                        [round(v * 2 / 3, 2) for v in RESTART],
                        lambda: f"the design at 2: {self.buttons()}")
        self.scale = 2
        self.wait_for_board(self.covered)
        self.engine.emulate_phone(*PHONE)
        self.eventually(lambda: self.buttons()[0][1:] == list(beneath(RESTART)),
                        lambda: f"beneath the board again: {self.buttons()}")
        self.scale = 3
        cell, region = region_cell(3)
        self.touch_cell(cell)
        self.wait_for_board(region_open(region))

    def wait_for_the_kept_site(self):
        self.eventually(lambda: self.js("return !!navigator.serviceWorker.controller"),
                        "the service worker keeps the site", timeout=30)

    def test_a_reload_without_the_network_starts_the_game(self):
        self.wait_for_board(self.covered)
        self.wait_for_the_kept_site()
        self.server.terminate()
        self.server.wait()
        self.assertFalse(self.serving(), "the server is gone")
        self.engine.set_offline(True)
        self.engine.reload()
        self.wait_for_board(self.covered, timeout=20)
        cell, region = region_cell(3)
        self.touch_cell(cell)
        self.wait_for_board(region_open(region))

    def test_the_page_is_installable(self):
        self.wait_for_board(self.covered)
        self.wait_for_the_kept_site()
        self.assertEqual(self.engine.installability_errors(), [])


def inset(box, by):
    """The box (left, top, width, height) inset by so many pixels, as
    (left, top, right, bottom)."""
    left, top, width, height = box
    return (left + by, top + by, left + width - by, top + height - by)


# The four texts beside the board at ratio 1: the part of the screen each
# is drawn in, and the ink box (left, top, width, height) it has there on
# the Linux build's screen as its end-to-end tests show it (Xvfb, openbox,
# Qt's Fusion style). A caption's part is its button inset by 6 pixels,
# inside the frame and the focus marks of either build. To measure the
# Linux build's boxes again, from the source folder after a Release build
# into build/, once the window shows its covered board:
#   export DISPLAY=$(tools/desktop start /tmp/linux-desktop)
#   (cd pictures && QT_QPA_PLATFORM=xcb QT_STYLE_OVERRIDE=Fusion ../build/miny) &
#   import -window root /tmp/linux.png
#   MINY_CONVERT=/usr/bin/convert /usr/bin/python3 tests/web/page_test.py --ink /tmp/linux.png
#   kill %1; tools/desktop stop /tmp/linux-desktop
TEXTS = (
    ("409 políček", (SIDE_LEFT, LABEL_ROWS[0][0], WIDTH, LABEL_ROWS[0][1]), (1000, 52, 100, 20)),
    ("10 životů", (SIDE_LEFT, LABEL_ROWS[1][0], WIDTH, LABEL_ROWS[1][1]), (1002, 83, 77, 17)),
    ("SPUSTIT ZNOVU", inset(RESTART, 6), (1031, 126, 146, 15)),
    ("KONEC", inset(QUIT, 6), (1074, 190, 62, 15)),
)
# Pixels a box may be off the Linux build's by; WebKit lays the buttons'
# captions out up to 3 pixels wider.
TEXT_TOLERANCE = {"chromium": 2, "firefox": 2, "webkit": 3}


def ink_box(screen, part):
    """The box of the pixels in part (left, top, right, bottom) that differ
    from its top-left pixel, as (left, top, width, height); None for none."""
    left, top, right, bottom = part
    background = screen.at(left, top)
    inked = [(x, y) for y in range(top, bottom) for x in range(left, right)
             if screen.at(x, y) != background]
    if not inked:
        return None
    xs, ys = [x for x, _ in inked], [y for _, y in inked]
    return (min(xs), min(ys), max(xs) + 1 - min(xs), max(ys) + 1 - min(ys))


class TextSizes(Page):
    def test_labels_and_captions_ink_as_on_linux(self):
        screen = self.wait_for_board(self.covered)
        for text, part, linux in TEXTS:
            with self.subTest(text):
                shown = ink_box(screen, part)
                self.assertIsNotNone(shown, "no ink")
                self.assertTrue(all(abs(a - b) <= TEXT_TOLERANCE[self.engine.name] for a, b in zip(shown, linux)),
                                f"{shown} against the Linux build's {linux}")


class Keyboard(Page):
    def test_tab_goes_round_and_space_restarts(self):
        self.wait_for_board(self.covered)
        mine = tuple(facts()["mines"][0])
        self.press_cell(mine, "right")
        self.wait_for_board(lambda r, c: "v.jpg" if (r, c) == mine else "s.jpg")
        self.assertEqual(self.focused(), "SPUSTIT ZNOVU", "a press on the board keeps it")
        for key, focused in (("Tab", "KONEC"), ("Tab", "SPUSTIT ZNOVU"),
                             ("Shift+Tab", "KONEC"), ("Shift+Tab", "SPUSTIT ZNOVU")):
            self.keys(key)
            self.assertEqual(self.focused(), focused, key)
        self.keys("Space")
        self.wait_for_board(self.covered)

    def test_return_on_konec_ends_the_program(self):
        self.wait_for_board(self.covered)
        self.keys("Tab")
        self.assertEqual(self.focused(), "KONEC")
        self.keys("Return")
        self.eventually(lambda: self.js("return document.querySelectorAll("
                                        "'canvas, button, dialog').length") == 0,
                        "the page is left empty")
        # The page's last frame may still show for a moment once it is empty.
        def teal_gone():
            screen = self.screen()
            return TEAL not in {screen.device(x, y) for x in range(0, screen.width, 50)
                                for y in range(0, screen.height, 50)}
        self.eventually(teal_gone, "the empty page shows no teal")
        self.assertEqual(self.js("return minyErrors"), [])
        self.assertEqual(self.engine.console_errors(), [])


class ErrorBox(Page):
    before_start = ("var Module = {onRuntimeInitialized: () =>"
                    " FS.unlink('/pictures/s.jpg')};")
    close_key = "Return"

    def open_box(self):
        return self.js("const d = document.querySelector('dialog[open]'); return d &&"
                       " [d.querySelector('.miny-box-caption').textContent,"
                       " d.querySelector('.miny-box-text').textContent,"
                       " document.activeElement.textContent]")

    def test_missing_picture_is_reported_and_the_game_goes_on(self):
        self.eventually(self.open_box, "the box opens")
        self.assertEqual(self.open_box(), [
            "miny", 'Cannot open file "/pictures/s.jpg". No such file or directory.', "OK"])
        # The window shows once its set-up has ended: nothing of the game
        # behind a box of the start-up.
        self.assertEqual(self.js("return [...document.querySelectorAll('canvas, button')]"
                                 ".filter(e => !e.closest('dialog') && e.getClientRects().length)"
                                 ".map(e => e.tagName + ' ' + e.textContent)"), [])
        # The box keeps the keyboard.
        for key in ("Tab", "Tab", "Shift+Tab"):
            self.keys(key)
            self.assertEqual(self.open_box()[2], "OK", f"the focus after {key}")
        # The picture back, then presses that the open box keeps from the game.
        with open(os.path.join(os.environ["MINY_PICTURES"], "s.jpg"), "rb") as file:
            picture = base64.b64encode(file.read()).decode()
        self.js("FS.writeFile('/pictures/s.jpg',"
                " Uint8Array.from(atob(arguments[0]), c => c.charCodeAt(0)))", picture)
        self.press(RESTART[0] + 100, RESTART[1] + 24)
        self.press(QUIT[0] + 100, QUIT[1] + 24)
        self.press_cell((1, 1))
        self.assertIsNotNone(self.open_box(), "the box stays")
        self.assertEqual(self.open_box()[2], "OK")
        self.keys(self.close_key)
        self.eventually(lambda: self.open_box() is None, "the key closes the box")
        time.sleep(0.5)
        self.wait_for_board(lambda r, c: "teal", timeout=0)
        self.assertEqual(self.js("return document.querySelectorAll('button').length"), 2)
        self.press(RESTART[0] + 100, RESTART[1] + 24)
        self.wait_for_board(self.covered)


class ErrorBoxClosedByEscape(ErrorBox):
    close_key = "Escape"


class ScriptName(ErrorBox):
    # The name the page loads the program's script by, and the title that
    # the page and the box take from it.
    NAMES = (("ČERVENÁ.js", "Červená"), ("MINY.X.js", "Miny"), ("Hra A.js", "Hra a"))

    def test_the_title_is_the_scripts_name_up_to_its_first_dot_in_lower_case(self):
        for script, title in self.NAMES:
            with self.subTest(script):
                self.open(script)
                self.eventually(self.open_box, "the box opens")
                self.assertEqual([self.engine.title(), self.open_box()[0]], [title, title])


def with_overfull_code_tables(jpeg):
    """The JPEG file with three codes of one bit in each Huffman table of at
    least three codes: its header reads, its decode fails as the tables are
    built."""
    jpeg, at = bytearray(jpeg), 2
    while jpeg[at + 1] != 0xDA:
        if jpeg[at + 1] == 0xC4:
            counts = slice(at + 5, at + 21)
            total = sum(jpeg[counts])
            if total >= 3:
                jpeg[counts] = bytes([3, total - 3] + [0] * 14)
        at += 2 + (jpeg[at + 2] << 8 | jpeg[at + 3])
    return bytes(jpeg)


def two_picture_region():
    """A region whose opening shows 0.jpg and a number, and the number's file."""
    opened = {tuple(c): p for c, p in facts()["pictures"]}
    for region in facts()["regions"]:
        shown = {opened[tuple(c)] for c in region}
        numbers = sorted(shown - {"0.jpg"})
        if "0.jpg" in shown and numbers:
            return tuple(region[0]), {tuple(c) for c in region}, numbers[0]
    raise AssertionError("no region shows 0.jpg beside a number")


class TwoBadPictures(ErrorBox):
    """Two pictures that load and fail at their first paint, each its own
    way: an empty 0.jpg and a number whose code tables hold too many codes."""

    @property
    def before_start(self):
        _, _, number = two_picture_region()
        with open(os.path.join(os.environ["MINY_PICTURES"], number), "rb") as file:
            broken = base64.b64encode(with_overfull_code_tables(file.read())).decode()
        return ("var Module = {onRuntimeInitialized: () => {"
                " FS.writeFile('/pictures/0.jpg', new Uint8Array(0));"
                f" FS.writeFile('/pictures/{number}',"
                f" Uint8Array.from(atob('{broken}'), c => c.charCodeAt(0))); }}}};")

    def test_errors_of_one_paint_come_one_box_after_another(self):
        self.wait_for_board(self.covered)
        cell, region, number = two_picture_region()
        self.press_cell(cell)
        texts = []
        for _ in range(2):
            self.eventually(self.open_box, f"a box opens after {texts}")
            self.assertEqual(self.js("return document.querySelectorAll('dialog').length"), 1)
            caption, text, focused = self.open_box()
            self.assertEqual((caption, focused), ("miny", "OK"))
            texts.append(text)
            self.keys("Return")
            self.eventually(lambda: self.open_box() != [caption, text, focused],
                            "OK closes the box")
        # JERR_INPUT_EMPTY for the empty file, JERR_BAD_HUFF_TABLE for the other.
        self.assertEqual(sorted(texts), ["JPEG error #42.", "JPEG error #8."])
        time.sleep(0.5)
        self.assertIsNone(self.open_box(), "no third box")
        opened = {tuple(c): p for c, p in facts()["pictures"]}
        bad = {"0.jpg", number}
        self.wait_for_board(lambda r, c: "s.jpg" if (r, c) not in region else
                            "teal" if opened[(r, c)] in bad else opened[(r, c)], timeout=0)
        mine = tuple(facts()["mines"][0])
        self.press_cell(mine, "right")
        self.wait_for_board(lambda r, c: "v.jpg" if (r, c) == mine else "s.jpg" if (
            r, c) not in region else "teal" if opened[(r, c)] in bad else opened[(r, c)])


def phone_screenshot(path):
    """A game in progress on the phone, a region opened by a tap and a flag
    set by a long press, saved as a PNG of its device pixels."""
    case = Phone("test_a_tap_opens_the_region")
    case.setUp()
    try:
        case.wait_for_board(case.covered)
        cell, region = region_cell(20)
        case.touch_cell(cell)
        case.wait_for_board(region_open(region))
        mine = tuple(facts()["mines"][0])
        shown = region_open(region)
        case.touch_cell(mine, held=lambda: case.wait_for_board(
            lambda r, c: "v.jpg" if (r, c) == mine else shown(r, c)))
        with open(path, "wb") as file:
            file.write(case.engine.screenshot())
    finally:
        case.doCleanups()


if __name__ == "__main__":
    if sys.argv[1:] == ["--list"]:
        for scenario, engines in scenarios():
            reasons = " ".join(dict.fromkeys(engines.values()))
            print(" ".join(filter(None, (scenario, "+".join(engines) or "-", reasons))))
        sys.exit(0)
    if len(sys.argv) == 3 and sys.argv[1] == "--phone-screenshot":
        phone_screenshot(sys.argv[2])
        sys.exit(0)
    if len(sys.argv) == 3 and sys.argv[1] == "--ink":
        with open(sys.argv[2], "rb") as file:
            shot = Screen(file.read(), 1)
        for text, part, _ in TEXTS:
            print(repr(text), ink_box(shot, part))
        sys.exit(0)
    if len(sys.argv) != 3 or sys.argv[1] not in ENGINES:
        sys.exit(__doc__)
    Page.engine_name = sys.argv[1]
    suite = unittest.defaultTestLoader.loadTestsFromName(sys.argv[2], sys.modules[__name__])
    result = unittest.TextTestRunner(verbosity=2).run(suite)
    sys.exit(0 if result.wasSuccessful() else 1)

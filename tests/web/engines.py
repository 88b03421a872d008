"""The three browser engines the page is played in, behind one interface.

Each opens the page at a device ratio in a window of 1280 × 800 CSS pixels
(in WebKit the viewport is MiniBrowser's tool bar shorter), runs scripts in
it, takes screenshots of the viewport in device pixels, presses the mouse
at CSS pixels and sends keys by name to the focused element:

- Chromium: headless, through Selenium and chromedriver;
- Firefox ESR: headless, through puppeteer-core over WebDriver BiDi, in a
  node script (firefox/driver.js) this side speaks to in JSON lines; its
  modules are in MINY_NODE_MODULES;
- WebKitGTK: its MiniBrowser through Selenium and WebKitWebDriver, on an
  Xvfb of its own.

Keys are "Tab", "Shift+Tab", "Space", "Return" and "Escape"; buttons
"left", "middle", "right", "back" and "forward"."""

import base64
import json
import os
import subprocess
import sys
import tempfile

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.actions.mouse_button import MouseButton
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.webkitgtk.options import Options as WebKitOptions

WIDTH, HEIGHT = 1280, 800
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools", "lib"))
from desktop import Desktop  # noqa: E402


class Selenium:
    """What Selenium's drivers do alike."""

    def __init__(self, driver):
        self.driver = driver

    def get(self, address):
        self.driver.get(address)

    def js(self, script, *arguments):
        return self.driver.execute_script(script, *arguments)

    def screenshot(self):
        return self.driver.get_screenshot_as_png()

    def render(self):
        """Makes the browser render a frame, in which it tells the page's
        media queries of a new ratio."""
        self.screenshot()

    def press(self, x, y, button, times):
        code = {"left": MouseButton.LEFT, "middle": MouseButton.MIDDLE,
                "right": MouseButton.RIGHT, "back": MouseButton.BACK,
                "forward": MouseButton.FORWARD}[button]
        actions = ActionBuilder(self.driver)
        actions.pointer_action.move_to_location(int(x), int(y))
        for _ in range(times):
            actions.pointer_action.pointer_down(code)
            actions.pointer_action.pointer_up(code)
        actions.perform()

    def keys(self, *names):
        codes = {"Tab": Keys.TAB, "Space": Keys.SPACE, "Return": Keys.RETURN,
                 "Escape": Keys.ESCAPE}
        chain = ActionChains(self.driver)
        for name in names:
            if name.startswith("Shift+"):
                chain.key_down(Keys.SHIFT).send_keys(codes[name[len("Shift+"):]])
                chain.key_up(Keys.SHIFT)
            else:
                chain.send_keys(codes[name])
        chain.perform()

    def url(self):
        return self.driver.current_url

    def console_errors(self):
        """What the engine logged as errors, where its driver tells it."""
        return []

    def title(self):
        return self.driver.title

    def quit(self):
        self.driver.quit()


class Chromium(Selenium):
    name = "chromium"

    def __init__(self, ratio):
        options = webdriver.ChromeOptions()
        for argument in ("--headless=new", "--no-sandbox", f"--window-size={WIDTH},{HEIGHT}",
                         f"--force-device-scale-factor={ratio}"):
            options.add_argument(argument)
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        super().__init__(webdriver.Chrome(service=Service("/usr/bin/chromedriver"),
                                          options=options))

    def resize(self, width, height):
        self.driver.set_window_size(width, height)

    def set_device_ratio(self, ratio):
        self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": 0, "height": 0, "deviceScaleFactor": ratio, "mobile": False})

    def emulate_phone(self, width, height, ratio):
        """A phone's screen of width × height CSS pixels at ratio, taking
        touches; before the page is opened."""
        self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": height, "deviceScaleFactor": ratio, "mobile": True})
        self.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled",
                                    {"enabled": True, "maxTouchPoints": 1})

    def touch(self, kind, x=0, y=0):
        """A touch event: "start" or "move" of one finger at CSS pixel
        (x, y), or "end" of it."""
        points = [] if kind == "end" else [{"x": x, "y": y}]
        self.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {
            "type": {"start": "touchStart", "move": "touchMove", "end": "touchEnd"}[kind],
            "touchPoints": points})

    def set_offline(self, offline):
        self.driver.set_network_conditions(offline=offline, latency=0,
                                           download_throughput=-1, upload_throughput=-1)

    def reload(self):
        self.driver.refresh()

    def installability_errors(self):
        return self.driver.execute_cdp_cmd("Page.getInstallabilityErrors",
                                           {})["installabilityErrors"]

    def console_errors(self):
        return [e["message"] for e in self.driver.get_log("browser")
                if e["level"] == "SEVERE" and "favicon" not in e["message"]]


class WebKit(Selenium):
    name = "webkit"

    def __init__(self, ratio):
        # An X server alone: MiniBrowser's window has no frame.
        self.server = Desktop(bare=True)
        self.runtime = tempfile.TemporaryDirectory()
        # GTK's settings of its own: two presses the driver sends in a row
        # are a double click even on a loaded machine.
        settings = os.path.join(self.runtime.name, "config", "gtk-3.0")
        os.makedirs(settings)
        with open(os.path.join(settings, "settings.ini"), "w", encoding="utf-8") as file:
            file.write("[Settings]\ngtk-double-click-time=2000\n")
        # WebKitWebDriver starts MiniBrowser with its own environment.
        os.environ.update({"DISPLAY": self.server.display, "GDK_BACKEND": "x11",
                           "GDK_SCALE": str(ratio), "XDG_RUNTIME_DIR": self.runtime.name,
                           "XDG_CONFIG_HOME": os.path.join(self.runtime.name, "config"),
                           "LANG": "C.UTF-8", "LC_ALL": "C.UTF-8"})
        options = WebKitOptions()
        options.binary_location = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser"
        options.add_argument("--automation")
        try:
            super().__init__(webdriver.WebKitGTK(executable_path="/usr/bin/WebKitWebDriver",
                                                 options=options))
            self.resize(WIDTH, HEIGHT)
        except Exception:
            self.server.stop()
            self.runtime.cleanup()
            raise

    def resize(self, width, height):
        # MiniBrowser's window has no frame under Xvfb: its viewport is the
        # window's size less its tool bar's height.
        self.driver.set_window_size(width, height)

    def quit(self):
        try:
            super().quit()
        finally:
            self.server.stop()
            self.runtime.cleanup()


class Firefox:
    name = "firefox"

    def __init__(self, ratio):
        environment = dict(os.environ, NODE_PATH=os.environ["MINY_NODE_MODULES"],
                           LANG="C.UTF-8")
        self.process = subprocess.Popen(
            ["/usr/bin/node", os.path.join(HERE, "firefox", "driver.js"), str(ratio),
             str(WIDTH), str(HEIGHT)],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True, env=environment)
        self.asked = 0
        try:
            self.call("ready")
        except Exception:
            self.process.kill()
            self.process.wait()
            raise

    def call(self, operation, *arguments):
        self.asked += 1
        self.process.stdin.write(json.dumps([self.asked, operation, *arguments]) + "\n")
        self.process.stdin.flush()
        line = self.process.stdout.readline()
        if not line:
            raise RuntimeError(f"the Firefox driver ended at {operation}"
                               f" (exit {self.process.wait()})")
        number, failure, value = json.loads(line)
        if number != self.asked:
            raise RuntimeError(f"the Firefox driver answered {number} to {self.asked}")
        if failure:
            raise RuntimeError(f"Firefox, {operation}: {failure}")
        return value

    def get(self, address):
        self.call("get", address)

    def js(self, script, *arguments):
        return self.call("js", script, list(arguments))

    def screenshot(self):
        return base64.b64decode(self.call("screenshot"))

    def press(self, x, y, button, times):
        self.call("press", x, y, button, times)

    def keys(self, *names):
        self.call("keys", list(names))

    def url(self):
        return self.call("url")

    def title(self):
        return self.js("return document.title")

    def console_errors(self):
        return self.call("errors")

    def resize(self, width, height):
        self.call("viewport", width, height)

    def set_device_ratio(self, ratio):
        self.call("ratio", ratio)

    def render(self):
        self.screenshot()

    def quit(self):
        try:
            self.call("quit")
        finally:
            self.process.stdin.close()
            self.process.wait()


ENGINES = {engine.name: engine for engine in (Chromium, Firefox, WebKit)}

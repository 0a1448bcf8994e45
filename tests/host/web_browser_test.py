#!/usr/bin/python3
"""The web terminal in a real browser: headless Chromium plays through vantrel-host.

A browser on a phone (Chromium's mobile emulation, upright and sideways) registers a
player, sees every column with the key bar clear of the screen's last row, and moves
to a neighbouring sector with the key bar, whose view shows in colour; a telnet caller
in that sector sees him arrive; the scoreboard and its JSON list both as playing now;
a sensor scan stays in the scrollback; the macro is recorded and played with the
button and F2; after a few moves the map shows exactly the sectors the door noted and
their warps; a page of another origin cannot open the terminal; "Call again" calls
with the account name remembered (and never the password).

    web_browser_test.py <vantrel-host> <data folder>

Exits 77 (skipped) only when Chromium cannot be started at all.
"""
import http.server
import json
import os
import pty
import re
import select
import shutil
import signal
import socket
import struct
import subprocess
import sys
import tempfile
import threading
import time
import urllib.request

SKIPPED = 77
# Deadlines, not expectations: the sanitizer build on a loaded machine is slow.
STEP = 60
DELIVERY = 30

CHROMIUM_FLAGS = [
    "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
    "--disable-background-networking", "--disable-component-update", "--disable-sync",
    "--window-size=1280,1000",
]


class Failure(Exception):
    pass


STARTED = time.monotonic()


def step(what):
    """A line per stage, so a failure's output shows how far it got and when."""
    print("[%6.1f s] %s" % (time.monotonic() - STARTED, what), flush=True)


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def wait_until(what, check, timeout=STEP, interval=0.1):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        got = check()
        if got:
            return got
        time.sleep(interval)
    raise Failure("timed out waiting for " + what)


class Game:
    """A game directory with the shipped files and vantrel-host serving it."""

    def __init__(self, host, data, work):
        self.dir = os.path.join(work, "game")
        shutil.copytree(data, self.dir)
        self.telnet = free_port()
        self.web = free_port()
        with open(os.path.join(self.dir, "GAME.CTL"), "a") as f:
            f.write("\nBBSTYPE DOOR32\nMAXNODES 4\n")
        with open(os.path.join(self.dir, "HOST.CTL"), "a") as f:
            f.write("\nTELNETPORT %d\nSSHPORT 0\nWEBPORT %d\n" % (self.telnet, self.web))
        self.process = subprocess.Popen([host], cwd=self.dir, stdin=subprocess.DEVNULL,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_until("the host to listen", lambda: "listening for web" in self.log())

    def log(self):
        try:
            with open(os.path.join(self.dir, "HOST.LOG"), errors="replace") as f:
                return f.read()
        except FileNotFoundError:
            return ""

    def first_warp_of_sector_one(self):
        with open(os.path.join(self.dir, "SECTORS.VTL"), "rb") as f:
            f.seek(18)
            return struct.unpack("<h", f.read(2))[0]

    def warps(self, sector):
        with open(os.path.join(self.dir, "SECTORS.VTL"), "rb") as f:
            f.seek(18 * sector)
            return [w for w in struct.unpack("<8h", f.read(16)) if 1 <= w <= 2000]

    def player_on_node(self, alias):
        """The player number the presence records give the alias."""
        with open(os.path.join(self.dir, "NODES.VTL"), "rb") as f:
            nodes = f.read()
        for n in range(1, 9):
            rec = nodes[80 * n:80 * n + 80]
            if len(rec) == 80 and rec[0] == 1 and rec[4:4 + rec[3]].decode("cp437") == alias:
                return struct.unpack("<h", rec[1:3])[0]
        raise Failure("%s is on no node" % alias)

    def seen_sectors(self, player):
        """The sectors the door has noted as visited by the player."""
        with open(os.path.join(self.dir, "SEEN.VTL"), "rb") as f:
            f.seek(4096 * player)
            words = struct.unpack("<2000H", f.read(4000).ljust(4000, b"\0"))
        return {s + 1 for s, w in enumerate(words) if w & 1}

    def stop(self):
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGTERM)
        try:
            return self.process.wait(STEP)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
            return -1


class TelnetCaller:
    """Debian's telnet on an 80 x 25 pseudo-terminal."""

    def __init__(self, port):
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            os.environ["TERM"] = "xterm"
            os.execvp("telnet", ["telnet", "127.0.0.1", str(port)])
        self.raw = b""
        self.mark = 0

    def text(self):
        plain = re.sub(rb"\x1b\[[0-9;?]*[A-Za-z]", b"", self.raw)
        return plain.decode("utf-8", errors="replace")

    def wait_for(self, wanted, timeout=STEP):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            at = self.text().find(wanted, self.mark)
            if at >= 0:
                self.mark = at + len(wanted)
                return
            ready, _, _ = select.select([self.fd], [], [], 0.2)
            if ready:
                try:
                    self.raw += os.read(self.fd, 65536)
                except OSError:
                    break
        raise Failure("telnet caller never saw %r; the screen ends:\n%s" % (wanted, self.text()[-1500:]))

    def send(self, keys):
        os.write(self.fd, keys.encode())

    def close(self):
        try:
            os.kill(self.pid, signal.SIGKILL)
            os.waitpid(self.pid, 0)
        except OSError:
            pass
        os.close(self.fd)


# Everything the terminal is given is kept as text, from what it already shows on;
# the cell colours are read from xterm.js's buffer.
WATCH_TERMINAL = """
const t = window.vantrelTerminal;
if (!t || window.seenText !== undefined) return !!t;
const b = t.buffer.active, rows = [];
// The cursor's row up to the cursor, so a prompt already shown keeps its blank.
for (let y = 0; y < b.length; y++)
  rows.push(y === b.baseY + b.cursorY ? b.getLine(y).translateToString(false, 0, b.cursorX)
                                      : b.getLine(y).translateToString(true));
window.seenText = rows.join("\\r\\n");
const write = t.write.bind(t), decoder = new TextDecoder();
t.write = (data, done) => {
  window.seenText += typeof data === "string" ? data : decoder.decode(data, {stream: true});
  return write(data, done);
};
return true;
"""

# The colour of the first cell of the lowest row that starts with the given text.
CELL_COLOUR = """
const t = window.vantrelTerminal, b = t.buffer.active;
for (let y = b.length - 1; y >= 0; y--) {
  const line = b.getLine(y);
  if (!line || !line.translateToString(true).startsWith(arguments[0])) continue;
  const cell = line.getCell(0);
  return {palette: cell.isFgPalette(), colour: cell.getFgColor(), bold: cell.isBold()};
}
return null;
"""


# Where the screen, its last row and the key bar are, against the viewport.
LAYOUT = """
const box = (e) => { const b = e.getBoundingClientRect();
                     return {left: b.left, right: b.right, top: b.top, bottom: b.bottom}; };
const keys = document.getElementById("keys");
return {width: document.documentElement.clientWidth, height: window.innerHeight,
        scrollWidth: document.documentElement.scrollWidth,
        screen: box(document.querySelector("#terminal .xterm-screen")),
        keys: keys.hidden ? null : box(keys), cols: window.vantrelTerminal.cols};
"""

SCROLLBACK = """
const b = window.vantrelTerminal.buffer.active, above = [];
for (let y = 0; y < b.baseY; y++) above.push(b.getLine(y).translateToString(true));
return {base: b.baseY, view: b.viewportY, above: above.join("\\n")};
"""

MAP = """
const all = (q) => [...document.querySelectorAll(q)];
return {sectors: all("#map g.sector").map((g) => +g.dataset.sector),
        here: all("#map g.here").map((g) => +g.dataset.sector),
        warps: all("#map .warps line").map((l) => [+l.dataset.from, +l.dataset.to])};
"""


def emulate_phone(driver, width, height):
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
        "width": width, "height": height, "deviceScaleFactor": 3, "mobile": True})
    driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})


def check_phone_layout(driver, what):
    def fits():
        l = driver.execute_script(LAYOUT)
        s, k = l["screen"], l["keys"]
        return (k is not None and l["cols"] == 80 and s["left"] >= 0 and s["right"] <= l["width"] + 0.5
                and l["scrollWidth"] <= l["width"] and s["bottom"] <= l["height"]
                and k["bottom"] <= l["height"] + 0.5 and k["right"] <= l["width"] + 0.5
                and not (k["top"] < s["bottom"] - 0.5 and k["left"] < s["right"] and k["right"] > s["left"]))
    try:
        wait_until("the layout to settle", fits, 5)
    except Failure:
        raise Failure("%s: the screen does not fit beside its keys: %r" % (what, driver.execute_script(LAYOUT)))


class BrowserCaller:
    def __init__(self, driver):
        self.driver = driver
        self.mark = 0

    def open(self, url):
        self.driver.get(url)
        wait_until("xterm.js to start", lambda: self.driver.execute_script(WATCH_TERMINAL), interval=0.01)

    def text(self):
        return re.sub(r"\x1b\[[0-9;?]*[A-Za-z]", "", self.driver.execute_script("return window.seenText;"))

    def wait_for(self, wanted, timeout=STEP):
        def seen():
            at = self.text().find(wanted, self.mark)
            if at >= 0:
                self.mark = at + len(wanted)
            return at >= 0
        try:
            wait_until("the browser to show " + repr(wanted), seen, timeout, 0.2)
        except Failure:
            raise Failure("the browser never showed %r; the screen ends:\n%s" % (wanted, self.text()[-1500:]))

    def type(self, *keys):
        from selenium.webdriver.common.by import By
        self.driver.find_element(By.CSS_SELECTOR, ".xterm-helper-textarea").send_keys(*keys)

    def press(self, *labels):
        """Buttons of the page, by their labels, in the key bar unless given by id."""
        from selenium.webdriver.common.by import By
        for label in labels:
            if label.startswith("#"):
                self.driver.find_element(By.CSS_SELECTOR, label).click()
            else:
                self.driver.find_element(By.XPATH, "//div[@id='keys']//button[text()='%s']" % label).click()

    def status(self):
        return self.driver.find_element("id", "status").text


def start_chromium(work):
    try:
        from selenium import webdriver
        from selenium.webdriver.chrome.service import Service
    except ImportError as e:
        raise Failure("python3-selenium is missing (scripts/ensure-deps installs it): %s" % e)
    chromium = shutil.which("chromium")
    driver_program = shutil.which("chromedriver")
    if chromium is None or driver_program is None:
        return None, "chromium or chromedriver is not installed (scripts/ensure-deps installs them)"
    options = webdriver.ChromeOptions()
    options.binary_location = chromium
    for flag in CHROMIUM_FLAGS + ["--user-data-dir=" + os.path.join(work, "profile")]:
        options.add_argument(flag)
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    try:
        return webdriver.Chrome(service=Service(driver_program), options=options), None
    except Exception as e:  # any way chromium fails to come up
        return None, "chromium does not start here: %s" % str(e).splitlines()[0]


class OtherSite:
    """A page on another origin whose script tries to open the terminal's WebSocket."""

    def __init__(self, target):
        page = ("<!DOCTYPE html><title>waiting</title><script>"
                "const s = new WebSocket('%s');"
                "s.onopen = () => { document.title = 'opened'; };"
                "s.onclose = () => { if (document.title !== 'opened') document.title = 'refused'; };"
                "</script>" % target).encode()

        class Page(http.server.BaseHTTPRequestHandler):
            def do_GET(self):
                self.send_response(200)
                self.send_header("Content-Type", "text/html")
                self.send_header("Content-Length", str(len(page)))
                self.end_headers()
                self.wfile.write(page)

            def log_message(self, *args):
                pass

        # Threads: Chromium opens a spare connection that would hold up a lone server.
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Page)
        self.url = "http://localhost:%d/" % self.server.server_address[1]
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def close(self):
        self.server.shutdown()


def register_tess(game):
    tess = TelnetCaller(game.telnet)
    tess.wait_for("Name: ")
    tess.send("new\r")
    tess.wait_for("(1 to 25 characters): ")
    tess.send("Tess Telnet\r")
    tess.wait_for("(6 to 72 characters): ")
    tess.send("secret1\r")
    tess.wait_for("again: ")
    tess.send("secret1\r")
    tess.wait_for("use an alias (Y/N) ?")
    tess.send("N\r")
    tess.wait_for("ok (Y/N) ?")
    tess.send("Y\r")
    tess.wait_for("Main command (?=Help) ?")
    return tess


def move(webb, sector):
    from selenium.webdriver.common.keys import Keys
    webb.type("M", Keys.ENTER)
    webb.wait_for("Move to what sector ? ")
    webb.type(str(sector), Keys.ENTER)
    webb.wait_for("System: %d" % sector)
    webb.wait_for("Main command (?=Help) ?")


def check_scoreboard(driver, base):
    """The page and its JSON, with both callers playing now and how they came."""
    game_tab = driver.current_window_handle
    driver.switch_to.new_window("tab")
    emulate_phone(driver, 390, 844)
    driver.get(base + "scores")
    board = driver.find_element("tag name", "body").text
    for wanted in ("Tess Telnet (telnet)", "Webb Browser (web)", "Webb Browser Logged on",
                   "Day 0 of the game. The daily run has not run yet."):
        if wanted not in board:
            raise Failure("the scoreboard lacks %r:\n%s" % (wanted, board))
    if driver.execute_script("return document.documentElement.scrollWidth > window.innerWidth;"):
        raise Failure("the scoreboard is wider than the phone")
    with urllib.request.urlopen(base + "scores.json", timeout=STEP) as answer:
        data = json.load(answer)
    playing = sorted((p["name"], p["connection"]) for p in data["playing"])
    if playing != [("Tess Telnet", "telnet"), ("Webb Browser", "web")]:
        raise Failure("scores.json plays %r" % playing)
    if data["day"] != 0 or data["lastDailyRun"] is not None or not data["found"]:
        raise Failure("scores.json's day: %r" % data)
    if sorted(r["name"] for r in data["rankings"])[:2] != ["Tess Telnet", "Webb Browser"]:
        raise Failure("scores.json ranks %r" % data["rankings"])
    step("the scoreboard and its JSON list both as playing now")

    # Another site's page is refused the terminal.
    other = OtherSite("ws://127.0.0.1:%d/play" % int(base.split(":")[2].strip("/")))
    try:
        driver.get(other.url)
        wait_until("the other page's WebSocket to end", lambda: driver.title in ("opened", "refused"))
        if driver.title != "refused":
            raise Failure("a page of another origin opened the terminal")
    finally:
        other.close()
    driver.close()
    driver.switch_to.window(game_tab)


def check_scrollback(webb, driver):
    from selenium.webdriver.common.action_chains import ActionChains
    from selenium.webdriver.common.actions.wheel_input import ScrollOrigin
    from selenium.webdriver.common.keys import Keys
    bracket = "[" + "-" * 50 + "]"
    webb.type("S", Keys.ENTER)
    webb.wait_for(bracket)
    webb.wait_for(bracket)
    webb.wait_for("Main command (?=Help) ?")
    back = driver.execute_script(SCROLLBACK)
    if back["base"] == 0 or "<Sensors>" not in back["above"] or bracket not in back["above"]:
        raise Failure("the scan's start is not in the scrollback: %r" % back)
    ActionChains(driver).key_down(Keys.SHIFT).send_keys(Keys.PAGE_UP).key_up(Keys.SHIFT).perform()
    wait_until("Shift+PageUp to scroll back",
               lambda: driver.execute_script(SCROLLBACK)["view"] < back["base"], 5)
    webb.type(Keys.BACKSPACE)
    wait_until("a key to snap back to the bottom",
               lambda: driver.execute_script(SCROLLBACK)["view"] == driver.execute_script(SCROLLBACK)["base"], 5)
    screen = driver.find_element("id", "screen")
    ActionChains(driver).scroll_from_origin(ScrollOrigin.from_element(screen), 0, -400).perform()
    wait_until("the wheel to scroll back", lambda: driver.execute_script(SCROLLBACK)["view"] < back["base"], 5)
    webb.type(Keys.BACKSPACE)
    step("the sensor scan stays in the scrollback; a key snaps back")


def check_macro(webb):
    from selenium.webdriver.common.keys import Keys
    webb.type("V", Keys.ENTER)
    webb.wait_for("Do you wish to record a new macro (Y/N) ? ")
    webb.type("Y", Keys.ENTER)
    webb.wait_for("1> ")
    webb.type("?", Keys.ENTER)
    webb.wait_for("2> ")
    # The button ends the recording as Ctrl-N does; F2 and Alt-N play it back.
    webb.press("#macro-button")
    webb.wait_for("Main command (?=Help) ?")
    for key in (Keys.F2, Keys.ALT + "n" + Keys.NULL):
        webb.type(key)
        webb.wait_for("[V]  Record Macro")
        webb.wait_for("Main command (?=Help) ?")
    step("the macro was recorded with the button and played by F2 and Alt-N")


def check_map(game, webb, driver, visited):
    from selenium.webdriver.common.by import By
    wait_until("the map button", lambda: driver.find_element(By.ID, "map-button").is_displayed(), 10)
    webb.press("#map-button")
    player = game.player_on_node("Webb Browser")
    noted = game.seen_sectors(player)
    if noted != visited:
        raise Failure("the door noted %s, the player was in %s" % (sorted(noted), sorted(visited)))

    def drawn():
        shown = driver.execute_script(MAP)
        return shown if shown["here"] == [webb.at] and set(shown["sectors"]) == visited else None
    try:
        shown = wait_until("the map to follow him", drawn, 10)
    except Failure:
        raise Failure("the map shows %r, he was in %s and is in %d" % (driver.execute_script(MAP), sorted(visited), webb.at))
    if len(shown["sectors"]) != len(visited):
        raise Failure("a sector is drawn twice: %r" % shown["sectors"])
    wanted = set()
    for s in visited:
        for w in game.warps(s):
            both = w in visited and s in game.warps(w)
            wanted.add((min(s, w), max(s, w)) if both else (s, w))
    lines = {tuple(w) for w in shown["warps"]}
    if lines != wanted or len(shown["warps"]) != len(wanted):
        raise Failure("the map's warps %r, SECTORS.VTL's %r" % (sorted(shown["warps"]), sorted(wanted)))
    step("the map shows exactly the %d sectors he was in and their %d warps" % (len(visited), len(wanted)))


def call_again(webb, driver):
    from selenium.webdriver.common.keys import Keys
    webb.type("Q", Keys.ENTER)
    webb.wait_for("are you sure (Y/N) ?")
    webb.type("Y", Keys.ENTER)
    wait_until("the page to see the call end", lambda: webb.status() == "The call has ended.")
    webb.press("#call-again")
    webb.mark = len(webb.text()) if "Name: " not in webb.text() else 0
    webb.wait_for("Name: ")
    webb.wait_for("Webb Browser")
    webb.type(Keys.ENTER)
    webb.wait_for("Password: ")
    webb.type("secret2", Keys.ENTER)
    webb.wait_for("Main command (?=Help) ?")
    kept = driver.execute_script("return JSON.stringify(Object.assign({}, window.localStorage));")
    if "Webb Browser" not in kept or "secret2" in kept:
        raise Failure("the browser keeps %s" % kept)
    webb.type("Q", Keys.ENTER)
    webb.wait_for("are you sure (Y/N) ?")
    webb.type("Y", Keys.ENTER)
    wait_until("the second call to end", lambda: webb.status() == "The call has ended.")
    step("called again under the remembered name, which alone was kept")


def play(game, driver):
    from selenium.webdriver.common.keys import Keys
    base = "http://127.0.0.1:%d/" % game.web

    tess = register_tess(game)
    try:
        neighbour = game.first_warp_of_sector_one()
        if neighbour <= 0:
            raise Failure("sector 1 has no warp")
        tess.send("M\r")
        tess.wait_for("Move to what sector ? ")
        tess.send("%d\r" % neighbour)
        tess.wait_for("System: %d" % neighbour)
        tess.wait_for("Main command (?=Help) ?")
        step("the telnet caller waits in sector %d" % neighbour)

        emulate_phone(driver, 390, 844)
        webb = BrowserCaller(driver)
        webb.open(base)
        check_phone_layout(driver, "390 x 844")
        webb.wait_for("Name: ")
        webb.type("new", Keys.ENTER)
        webb.wait_for("(1 to 25 characters): ")
        # A typing slip mended with Backspace.
        webb.type("Webb Browsx", Keys.BACKSPACE, "er", Keys.ENTER)
        webb.wait_for("(6 to 72 characters): ")
        webb.type("secret2", Keys.ENTER)
        webb.wait_for("again: ")
        webb.type("secret2", Keys.ENTER)
        webb.wait_for("Welcome aboard, Webb Browser!")
        webb.wait_for("use an alias (Y/N) ?")
        webb.press("N", "Enter")
        webb.wait_for("ok (Y/N) ?")
        webb.press("Y", "Enter")
        webb.wait_for("Main command (?=Help) ?")
        step("the browser caller is at the main prompt")
        check_scrollback(webb, driver)
        # Positions are polled once a clock second.
        time.sleep(1.1)
        webb.type("M", Keys.ENTER)
        webb.wait_for("Move to what sector ? ")
        webb.press(*str(neighbour))
        webb.press("Enter")
        webb.wait_for("System: %d" % neighbour)
        webb.wait_for("Main command (?=Help) ?")
        webb.at = neighbour
        visited = {1, neighbour}

        colour = driver.execute_script(CELL_COLOUR, "System: %d" % neighbour)
        # Light green: palette green drawn bold (bright), or bright green itself.
        if not colour or not colour["palette"] or not (
                colour["colour"] == 10 or (colour["colour"] == 2 and colour["bold"])):
            raise Failure("the sector's number is not light green: %r" % colour)
        tess.wait_for("Webb Browser has just enetered the sector.", DELIVERY)
        step("a move typed with the key bar arrived; the telnet caller saw him")

        emulate_phone(driver, 844, 390)
        check_phone_layout(driver, "844 x 390")
        step("every column shows, upright and sideways, with the keys clear of the last row")

        check_scoreboard(driver, base)
        wait_until("the refusal in the log", lambda: "may not open the terminal" in game.log())
        # Back on a desktop: the key bar goes, the macro button beside the links comes.
        driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})
        driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": False})
        wait_until("the desktop's macro button",
                   lambda: driver.find_element("id", "macro-button").is_displayed()
                   and not driver.find_element("id", "keys").is_displayed(), 5)
        check_macro(webb)

        # A few more moves, each to a sector not yet seen where there is one.
        for _ in range(3):
            ahead = [w for w in game.warps(webb.at) if w not in visited] or game.warps(webb.at)
            move(webb, ahead[0])
            webb.at = ahead[0]
            visited.add(webb.at)
        check_map(game, webb, driver, visited)

        policy = [e["message"] for e in driver.get_log("browser") if "Content Security Policy" in e["message"]]
        if policy:
            raise Failure("the page broke its own content policy: %s" % policy)
        errors = [e["message"] for e in driver.get_log("browser") if e["level"] == "SEVERE"]
        if errors:
            raise Failure("the page's script failed: %s" % errors)

        call_again(webb, driver)
        tess.send("Q\r")
        tess.wait_for("are you sure (Y/N) ?")
        tess.send("Y\r")
        wait_until("both doors to end", lambda: game.log().count("end: Webb Browser, exit code 0") == 2
                   and "end: Tess Telnet, exit code 0" in game.log())
    finally:
        tess.close()


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    host, data = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    work = tempfile.mkdtemp(prefix="vantrel-web-")
    driver = None
    game = None
    try:
        driver, why = start_chromium(work)
        if driver is None:
            print("SKIPPED: " + why)
            return SKIPPED
        step("chromium started")
        game = Game(host, data, work)
        play(game, driver)
        step("both callers quit")
        code = game.stop()
        game = None
        if code != 0:
            raise Failure("the host ended with %d" % code)
        print("the browser played on a phone, met a telnet caller, read the scoreboard and the map, called again")
        return 0
    except Failure as e:
        print("FAILED: %s" % e)
        if game is not None:
            print("host log:\n" + game.log())
        return 1
    finally:
        if driver is not None:
            driver.quit()
        if game is not None:
            game.stop()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())

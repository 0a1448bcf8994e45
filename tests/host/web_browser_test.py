#!/usr/bin/python3
"""The web terminal in a real browser: headless Chromium plays through vantrel-host.

A browser registers a player, reaches the main prompt and moves to a neighbouring
sector, whose view shows in colour; a telnet caller in that sector sees him arrive;
the scoreboard lists both; a page of another origin cannot open the terminal.

    web_browser_test.py <vantrel-host> <data folder>

Exits 77 (skipped) only when Chromium cannot be started at all.
"""
import http.server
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
for (let y = 0; y < b.length; y++) rows.push(b.getLine(y).translateToString(true));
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


def play(game, driver):
    from selenium.webdriver.common.keys import Keys
    base = "http://127.0.0.1:%d/" % game.web

    tess = TelnetCaller(game.telnet)
    try:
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
        neighbour = game.first_warp_of_sector_one()
        if neighbour <= 0:
            raise Failure("sector 1 has no warp")
        tess.send("M\r")
        tess.wait_for("Move to what sector ? ")
        tess.send("%d\r" % neighbour)
        tess.wait_for("System: %d" % neighbour)
        tess.wait_for("Main command (?=Help) ?")

        step("the telnet caller waits in sector %d" % neighbour)
        webb = BrowserCaller(driver)
        webb.open(base)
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
        webb.type("N", Keys.ENTER)
        webb.wait_for("ok (Y/N) ?")
        webb.type("Y", Keys.ENTER)
        webb.wait_for("Main command (?=Help) ?")
        step("the browser caller is at the main prompt")
        # Positions are polled once a clock second.
        time.sleep(1.1)
        webb.type("M", Keys.ENTER)
        webb.wait_for("Move to what sector ? ")
        webb.type(str(neighbour), Keys.ENTER)
        webb.wait_for("System: %d" % neighbour)
        webb.wait_for("Main command (?=Help) ?")

        colour = driver.execute_script(CELL_COLOUR, "System: %d" % neighbour)
        # Light green: palette green drawn bold (bright), or bright green itself.
        if not colour or not colour["palette"] or not (
                colour["colour"] == 10 or (colour["colour"] == 2 and colour["bold"])):
            raise Failure("the sector's number is not light green: %r" % colour)
        tess.wait_for("Webb Browser has just enetered the sector.", DELIVERY)
        step("the telnet caller saw him arrive")

        # The scoreboard, in a tab of its own beside the game's.
        game_tab = driver.current_window_handle
        driver.switch_to.new_window("tab")
        driver.get(base + "scores")
        board = driver.find_element("tag name", "body").text
        for name in ("Tess Telnet", "Webb Browser"):
            if name not in board:
                raise Failure("the scoreboard does not list %s:\n%s" % (name, board))
        if "Webb Browser Logged on" not in board:
            raise Failure("the scoreboard's news lack the browser player's logon:\n" + board)

        step("the scoreboard lists both")
        # Another site's page is refused the terminal.
        other = OtherSite("ws://127.0.0.1:%d/play" % game.web)
        try:
            driver.get(other.url)
            wait_until("the other page's WebSocket to end",
                       lambda: driver.title in ("opened", "refused"))
            if driver.title != "refused":
                raise Failure("a page of another origin opened the terminal")
        finally:
            other.close()
        wait_until("the refusal in the log", lambda: "may not open the terminal" in game.log())
        driver.close()
        driver.switch_to.window(game_tab)

        policy = [e["message"] for e in driver.get_log("browser") if "Content Security Policy" in e["message"]]
        if policy:
            raise Failure("the page broke its own content policy: %s" % policy)

        step("another site's page was refused")
        webb.type("Q", Keys.ENTER)
        webb.wait_for("are you sure (Y/N) ?")
        webb.type("Y", Keys.ENTER)
        wait_until("the page to see the call end",
                   lambda: "ended" in driver.find_element("id", "status").text)
        tess.send("Q\r")
        tess.wait_for("are you sure (Y/N) ?")
        tess.send("Y\r")
        wait_until("both doors to end", lambda: "end: Webb Browser, exit code 0" in game.log()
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
        print("the browser played, met a telnet caller and read the scoreboard")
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
